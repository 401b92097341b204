#include "smartart/cmd_smart_art_change_layout.h"

HRESULT ZCmdSmartArtChangeLayout::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdSmartArtChangeLayout::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ICommandHandle* getCmdSmartArtChangeLayout() {
    static ZCmdSmartArtChangeLayout s_handler;
    return &s_handler;
}
