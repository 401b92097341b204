// Adding a shape to the selected SmartArt graphic.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

class ZCmdInsertSmartArtShape : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single handler, built on the first call.
ICommandHandle* getCmdInsertSmartArtShape();

// Adding a shape, as the drawing layer and a SmartArt graphic's layer
// register it: one row per command, its registrations in order.
inline constexpr cmdtable::Row kInsertSmartArtShapeRows[] = {
    {cmdid::kInsertSmartArtShape, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kInsertSmartArtShape2, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kInsertSmartArtShape3, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kInsertSmartArtShape4, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kInsertSmartArtShape5, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kInsertSmartArtShape6, cmdtable::regs(cmdkind::kExec)},
};
