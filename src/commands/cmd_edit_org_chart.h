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
    HRESULT _exec(const cmdtable::Row& row, IZApplication* app, oldapi::VuxShape* chart, bool nodeChosen,
                  bool& found);
    HRESULT _state(const cmdtable::Row& row, oldapi::VuxShape* chart, ICommandItem* item);
};

ZCmdEditOrgChart& getCmdEditOrgChart();

// What an organisation chart command does; a layout takes the row's argument.
namespace orgact {
enum : uint8_t {
    kNone,           // not a change: the step opens and is abandoned
    kNothing,        // no step at all
    kAddToChart,     // a node under the chosen node, or under the chart
    kAddSubordinate,
    kAddCoworker,
    kAddAssistant,
    kLayout,         // the chosen node's layout (the argument)
    kSelectWhole,
    kReset,
    kSelectLevel,
    kSelectBranch,
    kSelectAssistants,
    kSelectLines,
    kChartAction,
    kStyle,
    kNodeAction,
    kDeleteNodes,
    kFormat,
};
}  // namespace orgact

// The organisation chart commands' state rules (enable, check with the layout).
namespace orgstate {
enum : uint8_t {
    kNone,
    kAlways,
    kHidden,
    kDisabled,
    kNode,             // a node is chosen
    kNotRoot,          // a node other than the root is chosen
    kSelectedNodes,    // nodes are selected
    kAssistants,       // the chart has assistants
    kLines,            // the chart has connectors
    kDeletable,        // the selected nodes may go
    kNotStandard,      // the chosen node's layout is not the standard one
    kLayout,           // a node is chosen; checked at the row's layout
};
}  // namespace orgstate

namespace orgrows {
using cmdkind::kExec;
using cmdkind::kState;
using cmdkind::kToggle;
using cmdtable::regs;
using cmdtable::rules;

// Every change of a chart is one step under this caption.
constexpr cmdtable::Caption kInsertShape = cmdtable::caption("DgUil_InsertShape", "Insert Shape");

// One row per command, its registrations in order.
inline constexpr cmdtable::Row kEditOrgChartRows[] = {
    // clang-format off
    {cmdid::kOrgChartAddToChart, regs(kExec), orgact::kAddToChart, 0, kInsertShape, rules(orgstate::kAlways)},
    {cmdid::kOrgChartAddSubordinate, regs(kExec), orgact::kAddSubordinate, 0, kInsertShape, rules(orgstate::kNode)},
    {cmdid::kOrgChartAddCoworker, regs(kExec), orgact::kAddCoworker, 0, kInsertShape, rules(orgstate::kNotRoot)},
    {cmdid::kOrgChartAddAssistant, regs(kExec), orgact::kAddAssistant, 0, kInsertShape, rules(orgstate::kNode)},
    {cmdid::kOrgChartNothing, regs(kExec), orgact::kNothing, 0, {}, rules(orgstate::kAlways)},
    {cmdid::kOrgChartFirstLayout, regs(kExec, kToggle), orgact::kLayout, 1, kInsertShape, rules(orgstate::kLayout)},
    {cmdid::kOrgChartLayout2, regs(kExec, kToggle), orgact::kLayout, 2, kInsertShape, rules(orgstate::kLayout)},
    {cmdid::kOrgChartLayout3, regs(kExec, kToggle), orgact::kLayout, 3, kInsertShape, rules(orgstate::kLayout)},
    {cmdid::kOrgChartLastLayout, regs(kExec, kToggle), orgact::kLayout, 4, kInsertShape, rules(orgstate::kLayout)},
    {cmdid::kOrgChartHidden, regs(kState, kExec, kToggle), orgact::kNone, 0, {}, rules(orgstate::kHidden)},
    {cmdid::kOrgChartStandardLayout, regs(kExec), orgact::kLayout, 1, kInsertShape, rules(orgstate::kNotStandard)},
    {cmdid::kOrgChartReset, regs(kExec), orgact::kReset, 0, kInsertShape, rules(orgstate::kAlways)},
    {cmdid::kOrgChartNothingToo, regs(kExec), orgact::kNothing, 0, {}, rules(orgstate::kAlways)},
    {cmdid::kOrgChartSelectWhole, regs(kExec), orgact::kSelectWhole, 0, kInsertShape, rules(orgstate::kAlways)},
    {cmdid::kOrgChartSelectLevel, regs(kExec), orgact::kSelectLevel, 0, kInsertShape, rules(orgstate::kSelectedNodes)},
    {cmdid::kOrgChartSelectBranch, regs(kExec), orgact::kSelectBranch, 0, kInsertShape,
     rules(orgstate::kSelectedNodes)},
    {cmdid::kOrgChartSelectAssistants, regs(kExec), orgact::kSelectAssistants, 0, kInsertShape,
     rules(orgstate::kAssistants)},
    {cmdid::kOrgChartSelectLines, regs(kExec), orgact::kSelectLines, 0, kInsertShape, rules(orgstate::kLines)},
    {cmdid::kOrgChartAction, regs(kExec), orgact::kChartAction, 0, kInsertShape, rules(orgstate::kAlways)},
    {cmdid::kOrgChartStyle, regs(kExec), orgact::kStyle, 0, kInsertShape, rules(orgstate::kAlways)},
    {cmdid::kOrgChartNodeAction, regs(kExec), orgact::kNodeAction, 0, kInsertShape, rules(orgstate::kNode)},
    {cmdid::kOrgChartDeleteNodes, regs(kExec), orgact::kDeleteNodes, 0, kInsertShape, rules(orgstate::kDeletable)},
    {cmdid::kOrgChartDisabled, regs(kExec), orgact::kNone, 0, {}, rules(orgstate::kDisabled)},
    {cmdid::kOrgChartFormat, regs(kExec), orgact::kFormat, 0, kInsertShape, rules(orgstate::kNode)},
    // clang-format on
};
}  // namespace orgrows

using orgrows::kEditOrgChartRows;
