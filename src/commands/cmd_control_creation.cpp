#include "commands/cmd_control_creation.h"

// The control commands are not built yet: they pass on.
HRESULT ZCmdControlCreation::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdControlCreation::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

void ZCmdControlCreation::_clearControlNames() { m_controlNames.clear(); }

ZCmdControlCreation& getCmdControlCreation() {
    static ZCmdControlCreation s_handler;
    static const bool s_started = (s_handler._clearControlNames(), true);
    (void)s_started;
    return s_handler;
}

QStringList& getControlListIds() {
    static QStringList s_ids;
    return s_ids;
}
