#pragma once
#include "plain_group_shape.h"

namespace hostsim {

class Host;

// The root group of a SmartArt node layer: its one child is the graphic's
// node group (none while the layer has no graphic or the group is gone).
class SmartArtNodeRoot final : public PlainGroupShape {
public:
    explicit SmartArtNodeRoot(Host* host) : m_host(host) {}
    void setGroup(int groupOf) { m_graphicShape = groupOf; }
    bool hasSmartArtChildShape() const override { return true; }
    int32_t childCount() const override;
    drawing::AbstractShape* childAt(int32_t index) const override;

private:
    Host* m_host;
    int m_graphicShape = 0;  // the host shape whose node group is the child
};

}  // namespace hostsim
