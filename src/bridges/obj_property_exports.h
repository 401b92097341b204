// The exported ways into the format dialog and the format task pane.
#pragma once
#include "host/export_macro.h"
#include "host/com.h"
#include "host/dialog_host.h"
#include "host/fwd.h"

// The format dialog of a layer's selection; page is the command that asked
// for it (format object, format comment or 0), flag non-zero opens the
// layout-object dialog.
DGUIL_EXPORT HRESULT _ObjPropertyDlg(IZApplication* app, AbstractLayerControl* layer, unsigned int page,
                                     IDataPump* pump, int flag);
// The format task pane without the picture preview, and the format dialog as the format-object command asks for it.
DGUIL_EXPORT HRESULT ShowDmlObjPropertyTaskpane(IZApplication* app, FormatOptionType option,
                                                FormatPropertyType property, GroupContentType group);
DGUIL_EXPORT HRESULT ShowVmlObjPropertyDlg(IZApplication* app, AbstractLayerControl* layer, IDataPump* pump, int flag);
