// Library operations the selection handler calls that live beside the
// command handlers (src/commands/); declared here so that the frame stays
// free of the command folders.
#pragma once
#include <QRect>

#include "host/export_macro.h"
#include "host/com.h"
#include "host/dialog_host.h"
#include "host/fwd.h"

namespace oldapi {
struct VuxShape;
struct VuxShapeRange;
}  // namespace oldapi

// out = 1 for a range of exactly one connector, else 0.
HRESULT isSingleConnectorShape(oldapi::VuxShapeRange* range, int32_t* out);
// The shape's visual rectangle in the context's view, whole units.
QRect getShapeViewBounds(QRect& out, oldapi::VuxShape* shape, AbstractContext* context);
// The host's conversion of an old-style diagram into SmartArt; 0x80004005 when it reports no conversion.
HRESULT _DgCmdConvertToSmartArt(IZApplication* app, AbstractLayerControl* layer, oldapi::VuxShape* shape);
// The edit-WordArt dialog's parameter object, holding the text effect; with one reference.
HRESULT createEditWordArtDlgObjParam(IUnknown* textEffect, IUnknown** out);
// The format dialog and the format task pane (commands/obj_property_dlg.h).
DGUIL_EXPORT HRESULT _ObjPropertyDlg(IZApplication* app, AbstractLayerControl* layer, unsigned int page,
                                     IDataPump* pump, int flag);
HRESULT ShowDmlObjPropertyTaskpaneEx(IZApplication* app, FormatOptionType option, FormatPropertyType property,
                                     GroupContentType group, int allowPreview);
// Deletes a diagram node and selects its next sibling, else its previous one,
// else its parent (an assistant: the node that neighbour works for), else the
// diagram shape; changed (may be null) = 1 when the node went. Nothing is
// deleted when there is nothing to select.
HRESULT deleteDiagramNodeAndSelectNeighbour(oldapi::VuxShape* shape, int32_t* changed);
// The same for every shape of the range; 0x80004005 for an empty range.
HRESULT deleteDiagramNodesInRange(oldapi::VuxShapeRange* range);
