#include "smartart/command_switch_layout.h"

HRESULT ZCommand_SwitchLayout::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCommand_SwitchLayout::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ICommandHandle* getCmdSwitchLayout() {
    static ZCommand_SwitchLayout s_handler;
    return &s_handler;
}
