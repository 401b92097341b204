/*
 * Walks from the application or a layer to the document's selection, then to a shape, its diagram
 * and its nodes, and runs selection, delete-check and repaint work on what it finds. A lookup that
 * fails yields a null pointer or a status other than S_OK_, so callers test one of these before
 * going on. Nothing is remembered between calls: each function reads the selection afresh.
 * References are held by smart pointers, and a shape handed out through an out parameter is
 * detached, which leaves its reference with the caller.
 */
#include "commands/cmd_edit_diagram_helpers.h"

#include <QRect>

#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/layer.h"
#include "host/selection.h"
#include "host/shape.h"

namespace diagramcmd {

namespace {

// The status of GetSelection is dropped; callers test the returned pointer, which also stays null
// for a null document.
zv_comptr<IZSelection> _selectionOf(IZDocument* doc) {
    zv_comptr<IZSelection> selection;
    if (doc) doc->GetSelection(selection.put());
    return selection;
}

// Gives a shape only for a count of exactly 1, so an empty range and a range of two both give
// null. Item counts from 1.
zv_comptr<oldapi::VuxShape> _only(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::VuxShape> shape;
    int32_t count = 0;
    if (range && SUCCEEDED(range->get_Count(count)) && count == 1) range->Item(1, shape.put());
    return shape;
}

// Only kVuxTrue counts. A null selection or a failed query reads as having no child range, so
// callers may pass an unchecked pointer.
bool _hasChildRange(IZSelection* selection) {
    oldapi::VuxTriState v = oldapi::kVuxFalse;
    return selection && SUCCEEDED(selection->get_HasChildShapeRange(v)) && v == oldapi::kVuxTrue;
}

// The chart operations sit on a second interface of the diagram object, so the path is shape,
// diagram, QueryInterface. The result is null when a step fails.
zv_comptr<oldapi::IVuxDiagramStyle> _chartOps(oldapi::VuxShape* chart) {
    zv_comptr<oldapi::VuxDiagram> diagram;
    zv_comptr<oldapi::IVuxDiagramStyle> ops;
    if (chart && SUCCEEDED(chart->get_Diagram(diagram.put())) && diagram)
        diagram->QueryInterface(iids::IVuxDiagramStyle, ops.putVoid());
    return ops;
}

// Calls op with the chart's operations while the local pointer still holds its reference; op must
// not keep the raw pointer. Without the interface op does not run and the result is kFail.
template <class Op>
HRESULT _onChart(oldapi::VuxShape* chart, Op op) {
    zv_comptr<oldapi::IVuxDiagramStyle> ops = _chartOps(chart);
    return ops ? op(ops.get()) : status::kFail;
}

// Gives null past either end of the row, which is what ends the loops in SelectLevel.
zv_comptr<oldapi::_VuxDiagramNode> _sibling(oldapi::_VuxDiagramNode* node, bool next) {
    zv_comptr<oldapi::_VuxDiagramNode> out;
    if (node) next ? node->get_NextSibling(out.put()) : node->get_PrevSibling(out.put());
    return out;
}

// kVuxFalse asks Select to extend the selection; kVuxTrue would replace it and lose the nodes
// added before.
HRESULT _addToSelection(oldapi::_VuxDiagramNode* node) {
    zv_comptr<oldapi::VuxShape> shape = shapeOf(node);
    return shape ? shape->Select(oldapi::kVuxFalse) : status::kFail;
}

}  // namespace

HRESULT getSelectedDiagramShape(IZApplication* app, oldapi::VuxShape** out, bool* nodeChosen) {
    *out = nullptr;
    // Set before the first return, so the caller reads a defined value on each path.
    if (nodeChosen) *nodeChosen = false;
    zv_comptr<IZSelection> selection = _selectionOf(app ? app->getActiveDocument() : nullptr);
    zv_comptr<oldapi::VuxShapeRange> range;
    if (!selection || FAILED(selection->get_ShapeRange(range.put()))) return status::S_FALSE_;
    zv_comptr<oldapi::VuxShape> shape = _only(range.get());
    oldapi::VuxTriState has = oldapi::kVuxFalse;
    // Everything but kVuxFalse counts as having a diagram, unlike _hasChildRange, which insists on
    // kVuxTrue.
    if (!shape || FAILED(shape->get_HasDiagram(has)) || has == oldapi::kVuxFalse) return status::S_FALSE_;
    if (nodeChosen) *nodeChosen = _hasChildRange(selection.get());
    *out = shape.detach();
    return status::S_OK_;
}

// Passes S_FALSE_ through when no diagram is selected and returns kFail when there is one of
// another kind. On both, out and type stay unwritten, so the caller should start with an empty
// pointer. nodeChosen may already be true when the kind is refused.
HRESULT GetSelectDiagram(IZApplication* app, oldapi::VuxShape** out, bool* nodeChosen, int32_t* type) {
    zv_comptr<oldapi::VuxShape> shape;
    HRESULT hr = getSelectedDiagramShape(app, shape.put(), nodeChosen);
    if (hr != status::S_OK_) return hr;
    zv_comptr<oldapi::VuxDiagram> diagram;
    int32_t kind = 0;
    hr = shape->get_Diagram(diagram.put());
    if (FAILED(hr) || !diagram || FAILED(diagram->get_Type(kind))) return status::kFail;
    // Both ends are included. With types 2 to 6, type 4 passes and type 1, the organisation chart,
    // fails.
    if (kind < oldapi::diagramkind::kFirstOther || kind > oldapi::diagramkind::kLastOther) return status::kFail;
    if (type) *type = kind;
    *out = shape.detach();
    return status::S_OK_;
}

// Like GetSelectDiagram, but accepts the single kind kOrgChart. Here too out is written only on
// success.
HRESULT GetSelectOrgChart(IZApplication* app, oldapi::VuxShape** out, bool* nodeChosen) {
    zv_comptr<oldapi::VuxShape> shape;
    HRESULT hr = getSelectedDiagramShape(app, shape.put(), nodeChosen);
    if (hr != status::S_OK_) return hr;
    zv_comptr<oldapi::VuxDiagram> diagram;
    int32_t kind = 0;
    hr = shape->get_Diagram(diagram.put());
    if (FAILED(hr) || !diagram || FAILED(diagram->get_Type(kind)) || kind != oldapi::diagramkind::kOrgChart)
        return status::kFail;
    *out = shape.detach();
    return status::S_OK_;
}

HRESULT selectedChildRange(AbstractLayerControl* layer, oldapi::VuxShapeRange** out) {
    *out = nullptr;
    zv_comptr<IZSelection> selection = _selectionOf(getLayerDocument(layer));
    // A null selection also leaves here, so the pointer can be used on the next line.
    if (!_hasChildRange(selection.get())) return status::S_FALSE_;
    const HRESULT hr = selection->get_ChildShapeRange(out);
    // A success code without a range becomes kFail, so S_OK_ guarantees a range in out.
    return FAILED(hr) ? hr : (*out ? status::S_OK_ : status::kFail);
}

HRESULT getSelectedNodeShape(AbstractLayerControl* layer, oldapi::VuxShape** out) {
    *out = nullptr;
    zv_comptr<oldapi::VuxShapeRange> range;
    // Compared with S_OK_ because the S_FALSE_ for a missing child range would pass a FAILED test.
    if (selectedChildRange(layer, range.put()) != status::S_OK_) return status::kFail;
    zv_comptr<oldapi::VuxShape> shape = _only(range.get());
    if (!shape || !nodeOf(shape.get())) return status::kFail;
    *out = shape.detach();
    return status::S_OK_;
}

zv_comptr<oldapi::_VuxDiagramNode> nodeOf(oldapi::VuxShape* shape) {
    zv_comptr<oldapi::_VuxDiagramNode> node;
    oldapi::VuxTriState has = oldapi::kVuxFalse;
    if (shape && SUCCEEDED(shape->get_HasDiagramNode(has)) && has != oldapi::kVuxFalse) {
        // Drops whatever a failed call may have left behind, so that null reliably means no node.
        if (FAILED(shape->get_DiagramNode(node.put()))) node.reset();
    }
    return node;
}

zv_comptr<oldapi::VuxShape> shapeOf(oldapi::_VuxDiagramNode* node) {
    zv_comptr<oldapi::VuxShape> shape;
    if (node && FAILED(node->get_Shape(shape.put()))) shape.reset();
    return shape;
}

zv_comptr<oldapi::IVuxDiagramNodeEx> nodeExOf(oldapi::_VuxDiagramNode* node) {
    zv_comptr<oldapi::IVuxDiagramNodeEx> ex;
    if (node) node->QueryInterface(iids::IVuxDiagramNodeEx, ex.putVoid());
    return ex;
}

// Succeeds only when each shape of the range is a node. A failure midway leaves the nodes gathered
// so far in the list, so check the status before using it. An empty range succeeds with an empty
// list.
HRESULT collectSelectedNodes(AbstractLayerControl* layer, NodeList& nodes) {
    nodes.clear();
    zv_comptr<IZSelection> selection = _selectionOf(getLayerDocument(layer));
    zv_comptr<oldapi::VuxShapeRange> range;
    if (!selection) return status::kFail;
    // A node is chosen inside its diagram: the child range holds it.
    const HRESULT got = _hasChildRange(selection.get()) ? selection->get_ChildShapeRange(range.put())
                                                         : selection->get_ShapeRange(range.put());
    int32_t count = 0;
    if (FAILED(got) || !range || FAILED(range->get_Count(count))) return status::kFail;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        zv_comptr<oldapi::_VuxDiagramNode> node;
        if (FAILED(range->Item(i, shape.put())) || !shape || FAILED(shape->get_DiagramNode(node.put())) || !node)
            return status::kFail;
        nodes.push_back(node);
    }
    return status::S_OK_;
}

