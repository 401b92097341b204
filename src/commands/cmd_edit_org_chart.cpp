#include "commands/cmd_edit_org_chart.h"

#include "commands/cmd_edit_diagram_helpers.h"
#include "bridges/dgm_style_proxy.h"
#include "bridges/obj_property_exports.h"
#include "frame/dg_trans_guard.h"
#include "frame/library_services.h"
#include "host/command.h"
#include "host/layer.h"
#include "host/shape.h"

using namespace diagramcmd;

namespace {

enum : uint32_t {
    kAddToChart = 41164,
    kAddSubordinate = 41165,
    kAddCoworker = 41166,
    kAddAssistant = 41167,
    kNothing = 41168,
    kFirstLayout = 41169,
    kLastLayout = 41172,
    kHidden = 41173,
    kNothingToo = 41174,
    kSelectLevel = 41175,
    kSelectBranch = 41176,
    kSelectAssistants = 41177,
    kSelectLines = 41178,
    kChartAction = 41179,
    kStyle = 41180,
    kNodeAction = 41193,
    kDeleteNodes = 41194,
    kDisabled = 41195,
    kFormat = 41196,
    kSelectWhole = 41203,
    kReset = 41204,
    kStandardLayout = 41205,
};

HRESULT _addChild(oldapi::_VuxDiagramNode* parent, int32_t type, oldapi::_VuxDiagramNode** added) {
    zv_comptr<oldapi::_VuxDiagramNodes> children;
    HRESULT hr = parent ? parent->get_Children(children.put()) : status::kFail;
    if (SUCCEEDED(hr) && !children) hr = status::kFail;
    return SUCCEEDED(hr) ? children->AddNode(2, type, added) : hr;
}

HRESULT _select(oldapi::VuxShape* shape) { return shape ? shape->Select(oldapi::kVuxTrue) : status::kFail; }

}  // namespace

ZCmdEditOrgChart::ZCmdEditOrgChart(ZCmdEditOrgChart&& o) noexcept : ZCmdHandleBase(o), m_nodes(std::move(o.m_nodes)) {
    o.m_nodes.clear();
}

ZCmdEditOrgChart& ZCmdEditOrgChart::operator=(ZCmdEditOrgChart&& o) noexcept {
    if (this != &o) {
        ZCmdHandleBase::operator=(o);
        m_nodes = std::move(o.m_nodes);
        o.m_nodes.clear();
    }
    return *this;
}

HRESULT ZCmdEditOrgChart::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    if (!app) return status::kInvalidArg;
    const uint32_t low = id & 0xFFFFu;
    if (low == kNothing || low == kNothingToo) return status::S_OK_;
    ZDgTransGuard guard(m_context, ZDgTransCaption::tr("vux_dguil", "Insert Shape", "DgUil_InsertShape"));
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    zv_comptr<oldapi::VuxShape> chart;
    bool nodeChosen = false;
    GetSelectOrgChart(app, chart.put(), &nodeChosen);
    bool found = false;
    const HRESULT hr = _exec(low, app, chart.get(), nodeChosen, found);
    // A failed command leaves no step; a found-nothing (1) is a step like a success.
    guard.setCommit(hr >= 0);
    const HRESULT ended = guard.end();
    if (hr >= 0 && FAILED(ended)) return ended;
    if (found && hr == status::S_OK_) {
        IZView* view = m_context ? m_context->getView() : nullptr;
        if (low == kChartAction) {
            if (view) view->invalidateRect(nullptr, true);
        } else {
            invalidateDiagram(chart.get(), m_context);
        }
    }
    return hr;
}

