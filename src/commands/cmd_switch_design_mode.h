// The design-mode toggle of the control menu.
#pragma once
#include "host/export_macro.h"
#include "host/com.h"
#include "host/fwd.h"

// Switches the active document between run and design mode: the set's result,
// 0x80004005 without a document, design-mode object or active view. The
// selection is redrawn with a margin for its control frames.
DGUIL_EXPORT HRESULT _DgCmdSwitchDesginMode(IZApplication* app);
