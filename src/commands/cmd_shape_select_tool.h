// The select-tool switch.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

class ZCmdShapeSelectTool : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdShapeSelectTool& getCmdSelectTool();

// The select-tool switch: one row per command, its registrations in order.
inline constexpr cmdtable::Row kSelectToolRows[] = {
    {cmdid::kSelectObjects, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
};
