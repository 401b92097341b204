#include "commands/cmd_shape_select_tool.h"

// The switch of the select tool's record is not built yet: the command passes on.
HRESULT ZCmdShapeSelectTool::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdShapeSelectTool::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdShapeSelectTool& getCmdSelectTool() {
    static ZCmdShapeSelectTool s_handler;
    return s_handler;
}
