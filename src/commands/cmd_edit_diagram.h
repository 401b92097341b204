// The classic diagram objects other than organisation charts: cycle, radial,
// pyramid, Venn and target diagrams.
#pragma once
#include <vector>

#include "frame/cmd_handle_base.h"
#include "host/com.h"
#include "host/diagram.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

namespace oldapi { struct VuxShape; }

class ZCmdEditDiagram : public ZCmdHandleBase {
public:
    ZCmdEditDiagram() = default;
    ZCmdEditDiagram(const ZCmdEditDiagram&) = default;
    ZCmdEditDiagram& operator=(const ZCmdEditDiagram&) = default;
    ~ZCmdEditDiagram() override = default;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // Kept for the host, which may look at it; these commands never do.
    static int32_t s_bChecked;

protected:
    std::vector<zv_comptr<oldapi::_VuxDiagramNode>> m_nodes;

private:
    HRESULT _exec(uint32_t id, IZApplication* app, oldapi::VuxShape* diagram, bool& found);
    HRESULT _state(uint32_t id, oldapi::VuxShape* diagram, int32_t type, ICommandItem* item);
};

ZCmdEditDiagram& getCmdEditDiagram();

// The diagram commands: one row per command, its registrations in order.
inline constexpr cmdtable::Row kEditDiagramRows[] = {
    {cmdid::kDiagramAddNode, cmdtable::regs(cmdkind::kExec, cmdkind::kButtonProperty)},
    {cmdid::kDiagramMoveDown, cmdtable::regs(cmdkind::kExec, cmdkind::kButtonProperty)},
    {cmdid::kDiagramMoveUp, cmdtable::regs(cmdkind::kExec, cmdkind::kButtonProperty)},
    {cmdid::kDiagramReverse, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramHidden, cmdtable::regs(cmdkind::kState, cmdkind::kExec)},
    {cmdid::kDiagramStyle, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramNothing, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramFirstType, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramType2, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramType3, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramType4, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramLastType, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramNodeAction, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramDeleteNodes, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramDisabled, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kDiagramFormat, cmdtable::regs(cmdkind::kExec)},
};
