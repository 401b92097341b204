/*
 * Drags SmartArt nodes within their graphic and stores the result as layout factors instead of
 * positions. OnEnterUil selects the pressed node and begins the gesture session; PrepareStartDrag
 * then builds the move records from the selection. DrawRubberShape during the drag and ApplyMove
 * at its end both correct the offset with adjustNodeMoveOffset and then ValidateOffset, so the
 * preview follows the rules of the drop. ApplyMove opens one undo step and lets applyNodeMove
 * express each node's displacement in sizes of the node and its neighbours.
 */
#include "smartart/smartart_shape_move.h"

#include <algorithm>
#include <cmath>

#include "frame/shape_helpers.h"
#include "frame/snap_tool.h"
#include "host/cursor_codes.h"
#include "host/layer_units.h"
#include "host/notifier.h"
#include "host/painter.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/smartart_shape.h"
#include "host/smartart_tree.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "smartart/smart_art_node_helpers.h"
#include "tools/move_offset.h"
#include "tools/shape_move_records.h"
#include "tools/shape_move_tool.h"

namespace drawing::smartart {

namespace {

constexpr double kEpsilon = 1e-12;
// Factors are stored as whole numbers in units of 1/100000, so 0.25 is kept as 25000.
constexpr double kFactorUnit = 100000.0;

bool fuzzyIsNull(double v) { return std::fabs(v) <= kEpsilon; }

// The document hears that a node drag starts (1).
constexpr int32_t kNodeMovingNotify = 0x55;
// The cursor over a node being dragged, and outside the view.
constexpr int kMoveCursor = 2;
constexpr int kOutsideCursor = 9;
// A press with Ctrl on a node already selected drags it in this mode.
constexpr uint32_t kCtrlOnSelectedMode = 2;

// Maps the visual's own bounds into layer coordinates. No visual gives an empty rectangle, which
// adds nothing when bounds are united.
QRectF layerBounds(drawing::ShapeVisual* visual) {
    return visual ? visual->transform(drawing::transformkind::kToLayer).mapRect(visual->boundingRect()) : QRectF();
}

// A factor of zero clears the property instead of storing 0. Others are rounded down, also below
// zero: -0.000015 scales to -1.5 and is stored as -2.
void storeFactor(PropertySet* props, NodeCust which, double factor) {
    if (fuzzyIsNull(factor))
        props->resetCust(which);
    else
        props->setCust(which, int64_t(std::floor(factor * kFactorUnit)));
}

}  // namespace

// The base tool's verdict is only one input; nodeTakesManualEdit decides, given the presentation
// node behind the shape.
bool ZSmartartShapeMove::canMove(oldapi::VuxShape* shape) {
    return shape && nodeTakesManualEdit(getNodePresNode(shape), ZShapeMove::canMove(shape));
}

SmartArtShapeTreeControl* ZSmartartShapeMove::_nodeLayer() {
    return dynamic_cast<SmartArtShapeTreeControl*>(getShapeTreeControl());
}

HRESULT ZSmartartShapeMove::OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (!hit.object) return status::kInvalidArg;
    SetCursor(kMoveCursor);
    layerunit::clampInPlace(x, y);
    SmartArtShapeTreeControl* ctl = _nodeLayer();
    if (!ctl) return status::kFail;
    if (ev == mouse::kLButtonDown) {
        IZDocument* doc = getLayerDocument(ctl);
        if (IZNotifier* notifier = doc ? doc->getNotifier() : nullptr)
            notifier->postNotify(vuxNotify(kNodeMovingNotify, notifier, 1));
    }
    dragOutMode = uint32_t(ctl->getDragOutMode());
    m_session.entering(ss, QPoint(x, y));

