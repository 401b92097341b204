// The SmartArt text-pane item (command 41241): the pane is not offered, so
// the command and its state both fail.
#pragma once
#include "frame/cmd_handle_base.h"

class ZCmdSmartArtShowTextWindow : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    // The item is left as it was.
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single handler, built on the first call.
ICommandHandle* getCmdSmartArtShowTextWindow();