// v is not touched when the chart has no operations interface; give it a value before the call.
HRESULT HasAssistants(oldapi::VuxShape* chart, int32_t& v) {
    return _onChart(chart, [&](oldapi::IVuxDiagramStyle* ops) { return ops->get_HasAssistants(v); });
}

HRESULT HasConnectors(oldapi::VuxShape* chart, int32_t& v) {
    return _onChart(chart, [&](oldapi::IVuxDiagramStyle* ops) { return ops->get_HasConnectors(v); });
}

HRESULT SelectAssistants(oldapi::VuxShape* chart) {
    return _onChart(chart, [](oldapi::IVuxDiagramStyle* ops) { return ops->SelectAssistants(); });
}

HRESULT SelectLines(oldapi::VuxShape* chart) {
    return _onChart(chart, [](oldapi::IVuxDiagramStyle* ops) { return ops->SelectLines(); });
}

HRESULT SelectWholeOrgChart(oldapi::VuxShape* chart) {
    return _onChart(chart, [](oldapi::IVuxDiagramStyle* ops) { return ops->SelectWholeChart(); });
}

HRESULT ResetOrgChart(oldapi::VuxShape* chart) {
    return _onChart(chart, [](oldapi::IVuxDiagramStyle* ops) { return ops->Reset(); });
}