    // ws owns the workspace reference until detach passes it to the session further down, so every
    // early return in between releases it.
    auto ws = zv_comptr<IZOpWorkSpace>::adopt(m_session.workspaceAt(QPoint(x, y)));
    drawing::AbstractShape* core = getCoreShape(hit.object);
    if (!ws || !core) return status::kFail;
    zv_comptr<IVuxShapeContainer> container;
    ws->QueryInterface(iids::IVuxShapeContainer, container.putVoid());
    zv_comptr<oldapi::VuxShape> node;
    if (!container || FAILED(container->GetVuxShape(core, node.put())) || !node) return status::kFail;
    // The graphic's own shape on the host page must be there for its nodes to move.
    SmartArtShapeTree* tree = ctl->getSmartArtShapeTree();
    HostShapeTree* hostTree = tree ? tree->getHostShapeTree() : nullptr;
    drawing::ShapeVisual* hostVisual = hostTree ? hostTree->getVisual(ctl->getContext()) : nullptr;
    zv_comptr<oldapi::VuxShape> hostShape;
    if (!hostVisual || FAILED(container->GetVuxShape(hostVisual->shape(), hostShape.put())) || !hostShape)
        return status::kFail;

    drawing::ShapeVisual* visual = core->getVisual(ctl->getContext());
    // Whether the node was selected must be read before SelectShape below, or the press itself
    // would make it look selected and Ctrl would always choose the second mode.
    const bool selected = visual && visual->isSelected();
    dragOutMode = ((ss & shift::kCtrl) && selected) ? kCtrlOnSelectedMode : 0;
    if (SUCCEEDED(ws->SelectShape(node.get(), oldapi::kVuxTrue)))
        if (SmartArt* smartArt = ctl->getSmartArt())
            if (SmartArtSelection* sel = smartArt->getSelection(smartArt->selectionKey(ctl->getView())))
                sel->updatePressPointInfo(SmartArtShape::getRefPointId(core));
    hitSnapRect = ZSnapTool::CalcShapeSnapRect(node.get(), ctl->getContext());

    ZGestureDriver::enterLocalTool(GetUilControl(), this);
    m_session.begin(ev, ss, QPoint(x, y), ws.detach());
    m_session.capture(ZGestureSession::kMouseCapture, x, y);
    // These members hold raw references, so the previous ones are released before hitShape takes
    // over the node's; otherwise each new press would leak them.
    for (oldapi::VuxShape** held : {&hitShape, &topShape})
        if (*held) {
            (*held)->Release();
            *held = nullptr;
        }
    hitShape = node.detach();
    InitGuideLine();
    activeRecords = &moveRecords;
    return status::S_OK_;
}

QRect ZSmartartShapeMove::CalcShapesBound(const std::vector<ShapeMoveTool*>& records) {
    QRectF bound;
    for (ShapeMoveTool* record : records) bound |= layerBounds(record->visual());
    return layerunit::rect(bound);
}

// Rebuilds the move records, the united snap rectangle and the ID set from the current selection.
// An empty selection returns S_OK before anything is cleared, so earlier records stay in place. A
// failed Item call ends the rebuild partway, with the records made so far kept.
HRESULT ZSmartartShapeMove::PrepareStartDrag(int x, int y) {
    SmartArtShapeTreeControl* ctl = _nodeLayer();
    IZOpWorkSpace* workspace = m_session.workspace();
    if (!ctl || !workspace) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT hr = workspace->GetSelectedShapeRange(range.put());
    if (FAILED(hr)) return hr;
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count)) || count < 1) return status::S_OK_;
    for (ShapeMoveTool* record : moveRecords) delete record;
    moveRecords.clear();
    VuxShapeIdSet ids;
    AbstractContext* ctx = ctl->getContext();
    movingSnapRect = QRect();
    // The host's ranges count from 1, so the last item is count itself.
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        const HRESULT got = range->Item(i, shape.put());
        if (FAILED(got)) return got;
        if (!shape) continue;
        int32_t id = 0;
        shape->get_ID(id);
        ids.insert(id);
        const QRectF bounds = layerBounds(getShapeVisual(shape.get(), ctx));
        // The offsets run from the press point to the shape's top left corner: a left edge at 300
        // pressed at x 320 gives -20.
        ShapeMoveTool* record = createShapeMoveTool(shape.get(), ctl, false,
                                                    layerunit::clampOffset(int64_t(bounds.left()) - x),
                                                    layerunit::clampOffset(int64_t(bounds.top()) - y));
        if (!record) continue;
        // canMove can only take movement away from a record. A fixed node still keeps its record,
        // which DrawRubberShape shows while Ctrl is down and ApplyMove skips.
        record->setMoves(record->moves() && canMove(shape.get()));
        moveRecords.push_back(record);
        movingSnapRect |= layerunit::rect(bounds);
    }
    ResetSnapTool(x, y, ids);
    if (ISmartGuidesService* guides = getSmartGuidesService()) {
        addSmartArtLayerIdToSet(ctl, ids);
        if (drawing::ShapeTreeControl* host = getSmartArtHostShapeTreeControl(ctl)) guides->ResetService(host, ids, true);
    }
    return status::S_OK_;
}

