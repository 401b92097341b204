#include "commands/cmd_edit_ole_object.h"

// The verb menus are not built yet: the commands pass on.
HRESULT ZCmdEditOleObject::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdEditOleObject::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

HRESULT ZCmdOleControlMenu::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdOleControlMenu::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

void ZCmdOleControlMenu::_clearVerbs() {
    m_verbCaptions.clear();
    m_verbs.clear();
}

ZCmdEditOleObject& getCmdEditOleObject() {
    static ZCmdEditOleObject s_handler;
    return s_handler;
}

ZCmdOleControlMenu& getCmdOleControlMenu() {
    static ZCmdOleControlMenu s_handler;
    static const bool s_started = (s_handler._clearVerbs(), true);
    (void)s_started;
    return s_handler;
}
