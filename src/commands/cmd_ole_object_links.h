// The host's links dialog.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

class ZCmdOleObjectLinks : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdOleObjectLinks& getCmdOleObjectLinks();

// The links dialog: one row per command, its registrations in order.
inline constexpr cmdtable::Row kOleObjectLinksRows[] = {
    {cmdid::kOleObjectLinks, cmdtable::regs(cmdkind::kExec, cmdkind::kState)},
};
