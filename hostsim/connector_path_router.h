#pragma once
#include "../src/host/connector_edit.h"

namespace hostsim {

class ShapeRef;

// The routing interface of one connector's format: routes in the connector's
// style (prop route) and takes a path back as the connector's geometry.
class ConnectorPathRouter final : public IVuxConnectorRouter {
public:
    explicit ConnectorPathRouter(ShapeRef* connector);  // takes a reference
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT RouteConnector(const VuxConnectorEnd& start, const VuxConnectorEnd& end, QPoint* points,
                           int32_t& count) override;
    HRESULT SetPath(const QPoint* points, int32_t count) override;

    // The stand-in property that keeps the last path given ("x,y x,y ...").
    static constexpr const char* kPathProp = "path";

private:
    ~ConnectorPathRouter() override;
    ShapeRef* m_connector;
    int32_t m_ref = 1;
};

}  // namespace hostsim
