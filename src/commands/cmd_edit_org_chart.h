// The organisation charts of the classic diagram objects: their nodes,
// layouts, chart-wide selections and style.
#pragma once
#include <vector>

#include "frame/cmd_handle_base.h"
#include "host/com.h"
#include "host/diagram.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

namespace oldapi { struct VuxShape; }

class ZCmdEditOrgChart : public ZCmdHandleBase {
public:
    ZCmdEditOrgChart() = default;
    ZCmdEditOrgChart(const ZCmdEditOrgChart&) = default;
    ZCmdEditOrgChart& operator=(const ZCmdEditOrgChart&) = default;
    // Takes over the nodes and leaves the source with none.
    ZCmdEditOrgChart(ZCmdEditOrgChart&& o) noexcept;
    ZCmdEditOrgChart& operator=(ZCmdEditOrgChart&& o) noexcept;
    ~ZCmdEditOrgChart() override = default;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

protected:
    // The diagram nodes of the last node query. A copy holds references of its own.
    std::vector<zv_comptr<oldapi::_VuxDiagramNode>> m_nodes;

private:
    // found: a chart (and the node the command needs) was there to work on.
    HRESULT _exec(uint32_t id, IZApplication* app, oldapi::VuxShape* chart, bool nodeChosen, bool& found);
    HRESULT _state(uint32_t id, oldapi::VuxShape* chart, ICommandItem* item);
};

ZCmdEditOrgChart& getCmdEditOrgChart();

// The organisation chart commands: one row per command, its registrations in order.
inline constexpr cmdtable::Row kEditOrgChartRows[] = {
    {cmdid::kOrgChartAddToChart, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartAddSubordinate, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartAddCoworker, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartAddAssistant, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartNothing, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartFirstLayout, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kOrgChartLayout2, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kOrgChartLayout3, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kOrgChartLastLayout, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kOrgChartHidden, cmdtable::regs(cmdkind::kState, cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kOrgChartStandardLayout, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartReset, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartNothingToo, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartSelectWhole, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartSelectLevel, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartSelectBranch, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartSelectAssistants, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartSelectLines, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartAction, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartStyle, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartNodeAction, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartDeleteNodes, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartDisabled, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kOrgChartFormat, cmdtable::regs(cmdkind::kExec)},
};
