/*
 * Drags nodes of an org chart inside their diagram and, when they are dropped on another node,
 * moves them to that node. A press finds the shape, updates the selection, checks that the chosen
 * nodes may move and prepares their records before the gesture session begins. Mouse moves just
 * store the pointer and call for the rubber; the paint pass does the hit test, picks the target
 * and limits and snaps the position. The drop acts on what the last paint left in the shared
 * target fields. The mode guards this order, and one cleanup routine ends both a finished drop and
 * a drag cut short by a removed model.
 */
#include "tools/diagram_local_uil.h"

#include <algorithm>
#include <cstdlib>

#include "frame/gesture_driver.h"
#include "frame/library_services.h"
#include "frame/shape_helpers.h"
#include "host/diagram.h"
#include "host/hit_codes.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/selection.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "tools/move_offset.h"
#include "tools/shape_move_records.h"

namespace {

// The diagram shape's object-model type.
constexpr int32_t kDiagramShapeType = 21;
// A node of this host kind keeps a cursor of its own.
constexpr int32_t kOwnCursorNodeKind = 5;
constexpr int32_t kOwnNodeCursor = 25;
constexpr int32_t kPlainNodeCursor = -4;

// Looks at the low 16 bits only; whatever the upper half carries does not affect the answer.
bool isNodeHit(uint32_t code) {
    const uint32_t low = code & 0xFFFFu;
    return low == hit::kDiagramNode || low == hit::kDiagramNode2;
}

// A null range or a failed count reads as 0, so loops from 1 to the count simply do not run.
int32_t countOf(oldapi::VuxShapeRange* range) {
    int32_t n = 0;
    if (!range || FAILED(range->get_Count(n))) return 0;
    return n;
}

// Positions start at 1. A null range gives an empty pointer, which idOf turns into 0.
zv_comptr<oldapi::VuxShape> itemOf(oldapi::VuxShapeRange* range, int32_t i) {
    zv_comptr<oldapi::VuxShape> item;
    if (range) range->Item(i, item.put());
    return item;
}

// 0 means no shape or an ID that could not be read, so callers must not treat it as an identity.
int32_t idOf(oldapi::VuxShape* shape) {
    int32_t id = 0;
    if (!shape || FAILED(shape->get_ID(id))) return 0;
    return id;
}

// Compares by ID, not by pointer. A shape whose ID reads as 0 is never found, so two unreadable
// shapes cannot match each other.
bool rangeHolds(oldapi::VuxShapeRange* range, oldapi::VuxShape* shape) {
    const int32_t id = idOf(shape);
    if (!id) return false;
    for (int32_t i = 1, n = countOf(range); i <= n; ++i)
        if (idOf(itemOf(range, i).get()) == id) return true;
    return false;
}

zv_comptr<oldapi::_VuxDiagramNode> nodeOf(oldapi::VuxShape* shape) {
    zv_comptr<oldapi::_VuxDiagramNode> node;
    if (shape) shape->get_DiagramNode(node.put());
    return node;
}

zv_comptr<oldapi::IVuxDiagramNodeEx> nodeExOf(oldapi::_VuxDiagramNode* node) {
    zv_comptr<oldapi::IVuxDiagramNodeEx> ex;
    if (node) node->QueryInterface(iids::IVuxDiagramNodeEx, ex.putVoid());
    return ex;
}

// Walks from the shape to its node, the node's extended interface and then the parent. A gap along
// the way gives an empty pointer, the same answer as for a node without a parent.
zv_comptr<oldapi::_VuxDiagramNode> parentNodeOf(oldapi::VuxShape* shape) {
    zv_comptr<oldapi::_VuxDiagramNode> parent;
    if (auto ex = nodeExOf(nodeOf(shape).get())) ex->get_Parent(parent.put());
    return parent;
}

zv_comptr<oldapi::VuxShape> shapeOfNode(oldapi::_VuxDiagramNode* node) {
    zv_comptr<oldapi::VuxShape> shape;
    if (node) node->get_Shape(shape.put());
    return shape;
}

// The diagram kind of the group holding the shape; 0 for none.
int32_t parentDiagramKind(oldapi::VuxShape* shape) {
    zv_comptr<oldapi::VuxShape> parent;
    if (!shape || FAILED(shape->get_ParentGroup(parent.put())) || !parent) return 0;
    zv_comptr<oldapi::VuxDiagram> diagram;
    int32_t kind = 0;
    if (FAILED(parent->get_Diagram(diagram.put())) || !diagram || FAILED(diagram->get_Type(kind))) return 0;
    return kind;
}

// The embedded object of the pressed shape hears of the press.
void notifyEmbedded(oldapi::VuxShape* shape) {
    zv_comptr<IVuxEmbeddedHolder> holder;
    if (FAILED(shape->QueryInterface(iids::IVuxEmbeddedHolder, holder.putVoid())) || !holder) return;
    zv_comptr<IUnknown> object;
    if (FAILED(holder->get_Object(object.put())) || !object) return;
    zv_comptr<IVuxEmbeddedPress> press;
    if (SUCCEEDED(object->QueryInterface(iids::IVuxEmbeddedPress, press.putVoid())) && press) press->OnNodePressed(1);
}

}  // namespace