// Works out three corrections in host page coordinates, from the guide lines (hx, hy), the grid
// (gx, gy) and the smart guides (ax, ay), and lets snapAxis choose for each axis separately. dx
// and dy are replaced by the chosen offsets. The painter may be null, as it is on the drop, and
// then the smart guides are not painted.
void adjustNodeMoveOffset(ZSmartartShapeMove* tool, int& dx, int& dy, int* helperResult, zpt::PainterExt* painter) {
    if (helperResult) *helperResult = 0;
    if (!tool) return;
    drawing::ShapeTreeControl* ctl = tool->getShapeTreeControl();
    const VUX_ShiftState ss = tool->session().modifiers();
    ZSnapTool& snap = tool->snapTool();

    // The nodes' frames lie on the host page as the graphic's host transform
    // puts them: the guides, the grid and the other shapes are all there.
    int hx = 0, hy = 0;
    IVuxGuideLine* guideLine = tool->guideLineObject();
    // Guide lines act only when exactly one record moves and Alt is up; otherwise hx and hy stay
    // 0.
    if (guideLine && !(ss & shift::kAlt) && tool->movingRecordCount() == 1) {
        const uint64_t kept = tool->guideState();
        // The kept state packs x in the low 32 bits and y in the high ones, both signed:
        // 0x00000005FFFFFFFD unpacks to x -3 and y 5.
        const QPoint offset(int32_t(uint32_t(kept & 0xFFFFFFFFu)), int32_t(uint32_t(kept >> 32)));
        const QRect bounds = layerunit::rect(mapRectBySmartArtHostTransform(ctl, QRectF(tool->boundsRect())));
        QPoint correction;
        uint32_t ids[2] = {IVuxGuideLine::kNoGuide, IVuxGuideLine::kNoGuide};
        const uint32_t answer = guideLine->SnapRect(
            layerunit::translated(bounds, int64_t(dx) - offset.x(), int64_t(dy) - offset.y()), painter, correction,
            ids);
        if (helperResult) *helperResult = int(answer);
        hx = correction.x();
        hy = correction.y();
    }

    const QRect s = layerunit::rect(mapRectBySmartArtHostTransform(ctl, QRectF(tool->snapRect())));
    QRect snapped = layerunit::translated(s, dx, dy);
    const uint32_t gridFlags = snap.AdjustRect2(snapped);
    // What remains after taking off the start and the drag is the grid's own correction. With s.x
    // 100, dx 7 and a snapped x of 110, gx is 3.
    const int gx = snapped.x() - dx - s.x(), gy = snapped.y() - dy - s.y();

    int ax = 0, ay = 0;
    uint32_t smartFlags = 0;
    ISmartGuidesService* guides = tool->getSmartGuidesService();
    if (guides && !(ss & shift::kShift)) {
        QRectF adjusted(layerunit::translated(s, dx, dy));
        smartFlags = guides->AdjustToShape(adjusted, &snap, painter);
        // The cast drops the fraction toward zero, so a correction of 2.8 becomes 2 and one of
        // -2.8 becomes -2.
        ax = int(adjusted.x() - s.x() - dx);
        ay = int(adjusted.y() - s.y() - dy);
    }

    const bool gridOn = snap.IsSnapToGridEnabled();
    // The high 16 bits of smartFlags report a match in x and the low 16 bits one in y, so
    // 0x00010000 snaps x alone.
    const moveoffset::AxisChoice x =
        moveoffset::snapAxis(dx, {hx, gx, (gridFlags & snapflag::kX) || gridOn, ax, (smartFlags >> 16) != 0});
    const moveoffset::AxisChoice y =
        moveoffset::snapAxis(dy, {hy, gy, (gridFlags & snapflag::kY) || gridOn, ay, (smartFlags & 0xFFFFu) != 0});
    dx = x.offset;
    dy = y.offset;
    if ((x.smart || y.smart) && painter && guides) {
        // The service draws on the host page; the painter draws in the graphic.
        painter->save();
        // Qt applies the left factor of a product first: a host point goes back into the graphic's
        // coordinates and then through the painter's existing transform. Swapping the factors
        // would misplace the guides.
        painter->setTransform(getSmartArtHostTransform(ctl).inverted() * painter->transform(), false);
        guides->Paint(painter);
        painter->restore();
    }
}

