// Node relations, right-to-left and the organisation-chart layouts of a SmartArt graphic.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

class ZCmdSmartArtChangeLayout : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single handler, built on the first call.
ICommandHandle* getCmdSmartArtChangeLayout();

// One row per command, its registrations in order.
inline constexpr cmdtable::Row kSmartArtChangeLayoutRows[] = {
    {cmdid::kSmartArtFirstLayout, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kSmartArtLayout2, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kSmartArtLayout3, cmdtable::regs(cmdkind::kExec, cmdtable::Reg(cmdkind::kToggle, 1))},
    {cmdid::kSmartArtLayout4, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kSmartArtLayout5, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kSmartArtLayout6, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kSmartArtLayout7, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kSmartArtLayout8, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kSmartArtLayout9, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kSmartArtLastLayout, cmdtable::regs(cmdkind::kExec)},
};
