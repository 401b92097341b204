// Adding a shape to the selected SmartArt graphic.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"
#include "host/smartart_graphic.h"

class ZCmdInsertSmartArtShape : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single handler, built on the first call.
ICommandHandle* getCmdInsertSmartArtShape();

namespace smartartadd {
// What a row adds: a shape after the last node, or a node placed from the
// selected one (the row's argument is where).
enum Action : uint8_t { kNone, kAddShape, kAddNode };

// A row's addition in one step, laid out after a success when asked;
// 0x80004005 when nothing was added.
HRESULT addFromRow(const cmdtable::Row* row, IZApplication* app, bool layoutAfter);
// Enabled with an editable graphic selected, for a node where the graphic can add it.
HRESULT stateFromRow(const cmdtable::Row* row, IZApplication* app, ICommandItem* item);
}  // namespace smartartadd

// Adding a shape, as the drawing layer and a SmartArt graphic's layer
// register it: one row per command, its registrations in order.
inline constexpr cmdtable::Row kInsertSmartArtShapeRows[] = {
    {cmdid::kInsertSmartArtShape, cmdtable::regs(cmdkind::kExec), smartartadd::kAddShape, 0,
     cmdtable::caption("_vux_SmartArtAddShape", "Add Shape")},
    {cmdid::kInsertSmartArtShape2, cmdtable::regs(cmdkind::kExec), smartartadd::kAddNode,
     drawing::smartart::kAddAfter, cmdtable::caption("_vux_SmartArtAddShape", "Add Shape")},
    {cmdid::kInsertSmartArtShape3, cmdtable::regs(cmdkind::kExec), smartartadd::kAddNode,
     drawing::smartart::kAddBefore, cmdtable::caption("_vux_SmartArtAddShape", "Add Shape")},
    {cmdid::kInsertSmartArtShape4, cmdtable::regs(cmdkind::kExec), smartartadd::kAddNode,
     drawing::smartart::kAddAbove, cmdtable::caption("_vux_SmartArtAddShape", "Add Shape")},
    {cmdid::kInsertSmartArtShape5, cmdtable::regs(cmdkind::kExec), smartartadd::kAddNode,
     drawing::smartart::kAddBelow, cmdtable::caption("_vux_SmartArtAddShape", "Add Shape")},
    {cmdid::kInsertSmartArtShape6, cmdtable::regs(cmdkind::kExec), smartartadd::kAddNode,
     drawing::smartart::kAddAssistant, cmdtable::caption("_vux_SmartArtAddAssistant", "Add Assistant")},
};
