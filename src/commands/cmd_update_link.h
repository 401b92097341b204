// The update of an embedded object's link.
#pragma once
#include "frame/cmd_handle_base.h"

class ZCmdUpdateLink : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdUpdateLink& getCmdUpdateLink();
