#include "commands/cmd_update_link.h"

// The link commands and dialogs are not built yet: the commands pass on.
HRESULT ZCmdUpdateLink::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdUpdateLink::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

HRESULT ZCmdConvertOleObject::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdConvertOleObject::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

HRESULT ZCmdOleObjectLinks::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdOleObjectLinks::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdUpdateLink& getCmdUpdateLink() {
    static ZCmdUpdateLink s_handler;
    return s_handler;
}

ZCmdConvertOleObject& getCmdConvertOleObject() {
    static ZCmdConvertOleObject s_handler;
    return s_handler;
}

ZCmdOleObjectLinks& getCmdOleObjectLinks() {
    static ZCmdOleObjectLinks s_handler;
    return s_handler;
}
