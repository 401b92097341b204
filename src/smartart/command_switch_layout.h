// The layout type of a SmartArt graphic (commands 41284, 41285).
#pragma once
#include "frame/cmd_handle_base.h"

class ZCommand_SwitchLayout : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single handler, built on the first call.
ICommandHandle* getCmdSwitchLayout();
