/*
 * Builds a shape range from the graphic's selected nodes at each request, so a range got earlier
 * is not reused, and refuses a child range.
 */
#include "smart_art_node_selection.h"

#include "host.h"
#include "shape_range.h"
#include "smart_art_graphic.h"

namespace hostsim {

HRESULT SmartArtNodeSelection::get_ShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The output is already null here, so a failure leaves no stale pointer.
    if (m_host->faults.shouldFail(QStringLiteral("SmartArtSelection.get_ShapeRange"))) return status::kFail;
    *out = new ShapeRange(m_host, m_graphic->selectedNodes());
    return 0;
}

HRESULT SmartArtNodeSelection::get_ChildShapeRange(oldapi::VuxShapeRange** out) {
    if (out) *out = nullptr;
    return status::kFail;
}

HRESULT SmartArtNodeSelection::get_HasChildShapeRange(oldapi::VuxTriState& v) {
    v = oldapi::kVuxFalse;
    return 0;
}

}  // namespace hostsim
