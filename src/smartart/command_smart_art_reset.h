// Resetting a SmartArt graphic to its layout.
#pragma once
#include "smartart/smart_art_command_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

class ZCommand_SmartArtReset : public ZCommandSmartArtBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
};

// The module's single handler, built on the first call.
ICommandHandle* getCmdSmartArtReset();

// One row per command, its registrations in order.
inline constexpr cmdtable::Row kSmartArtResetRows[] = {
    {cmdid::kSmartArtReset, cmdtable::regs(cmdkind::kExec), 1, 0,
     cmdtable::caption("_vux_SmartArtReset", "Restore Default Settings")},
};
