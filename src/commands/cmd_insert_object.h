// Insertion of a new OLE object (command 42022).
#pragma once
#include "commands/cmd_handle_base.h"

class ZCmdInsertObject : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdInsertObject& getCmdInsertObject();