ZDiagramLocalUil::ZDiagramLocalUil() = default;

ZDiagramLocalUil::~ZDiagramLocalUil() = default;

HRESULT ZDiagramLocalUil::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMouseLocalUilBase::_InternalQueryInterface(iid, out);
}

// The callers adopt the returned pointer and so take over its reference; using it bare would leave
// that reference unreleased. Null without a shape tree control.
IZSelection* ZDiagramLocalUil::_selection() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZSelection* selection = nullptr;
    if (ctl) ctl->getSelection(&selection);
    return selection;
}

// ---- the press -------------------------------------------------------------------------

HRESULT ZDiagramLocalUil::OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    layerunit::clampInPlace(x, y);
    // A press while a node drag runs is not a new drag: the running one keeps the events.
    if (m_mode == kNodeDrag) return status::S_OK_;
    // Set before the selection step on purpose: a right press still selects the node, but is
    // declined before a drag is prepared.
    m_rightPress = ev == mouse::kRButtonDown;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    zv_comptr<IZOpWorkSpace> workspace;
    ctl->getOpWorkSpace(QPointF(x, y), workspace.put());

    // The text frame is tried first, and the general shape test runs only when that fails or finds
    // nothing. The fresh hit supplies the shape, while the caller's hit code decides whether the
    // press counts as one on a node.
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest fresh;
    if (FAILED(HitTestTextFrame(x, y, shape.put(), &fresh)) || !shape)
        HitTestShapes2(x, y, workspace.get(), shape.put(), &fresh, nullptr);
    if (!shape) return status::kFail;
    if (!isNodeHit(hit.code)) return status::kFail;
    if ((fresh.code & 0xFFFFu) == hit::kDiagramNode) notifyEmbedded(shape.get());

    // Set anew on each press, because a drop outside a target puts this cursor back and must not
    // use the one of an earlier node.
    m_nodeCursor = kPlainNodeCursor;
    if (auto ex = nodeExOf(nodeOf(shape.get()).get())) {
        int32_t kind = 0, state = 0;
        if (SUCCEEDED(ex->get_NodeKind(kind)) && kind == kOwnCursorNodeKind) m_nodeCursor = kOwnNodeCursor;
        ex->get_NodeState(state);
        SetCursor(state != 0 ? cursorcode::kMove : m_nodeCursor);
    }

    // Must come before the drag check, which reads the child range that this selection leaves.
    _selectOnPress(shape.get(), ss);

    bool draggable = false;
    HRESULT hr = _dragCheck(shape.get(), draggable);
    if (FAILED(hr) || !draggable) return _decline(hr);
    if (m_rightPress) return _decline(status::kNotHandled);
    hr = _prepare(x, y);
    if (FAILED(hr)) {
        // The preparation can fail after some records or the diagram were already stored, so a
        // declined press drops them here.
        m_nodeRecords.clear();
        m_diagramShape.reset();
        m_diagramRect = QRect();
        return _decline(hr);
    }
    // The session takes over the workspace reference and keeps the press point, from which the
    // paint pass measures the drag. The mode is set only after that, since the move and drop
    // handlers take it as the sign of a running drag.
    m_session.begin(ev, ss, QPoint(x, y), workspace.detach());
    ZGestureDriver::enterLocalTool(GetUilControl(), this);
    SetCursor(cursorcode::kMove);
    m_mode = kNodeDrag;
    m_session.beginPaint();
    return status::S_OK_;
}

