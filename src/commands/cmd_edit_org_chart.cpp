/*
 * Executes the organisation-chart commands and sets their menu state, both driven by one table row
 * per command. Exec opens an undo step, finds the selected chart, lets _exec make the change, then
 * commits or abandons the step by its status and repaints. Get finds the chart the same way and
 * lets _state turn the row's rule into enabled and checked. Both paths use m_nodes as a scratch
 * list that is refilled before each use, and reach the selected nodes through the layer m_context.
 */
#include "commands/cmd_edit_org_chart.h"

#include "commands/cmd_edit_diagram_helpers.h"
#include "bridges/dgm_style_proxy.h"
#include "bridges/obj_property_exports.h"
#include "frame/dg_trans_guard.h"
#include "frame/library_services.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/layer.h"
#include "host/shape.h"

using namespace diagramcmd;

namespace {

constexpr cmdtable::Table kRows = cmdtable::table(kEditOrgChartRows);

// The changes that work on the chosen node; adding to the chart does when a node was chosen.
bool _needsNode(uint8_t action, bool nodeChosen) {
    switch (action) {
    case orgact::kAddSubordinate:
    case orgact::kAddCoworker:
    case orgact::kAddAssistant:
    case orgact::kLayout:
    case orgact::kNodeAction: return true;
    // With no node chosen the new node goes under the chart's own node, so a selected node is not
    // required.
    case orgact::kAddToChart: return nodeChosen;
    default: return false;
    }
}

// Callers with no use for the new node pass null for added. A null parent gives kFail, so the
// result of nodeOf can be passed in unchecked.
HRESULT _addChild(oldapi::_VuxDiagramNode* parent, int32_t type, oldapi::_VuxDiagramNode** added) {
    zv_comptr<oldapi::_VuxDiagramNodes> children;
    HRESULT hr = parent ? parent->get_Children(children.put()) : status::kFail;
    // Success without a collection is made a failure, as the next line would otherwise call
    // through null.
    if (SUCCEEDED(hr) && !children) hr = status::kFail;
    return SUCCEEDED(hr) ? children->AddNode(2, type, added) : hr;
}

// Replaces the selection, while the helpers behind SelectLevel and SelectBranch extend it. Call
// this one first when both are needed.
HRESULT _select(oldapi::VuxShape* shape) { return shape ? shape->Select(oldapi::kVuxTrue) : status::kFail; }

}  // namespace

// The base part is copied, since o is an lvalue here; only the node list moves.
ZCmdEditOrgChart::ZCmdEditOrgChart(ZCmdEditOrgChart&& o) noexcept : ZCmdHandleBase(o), m_nodes(std::move(o.m_nodes)) {
    o.m_nodes.clear();
}

ZCmdEditOrgChart& ZCmdEditOrgChart::operator=(ZCmdEditOrgChart&& o) noexcept {
    // Without this test a self-assignment would reach the clear below and empty its own list.
    if (this != &o) {
        ZCmdHandleBase::operator=(o);
        m_nodes = std::move(o.m_nodes);
        o.m_nodes.clear();
    }
    return *this;
}

HRESULT ZCmdEditOrgChart::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    if (!app) return status::kInvalidArg;
    const cmdtable::Row* row = kRows.find(id & 0xFFFFu);
    // Answered before the guard exists, so this action leaves no undo step at all.
    if (row && row->action == orgact::kNothing) return status::S_OK_;
    // A command that changes nothing still opens its step, and abandons it.
    const cmdtable::Caption undo = row && row->undo.present() ? row->undo : orgrows::kInsertShape;
    ZDgTransGuard guard(m_context, ZDgTransCaption::tr("vux_dguil", undo.english, undo.key));
    // A guard that did not open but reports no failing status is still turned into kFail.
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    zv_comptr<oldapi::VuxShape> chart;
    bool nodeChosen = false;
    // The status is dropped on purpose of the null test in _exec: a null chart means no chart is
    // selected, and the format action works without one.
    GetSelectOrgChart(app, chart.put(), &nodeChosen);
    bool found = false;
    const HRESULT hr = row ? _exec(*row, app, chart.get(), nodeChosen, found) : status::kFail;
    // A failed command leaves no step; a found-nothing (1) is a step like a success.
    guard.setCommit(hr >= 0);
    // Ended by hand, before the repaint, so that a failing end can be returned. It replaces a
    // successful result but not an earlier error.
    const HRESULT ended = guard.end();
    if (hr >= 0 && FAILED(ended)) return ended;
    // Both tests count: found is also set when an action ran and failed, and S_FALSE_ means there
    // is nothing to repaint.
    if (found && hr == status::S_OK_) {
        IZView* view = m_context ? m_context->getView() : nullptr;
        if (row->action == orgact::kChartAction) {
            // A null rectangle stands for the whole view; the other actions repaint only the
            // bounds of the chart.
            if (view) view->invalidateRect(nullptr, true);
        } else {
            invalidateDiagram(chart.get(), m_context);
        }
    }
    return hr;
}

