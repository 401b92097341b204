#include "commands/cmd_shape_selection.h"

HRESULT ZCmdShapeSelection::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdShapeSelection::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdShapeSelection& getCmdShapeSelection() {
    static ZCmdShapeSelection s_handler;
    return s_handler;
}
