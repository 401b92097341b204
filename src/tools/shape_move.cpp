#include "tools/shape_move.h"

#include "host/layer_uil_control.h"

ZShapeMove::ZShapeMove() = default;

ZShapeMove::~ZShapeMove() = default;

// The move drag is not built yet: the tool declines to enter, so it never keeps the mouse.
HRESULT ZShapeMove::OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) {
    return status::kFail;
}

HRESULT ZShapeMove::InitUilCtrl(LayerUilControl* control) {
    if (!control) return status::kFail;
    IUnknown* manager = control->getDropTargetManager(true);
    if (!manager) return status::kFail;
    // The drop target comes with the drag-out and drop, which are not built yet.
    return status::kNotImpl;
}
