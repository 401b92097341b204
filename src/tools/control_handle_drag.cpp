#include "tools/control_handle_drag.h"

ZControlHandleDrag::ZControlHandleDrag() = default;

ZControlHandleDrag::~ZControlHandleDrag() = default;

// The adjustment-handle drag is not built yet: the tool declines to enter, so it never keeps the mouse.
HRESULT ZControlHandleDrag::OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) {
    return status::kFail;
}

// Never called: the tool does not enter.
void ZControlHandleDrag::addHitShape(oldapi::VuxShape*) {}
