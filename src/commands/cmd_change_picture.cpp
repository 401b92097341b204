#include "commands/cmd_change_picture.h"

// The picture commands are not built yet: they pass on.
HRESULT ZCmdChangePicture::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdChangePicture::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

HRESULT ZCmdFillPicture::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdFillPicture::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdChangePicture& getCmdChangePicture() {
    static ZCmdChangePicture s_handler;
    return s_handler;
}

ZCmdFillPicture& getCmdFillPicture() {
    static ZCmdFillPicture s_handler;
    return s_handler;
}
