// The move tool's drag: its start, the pointer's moves with their snapping,
// and the rubber copies of the shapes and of the connectors glued to them.
#include <QSet>
#include <cmath>
#include <cstdlib>
#include <map>

#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/layer_units.h"
#include "host/connector_route.h"
#include "host/layer_uil_control.h"
#include "host/notifier.h"
#include "host/painter.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "tools/connector_rubber_helper.h"
#include "tools/shape_move.h"

#include "tools/move_offset.h"
#include "tools/shape_move_records.h"

namespace {

// The application's media bar hears that a drag of shapes began.
constexpr int32_t kMediaBarDragNotify = 5634;
// The range kind of an ordinary selection, which a drag keeps as it is.
constexpr int32_t kSelectionRangeKind = 4;
// In device pixels, so the distance the hand must travel is the same at any zoom.
constexpr double kDragThresholdPx = 4.0;
constexpr uint32_t kNoGuide = IVuxGuideLine::kNoGuide;

QRectF layerBounds(drawing::ShapeVisual* visual) {
    return visual ? visual->transform(drawing::transformkind::kToLayer).mapRect(visual->boundingRect()) : QRectF();
}

}  // namespace

// ---- start ------------------------------------------------------------------------

HRESULT ZShapeMove::OnMouseStartDrag(VUX_ShiftState, int x, int y) {
    IZApplication* app = _GetApplication();
    if (IZNotifier* notifier = app ? app->getNotifier() : nullptr)
        notifier->postNotify(vuxMediaBarNotify(kMediaBarDragNotify, notifier, 0));
    m_session.reanchor();
    // Both flags go to 1, so the first gesturePlace of the drag reports a fresh entry to
    // TrackMove. The workspace must be handed over before PrepareStartDrag, which reads the
    // selected shapes from it. Painting begins even when the preparation failed.
    rubberVisible = reentered = 1;
    UpdateWorkspace(x, y);
    const HRESULT hr = PrepareStartDrag(x, y);
    m_session.beginPaint();
    return hr;
}

// Turns the selected shapes into move records, in the ascending key order of the map, and hands
// the snapping services the shapes' ids. What a previous drag left in the records, the ids and the
// connector cache is thrown away first.
HRESULT ZShapeMove::PrepareStartDrag(int x, int y) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZOpWorkSpace* workspace = m_session.workspace();
    if (!ctl || !workspace) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT hr = workspace->GetSelectedShapeRange(range.put());
    if (!range) return FAILED(hr) ? hr : status::kFail;

    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    oldapi::VuxTriState hasChild = oldapi::kVuxFalse;
    if (selection) selection->get_HasChildShapeRange(hasChild);
    std::map<int32_t, oldapi::VuxShape*> ordered;
    SortShapeByIdex(range.get(), ordered, hasChild != oldapi::kVuxFalse);
    zv_comptr<oldapi::IVuxShapeRangeEx> rangeEx;
    range->QueryInterface(iids::IVuxShapeRangeEx, rangeEx.putVoid());
    if (!rangeEx || rangeEx->rangeKind() != kSelectionRangeKind) ctl->clearSelection();

    _deleteRecords(moveRecords);
    m_movingIds.clear();
    m_attached.clear();
    AbstractContext* ctx = ctl->getContext();
    for (const auto& entry : ordered) {
        oldapi::VuxShape* shape = entry.second;
        int32_t id = 0;
        shape->get_ID(id);
        m_movingIds.insert(id);
        zv_comptr<IVuxShapeEx> ex;
        shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
        if (ex) ex->HideInnerSelection();
        const QRectF bounds = layerBounds(getShapeVisual(shape, ctx));
        // The record keeps how far the shape's top left corner lies from the press point: a left
        // edge at 100 pressed at x = 120 gives -20. _duplicate hands these offsets on to its
        // copies so that they land the same way under the pointer.
        ShapeMoveTool* record =
            createShapeMoveTool(shape, ctl, allowCalloutRecords != 0, layerunit::clampOffset(int64_t(bounds.left()) - x),
                                layerunit::clampOffset(int64_t(bounds.top()) - y));
        if (!record) continue;
        // A shape that may not move still gets a record: it counts in the bounds, is copied by a
        // Ctrl drag and makes the move redraw everything. A record that already declined to move
        // is not turned back on.
        const bool movable = canMove(shape);
        record->setRedrawAll(!movable);
        record->setMoves(record->moves() && movable);
        moveRecords.push_back(record);
    }

    movingSnapRect = QRect();
    for (ShapeMoveTool* record : moveRecords)
        movingSnapRect |= ZSnapTool::CalcShapeSnapRect(record->shape(), ctx);
    ResetSnapTool(x, y, m_movingIds);
    if (ISmartGuidesService* guides = getSmartGuidesService()) guides->ResetService(ctl, m_movingIds, true);
    return status::S_OK_;
}

