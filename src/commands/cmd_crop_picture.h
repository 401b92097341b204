// The crop command's tool start: pushes the crop tool onto the layer.
#pragma once
#include "host/com.h"
#include "host/fwd.h"

// 0x80004005 without the layer's interaction control; else the status of the
// push or, when it succeeded, of the tool's start (a tool that cannot start
// leaves the layer again). The layer's filter stack alone keeps the tool alive.
HRESULT _DgCmdCropPicture(AbstractLayerControl* layer);
