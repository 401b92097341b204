/*
 * Spreads the selected shapes of a row or column by dragging one of the markers between them. The
 * drag start collects the shapes, sorts them along the axis, and finds the markers, the gaps and
 * the grabbed gap. From then on step() derives one value from the pointer, and the previews as
 * well as the final move place shape i at 2 * i times that step, so every gap changes by the same
 * amount and the first shape stays put. The release makes sure the drop has been answered before
 * finishSpacing clears the collected data and leaves the tool.
 */
#include "tools/shape_equidistant.h"

#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "frame/pixel_align.h"
#include "frame/shape_helpers.h"
#include "host/selection.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/painter.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/workspace.h"

namespace {

constexpr int32_t kMoveAdjustKind = 1;
constexpr double kNoRotation = 1e-12;
// The repaint margin around each shape at the drag start: its handles and the marker's reach.
constexpr double kHandleReachPx = 20.0, kMarkerReachPx = 26.0;
constexpr uint32_t kAntialiasing = 0x1;
constexpr VUX_ShiftState kSkipEntry = shift::kNoSelect;

// For a rotated shape this is the upright box around it in the layer, not the shape's own frame.
// Without a visual it is an empty rectangle.
QRectF layerFrame(drawing::ShapeVisual* visual) {
    return visual ? visual->transform(drawing::transformkind::kToLayer).mapRect(visual->boundingRect()) : QRectF();
}

// Cuts towards zero: 2.9 becomes 2 and -2.9 becomes -2.
int64_t truncated(double v) { return int64_t(v); }

}  // namespace

ZShapeEquidistant::ZShapeEquidistant() = default;

ZShapeEquidistant::~ZShapeEquidistant() = default;

// ---- entry and events -----------------------------------------------------------------

HRESULT ZShapeEquidistant::OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // Entry is declined before any state is touched.
    if (ss & kSkipEntry) return status::S_FALSE_;
    const uint16_t handle = uint16_t(hit::handle(hit.code));
    // A hit on some other handle leaves m_kind as it was.
    if (handle == hit::kEqualSpacingRow || handle == hit::kEqualSpacingColumn) m_kind = handle;
    SetCursor(_isRow() ? cursorcode::kEqualSpacingRow : cursorcode::kEqualSpacingColumn);
    InitGuideLine();
    return enterUilCommon(hit, ev, ss, x, y);
}

// Ends the drag painting also when the tool is left without a button-up.
void ZShapeEquidistant::OnLeaveUIL() { m_session.endPaint(); }

HRESULT ZShapeEquidistant::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    m_session.route(ev, ss, x, y);
    return status::S_OK_;
}

HRESULT ZShapeEquidistant::gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint& pt) {
    // The shapes must be collected before painting begins, since each paint reads m_items,
    // m_markers and m_gaps.
    prepareSpacing(pt.x(), pt.y());
    m_session.beginPaint();
    return status::S_OK_;
}

HRESULT ZShapeEquidistant::gestureDrag(VUX_ShiftState ss, const QPoint& pt) {
    if (m_items.empty()) return status::S_OK_;
    m_session.handOverWorkspace(pt);
    // Alt is read again on every move, so pressing or letting go of it in mid-drag takes effect at
    // once.
    snapTool().SetOverridingSetting((ss & shift::kAlt) != 0);
    doRubber();
    return status::S_OK_;
}

// The host's drop queries nothing: the drag is answered at its drop, or at
// the release when no drop came.
HRESULT ZShapeEquidistant::gestureQuery(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::S_OK_; }

GestureDrop ZShapeEquidistant::gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint&, bool dragged) {
    // A plain click on a marker moves nothing.
    if (!dragged) return GestureDrop::unchanged();
    m_session.endPaint();
    return applySpacing(curShiftState());
}

HRESULT ZShapeEquidistant::gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // Has to come before finishSpacing, which empties the items that a drop still outstanding
    // would need.
    m_session.dropUnended(ev, ss, pt);
    SetScrollRepeat(false);
    finishSpacing(1);
    return status::S_OK_;
}

// ---- the drag start -------------------------------------------------------------------