HRESULT ZShapeMove::OnMouseDragQuery(VUX_ShiftState, int, int) {
    return IsCanDrag() ? status::kAcceptDrag : status::S_FALSE_;
}

HRESULT ZShapeMove::OnMouseClick(VUX_ShiftState, int, int) { return status::S_OK_; }

// ---- moves --------------------------------------------------------------------------

std::vector<oldapi::VuxShape*> ZShapeMove::_movingShapes() const {
    std::vector<oldapi::VuxShape*> shapes;
    shapes.reserve(moveRecords.size());
    for (ShapeMoveTool* record : moveRecords) shapes.push_back(record->shape());
    return shapes;
}

// Without records there is no place to offer. The workspace adjusts the point first and the Shift
// lock comes after it, so nothing the workspace does can take the point off the locked axis.
std::optional<QPoint> ZShapeMove::gesturePlace(VUX_ShiftState ss, const QPoint& pt) {
    if (moveRecords.empty()) return std::nullopt;
    QPoint at(pt);
    const QPoint start = m_session.start();
    if (IZOpWorkSpace* workspace = m_session.workspace())
        workspace->TrackMove(reentered != 0, movingSnapRect, start, at, _movingShapes());
    // One axis only; a tie keeps the move horizontal.
    if (ss & shift::kShift) at = moveoffset::axisLocked(start, at, moveoffset::Tie::Horizontal);
    return at;
}

// (x, y): where gesturePlace put the drag, already the current and the previous point.
HRESULT ZShapeMove::OnMouseMove(VUX_ShiftState ss, int x, int y) {
    if (!isDragging() || moveRecords.empty()) {
        reentered = 0;
        return status::S_OK_;
    }
    const QPoint pt(x, y);
    UpdateWorkspace(pt.x(), pt.y());
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
    doRubber();
    SetScrollRepeat(IsScrolling(pt.x(), pt.y()) != 0);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Only mode 1 turns into a drag-out here, once the pointer is outside the drag area; mode 0
    // does so in OnNotifyMouseLeave. Scrolling is stopped first so that it does not run on during
    // DoDrag.
    if (dragOutMode == 1 && ctl && ctl->isOutsideDragArea(pt)) {
        SetScrollRepeat(false);
        if (FAILED(DoDrag())) return status::kFail;
    }
    reentered = 0;
    return status::S_OK_;
}

HRESULT ZShapeMove::UpdateWorkspace(int x, int y) { return m_session.handOverWorkspace(QPoint(x, y)); }

// The way is measured as |x| + |y| in device pixels: 2 and 2 is enough, 3 and 0 is not. Without a
// context nothing can be measured and the move is let through. gesturePaint and ApplyMove both ask
// here, so a drag too short to show a rubber is also too short to move.
bool ZShapeMove::IsCanMove() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return false;
    IZView* view = ctl->getView();
    AbstractContext* ctx = view ? view->getContext() : nullptr;
    if (!ctx) return true;
    const QPointF d = ctx->layerToDevice(QPointF(m_session.cur())) - ctx->layerToDevice(QPointF(m_session.start()));
    return std::abs(d.x()) + std::abs(d.y()) >= kDragThresholdPx;
}

HRESULT ZShapeMove::OnNotifyMouseEnter() {
    rubberVisible = 1;
    return status::S_OK_;
}

// The rubber is switched off before doRubber, so that the next paint leaves it out. With a
// dragOutMode other than 0 the gesture simply goes on; with 0 it becomes a drag-out, and a failure
// of that ends the move.
HRESULT ZShapeMove::OnNotifyMouseLeave() {
    rubberVisible = 0;
    reentered = 1;
    doRubber();
    if (dragOutMode != 0) return status::S_OK_;
    SetScrollRepeat(false);
    const HRESULT hr = DoDrag();
    if (FAILED(hr)) {
        EndMove(shift::kTouchReplay, false);
        return status::kFail;
    }
    return hr;
}

// ---- snapping ----------------------------------------------------------------------------

// The base keeps the guide offset as x in the low and y in the high 32 bits.
QPoint ZShapeMove::_guideOffset() const {
    // Going through uint32_t to int32_t brings negative offsets back: a low half of 0xFFFFFFF6 is
    // -10.
    return QPoint(int32_t(uint32_t(m_guideState & 0xFFFFFFFFu)), int32_t(uint32_t(m_guideState >> 32)));
}