// found stays false when no action was attempted: no chart, no node where one is needed, or an
// unknown action. The format action comes before the chart test because it needs no chart.
HRESULT ZCmdEditOrgChart::_exec(const cmdtable::Row& row, IZApplication* app, oldapi::VuxShape* chart,
                                bool nodeChosen, bool& found) {
    found = false;
    if (row.action == orgact::kFormat) {
        found = true;
        return _ObjPropertyDlg(app, m_context, row.id, nullptr, 0);
    }
    if (row.action == orgact::kNone || row.action == orgact::kNothing) return status::kFail;
    if (!chart) return status::S_FALSE_;

    zv_comptr<oldapi::VuxShape> nodeShape;
    getSelectedNodeShape(m_context, nodeShape.put());
    zv_comptr<oldapi::_VuxDiagramNode> node = nodeOf(nodeShape.get());
    // The cases below use node and nodeShape without testing them. This line makes that valid,
    // because a node can only come from a shape that is not null.
    if (_needsNode(row.action, nodeChosen) && !node) return status::S_FALSE_;

    HRESULT hr = status::S_OK_;
    switch (row.action) {
    case orgact::kAddToChart: {
        zv_comptr<oldapi::_VuxDiagramNode> added;
        if (nodeChosen) {
            hr = _addChild(node.get(), oldapi::nodetype::kNode, added.put());
            // The chosen node stays selected here, while the branch below selects the newly added
            // node.
            if (SUCCEEDED(hr)) hr = _select(nodeShape.get());
        } else {
            hr = _addChild(nodeOf(chart).get(), oldapi::nodetype::kNode, added.put());
            if (SUCCEEDED(hr)) hr = _select(shapeOf(added.get()).get());
        }
        break;
    }
    case orgact::kAddSubordinate:
    case orgact::kAddAssistant: {
        const int32_t type =
            row.action == orgact::kAddAssistant ? oldapi::nodetype::kAssistant : oldapi::nodetype::kNode;
        hr = _addChild(node.get(), type, nullptr);
        // Selecting the parent again means that repeating the command adds another child to the
        // same node.
        if (SUCCEEDED(hr)) hr = _select(nodeShape.get());
        break;
    }
    case orgact::kAddCoworker:
        hr = _select(nodeShape.get());
        // A root has no siblings, so for it the command only selects the node and still succeeds.
        if (SUCCEEDED(hr) && !IsRootNode(node.get())) hr = node->AddNode(2, oldapi::nodetype::kNode, nullptr);
        break;
    case orgact::kSelectLevel:
    case orgact::kSelectBranch: {
        // The nodes are gathered before the selection changes, since the range they come from is
        // the selection itself.
        hr = collectSelectedNodes(m_context, m_nodes);
        // A single node becomes the whole selection before its level or branch is added. With
        // several nodes the selection stays and is extended for each in turn.
        if (SUCCEEDED(hr) && m_nodes.size() == 1) hr = _select(shapeOf(m_nodes.front().get()).get());
        for (size_t i = 0; SUCCEEDED(hr) && i < m_nodes.size(); ++i)
            hr = row.action == orgact::kSelectLevel ? SelectLevel(m_nodes[i].get()) : SelectBranch(m_nodes[i].get());
        break;
    }
    case orgact::kSelectAssistants:
        hr = _select(chart);
        if (SUCCEEDED(hr)) hr = SelectAssistants(chart);
        break;
    case orgact::kSelectLines: hr = SelectLines(chart); break;
    case orgact::kChartAction: hr = RunChartAction(chart); break;
    case orgact::kStyle: hr = showDiagramStyleDialog(chart, app); break;
    case orgact::kNodeAction: {
        zv_comptr<IVuxShapeEx> ex;
        // Since hr becomes S_FALSE_ afterwards, Exec keeps the undo step but does not repaint.
        if (SUCCEEDED(nodeShape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex) ex->RunAction();
        // The action reports its own outcome to the user.
        hr = status::S_FALSE_;
        break;
    }
    case orgact::kDeleteNodes: {
        zv_comptr<oldapi::VuxShapeRange> range;
        hr = selectedChildRange(m_context, range.put());
        // S_FALSE_ for a missing child range is passed on as the result and nothing is deleted.
        if (hr == status::S_OK_) hr = deleteDiagramNodesInRange(range.get());
        break;
    }
    case orgact::kSelectWhole:
    case orgact::kReset:
        hr = _select(chart);
        if (SUCCEEDED(hr)) hr = row.action == orgact::kReset ? ResetOrgChart(chart) : SelectWholeOrgChart(chart);
        break;
    case orgact::kLayout:
        hr = _select(nodeShape.get());
        // The layout value comes from the row, so one case serves all layout commands.
        if (SUCCEEDED(hr)) hr = node->put_Layout(row.arg);
        break;
    default: return status::kFail;
    }
    found = true;
    return hr;
}

HRESULT ZCmdEditOrgChart::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    if (!app || !item) return status::kInvalidArg;
    const cmdtable::Row* row = kRows.find(id & 0xFFFFu);
    // Disabled first; the returns below leave it so unless _state enables it.
    item->setEnabled(false);
    // An unknown command gets kNone and goes on to the chart test: it ends as S_FALSE_ without a
    // chart and S_OK_ with one, disabled either way.
    const uint8_t rule = row ? row->rules.enable : orgstate::kNone;
    if (rule == orgstate::kHidden) {
        item->setVisible(false);
        return status::S_OK_;
    }
    if (rule == orgstate::kDisabled) return status::S_OK_;
    zv_comptr<oldapi::VuxShape> chart;
    GetSelectOrgChart(app, chart.put(), nullptr);
    if (!chart) return status::S_FALSE_;
    return row ? _state(*row, chart.get(), item) : status::S_OK_;
}