// A press that starts no drag leaves the events to the layer, also when it succeeded.
HRESULT ZDiagramLocalUil::_decline(HRESULT hr) {
    // Leaves only when this tool is the layer's current one; a press declined before the tool was
    // entered leaves the current tool in place.
    LayerUilControl* uil = GetUilControl();
    if (uil && uil->GetCurrentLocalUil() == this) uil->LeaveLocalUil(0);
    return hr;
}

// A plain press on a node already chosen keeps the whole set, so that several nodes can be dragged
// together. A plain press on another node replaces the selection, and Ctrl adds that node to it.
void ZDiagramLocalUil::_selectOnPress(oldapi::VuxShape* shape, VUX_ShiftState ss) {
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return;
    const bool ctrl = (ss & shift::kCtrl) != 0;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    selection->get_HasChildShapeRange(hasChildren);
    zv_comptr<oldapi::VuxShapeRange> children;
    if (hasChildren == oldapi::kVuxTrue) selection->get_ChildShapeRange(children.put());

    if (children && rangeHolds(children.get(), shape)) {
        // With Ctrl the last chosen node stays chosen: the removal needs at least two.
        const int32_t n = countOf(children.get());
        if (!ctrl || n <= 1) return;
        // Ctrl takes the pressed node out of the nodes chosen.
        std::vector<zv_comptr<oldapi::VuxShape>> kept;
        const int32_t id = idOf(shape);
        for (int32_t i = 1; i <= n; ++i) {
            zv_comptr<oldapi::VuxShape> item = itemOf(children.get(), i);
            if (item && idOf(item.get()) != id) kept.push_back(item);
        }
        // The nodes to keep are collected before the selection is cleared, then added back one at
        // a time. With A, B and C chosen, Ctrl on B selects A and C again.
        if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->clearSelection();
        for (auto& item : kept) item->Select(oldapi::kVuxFalse);
    } else {
        shape->Select(ctrl ? oldapi::kVuxFalse : oldapi::kVuxTrue);
    }
    // Reached only when a new selection was asked for. Both the group around the pressed node and
    // the selected range need their handles redrawn.
    zv_comptr<oldapi::VuxShape> group;
    shape->get_ParentGroup(group.put());
    if (group) InvalidateShapeHandle(group.get());
    zv_comptr<oldapi::VuxShapeRange> range;
    if (SUCCEEDED(selection->get_ShapeRange(range.put())) && range) InvalidateRangeHandle(range.get());
}

// A shape outside an org chart, or one that breaks the node rules, is a success with draggable
// left false. Failure is kept for a selection that claims child shapes but yields none.
HRESULT ZDiagramLocalUil::_dragCheck(oldapi::VuxShape* shape, bool& draggable) {
    draggable = false;
    if (parentDiagramKind(shape) != oldapi::diagramkind::kOrgChart) return status::S_OK_;
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    if (selection) selection->get_HasChildShapeRange(hasChildren);
    if (hasChildren != oldapi::kVuxTrue) {
        draggable = _singleRule(shape);
        return status::S_OK_;
    }
    // These members outlive the check: _prepare builds the move records from the range, and
    // _isDragged searches the extended one during painting.
    m_childRange.reset();
    m_childRangeEx.reset();
    selection->get_ChildShapeRange(m_childRange.put());
    if (m_childRange) m_childRange->QueryInterface(iids::IVuxShapeRangeEx, m_childRangeEx.putVoid());
    const int32_t n = countOf(m_childRange.get());
    if (n < 1) return status::kFail;
    // The set rule applies only when the pressed node is one of several chosen. A single chosen
    // node, or a pressed node outside the range, has to pass the single rule.
    if (rangeHolds(m_childRange.get(), shape) && n > 1)
        draggable = _setRule(m_childRange.get());
    else
        draggable = _singleRule(shape);
    return status::S_OK_;
}

