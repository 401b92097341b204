#include "commands/cmd_insert_picture.h"

// The insertions are not built yet: the commands pass on.
HRESULT ZCmdInsertPicture::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdInsertPicture::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

HRESULT ZCmdShapeInsertWordArt::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdShapeInsertWordArt::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdInsertPicture& getCmdInsertPicture() {
    static ZCmdInsertPicture s_handler;
    return s_handler;
}

ZCmdShapeInsertWordArt& getCmdInsertWordArt() {
    static ZCmdShapeInsertWordArt s_handler;
    return s_handler;
}
