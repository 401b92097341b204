#include "commands/cmd_insert_object.h"

// The object insertion is not built yet: the command passes on.
HRESULT ZCmdInsertObject::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdInsertObject::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdInsertObject& getCmdInsertObject() {
    static ZCmdInsertObject s_handler;
    return s_handler;
}