// Works out up to three corrections, from the guide line, the grid and the smart guides, and lets
// snapAxis settle x and y apart from each other. Each is measured from the same raw offset, so
// none builds on another. dx and dy go in raw and come out snapped.
void ZShapeMove::CalcMoveOffset(int& dx, int& dy, uint32_t* guideIds, zpt::PainterExt* painter) {
    int cx = 0, cy = 0;
    // The guide line serves a single shape only, and Alt turns it off; in both cases its
    // correction stays 0 and guideIds is left as the caller set it.
    if (m_guideLine && !(m_session.modifiers() & shift::kAlt) && activeRecords && activeRecords->size() == 1) {
        const QPoint offset = _guideOffset();
        QPoint correction;
        uint32_t ids[2] = {kNoGuide, kNoGuide};
        m_guideLine->SnapRect(movingSnapRect.translated(dx - offset.x(), dy - offset.y()), painter, correction, ids);
        cx = correction.x();
        cy = correction.y();
        if (guideIds) *guideIds = ((ids[0] & 0xFFFFu) << 16) | (ids[1] & 0xFFFFu);
    }

    QRect grid = layerunit::translated(hitSnapRect, dx, dy);
    const QPoint unsnapped = grid.topLeft();
    // AdjustRect2 changes the rectangle in place, so the correction is read off as the difference
    // of the corners: a left edge taken from 103 to 100 gives -3.
    const uint32_t gridFlags = m_snapTool.AdjustRect2(grid);
    const int gx = grid.left() - unsnapped.x(), gy = grid.top() - unsnapped.y();

    int sx = 0, sy = 0;
    uint32_t smartFlags = 0;
    ISmartGuidesService* guides = getSmartGuidesService();
    if (guides) {
        QRectF rect(layerunit::translated(hitSnapRect, dx, dy));
        const QPointF before = rect.topLeft();
        smartFlags = guides->AdjustToShape(rect, &m_snapTool, painter);
        sx = int(rect.left() - before.x());
        sy = int(rect.top() - before.y());
    }
    // An enabled grid counts as a hit on both axes even where AdjustRect2 reported none, as the
    // correction may well be 0.
    const bool gridOn = m_snapTool.IsSnapToGridEnabled();
    const moveoffset::AxisChoice x = moveoffset::snapAxis(
        dx, {cx, gx, (gridFlags & snapflag::kX) || gridOn, sx, (smartFlags & 0xFFFF0000u) != 0});
    const moveoffset::AxisChoice y =
        moveoffset::snapAxis(dy, {cy, gy, (gridFlags & snapflag::kY) || gridOn, sy, (smartFlags & 0xFFFFu) != 0});
    dx = x.offset;
    dy = y.offset;
    const bool smartUsed = x.smart || y.smart;
    if (guides && smartUsed) guides->Paint(painter);
}

void ZShapeMove::ValidateOffset(const QRect& bounds, int& dx, int& dy) {
    const QPoint kept = moveoffset::keptInArea(bounds, dx, dy, m_snapTool.GridArea());
    dx = kept.x();
    dy = kept.y();
}

// Connectors glued to the moving shapes by one end count too, so they take part in the area limit.
// A record without a visual adds nothing.
QRect ZShapeMove::CalcShapesBound(const std::vector<ShapeMoveTool*>& records) {
    QRectF bound;
    for (ShapeMoveTool* record : records) bound |= layerBounds(record->visual());
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    for (drawing::AbstractShape* connector : collectSingleSiteConnectors(records))
        bound |= layerBounds(connector->getVisual(ctx));
    return layerunit::rect(bound);
}