HRESULT ZCmdEditOrgChart::_exec(uint32_t id, IZApplication* app, oldapi::VuxShape* chart, bool nodeChosen,
                                bool& found) {
    found = false;
    if (id == kFormat) {
        found = true;
        return _ObjPropertyDlg(app, m_context, kFormat, nullptr, 0);
    }
    const bool known = (id >= kAddToChart && id <= kAddAssistant) || (id >= kFirstLayout && id <= kLastLayout) ||
                       (id >= kSelectLevel && id <= kStyle) || id == kNodeAction || id == kDeleteNodes ||
                       id == kSelectWhole || id == kReset || id == kStandardLayout;
    if (!known) return status::kFail;
    if (!chart) return status::S_FALSE_;

    zv_comptr<oldapi::VuxShape> nodeShape;
    getSelectedNodeShape(m_context, nodeShape.put());
    zv_comptr<oldapi::_VuxDiagramNode> node = nodeOf(nodeShape.get());
    const bool needsNode = id == kAddSubordinate || id == kAddCoworker || id == kAddAssistant ||
                           (id >= kFirstLayout && id <= kLastLayout) || id == kStandardLayout || id == kNodeAction ||
                           (id == kAddToChart && nodeChosen);
    if (needsNode && !node) return status::S_FALSE_;

    HRESULT hr = status::S_OK_;
    switch (id) {
    case kAddToChart: {
        zv_comptr<oldapi::_VuxDiagramNode> added;
        if (nodeChosen) {
            hr = _addChild(node.get(), oldapi::nodetype::kNode, added.put());
            if (SUCCEEDED(hr)) hr = _select(nodeShape.get());
        } else {
            hr = _addChild(nodeOf(chart).get(), oldapi::nodetype::kNode, added.put());
            if (SUCCEEDED(hr)) hr = _select(shapeOf(added.get()).get());
        }
        break;
    }
    case kAddSubordinate:
    case kAddAssistant: {
        const int32_t type = id == kAddAssistant ? oldapi::nodetype::kAssistant : oldapi::nodetype::kNode;
        hr = _addChild(node.get(), type, nullptr);
        if (SUCCEEDED(hr)) hr = _select(nodeShape.get());
        break;
    }
    case kAddCoworker:
        hr = _select(nodeShape.get());
        if (SUCCEEDED(hr) && !IsRootNode(node.get())) hr = node->AddNode(2, oldapi::nodetype::kNode, nullptr);
        break;
    case kSelectLevel:
    case kSelectBranch: {
        hr = collectSelectedNodes(m_context, m_nodes);
        if (SUCCEEDED(hr) && m_nodes.size() == 1) hr = _select(shapeOf(m_nodes.front().get()).get());
        for (size_t i = 0; SUCCEEDED(hr) && i < m_nodes.size(); ++i)
            hr = id == kSelectLevel ? SelectLevel(m_nodes[i].get()) : SelectBranch(m_nodes[i].get());
        break;
    }
    case kSelectAssistants:
        hr = _select(chart);
        if (SUCCEEDED(hr)) hr = SelectAssistants(chart);
        break;
    case kSelectLines: hr = SelectLines(chart); break;
    case kChartAction: hr = RunChartAction(chart); break;
    case kStyle: hr = showDiagramStyleDialog(chart, app); break;
    case kNodeAction: {
        zv_comptr<IVuxShapeEx> ex;
        if (SUCCEEDED(nodeShape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex) ex->RunAction();
        // The action reports its own outcome to the user.
        hr = status::S_FALSE_;
        break;
    }
    case kDeleteNodes: {
        zv_comptr<oldapi::VuxShapeRange> range;
        hr = selectedChildRange(m_context, range.put());
        if (hr == status::S_OK_) hr = deleteDiagramNodesInRange(range.get());
        break;
    }
    case kSelectWhole:
    case kReset:
        hr = _select(chart);
        if (SUCCEEDED(hr)) hr = id == kReset ? ResetOrgChart(chart) : SelectWholeOrgChart(chart);
        break;
    default: {  // the layouts
        const int32_t layout = id == kStandardLayout ? 1 : chartLayoutOfCommand(id);
        hr = _select(nodeShape.get());
        if (SUCCEEDED(hr)) hr = node->put_Layout(layout);
        break;
    }
    }
    found = true;
    return hr;
}

HRESULT ZCmdEditOrgChart::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    if (!app || !item) return status::kInvalidArg;
    const uint32_t low = id & 0xFFFFu;
    item->setEnabled(false);
    if (low == kHidden) {
        item->setVisible(false);
        return status::S_OK_;
    }
    if (low == kDisabled) return status::S_OK_;
    zv_comptr<oldapi::VuxShape> chart;
    GetSelectOrgChart(app, chart.put(), nullptr);
    if (!chart) return status::S_FALSE_;
    return _state(low, chart.get(), item);
}

HRESULT ZCmdEditOrgChart::_state(uint32_t id, oldapi::VuxShape* chart, ICommandItem* item) {
    zv_comptr<oldapi::VuxShape> nodeShape;
    getSelectedNodeShape(m_context, nodeShape.put());
    zv_comptr<oldapi::_VuxDiagramNode> node = nodeOf(nodeShape.get());
    int32_t layout = 0;
    if (node && FAILED(node->get_Layout(layout))) layout = 0;
    int32_t v = 0;
    switch (id) {
    case kAddToChart:
    case kNothing:
    case kNothingToo:
    case kChartAction:
    case kStyle:
    case kSelectWhole:
    case kReset: item->setEnabled(true); break;
    case kAddSubordinate:
    case kAddAssistant:
    case kNodeAction:
    case kFormat: item->setEnabled(bool(node)); break;
    case kAddCoworker: item->setEnabled(node && !IsRootNode(node.get())); break;
    case kSelectLevel:
    case kSelectBranch: item->setEnabled(SUCCEEDED(collectSelectedNodes(m_context, m_nodes)) && !m_nodes.empty()); break;
    case kSelectAssistants: item->setEnabled(SUCCEEDED(HasAssistants(chart, v)) && v != 0); break;
    case kSelectLines: item->setEnabled(SUCCEEDED(HasConnectors(chart, v)) && v != 0); break;
    case kDeleteNodes:
        item->setEnabled(SUCCEEDED(collectSelectedNodes(m_context, m_nodes)) && CanDeleteChartNodes(m_nodes));
        break;
    case kStandardLayout: item->setEnabled(node && layout != 1); break;
    default:
        if (id >= kFirstLayout && id <= kLastLayout) {
            item->setEnabled(bool(node));
            item->setChecked(node && layout == chartLayoutOfCommand(id));
        }
        break;
    }
    return status::S_OK_;
}

ZCmdEditOrgChart& getCmdEditOrgChart() {
    static ZCmdEditOrgChart s_handler;
    return s_handler;
}