void ZShapeEquidistant::prepareSpacing(int x, int y) {
    m_items.clear();
    m_markers.clear();
    m_gaps.clear();
    m_grabbed = -1;
    m_minStep = 0;
    m_attached.clear();
    IZOpWorkSpace* ws = workspace();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    zv_comptr<oldapi::VuxShapeRange> range;
    // The row is what the markers were shown for: the selected shapes.
    if (ws) ws->GetSelectedShapeRange(range.put());
    int32_t count = 0;
    if (range) range->get_Count(count);

    QRectF repaint;
    VuxShapeIdSet ids;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(range->Item(i, shape.put())) || !shape) continue;
        // Marks the shape as taking part in the drag; finishSpacing takes the mark off again
        // through m_items, so each marked shape must end up in that list. That is why one without
        // a visual is kept as well.
        if (drawing::AbstractShape* core = getCoreShape(shape.get())) core->setEquidistantMoving(true);
        auto item = std::make_unique<Item>();
        item->visual = getShapeVisual(shape.get(), ctx);
        item->frame = layerFrame(item->visual);
        if (item->visual) {
            const QTransform t = item->visual->transform(drawing::transformkind::kToLayer);
            // The margins are given in device pixels and converted through the shape's transform,
            // so they look the same at any zoom.
            const double m =
                zpt::deviceToLogicDistance(t, kHandleReachPx) + zpt::deviceToLogicDistance(t, kMarkerReachPx);
            repaint |= item->frame.adjusted(-m, -m, m, m);
        }
        int32_t id = 0;
        shape->get_ID(id);
        ids.insert(id);
        item->shape = std::move(shape);
        m_items.push_back(std::move(item));
    }
    if (!repaint.isEmpty()) {
        const QRect area = layerunit::rect(repaint);
        Invalidate(&area);
    }
    const bool row = _isRow();
    // The gaps and offsets below go by position in this list, so it has to follow the axis and not
    // the order of selection. Frames are compared by their left or top edge.
    std::sort(m_items.begin(), m_items.end(), [row](const std::unique_ptr<Item>& a, const std::unique_ptr<Item>& b) {
        return row ? a->frame.x() < b->frame.x() : a->frame.y() < b->frame.y();
    });
    ResetSnapTool(x, y, ids);

    int64_t best = INT_MAX;
    // The loop looks at neighbouring pairs, so n shapes give n - 1 markers and gaps, and entry k
    // lies between items k and k + 1. Fewer than two shapes give none, and m_grabbed stays -1.
    for (size_t k = 0; k + 1 < m_items.size(); ++k) {
        const QRectF a = m_items[k]->frame, b = m_items[k + 1]->frame;
        QPointF marker;
        QRectF gap;
        int64_t distance = 0;
        if (row) {
            const double top = std::min(a.top(), b.top()), bottom = std::max(a.bottom(), b.bottom());
            // The marker sits midway between the facing edges and midway over the combined height:
            // edges at 100 and 140 put it at x 120.
            marker = QPointF(double(truncated((a.right() + b.left()) / 2)), double(truncated((top + bottom) / 2)));
            gap = QRectF(QPointF(a.right(), top), QPointF(b.left(), bottom));
            // Only the distance along the axis counts in finding the grabbed marker. Of two
            // equally near ones the first wins.
            distance = std::llabs(truncated(marker.x()) - x);
        } else {
            const double left = std::min(a.left(), b.left()), right = std::max(a.right(), b.right());
            marker = QPointF(double(truncated((left + right) / 2)), double(truncated((a.bottom() + b.top()) / 2)));
            gap = QRectF(QPointF(left, a.bottom()), QPointF(right, b.top()));
            distance = std::llabs(truncated(marker.y()) - y);
        }
        m_markers.push_back(marker);
        m_gaps.push_back(gap);
        if (distance < best) {
            best = distance;
            m_grabbed = int32_t(k);
        }
    }
    // Keeps the grabbed gap about 2 units wide at the least.
    if (m_grabbed >= 0) {
        const QRectF a = m_items[size_t(m_grabbed)]->frame;
        const QPointF marker = m_markers[size_t(m_grabbed)];
        // This is the near shape's far edge minus the marker, plus 1. With the shape from 0 to 100
        // and the marker at 120 it gives -19; a step of -19 takes 38 from the gap of 40 and leaves
        // 2.
        const int64_t v = row ? truncated(a.width()) - truncated(marker.x()) + truncated(a.left()) + 1
                              : truncated(a.height()) - truncated(marker.y()) + truncated(a.top()) + 1;
        m_minStep = layerunit::clampOffset(v);
    }
}

// ---- the step -------------------------------------------------------------------------

// Fewer than two shapes have no gap to read: the step is then nothing.
QPoint ZShapeEquidistant::step() const {
    if (m_grabbed < 0 || size_t(m_grabbed) >= m_markers.size()) return QPoint();
    // Marker k lies between shapes that move 2k and 2k + 2 steps, so it moves 2k + 1 of them.
    // Dividing the pointer's travel by that keeps the grabbed marker under the pointer: at k = 1 a
    // drag of 30 gives a step of 10.
    const int64_t n = 2 * int64_t(m_grabbed) + 1;
    const QPoint d = curPoint() - startPoint();
    // The travel is measured from the start point each time and not added up, so rounding does not
    // build up over a long drag. The lower bound stops the grabbed gap from closing.
    const int64_t sx = std::max<int64_t>(m_minStep, d.x() / n), sy = std::max<int64_t>(m_minStep, d.y() / n);
    return _isRow() ? QPoint(layerunit::clampOffset(sx), 0) : QPoint(0, layerunit::clampOffset(sy));
}

