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

// The drawing layer's SmartArt shape insertion: one row per command, its registrations in order.
inline constexpr cmdtable::Row kInsertSmartArtShapeRows[] = {
    {cmdid::kInsertSmartArtShape, cmdtable::regs(cmdkind::kExec)},
};