// The connectors are found through the moving shapes' own connections, so
// that a move costs the same on a page of any size; the paints of a drag ask
// the host once (the move itself, busy, asks again).
std::vector<drawing::AbstractShape*> ZShapeMove::collectSingleSiteConnectors(
    const std::vector<ShapeMoveTool*>& records) {
    // The local cache dies with the call. It is used while busy because a move disconnects ends
    // and a duplicate adds shapes, which answers cached earlier would not show.
    AttachedConnectors asked;
    AttachedConnectors& attached = (isDragging() && !busy) ? m_attached : asked;
    // The moving shapes' ids and the connectors seen are only needed once a
    // moving shape has a connector, which most have none of.
    QSet<int32_t> ids;
    std::vector<drawing::AbstractShape*> found;
    QSet<drawing::AbstractShape*> seen;
    for (ShapeMoveTool* record : records) {
        drawing::AbstractShape* core = getCoreShape(record->shape());
        if (!core) continue;
        for (const AttachedConnectors::Entry& entry : attached.of(core)) {
            drawing::AbstractShape* connector = entry.connector;
            if (seen.contains(connector)) continue;
            seen.insert(connector);
            if (connector->parent() || !connector->isConnector()) continue;
            const bool start = connector->hasStartConnection(), end = connector->hasEndConnection();
            // Equal flags mean both ends glued or neither; exactly one glued end is wanted, and
            // the lookup below uses 0 for the start and 1 for the end.
            if (start == end) continue;
            if (ids.isEmpty())
                for (ShapeMoveTool* moving : records)
                    if (drawing::AbstractShape* movingCore = getCoreShape(moving->shape())) ids.insert(movingCore->id());
            drawing::AbstractShape* other = nullptr;
            if (SUCCEEDED(ZConnectHelper2::GetConnectee(connector, start ? 0 : 1, &other, nullptr)) && other &&
                ids.contains(other->id()))
                found.push_back(connector);
        }
    }
    return found;
}

// ---- rubber -------------------------------------------------------------------------------

HRESULT ZShapeMove::gesturePaint(zpt::PainterExt* painter) {
    if (!rubberVisible || !IsCanMove()) return status::kNotHandled;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (IZView* view = ctl ? ctl->getView() : nullptr) view->preparePainter(painter);
    m_snapTool.SetOverridingSetting((m_session.heldModifiers() & shift::kAlt) != 0);
    const QPoint d = m_session.cur() - m_session.start();
    return DrawRubberShape(painter, m_session.workspace(), d.x(), d.y(), m_session.heldModifiers());
}

HRESULT ZShapeMove::DrawRubberShape(zpt::PainterExt* painter, IZOpWorkSpace* ws, int dx, int dy, VUX_ShiftState ss) {
    if (!painter) return status::kInvalidArg;
    IZDocument* doc = getLayerDocument(getShapeTreeControl());
    QRect area;
    const bool clip = doc && doc->isClipNeeded() && ws && SUCCEEDED(ws->GetWorkSpaceRect(area));
    if (clip) {
        painter->save();
        painter->setClipRect(QRectF(area), Qt::IntersectClip);
    }
    // The same two steps in the same order as in _moveBy, so that the rubber follows the offset a
    // drop would use. Here the painter is passed on as well, for the guides to draw with.
    CalcMoveOffset(dx, dy, nullptr, painter);
    ValidateOffset(CalcShapesBound(moveRecords), dx, dy);

    const bool ctrl = (ss & shift::kCtrl) != 0;
    m_paint.clear();
    for (ShapeMoveTool* record : moveRecords) {
        // With Ctrl held a shape that cannot move gets a rubber as well, because _duplicate copies
        // every record.
        if (!record->moves() && !ctrl) continue;
        const VuxRubberStruct* rubber = record->rubberFor(dx, dy, ss);
        if (!rubber) continue;
        int32_t type = 0;
        record->shape()->get_Type(type);
        if (type == oldapi::shapetype::kEmbeddedOle || type == oldapi::shapetype::kOleControl) {
            zv_comptr<IVuxShapeEx> ex;
            record->shape()->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
            if (ex) ex->UpdateObjectSite(*rubber);
        }
        DrawRubber(painter, record->visual(), *rubber);
        m_paint.add(record->shape(), *rubber);
    }
    // m_paint has gathered the rubbers in the loop and needs all of them before it draws the
    // connectors. A copy leaves the originals and their connectors in place, so with Ctrl none is
    // drawn.
    if (!ctrl) m_paint.draw(painter, ConnectorRubberHelper::kModeMove, &m_attached);
    if (clip) painter->restore();
    return status::S_OK_;
}

void ZShapeMove::DrawRubber(zpt::PainterExt* painter, drawing::ShapeVisual* visual, const VuxRubberStruct& rubber) {
    if (!painter || !visual) return;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    drawing::AbstractShape* core = visual->shape();
    drawing::AbstractShape* parent = core ? core->parent() : nullptr;
    // The half opacity is set between save and restore, so that it does not leak into whatever is
    // painted next.
    painter->save();
    painter->setOpacity(0.5);
    DelegateRubberRenderModel(visual, ctx, parent ? parent->getVisual(ctx) : nullptr, rubber)
        .paint(painter, ZDrawingEnvParam());
    painter->restore();
}
