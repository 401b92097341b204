#include "tools/shape_resize.h"

ZShapeResize::ZShapeResize() = default;

ZShapeResize::~ZShapeResize() = default;

// The resize drag is not built yet: the tool declines to enter, so it never keeps the mouse.
HRESULT ZShapeResize::OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) {
    return status::kFail;
}

// Never called: the tool does not enter.
void ZShapeResize::addHitShape(oldapi::VuxShape*) {}