// A node may go alone only with a parent and without children: the root stays put, and a node with
// a branch below it needs that branch chosen too.
bool ZDiagramLocalUil::_singleRule(oldapi::VuxShape* shape) {
    auto ex = nodeExOf(nodeOf(shape).get());
    if (!ex) return false;
    zv_comptr<oldapi::_VuxDiagramNode> parent, child;
    ex->get_Parent(parent.put());
    ex->get_FirstChild(child.put());
    return parent && !child;
}

// Each chosen node needs a parent, and its direct children must be chosen as well. Checking one
// level is enough, because each child is then a member with its own turn in the loop. If A has the
// leaf children B and C, the set A and B is refused, while A, B and C pass as long as A has a
// parent.
bool ZDiagramLocalUil::_setRule(oldapi::VuxShapeRange* range) {
    for (int32_t i = 1, n = countOf(range); i <= n; ++i) {
        auto ex = nodeExOf(nodeOf(itemOf(range, i).get()).get());
        if (!ex) return false;
        zv_comptr<oldapi::_VuxDiagramNode> parent, child;
        ex->get_Parent(parent.put());
        if (!parent) return false;
        ex->get_FirstChild(child.put());
        while (child) {
            if (!rangeHolds(range, shapeOfNode(child.get()).get())) return false;
            // The next sibling is read through the current child, so it is fetched into its own
            // pointer before child is replaced.
            zv_comptr<oldapi::_VuxDiagramNode> next;
            child->get_NextSibling(next.put());
            child = std::move(next);
        }
    }
    return true;
}

// Gathers what the paint and the drop need: a record for each topmost dragged node, the union of
// the node bounds, the diagram and the pointer's limits. It can stop half way with some of these
// set, and the caller then clears the records and the diagram.
HRESULT ZDiagramLocalUil::_prepare(int x, int y) {
    ResetSnapTool(x, y, VuxShapeIdSet());
    m_nodeRecords.clear();
    // Without a child range there is nothing to build records from, even when the single rule
    // allowed the drag.
    const int32_t n = countOf(m_childRange.get());
    if (!m_childRangeEx || n == 0) return status::kFail;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;

    QRect nodes;
    for (int32_t i = 1; i <= n; ++i) {
        zv_comptr<oldapi::VuxShape> shape = itemOf(m_childRange.get(), i);
        if (!shape) return status::kFail;
        QRect bounds;
        getShapeViewBounds(bounds, shape.get(), ctx);
        // Bounds that start below zero are shifted, not cut: a left edge of -30 with a width of
        // 100 becomes 0, still 100 wide.
        if (bounds.left() < 0) bounds.moveLeft(0);
        if (bounds.top() < 0) bounds.moveTop(0);
        nodes = i == 1 ? bounds : nodes.united(bounds);
        // The test is on the union so far, so an empty first node ends the preparation.
        if (nodes.isEmpty()) return status::kFail;
        // The parent's shape decides whether this node needs a record. With A and its child B
        // chosen and nothing above A, B's parent is in the range and only A gets a record.
        zv_comptr<oldapi::VuxShape> parentShape = shapeOfNode(parentNodeOf(shape.get()).get());
        if (!parentShape) return status::kFail;
        // A node whose parent moves too goes with its parent.
        if (!rangeHolds(m_childRange.get(), parentShape.get()))
            m_nodeRecords.emplace_back(createShapeMoveTool(shape.get(), ctl, false, 0, 0));
    }

    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    zv_comptr<oldapi::VuxShapeRange> range;
    if (selection) selection->get_ShapeRange(range.put());
    // The selection's own range has to be exactly one shape, the diagram around the chosen nodes.
    // A single shape of another type is reported as kUnexpected instead of kFail.
    if (countOf(range.get()) != 1) return status::kFail;
    zv_comptr<oldapi::VuxShape> diagram = itemOf(range.get(), 1);
    int32_t type = 0;
    if (!diagram || FAILED(diagram->get_Type(type))) return status::kFail;
    if (type != kDiagramShapeType) return status::kUnexpected;
    drawing::ShapeVisual* visual = getShapeVisual(diagram.get(), ctx);
    if (!visual) return status::kFail;
    m_diagramRect = layerunit::rect(visual->boundingRect());
    m_diagramShape = diagram;

    // Node bounds are layer units, as the diagram's are. The pointer may go
    // wherever the dragged nodes stay inside the diagram.
    m_snapRect = nodes;
    m_pointerLimit = moveoffset::pointerLimit(QPoint(x, y), nodes, m_diagramRect);
    return status::S_OK_;
}