HRESULT ZSmartartShapeMove::DrawRubberShape(zpt::PainterExt* painter, IZOpWorkSpace* workspace, int dx, int dy,
                                            VUX_ShiftState ss) {
    if (!painter) return status::kInvalidArg;
    IZDocument* doc = getLayerDocument(getShapeTreeControl());
    QRect area;
    const bool clip = doc && doc->isClipNeeded() && workspace && SUCCEEDED(workspace->GetWorkSpaceRect(area));
    // The clip is set within its own save, matched by the restore at the end, so the caller's
    // painter state survives. A return added between them must restore too.
    if (clip) {
        painter->save();
        painter->setClipRect(QRectF(area), Qt::IntersectClip);
    }
    adjustNodeMoveOffset(this, dx, dy, nullptr, painter);
    // The limit is checked on the united bounds of all records, fixed ones included, so every
    // frame shifts by the same offset and the nodes keep their spacing.
    ValidateOffset(CalcShapesBound(moveRecords), dx, dy);
    for (ShapeMoveTool* record : moveRecords) {
        if (!record->moves() && !(ss & shift::kCtrl)) continue;
        VuxRubberStruct rubber;
        rubber.flags = rubberflag::kFrame;
        rubber.frame = layerunit::translated(layerunit::rect(record->visual() ? record->visual()->boundingRect() : QRectF()), dx, dy);
        DrawRubber(painter, record->visual(), rubber);
    }
    if (clip) painter->restore();
    return status::S_OK_;
}

int ZSmartartShapeMove::movingRecordCount() const {
    return int(std::count_if(moveRecords.begin(), moveRecords.end(), [](ShapeMoveTool* r) { return r->moves(); }));
}

// The offset is taken from the session's start and current points, not from the last preview, and
// corrected afresh. The lock on the graphic is taken before the undo step opens and lasts until
// the method returns. passed tells nodeToolDrop whether any record could move; it doesn't prove
// that a factor changed.
GestureDrop ZSmartartShapeMove::ApplyMove(bool) {
    SmartArtShapeTreeControl* ctl = _nodeLayer();
    if (!ctl || isNodeEditBlocked(getLayerDocument(ctl))) return GestureDrop::failed(status::kFail);
    const QPoint start = m_session.start();
    int dx = m_session.cur().x() - start.x(), dy = m_session.cur().y() - start.y();
    adjustNodeMoveOffset(this, dx, dy, nullptr, nullptr);
    ValidateOffset(CalcShapesBound(moveRecords), dx, dy);
    SmartArt* smartArt = ctl->getSmartArt();
    if (!smartArt) return GestureDrop::failed(status::kFail);
    SmartArtLocalUilLock lock(smartArt);
    const HRESULT opened = m_session.openStep(ZDgTransCaption::tr("vux_dguil", "DgUil_MoveObject", "Move Object"),
                                              VuxCommitTrans_Normal);
    if (FAILED(opened)) return GestureDrop::failed(opened);
    smartArt->mutableDataModel();
    bool passed = false;
    for (ShapeMoveTool* record : moveRecords) {
        if (!record->moves()) continue;
        passed = true;
        drawing::ShapeVisual* visual = record->visual();
        if (visual) applyNodeMove(this, record->shape(), visual->boundingRect(), dx, dy);
    }
    return nodeToolDrop(smartArt, passed);
}

