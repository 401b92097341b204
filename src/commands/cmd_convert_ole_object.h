// The host's convert dialog for the active embedded object.
#pragma once
#include "frame/cmd_handle_base.h"

class ZCmdConvertOleObject : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdConvertOleObject& getCmdConvertOleObject();
