/*
 * Shows the graphic's node group as the root's one child, looked up at each call so that the count
 * and the child follow the group's present state.
 */
#include "smart_art_node_root.h"

#include "host.h"
#include "smart_art_graphic.h"

namespace hostsim {

int32_t SmartArtNodeRoot::childCount() const {
    const SmartArtGraphic* g = m_graphicShape ? graphicOfShape(m_host, m_graphicShape) : nullptr;
    return g && g->nodeGroupId() ? 1 : 0;
}

// Any index but 0 gives null.
drawing::AbstractShape* SmartArtNodeRoot::childAt(int32_t index) const {
    const SmartArtGraphic* g = m_graphicShape ? graphicOfShape(m_host, m_graphicShape) : nullptr;
    const int group = g ? g->nodeGroupId() : 0;
    return index == 0 && group ? m_host->shapeRef(group)->drawingShape() : nullptr;
}

}  // namespace hostsim
