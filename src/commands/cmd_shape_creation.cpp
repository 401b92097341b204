#include "commands/cmd_shape_creation.h"

// The tool start is not built yet: the buttons pass on.
HRESULT ZCmdShapeCreation::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdShapeCreation::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdShapeCreation& getCmdCreation() {
    static ZCmdShapeCreation s_handler;
    return s_handler;
}