HRESULT RunChartAction(oldapi::VuxShape* chart) {
    return _onChart(chart, [](oldapi::IVuxDiagramStyle* ops) { return ops->RunChartAction(); });
}

// False also covers a null node, a missing interface and a failed query, so it does not prove that
// the node has a parent.
bool IsRootNode(oldapi::_VuxDiagramNode* node) {
    zv_comptr<oldapi::IVuxDiagramNodeEx> ex = nodeExOf(node);
    int32_t root = 0;
    return ex && SUCCEEDED(ex->get_IsRoot(root)) && root != 0;
}

namespace {

// Adds all children first and recurses afterwards. For a node with children A and B, where A has
// child C, the order is A, B, C; the starting node itself is not added. A leaf has count 0 and
// succeeds at once. The depth limit ends the recursion with kFail, and nodes already added stay
// selected.
HRESULT selectBranchFrom(oldapi::_VuxDiagramNode* node, int depth) {
    if (depth > kMaxGroupDepth) return status::kFail;
    zv_comptr<oldapi::_VuxDiagramNodes> children;
    int32_t count = 0;
    HRESULT hr = node ? node->get_Children(children.put()) : status::kFail;
    if (FAILED(hr) || !children || FAILED(hr = children->get_Count(count))) return FAILED(hr) ? hr : status::kFail;
    NodeList kids;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::_VuxDiagramNode> child;
        if (FAILED(hr = children->Item(i, child.put()))) return hr;
        if (FAILED(hr = _addToSelection(child.get()))) return hr;
        kids.push_back(child);
    }
    for (const auto& child : kids)
        if (FAILED(hr = selectBranchFrom(child.get(), depth + 1))) return hr;
    return status::S_OK_;
}

}  // namespace