HRESULT ZSmartartShapeMove::OnNotifyMouseEnter() {
    rubberVisible = 1;
    SetCursor(kMoveCursor);
    return status::S_OK_;
}

HRESULT ZSmartartShapeMove::OnNotifyMouseLeave() {
    rubberVisible = 0;
    // rubberVisible is cleared first so that this call already sees the rubber as hidden.
    doRubber();
    SetScrollRepeat(false);
    SetCursor(kOutsideCursor);
    return status::S_OK_;
}

void splitNodeOffset(double d, double a, double b, double& f, double& g) {
    const double ad = std::fabs(d);
    const double sign = d < 0 ? -1.0 : 1.0;
    const double t = ad / (a + b);
    const double n = std::floor(t);
    const double g1 = (ad - n * a) / b;
    if (g1 >= n && g1 - n <= 1) {
        f = sign * n;
        g = sign * g1;
        return;
    }
    const double m = std::ceil(t);
    const double f1 = (ad - m * b) / a;
    if (m >= f1 && m - f1 <= 1) {
        f = sign * f1;
        g = sign * m;
    }
}

void applyNodeMove(ZSmartartShapeMove*, oldapi::VuxShape* shape, const QRectF& rect, int dx, int dy) {
    Node* node = getNodePresNode(shape);
    if (!node) return;
    const double w = node->normalWidth(), h = node->normalHeight();
    Node* nx = node->getNeigbor(0);
    Node* ny = node->getNeigbor(1);
    PropertySet* props = getNodePropertySet(shape);
    // The sizes are divisors in splitNodeOffset, so a node or neighbour with no extent leaves the
    // properties as they are.
    if (!nx || !ny || !props || fuzzyIsNull(w) || fuzzyIsNull(h) || fuzzyIsNull(nx->normalWidth()) ||
        fuzzyIsNull(ny->normalHeight()))
        return;
    double ox = node->normalOffsetX(), oy = node->normalOffsetY();
    // The layout places a node inside its parents' anchors; the root's is the graphic's own.
    int depth = 0;
    // The climb stops before the root, the node without a parent, and kMaxNodeDepth bounds it. An
    // ancestor with no anchor offset adds nothing but doesn't end it.
    for (Node* up = node->getParent(); up && up->getParent() && depth < kMaxNodeDepth; up = up->getParent(), ++depth) {
        double ax = 0, ay = 0;
        if (up->normalAnchorOffset(&ax, &ay)) {
            ox += ax;
            oy += ay;
        }
    }
    const QRectF r = swapRectForNodeAngle(shape, rect);
    // This is the whole distance from the node's normal place, not just this drag: with r.x 140,
    // dx 30 and ox 100 it is 70. The factors therefore replace the stored ones and must not be
    // added to them.
    const double ddx = r.x() + dx - ox, ddy = r.y() + dy - oy;
    double fx = 0, gx = 0, fy = 0, gy = 0;
    if (!fuzzyIsNull(ddx)) splitNodeOffset(ddx, w, nx->normalWidth(), fx, gx);
    if (!fuzzyIsNull(ddy)) splitNodeOffset(ddy, h, ny->normalHeight(), fy, gy);
    // All four factors are written each time, so an axis back at its normal place has both of its
    // factors cleared.
    storeFactor(props, NodeCust::LinFactX, fx);
    storeFactor(props, NodeCust::LinFactNeighborX, gx);
    storeFactor(props, NodeCust::LinFactY, fy);
    storeFactor(props, NodeCust::LinFactNeighborY, gy);
}

}  // namespace drawing::smartart
