/*
 * Presents the host's top-level shapes as one group; this class adds only a host pointer, so child
 * count and lookup follow the host's current state.
 */
#pragma once
#include "../src/host/layer.h"
#include "../src/host/shape.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"

#include "plain_group_shape.h"
#include "shape.h"

namespace hostsim {

class Host;

// The group of the layer's top-level shapes.
class RootGroup final : public PlainGroupShape {
public:
    explicit RootGroup(Host* host) : m_host(host) {}
    int32_t childCount() const override;
    drawing::AbstractShape* childAt(int32_t index) const override;
    bool hasSmartArtChildShape() const override;
    HRESULT createShapeList(IVuxShapeList** out) override;  // drag_services.cpp

private:
    // Not owned, and used without a null check, so it must outlive the group.
    Host* m_host;
};

}  // namespace hostsim
