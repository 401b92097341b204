#pragma once
#include <QVector>

#include "../src/host/shape.h"

namespace hostsim {

class Host;

// The connector format of a range: its type is that of every connector in
// the range (set at once); the ends belong to single connectors, 0x80004001.
class RangeConnectorFormat final : public oldapi::VuxConnectorFormat {
public:
    RangeConnectorFormat(Host* host, const QVector<int>& ids) : m_host(host), m_ids(ids) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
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
    // The connectors' common kind (-2 when they differ), 0x80004005 without one.
    HRESULT get_Type(int32_t& type) override;
    // 1 straight, 2 elbow, 3 curved: the route each connector takes; logged.
    HRESULT put_Type(int32_t type) override;

private:
    ~RangeConnectorFormat() override = default;
    Host* m_host;
    QVector<int> m_ids;
    int32_t m_ref = 1;
};

}  // namespace hostsim
