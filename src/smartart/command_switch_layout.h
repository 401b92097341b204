// The layout type of a SmartArt graphic.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"
#include "host/export_macro.h"

class ZCommand_SwitchLayout : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single handler, built on the first call.
DGUIL_EXPORT ICommandHandle* getCmdSwitchLayout();

// One row per command, its registrations in order.
inline constexpr cmdtable::Row kSwitchLayoutRows[] = {
    {cmdid::kSmartArtSwitchLayout,
     cmdtable::regs(cmdkind::kExec, cmdtable::Reg(cmdkind::kValue, -1), cmdtable::Reg(cmdkind::kListIndex, -1),
                    cmdtable::Reg(cmdkind::kState, 1)),
     1, 0, cmdtable::caption("_vux_SmartArtChangeLayout", "Change Layout of SmartArt Graphic")},
    {cmdid::kSmartArtSwitchLayoutNext, cmdtable::regs(cmdkind::kExec), 1, 0,
     cmdtable::caption("_vux_SmartArtChangeLayout", "Change Layout of SmartArt Graphic")},
};
