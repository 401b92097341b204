#include "smartart/command_smart_art_reset.h"

// A reset the graphic refuses rolls back and answers 1: nothing selected is
// the only failure.
HRESULT ZCommand_SmartArtReset::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    smartartcmd::Target target;
    if (FAILED(smartartcmd::prologue(app, target))) return status::kFail;
    const HRESULT hr = smartartcmd::runStep(target.smartArt, smartartcmd::captionOf(kSmartArtResetRows[0]),
                                            [&] { return target.smartArt->resetGraphics(); }, true);
    return SUCCEEDED(hr) ? status::S_OK_ : status::S_FALSE_;
}

ICommandHandle* getCmdSmartArtReset() {
    static ZCommand_SmartArtReset s_handler;
    return &s_handler;
}
