// The tool start of the fixed creation buttons: line, arrow, the two preset
// shapes, the horizontal and vertical text box and the signature line.
#pragma once
#include "host/com.h"
#include "host/fwd.h"

// Ends whatever format painter or creation tool was armed and arms the
// button's record; always 0, also for an ID that is no creation button.
HRESULT _DgCmdShapeCreation(uint32_t cmdId, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app,
                            AbstractLayerControl* context);
