// The free-rotate command's tool start: pushes the free-rotation mode onto the layer.
#pragma once
#include "host/com.h"
#include "host/fwd.h"

// 0x80004005 without the layer's interaction control; else the status of the
// push or, when it succeeded, of the mode's start. The layer's filter stack
// alone keeps the mode alive.
HRESULT _DgCmdFreeRotate(AbstractLayerControl* layer);
