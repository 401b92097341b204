#pragma once
#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/workspace.h"

namespace hostsim {

class ShapeRef;

// The ends of one connector, over its Shape fields; connection sites count
// from 1 (the model keeps them from 0). It answers the connector's router.
class ConnectorFormat final : public oldapi::VuxConnectorFormat {
public:
    explicit ConnectorFormat(ShapeRef* connector);  // takes a reference
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT get_BeginConnected(oldapi::VuxTriState& v) override;
    HRESULT get_EndConnected(oldapi::VuxTriState& v) override;
    HRESULT get_BeginConnectedShape(oldapi::VuxShape** out) override;
    HRESULT get_EndConnectedShape(oldapi::VuxShape** out) override;
    HRESULT get_BeginConnectionSite(int32_t& site) override;
    HRESULT get_EndConnectionSite(int32_t& site) override;
    HRESULT BeginConnect(oldapi::VuxShape* shape, int32_t site) override;
    HRESULT EndConnect(oldapi::VuxShape* shape, int32_t site) override;
    HRESULT BeginDisconnect() override;
    HRESULT EndDisconnect() override;
    // The connector's kind from its prop route: 1 straight, 2 elbow, 3 curved.
    HRESULT get_Type(int32_t& type) override;

private:
    ~ConnectorFormat() override;
    HRESULT _connected(bool begin, oldapi::VuxTriState& v);
    HRESULT _connectedShape(bool begin, oldapi::VuxShape** out);
    HRESULT _connect(bool begin, oldapi::VuxShape* shape, int32_t site);
    HRESULT _disconnect(bool begin);
    ShapeRef* m_connector;
    int32_t m_ref = 1;
};

}  // namespace hostsim