HRESULT SelectBranch(oldapi::_VuxDiagramNode* node) { return selectBranchFrom(node, 0); }

HRESULT SelectLevel(oldapi::_VuxDiagramNode* node) {
    // The first pass walks backwards, the second forwards. From the third of four siblings this
    // adds the second, the first and then the fourth; the node itself is not added.
    for (bool next : {false, true}) {
        for (auto sibling = _sibling(node, next); sibling; sibling = _sibling(sibling.get(), next)) {
            const HRESULT hr = _addToSelection(sibling.get());
            if (FAILED(hr)) return hr;
        }
    }
    return status::S_OK_;
}

bool CanDeleteChartNodes(const NodeList& nodes) {
    if (nodes.empty()) return false;
    // Only a lone root is examined further. A root with three children gives false, a root with
    // none gives true.
    if (nodes.size() != 1 || !IsRootNode(nodes.front().get())) return true;
    // The root goes only as the last node.
    zv_comptr<oldapi::_VuxDiagramNodes> children;
    int32_t count = 0;
    if (FAILED(nodes.front()->get_Children(children.put())) || !children) return true;
    // A count that cannot be read allows the deletion, as does a missing child list above.
    return FAILED(children->get_Count(count)) || count < 1;
}

// Refuses one case only: a single node of a type 3 diagram that has no parent but does have a
// related node. Whatever cannot be determined counts as deletable.
bool CanDeleteDiagramNodes(const NodeList& nodes, oldapi::VuxShape* diagram) {
    zv_comptr<oldapi::VuxDiagram> object;
    int32_t type = 0;
    if (nodes.size() != 1 || !diagram || FAILED(diagram->get_Diagram(object.put())) || !object ||
        FAILED(object->get_Type(type)) || type != 3)
        return true;
    // A radial diagram's centre goes while no node hangs on it.
    zv_comptr<oldapi::IVuxDiagramNodeEx> ex = nodeExOf(nodes.front().get());
    zv_comptr<oldapi::_VuxDiagramNode> parent, related;
    if (!ex) return true;
    ex->get_Parent(parent.put());
    ex->get_RelatedNode(related.put());
    // The two calls above are judged by their pointers, not their status: a parent means an outer
    // node, and no related node means the centre stands alone.
    return parent || !related;
}

HRESULT invalidateDiagram(oldapi::VuxShape* diagram, AbstractLayerControl* layer) {
    IZView* view = layer ? layer->getView() : nullptr;
    if (!view) return status::kFail;
    int32_t zoom = view->getZoomPercent();
    // A view that does not tell its zoom is taken at 100 %.
    if (zoom <= 0) zoom = 100;
    zv_comptr<IVuxShapeEx> ex;
    QRect bounds;
    // The scale is a factor, so a zoom of 150 becomes 1.5. If the bounds cannot be had, nothing is
    // repainted and the result is still S_OK_; only a missing view is a failure.
    if (diagram && SUCCEEDED(diagram->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex &&
        SUCCEEDED(ex->GetBoundsAtScale(zoom / 100.0, bounds)))
        view->invalidateRect(&bounds, true);
    return status::S_OK_;
}

}  // namespace diagramcmd