// With a step of 10 the shapes move 0, 20, 40 and so on, which adds 20 to every gap. The product
// is formed in 64 bits and then clamped to the layer's range.
QPoint ZShapeEquidistant::itemOffset(size_t i) const {
    const QPoint s = step();
    return QPoint(layerunit::clampOffset(2 * int64_t(i) * s.x()), layerunit::clampOffset(2 * int64_t(i) * s.y()));
}

// ---- drawing --------------------------------------------------------------------------

HRESULT ZShapeEquidistant::gesturePaint(zpt::PainterExt* painter) {
    // Outside a drag there is no preview, and the paint is left to others.
    if (!isDragging() || !painter) return status::kNotHandled;
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->paintOverlay(painter, 0);
    drawSpacingRubber(painter, curShiftState(), curPoint());
    return status::S_OK_;
}

void ZShapeEquidistant::drawSpacingRubber(zpt::PainterExt* painter, VUX_ShiftState ss, const QPoint&) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZDocument* doc = getLayerDocument(ctl);
    QRect area;
    IZOpWorkSpace* ws = workspace();
    // The preview is kept inside the workspace only if the document asks for clipping and the
    // rectangle can be had. The former clip is saved, because an intersecting clip can only shrink
    // and has to be replaced at the end.
    const bool clip = doc && doc->isClipNeeded() && ws && SUCCEEDED(ws->GetWorkSpaceRect(area));
    QPainterPath saved;
    if (clip) {
        saved = painter->clipPath();
        painter->setClipRect(QRectF(area), Qt::IntersectClip);
    }
    std::vector<oldapi::VuxShape*> shapes;
    std::vector<VuxRubberStruct> records;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = *m_items[i];
        if (!item.visual) continue;
        drawing::FrameAdjustRequest request;
        request.kind = kMoveAdjustKind;
        // The step is in layer units, so the frame is taken to the layer, moved and adjusted
        // there, and then turned back into the shape's own coordinates for the rubber.
        request.rect = calcCurShapeRect2LayerRect(item.visual, item.visual->boundingRect()).translated(itemOffset(i));
        request.angle = item.visual->rotation();
        if (std::abs(request.angle) <= kNoRotation && ctl) ctl->adjustFrame(request);
        item.rubber.flags = rubberflag::kFrame;
        item.rubber.frame = layerunit::rect(calcObjlayerRect2CurShapeRect(item.visual, request.rect));
        _drawItemRubber(painter, item.visual, item.rubber);
        // The two lists stay parallel, with one record for each shape drawn; shapes without a
        // visual are in neither.
        shapes.push_back(item.shape.get());
        records.push_back(item.rubber);
    }
    // Ctrl leaves out the preview of the attached connectors.
    if (!shapes.empty() && !(ss & shift::kCtrl)) {
        ConnectorRubberHelper helper(shapes, records, &m_attached);
        helper.draw(painter, ConnectorRubberHelper::kModeMove);
    }
    drawSpacingGuides(painter);
    if (clip) painter->setClipPath(saved, Qt::ReplaceClip);
}

void ZShapeEquidistant::_drawItemRubber(zpt::PainterExt* painter, drawing::ShapeVisual* visual,
                                        const VuxRubberStruct& rubber) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    drawing::AbstractShape* core = visual->shape();
    drawing::AbstractShape* parent = core ? core->parent() : nullptr;
    painter->save();
    DelegateRubberRenderModel model(visual, ctx, parent ? parent->getVisual(ctx) : nullptr, rubber);
    model.paint(painter, ZDrawingEnvParam());
    painter->restore();
}

