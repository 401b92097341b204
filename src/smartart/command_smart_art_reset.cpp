#include "smartart/command_smart_art_reset.h"

HRESULT ZCommand_SmartArtReset::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCommand_SmartArtReset::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ICommandHandle* getCmdSmartArtReset() {
    static ZCommand_SmartArtReset s_handler;
    return &s_handler;
}