// Compares core shapes by pointer. Positions in the extended range start at 0 here, unlike those
// passed to itemOf.
bool ZDiagramLocalUil::_isDragged(oldapi::VuxShape* shape) const {
    drawing::AbstractShape* core = getCoreShape(shape);
    if (!m_childRangeEx || !core) return false;
    for (int32_t i = 0, n = m_childRangeEx->itemCount(); i < n; ++i)
        if (m_childRangeEx->itemAt(i) == core) return true;
    return false;
}

// ---- the drag --------------------------------------------------------------------------

HRESULT ZDiagramLocalUil::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // One button at a time: the driver swallows the other button's events.
    return m_session.route(ev, ss, x, y);
}

// Only the moves and the release are the drag's: the layer has the rest.
HRESULT ZDiagramLocalUil::gesturePress(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::kNotHandled; }

HRESULT ZDiagramLocalUil::gestureQuery(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::kNotHandled; }

HRESULT ZDiagramLocalUil::gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::kNotHandled; }

HRESULT ZDiagramLocalUil::gestureOther(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::kNotHandled; }

HRESULT ZDiagramLocalUil::gestureDrag(VUX_ShiftState ss, const QPoint& pt) { return _onMouseMove(ss, pt.x(), pt.y()); }

// Takes the same path as a drag, because _onMouseMove goes by the mode and not by which answer was
// called.
HRESULT ZDiagramLocalUil::gestureHover(VUX_ShiftState ss, const QPoint& pt) { return _onMouseMove(ss, pt.x(), pt.y()); }

HRESULT ZDiagramLocalUil::_onMouseMove(VUX_ShiftState, int x, int y) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Tested before the mode, so a move made by touch neither changes the stored pointer nor
    // fails.
    if (ctl && ctl->isMouseMovingByTouch()) return status::kNotHandled;
    if (m_mode != kNodeDrag) return status::kFail;
    if (!m_rightPress) {
        // Stores the raw pointer; unless it is over a target, the paint replaces it with the
        // limited and snapped position. The move still returns kNotHandled after this.
        m_dragPoint = QPoint(x, y);
        m_rubberShown = 1;
        doRubber();
    }
    return status::kNotHandled;
}

// Decides as well as draws: the target and the flag set here are what _dropNodes goes by, so a
// drop follows the last paint that got this far.
HRESULT ZDiagramLocalUil::gesturePaint(zpt::PainterExt* painter) {
    if (!m_rubberShown || !painter) return status::kNotHandled;
    if (IZView* view = m_layer ? m_layer->getView() : nullptr) view->preparePainter(painter);
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    zv_comptr<oldapi::VuxShapeRange> range;
    if (selection) selection->get_ShapeRange(range.put());
    zv_comptr<oldapi::VuxShape> shape;
    // The hit test has to run before the dragged nodes are drawn, because _drawDraggedNodes
    // overwrites m_dragPoint.
    HitTestShapes2(m_dragPoint.x(), m_dragPoint.y(), m_session.workspace(), shape.put(), nullptr, range.get());

    HRESULT hr = status::S_OK_;
    // A dragged node is no target for itself: hitting one counts like empty space, which also
    // clears an earlier target.
    if (shape && isDiagramNodeShape(shape.get()) && !_isDragged(shape.get())) {
        // Over another node only that node shows, where the dragged ones go.
        m_dropOnNode = 1;
        m_targetNode = shape;
        std::unique_ptr<ShapeMoveTool> target(
            createShapeMoveTool(shape.get(), getShapeTreeControl(), false, 0, 0));
        // No offset, because the target node stays where it is.
        if (target) hr = _drawRecord(*target, painter, 0, 0);
    } else {
        hr = _drawDraggedNodes(painter);
        m_dropOnNode = 0;
        m_targetNode.reset();
    }
    return hr;
}

