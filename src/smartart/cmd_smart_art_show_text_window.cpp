/*
 * Answers failure to both the command and its state query, without touching the application or the
 * item it is given.
 */
#include "smartart/cmd_smart_art_show_text_window.h"

HRESULT ZCmdSmartArtShowTextWindow::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kFail;
}

HRESULT ZCmdSmartArtShowTextWindow::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kFail; }

ICommandHandle* getCmdSmartArtShowTextWindow() {
    static ZCmdSmartArtShowTextWindow s_handler;
    return &s_handler;
}
