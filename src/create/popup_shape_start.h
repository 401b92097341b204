// The tool start of the gallery commands: it asks a gallery source what kind
// of shape an item is and arms the creation tool that draws it, as the fixed
// creation buttons do.
#pragma once
#include "host/com.h"
#include "host/creation_types.h"
#include "host/fwd.h"

// Ends the armed format painter and creation tool, then arms the tool for
// (group, item) of source. The status of the record's interface query, or
// 0x80004005 for a source that cannot tell, an unknown item kind, or no layer.
HRESULT _DgCmdCreatePopupShape(int32_t group, int32_t item, IZPopupShape* source, uint32_t cmdId,
                               OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app,
                               AbstractLayerControl* layer);

// Arms by the source's answer for (group, item).
HRESULT _DgSetupPopupShapeShareInfo(AbstractLayerControl* layer, uint32_t cmdId, OLECMDEXECOPT opt, int32_t group,
                                    int32_t item, IZPopupShape* source);
// The curve, polygon, scribble and text-box kinds (1..5).
HRESULT _DgSetupPathShareInfo(AbstractLayerControl* layer, uint32_t cmdId, bool lock, int32_t group, int32_t item,
                              IZPopupShape* source, int32_t kind);
HRESULT _DgSetupCommonShareInfo(AbstractLayerControl* layer, bool lock, uint32_t cmdId, int32_t shapeType,
                                int32_t group, int32_t item, IZPopupShape* source);
HRESULT _DgSetupTextBoxShareInfo(AbstractLayerControl* layer, uint32_t cmdId, int32_t group, int32_t item, bool lock,
                                 VuxTextOrientation orientation, IZPopupShape* source);
