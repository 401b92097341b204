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

namespace smartartlayout {
// What a row changes: the selected nodes' relation (argument: which), the
// graphic's direction, or the organisation-chart layout of the selected
// nodes (argument: the layout value).
enum Action : uint8_t { kNone, kRelation, kRightToLeft, kOrgLayout };
}  // namespace smartartlayout

// One row per command, its registrations in order.
inline constexpr cmdtable::Row kSmartArtChangeLayoutRows[] = {
    {cmdid::kSmartArtFirstLayout, cmdtable::regs(cmdkind::kExec), smartartlayout::kRelation, 0,
     cmdtable::caption("_vux_SmartArtPromote", "Promote")},
    {cmdid::kSmartArtLayout2, cmdtable::regs(cmdkind::kExec), smartartlayout::kRelation, 1,
     cmdtable::caption("_vux_SmartArtDemote", "Demote")},
    {cmdid::kSmartArtLayout3, cmdtable::regs(cmdkind::kExec, cmdtable::Reg(cmdkind::kToggle, 1)),
     smartartlayout::kRightToLeft, 0, cmdtable::caption("_vux_SmartArtRight2Left", "Right to Left")},
    {cmdid::kSmartArtLayout4, cmdtable::regs(cmdkind::kExec), smartartlayout::kRelation, 2,
     cmdtable::caption("_vux_SmartArtReorder", "Reorder")},
    {cmdid::kSmartArtLayout5, cmdtable::regs(cmdkind::kExec), smartartlayout::kRelation, 3,
     cmdtable::caption("_vux_SmartArtReorder", "Reorder")},
    {cmdid::kSmartArtLayout6, cmdtable::regs(cmdkind::kExec), smartartlayout::kOrgLayout, 0,
     cmdtable::caption("_vux_SmartArtLayout", "Layout for Org Chart")},
    {cmdid::kSmartArtLayout7, cmdtable::regs(cmdkind::kExec), smartartlayout::kOrgLayout, 0,
     cmdtable::caption("_vux_SmartArtLayout", "Layout for Org Chart")},
    {cmdid::kSmartArtLayout8, cmdtable::regs(cmdkind::kExec), smartartlayout::kOrgLayout, 1,
     cmdtable::caption("_vux_SmartArtLayout", "Layout for Org Chart")},
    {cmdid::kSmartArtLayout9, cmdtable::regs(cmdkind::kExec), smartartlayout::kOrgLayout, 2,
     cmdtable::caption("_vux_SmartArtLayout", "Layout for Org Chart")},
    {cmdid::kSmartArtLastLayout, cmdtable::regs(cmdkind::kExec), smartartlayout::kOrgLayout, 3,
     cmdtable::caption("_vux_SmartArtLayout", "Layout for Org Chart")},
};
