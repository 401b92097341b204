// The host's convert dialog for the active embedded object.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

class ZCmdConvertOleObject : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdConvertOleObject& getCmdConvertOleObject();

// The convert dialog: one row per command, its registrations in order.
inline constexpr cmdtable::Row kConvertOleObjectRows[] = {
    {cmdid::kConvertOleObject, cmdtable::regs(cmdkind::kExec, cmdkind::kState)},
};
