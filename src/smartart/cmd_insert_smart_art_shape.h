// Adding a shape to the selected SmartArt graphic (commands 41234-41239).
#pragma once
#include "frame/cmd_handle_base.h"

class ZCmdInsertSmartArtShape : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single handler, built on the first call.
ICommandHandle* getCmdInsertSmartArtShape();
