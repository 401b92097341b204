#include "tools/shape_rotate.h"

ZShapeRotate::ZShapeRotate() = default;

ZShapeRotate::~ZShapeRotate() = default;

// The rotation drag is not built yet: the tool declines to enter, so it never keeps the mouse.
HRESULT ZShapeRotate::OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) {
    return status::kFail;
}
