#include "commands/cmd_insert_picture.h"

// The insertion is not built yet: the command passes on.
HRESULT ZCmdInsertPicture::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdInsertPicture::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdInsertPicture& getCmdInsertPicture() {
    static ZCmdInsertPicture s_handler;
    return s_handler;
}
