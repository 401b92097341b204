// The set-transparent-colour command's tool start: pushes the tool onto the layer.
#pragma once
#include "host/com.h"
#include "host/fwd.h"

// locked: the tool stays after a pick (the command ran with exactly the
// keep-armed option). 0x80004005 without the layer's interaction control;
// else the status of the push or, when it succeeded, of the tool's start.
HRESULT _DgCmdSetTransparentColor(AbstractLayerControl* layer, bool locked);
