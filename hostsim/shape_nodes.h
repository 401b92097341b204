#pragma once
#include <QPointF>

#include "../src/host/shape.h"

namespace hostsim {

class Host;

// A freeform's node collection and its path editing, over the shape's vertices.
class ShapeNodes final : public oldapi::IVuxPathEditing {
public:
    ShapeNodes(Host* host, int shapeId) : m_host(host), m_id(shapeId) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    // Logged "path-open NAME X,Y OPTION"; the vertices stay.
    HRESULT OpenPath(const QPointF& at, int32_t option) override;
    // A path that ends away from its start gets a straight segment back to
    // it; logged "path-close NAME".
    HRESULT ClosePath() override;

private:
    ~ShapeNodes() override = default;
    Host* m_host;
    int m_id;
    int32_t m_ref = 1;
};

}  // namespace hostsim