HRESULT ZDiagramLocalUil::_drawDraggedNodes(zpt::PainterExt* painter) {
    // The order matters: the pointer is first limited to the diagram, then locked to an axis, then
    // snapped, so each step works on the result of the one before.
    QPoint pt = moveoffset::clampedInto(m_pointerLimit, m_dragPoint);
    const QPoint press = m_session.start();
    const VUX_ShiftState ss = m_session.modifiers();
    // Set on each paint, so pressing or releasing Alt during the drag takes effect at the next
    // one.
    snapTool().SetOverridingSetting((ss & shift::kAlt) != 0);
    // Along the axis the pointer went further on; a tie keeps it vertical.
    if (ss & shift::kShift) pt = moveoffset::axisLocked(press, pt, moveoffset::Tie::Vertical);
    if (!(ss & shift::kAlt)) {
        // Snapping works on the nodes' rectangle, and the shift it makes is then carried over to
        // the pointer. With a press at x 100, the pointer at 150 and the nodes' left edge at 20,
        // the moved edge is 70; if snapping puts it at 72, the pointer becomes 152. The 64-bit
        // sums cannot overflow before clampPoint gets them.
        QRect moved = layerunit::translated(m_snapRect, int64_t(pt.x()) - press.x(), int64_t(pt.y()) - press.y());
        const QPoint before = moved.topLeft();
        snapTool().AdjustRect(moved, nullptr, 1);
        pt = layerunit::clampPoint(int64_t(pt.x()) + moved.left() - before.x(), int64_t(pt.y()) + moved.top() - before.y());
    }
    // The adjusted point is kept, and the offset is taken from the press point, not from the
    // previous paint, so rounding does not add up over a long drag.
    m_dragPoint = pt;
    const QPoint d = pt - press;
    // All records share one offset, which keeps the nodes' layout; the first failure stops the
    // drawing.
    for (auto& record : m_nodeRecords) {
        const HRESULT hr = _drawRecord(*record, painter, d.x(), d.y());
        if (FAILED(hr)) return hr;
    }
    return status::S_OK_;
}

HRESULT ZDiagramLocalUil::_drawRecord(ShapeMoveTool& record, zpt::PainterExt* painter, int dx, int dy) {
    const VuxRubberStruct* rubber = record.rubberFor(dx, dy, m_session.modifiers());
    if (!rubber || !record.shape()) return status::kFail;
    zv_comptr<IVuxShapeEx> ex;
    HRESULT hr = record.shape()->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    // A query that succeeds but hands back nothing must not pass for success, so it becomes
    // kNoInterface.
    if (FAILED(hr) || !ex) return FAILED(hr) ? hr : status::kNoInterface;
    return ex->DrawNodeRubber(painter, *rubber);
}

// ---- the release -------------------------------------------------------------------------

GestureDrop ZDiagramLocalUil::gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint&, bool) {
    if (m_mode != kNodeDrag) return GestureDrop::failed(status::kFail);
    if (m_rightPress) {
        m_rightPress = 0;
        return GestureDrop::unchanged(status::kNotHandled);
    }
    // This mode tells gestureDropped that a cleanup is due, and makes OnModelRemoved return
    // without ending the drag while the nodes are being moved.
    m_mode = kDropped;
    m_session.endPaint();
    doRubber();
    // Only the rubber flag is cleared here; the target found by the paint stays set, since
    // _dropNodes reads it next.
    m_rubberShown = 0;
    return _dropNodes();
}

