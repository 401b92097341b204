#include "tools/diagram_local_uil.h"

ZDiagramLocalUil::ZDiagramLocalUil() = default;

ZDiagramLocalUil::~ZDiagramLocalUil() = default;

// The node drag is not built yet: the tool declines to enter, so it never keeps the mouse.
HRESULT ZDiagramLocalUil::OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) {
    return status::kFail;
}