HRESULT ZCmdEditOrgChart::_state(const cmdtable::Row& row, oldapi::VuxShape* chart, ICommandItem* item) {
    zv_comptr<oldapi::VuxShape> nodeShape;
    getSelectedNodeShape(m_context, nodeShape.put());
    zv_comptr<oldapi::_VuxDiagramNode> node = nodeOf(nodeShape.get());
    int32_t layout = 0;
    // A layout that cannot be read counts as 0, which still enables the kNotStandard rule, since 0
    // is not 1.
    if (node && FAILED(node->get_Layout(layout))) layout = 0;
    int32_t v = 0;
    switch (row.rules.enable) {
    case orgstate::kAlways: item->setEnabled(true); break;
    case orgstate::kNode: item->setEnabled(bool(node)); break;
    case orgstate::kNotRoot: item->setEnabled(node && !IsRootNode(node.get())); break;
    case orgstate::kSelectedNodes:
        item->setEnabled(SUCCEEDED(collectSelectedNodes(m_context, m_nodes)) && !m_nodes.empty());
        break;
    case orgstate::kAssistants: item->setEnabled(SUCCEEDED(HasAssistants(chart, v)) && v != 0); break;
    case orgstate::kLines: item->setEnabled(SUCCEEDED(HasConnectors(chart, v)) && v != 0); break;
    case orgstate::kDeletable:
        // One selected shape that is no node makes the collecting fail and disables the command;
        // an empty list is refused by CanDeleteChartNodes.
        item->setEnabled(SUCCEEDED(collectSelectedNodes(m_context, m_nodes)) && CanDeleteChartNodes(m_nodes));
        break;
    case orgstate::kNotStandard: item->setEnabled(node && layout != 1); break;
    case orgstate::kLayout:
        item->setEnabled(bool(node));
        // Marks the command whose row carries the node's present layout: with layout 3, only rows
        // whose arg is 3 are checked.
        item->setChecked(node && layout == row.arg);
        break;
    default: break;
    }
    return status::S_OK_;
}

// Built on the first call and shared from then on, including its scratch list m_nodes.
ZCmdEditOrgChart& getCmdEditOrgChart() {
    static ZCmdEditOrgChart s_handler;
    return s_handler;
}
