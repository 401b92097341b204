// The select-tool switch (command 41024).
#pragma once
#include "frame/cmd_handle_base.h"

// Exec flips the shared select-tool flag, so running it twice restores the earlier state; Get
// shows that flag.
class ZCmdShapeSelectTool : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdShapeSelectTool& getCmdSelectTool();
