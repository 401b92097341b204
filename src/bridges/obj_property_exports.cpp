/*
 * Thin exported forwards that each fix one argument: the pane call passes 0 for the picture
 * preview, the dialog call passes cmdid::kFormatObject as its page.
 */
#include "bridges/obj_property_exports.h"

#include "bridges/obj_property_dlg.h"

HRESULT ShowDmlObjPropertyTaskpane(IZApplication* app, FormatOptionType option, FormatPropertyType property,
                                   GroupContentType group) {
    return ShowDmlObjPropertyTaskpaneEx(app, option, property, group, 0);
}

HRESULT ShowVmlObjPropertyDlg(IZApplication* app, AbstractLayerControl* layer, IDataPump* pump, int flag) {
    return _ObjPropertyDlg(app, layer, cmdid::kFormatObject, pump, flag);
}
