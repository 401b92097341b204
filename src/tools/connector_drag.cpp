#include "tools/connector_drag.h"

ZConnectorDrag::ZConnectorDrag() = default;

ZConnectorDrag::~ZConnectorDrag() = default;

// The connector-end drag is not built yet: the tool declines to enter, so it never keeps the mouse.
HRESULT ZConnectorDrag::OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) {
    return status::kFail;
}

// Never called: the tool does not enter.
void ZConnectorDrag::addHitShape(oldapi::VuxShape*) {}