HRESULT ZDiagramLocalUil::gestureDropped(VUX_MouseEvent, VUX_ShiftState, const QPoint&, HRESULT settled) {
    // The step is ended before the drag gives back what it held.
    if (m_mode == kDropped) {
        // Set to idle before the cleanup runs. The settled result is passed through unchanged, and
        // a release that never reached the dropped mode skips the cleanup.
        m_mode = kIdle;
        _endDrag();
    }
    return settled;
}

GestureDrop ZDiagramLocalUil::_dropNodes() {
    // The step has to be open before the first node moves, so that a failure can take back the
    // moves already made.
    HRESULT hr = m_session.openStep(ZDgTransCaption::tr("vux_dguil", "Insert Shape", "DgUil_InsertShape"),
                                    VuxCommitTrans_Normal);
    if (FAILED(hr)) return GestureDrop::failed(hr);
    if (m_dropOnNode) {
        zv_comptr<oldapi::_VuxDiagramNode> target;
        // A missing target node counts as a failure here, not as a drop on empty space.
        hr = m_targetNode ? m_targetNode->get_DiagramNode(target.put()) : status::kFail;
        if (SUCCEEDED(hr) && !target) hr = status::kFail;
        // A drop that fails part way takes every move back.
        for (size_t i = 0; SUCCEEDED(hr) && i < m_nodeRecords.size(); ++i) {
            // Only nodes with a record are moved; chosen nodes below them were left out in
            // _prepare. The first failure ends the loop.
            zv_comptr<oldapi::_VuxDiagramNode> node = nodeOf(m_nodeRecords[i]->shape());
            hr = node ? node->MoveTo(target.get()) : status::kFail;
        }
        if (FAILED(hr)) return GestureDrop::failed(hr);
        // The diagram is still held at this point, because _endDrag lets go of it only after the
        // step is settled.
        InvalidateShapeHandle(m_diagramShape.get());
    } else if (m_nodeRecords.size() == 1) {
        // With exactly one record, the cursor picked at the press replaces the move cursor.
        SetCursor(m_nodeCursor);
    }
    // Dropped anywhere else the step is committed empty: the host keeps its layout.
    GestureDrop dropped = m_dropOnNode ? GestureDrop::changedBy() : GestureDrop::unchanged();
    dropped.stands = true;
    return dropped;
}

// Ends a running drag without a drop. No node has been moved yet, as that happens only in
// _dropNodes. The mode changes first, so a further call during the cleanup returns at once.
void ZDiagramLocalUil::OnModelRemoved(AbstractModel*) {
    if (m_mode != kNodeDrag) return;
    m_mode = kIdle;
    m_session.endPaint();
    m_rubberShown = 0;
    _endDrag();
}

// Shared by the settled drop and the removed model. Leaving the tool comes last, when the records,
// ranges and target have been given back and no member is needed any more.
void ZDiagramLocalUil::_endDrag() {
    m_nodeRecords.clear();
    m_snapRect = QRect(0, 0, 0, 0);
    m_pointerLimit = QRect(0, 0, 0, 0);
    // The drop's step is settled: one still open is a drag that ends unapplied.
    m_session.cancel();
    m_dropOnNode = 0;
    m_targetNode.reset();
    // A later press without chosen nodes drags none of these.
    m_childRangeEx.reset();
    m_childRange.reset();
    m_diagramShape.reset();
    m_diagramRect = QRect();
    if (LayerUilControl* uil = GetUilControl()) uil->LeaveLocalUil(1);
}

HRESULT ZDiagramLocalUil::OnTouchGesture(const tagVUX_TouchGesture& g) {
    // The last argument is true from the first accepted move until the drop or a removed model
    // hides the rubber.
    return m_session.routeTouch(this, TouchReplay::LocalTool, g, m_rubberShown != 0);
}

HRESULT ZDiagramLocalUil::OnKeyboard(VUX_KeyEvent, uint32_t, VUX_ShiftState) { return status::kNotImpl; }