void ZShapeEquidistant::drawSpacingGuides(zpt::PainterExt* painter) {
    if (!painter) return;
    const QPoint s = step();
    painter->save();
    painter->setRenderHints(kAntialiasing, true);
    painter->setPen(QPen(Qt::NoPen));
    painter->setBrush(QColor(255, 61, 0, 51));
    for (size_t k = 0; k < m_gaps.size(); ++k) {
        // The band moves with its marker by 2k + 1 steps and then grows by one step on either
        // side, so its edges stay on the two shapes. With k = 1 and a step of 10 it shifts by 30,
        // and its edges end up at 20 and 40, as far as shapes 1 and 2 have moved. A negative step
        // narrows it.
        const double n = 2.0 * double(k) + 1.0;
        QRectF gap = m_gaps[k].translated(n * s.x(), n * s.y());
        gap = _isRow() ? gap.adjusted(-s.x(), 0, s.x(), 0) : gap.adjusted(0, -s.y(), 0, s.y());
        QPainterPath path;
        path.addRect(gap);
        painter->drawPath(path);
    }
    // Marker sizes are in device pixels, 4 by 40 along the gap, and are converted so that the
    // marker keeps its size on screen at any zoom.
    const QTransform toDevice = zpt::devicePixelTransform(painter->transform(), 1.0);
    auto d = [&toDevice](double px) { return zpt::deviceToLogicDistance(toDevice, px); };
    const QSizeF size = _isRow() ? QSizeF(d(4), d(40)) : QSizeF(d(40), d(4));
    painter->setPen(QPen(QBrush(QColor(0, 0, 0, 51)), d(1), Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter->setBrush(QColor(255, 255, 255));
    for (size_t k = 0; k < m_markers.size(); ++k) {
        const double n = 2.0 * double(k) + 1.0;
        // The same factor as in step(), so the grabbed marker follows the pointer.
        const QPointF c = m_markers[k] + QPointF(n * s.x(), n * s.y());
        QPainterPath path;
        path.addRoundedRect(QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height()),
                            d(3), d(3), Qt::AbsoluteSize);
        painter->drawPath(path);
    }
    painter->restore();
}

// ---- the release ----------------------------------------------------------------------

GestureDrop ZShapeEquidistant::applySpacing(VUX_ShiftState ss) {
    snapTool().SetOverridingSetting((ss & shift::kAlt) != 0);
    const QPoint s = step();
    // A drag that changes no gap makes no undo step.
    if (s.isNull()) return GestureDrop::unchanged();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Without its transaction the move could not be taken back.
    const HRESULT opened = m_session.openStep(
        ZDgTransCaption::tr("vux_dguil", "Move Object", "DgUil_MoveObject"), VuxCommitTrans_Normal);
    if (FAILED(opened)) return GestureDrop::failed(opened);
    IZOpWorkSpace* ws = workspace();
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = *m_items[i];
        zv_comptr<IVuxShapeEx> ex;
        const HRESULT hr = item.shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
        // A failure here or in the move below ends the loop at once, with the earlier shapes
        // already moved inside the open step. The failed drop tells the session so.
        if (FAILED(hr) || !ex) return GestureDrop::failed(FAILED(hr) ? hr : status::kNoInterface);
        if (!item.visual || !ws) continue;
        zv_comptr<IVuxPlacementCheck> check;
        item.shape->QueryInterface(iids::IVuxPlacementCheck, check.putVoid());
        if (check && check->CheckPlacement(layerunit::rect(item.visual->boundingRect()).translated(s)) == 0) continue;
        drawing::FrameAdjustRequest request;
        request.kind = kMoveAdjustKind;
        // Uses the same offset as the preview, so the shapes land in the spacing that was shown.
        request.rect = item.visual->boundingRect().translated(itemOffset(i));
        request.angle = item.visual->rotation();
        if (ctl) ctl->adjustFrame(request);
        const HRESULT moved =
            ws->MoveShapeTo(item.shape.get(), layerunit::clamp(request.rect.left()), layerunit::clamp(request.rect.top()));
        if (FAILED(moved)) return GestureDrop::failed(moved);
        constexpr double kMax = layerunit::kMax;
        // The visual is set as well as the shape, with its position limited to the layer's range
        // on both axes.
        item.visual->setPosition(
            QPointF(qBound(-kMax, request.rect.left(), kMax), qBound(-kMax, request.rect.top(), kMax)));
    }
    // The step stands once every shape was placed, also where a placement check kept them all.
    GestureDrop placed = GestureDrop::changedBy();
    placed.stands = true;
    return placed;
}

HRESULT ZShapeEquidistant::finishSpacing(int32_t flag) {
    ResetMouseCursor(prevShiftState(), prevPoint().x(), prevPoint().y());
    m_session.setDragging(false);
    EndDrag();
    m_session.endPaint();
    // The moving marks are taken off while m_items still holds the shapes; after the clear below
    // they could no longer be reached.
    for (const std::unique_ptr<Item>& item : m_items)
        if (drawing::AbstractShape* core = getCoreShape(item->shape.get())) core->setEquidistantMoving(false);
    m_items.clear();
    m_markers.clear();
    m_gaps.clear();
    m_grabbed = -1;
    m_attached.clear();
    // Leaving the tool comes last, when its drag state is already empty, and no member is used
    // after it.
    if (LayerUilControl* uil = GetUilControl()) uil->LeaveLocalUil(flag);
    return status::S_OK_;
}
