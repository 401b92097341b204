// The SmartArt text-pane item: the pane is not offered, so
// the command and its state both fail.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

class ZCmdSmartArtShowTextWindow : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    // The item is left as it was.
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single handler, built on the first call.
ICommandHandle* getCmdSmartArtShowTextWindow();

// One row per command, its registrations in order.
inline constexpr cmdtable::Row kSmartArtShowTextWindowRows[] = {
    {cmdid::kSmartArtShowTextWindow, cmdtable::regs(cmdkind::kExec)},
};
