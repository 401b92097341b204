/*
 * Takes a snapshot of a shape-tree control's selection, fetching the top-level range and, for a
 * child selection, the child range. A null or other control returns early with status still kFail.
 */
#include "commands/cmd_shape_selection_state.h"

#include "host/layer.h"
#include "host/status.h"

ZCmdShapeSelectionState ZCmdShapeSelectionState::read(AbstractLayerControl* control) {
    ZCmdShapeSelectionState s;
    auto* tree = dynamic_cast<drawing::ShapeTreeControl*>(control);
    if (!tree) return s;
    if (FAILED(tree->getSelection(s.selection.put())) || !s.selection) {
        s.selection = nullptr;
        return s;
    }
    s.stamp = s.selection->changeStamp();
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    s.childSelection = SUCCEEDED(s.selection->get_HasChildShapeRange(hasChildren)) && hasChildren != oldapi::kVuxFalse;
    const HRESULT top = s.selection->get_ShapeRange(s.topRange.put());
    if (s.childSelection) {
        s.status = s.selection->get_ChildShapeRange(s.childRange.put());
        // Success without a range becomes kFail here and below, so ok() guarantees that active()
        // is not null.
        if (SUCCEEDED(s.status) && !s.childRange) s.status = status::kFail;
    } else {
        s.status = SUCCEEDED(top) && !s.topRange ? status::kFail : top;
    }
    return s;
}
