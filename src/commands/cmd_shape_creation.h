// The fixed creation buttons: line, arrow, preset shapes, text boxes and the
// signature line.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

class ZCmdShapeCreation : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdShapeCreation& getCmdCreation();

// The creation buttons: one row per command, its registrations in order.
// The check rule of a button that shows the armed tool as checked.
namespace creationstate {
enum : uint8_t { kNone, kArmed };
}  // namespace creationstate

inline constexpr cmdtable::Row kCreationRows[] = {
    {cmdid::kInsertLine, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle), 0, 0, {},
     cmdtable::rules(0, creationstate::kArmed)},
    {cmdid::kInsertArrow, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle), 0, 0, {},
     cmdtable::rules(0, creationstate::kArmed)},
    {cmdid::kInsertRectangle, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle), 0, 0, {},
     cmdtable::rules(0, creationstate::kArmed)},
    {cmdid::kInsertOval, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle), 0, 0, {},
     cmdtable::rules(0, creationstate::kArmed)},
    {cmdid::kInsertTextboxHorizontal, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle), 0, 0, {},
     cmdtable::rules(0, creationstate::kArmed)},
    {cmdid::kInsertTextboxVertical, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle), 0, 0, {},
     cmdtable::rules(0, creationstate::kArmed)},
    {cmdid::kAddSignature, cmdtable::regs(cmdkind::kExec)},
};
