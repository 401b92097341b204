// The move tool of chart elements: the element follows the pointer inside
// the chart, a data point only along its pull-out line, and the drop stores
// the new place as the element's manual layout.
#include <QLineF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "chart/chart_local_tools.h"
#include "frame/dg_trans_caption.h"

namespace chart {

namespace {

// Moves a chart element by a rubber rectangle and turns the drop into fractions of the chart's
// size. gestureBegin takes a snapshot in m_element, and _updateRubber derives m_rubber from that
// snapshot and the whole pointer offset, so repeated paints add up no error. A data point goes
// through _computeLine, _projectOnPullLine and then the 2D or 3D limits, which may cut m_dx and
// m_dy. gestureDrop runs _updateRubber once more and hands over to _commitMove, which opens a step
// only after its checks have passed.
constexpr VUX_ShiftState kDragOnly = 0x100;

// An index of -1 stands for the series as a whole, which has no single outline to pull along.
bool _isDataPoint(ZCTModel* target, int64_t index) { return target && target->type() == kind::kSeries && index != -1; }

}  // namespace

// gestureBegin starts the session's painting; leaving the tool ends it here, whether or not a
// release came first.
void ZCTMoveHandler::OnLeaveUIL() { m_session.endPaint(); }

HRESULT ZCTMoveHandler::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // While this state bit is set, only the two drag starts reach the base class; other events are
    // answered here and change nothing.
    if ((ss & kDragOnly) && ev != mouse::kDragStart && ev != mouse::kRDragStart) return status::S_OK_;
    return ZCTLocalUilBase::OnMouse(ev, ss, x, y);
}

HRESULT ZCTMoveHandler::OnTouchGesture(const tagVUX_TouchGesture& g) {
    return m_session.routeTouch(this, TouchReplay::ChartMove, g);
}

HRESULT ZCTMoveHandler::gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint& pt) {
    // Without an element or its visual the gesture takes no snapshot and starts no painting.
    ZCTModel* target = targetElement();
    ZCTVisual* visual = targetVisual();
    if (!target || !visual) return status::S_OK_;
    const int64_t index = selectedPointIndex();
    auto* shape = dynamic_cast<ZCTShapeVisual*>(visual);
    if (_isDataPoint(target, index) && shape) {
        const QPolygonF outline = _outline(shape, index);
        m_outlineBounds = outline.boundingRect();
        // Only the top-left corner is mapped to the layer; the size stays that of the unmapped
        // bounds. Bounds at (10, 20) sized 50 x 40 under a shift of (100, 0) become (110, 20),
        // still 50 x 40.
        m_outlineLayer = m_outlineBounds;
        m_outlineLayer.moveTopLeft(shape->dpt2LayerTransform(index).map(m_outlineBounds.topLeft()));
        m_element = shape->dataPointGeometry(index);
    } else {
        m_element = visual->geometry();
    }
    // The rubber starts on the element itself, so code that reads it before the first drag sees no
    // movement.
    m_rubber = m_element;
    (void)pt;
    m_session.reanchor();
    // _computeLine only sets the direction flags and only clears m_pulls, so both must be put back
    // here or the last point's line would steer this drag.
    m_vertical = m_horizontal = m_lineComputed = false;
    m_pulls = true;
    m_dx = m_dy = 0;
    m_limit3D = false;
    m_session.beginPaint();
    return status::S_OK_;
}

HRESULT ZCTMoveHandler::gestureDrag(VUX_ShiftState, const QPoint&) {
    // The point passed in is not needed: _updateRubber reads currentPoint() itself.
    doRubber();
    return status::S_OK_;
}

HRESULT ZCTMoveHandler::gestureRelease(VUX_MouseEvent, VUX_ShiftState, const QPoint&) {
    finishDrag();
    return status::S_OK_;
}

QPolygonF ZCTMoveHandler::_outline(ZCTShapeVisual* visual, int64_t index) const {
    // A 3D chart uses its 3D paths, other charts the first path of the point. With no path the
    // polygon is empty, which makes _computeLine give up the pull and leave the point in place.
    ZCTModel* target = const_cast<ZCTMoveHandler*>(this)->targetElement();
    auto* model = dynamic_cast<ZCTLayoutModel*>(target);
    if (model && model->is3DChart()) return visual->dataPoint3dPaths(index);
    const QVector<QPolygonF> paths = visual->getDptPaths(index);
    return paths.isEmpty() ? QPolygonF() : paths.first();
}

// ---- the rubber ----------------------------------------------------------------------------

bool ZCTMoveHandler::_updateRubber() {
    // Shared by drawRubber and gestureDrop, so the stored place follows the same rules as the
    // painted one. False means there is no element or no shape visual, and m_rubber is then left
    // untouched.
    ZCTModel* target = targetElement();
    ZCTVisual* visual = targetVisual();
    auto* shape = dynamic_cast<ZCTShapeVisual*>(visual);
    if (!target || !shape) return false;
    const QPointF d = QPointF(currentPoint() - startPoint());
    const int64_t index = selectedPointIndex();
    switch (target->type()) {
    case kind::kChartTitle:
    case kind::kAxisTitle:
    case kind::kLegend:
    case kind::kPlot:
    case kind::kLabelText:
    case kind::kTrendlineLabel:
    case kind::kDisplayUnits:
        m_rubber = shape->adjustedPositionToFitChart(m_element.translated(d));
        return true;
    case kind::kSeries:
        // A whole series falls through to the plain offset at the end: its rubber follows the
        // pointer, but _commitMove refuses to store it.
        if (index == -1) break;
        _computeLine(shape, index);
        if (!m_pulls) {
            m_dx = m_dy = 0;
        } else {
            // Both the press and the current point are projected, and only their difference
            // counts, so a press beside the line causes no jump. On a horizontal line at y = 50, a
            // drag from (100, 80) to (130, 95) projects to (100, 50) and (130, 50): the offset is
            // (30, 0).
            const QPointF a = _projectOnPullLine(QPointF(startPoint()));
            const QPointF b = _projectOnPullLine(QPointF(currentPoint()));
            m_dx = m_horizontal || !m_vertical ? b.x() - a.x() : 0.0;
            m_dy = m_vertical || !m_horizontal ? b.y() - a.y() : 0.0;
            auto* model = dynamic_cast<ZCTLayoutModel*>(target);
            if (model && model->is3DChart())
                _limits3D(shape, index);
            else
                _limits2D(shape, index);
        }
        m_rubber = m_element.translated(m_dx, m_dy);
        return true;
    default:
        break;
    }
    m_rubber = m_element.translated(d);
    return true;
}

HRESULT ZCTMoveHandler::drawRubber(zpt::PainterExt* painter) {
    // The answer is kNotHandled even after painting, so it does not tell a caller whether a rubber
    // was drawn.
    if (!_updateRubber()) return status::kNotHandled;
    ZCTModel* target = targetElement();
    ZCTVisual* visual = targetVisual();
    QRectF paintAt = m_rubber.toRect();
    if (target->type() == kind::kLabelText) {
        // Label text is painted at an offset, not at a position: both corners go through the same
        // inverse transform and are subtracted. Each part is cut toward zero, so 3.7 gives 3 and
        // -3.7 gives -3.
        const QTransform inv = transformToLayer(visual).inverted();
        const QPointF moved = inv.map(m_rubber.topLeft()) - inv.map(m_element.topLeft());
        paintAt = QRectF(QPointF(std::trunc(moved.x()), std::trunc(moved.y())), m_rubber.size());
    }
    paintRubber(painter, paintAt, visual, selectedPointIndex());
    return status::kNotHandled;
}

// ---- the pull-out line of a data point -------------------------------------------------------

void ZCTMoveHandler::_computeLine(ZCTShapeVisual* visual, int64_t index) {
    // The line is worked out once per gesture, on the first rubber update of a data point, and
    // stays fixed until gestureBegin clears the flag.
    if (m_lineComputed) return;
    m_lineComputed = true;
    const QTransform toLayer = visual->dpt2LayerTransform(index);
    const QPolygonF outline = toLayer.map(_outline(visual, index));
    const int n = outline.size();
    QPointF p1, p2, e;
    ZCTModel* target = targetElement();
    auto* model = dynamic_cast<ZCTLayoutModel*>(target);
    int32_t first = 0, second = 0;
    const QTransform visualToLayer = transformToLayer(visual);
    // The two indices come from the visual, so they are checked against the outline before use; if
    // one is out of range, the general case below takes over.
    if (model && model->chartMainType() == kMainTypeDoughnut &&
        visual->elementForDoughnutHighlight(index, &first, &second) && first >= 0 && second >= 0 && first < n &&
        second < n) {
        p1 = outline[first];
        p2 = outline[second];
        e = visualToLayer.map(visual->dptAutoPositionInPieChart(index));
    } else if (n >= 3) {
        // The line needs a start pair and an end point. With n = 5 these are outline points 0 and
        // 2, and point 3; fewer than three points would make n - 3 negative.
        p1 = outline[0];
        p2 = outline[n - 3];
        e = outline[n - 2];
    } else {
        // No outline to pull along: the point stays.
        m_pulls = false;
        return;
    }
    const QPointF m = model && model->is3DChart() ? visualToLayer.map(visual->getMidPoint3D(index)) : (p1 + p2) / 2;
    m_midX = (m.x() + e.x()) / 2;
    m_midY = (m.y() + e.y()) / 2;
    // The differences are cut to whole units, so a nearly upright line counts as vertical. With m
    // = (100, 50) and e = (100.8, 90), dx is 0 and dy is 40: the line is vertical at m_midX =
    // 100.4.
    const int dx = int(e.x() - m.x()), dy = int(e.y() - m.y());
    if (dx == 0 && dy != 0) {
        m_vertical = true;
    } else if (dx != 0 && dy == 0) {
        m_horizontal = true;
        m_k = m_b = 0;
    } else if (dx != 0 && dy != 0) {
        // The slanted line is kept as y = m_k * x + m_b. For m = (100, 100) and e = (140, 120),
        // m_k is 0.5 and m_b is 120 - 70 = 50.
        m_k = (e.y() - m.y()) / (e.x() - m.x());
        m_b = e.y() - m_k * e.x();
    } else {
        // Here m and e lie less than one unit apart on both axes, too close for a direction by
        // whole units. The rounded centres of the outline and the element are compared instead,
        // and only if they differ on both axes is the fractional slope used.
        const QPoint o = m_outlineLayer.center().toPoint();
        QRectF s = m_element;
        s.moveTopLeft(visualToLayer.map(m_element.topLeft()));
        const QPoint c = s.center().toPoint();
        if (o.x() == c.x())
            m_vertical = true;
        else if (o.y() == c.y()) {
            m_horizontal = true;
            // _limits2D multiplies m_k by the horizontal offset, so a zero slope keeps the
            // vertical offset at zero on a horizontal line.
            m_k = m_b = 0;
        } else if (e.x() != m.x() && e.y() != m.y()) {
            m_k = (e.y() - m.y()) / (e.x() - m.x());
            m_b = e.y() - m_k * e.x();
        } else if (e.x() != m.x()) {
            m_horizontal = true;
            m_k = m_b = 0;
        } else {
            // Nothing tells the line's way: the point is not pulled out.
            m_pulls = false;
        }
    }
}

QPointF ZCTMoveHandler::_projectOnPullLine(const QPointF& p) const {
    if (m_vertical) return QPointF(m_midX, p.y());
    if (m_horizontal) return QPointF(p.x(), m_midY);
    // This is the foot of the perpendicular from p to the line. With m_k = 0.5 and m_b = 50, the
    // point (100, 150) gives x = (100 + 0.5 * 100) / 1.25 = 120 and y = 110.
    const double x = (p.x() + m_k * (p.y() - m_b)) / (1 + m_k * m_k);
    return QPointF(x, m_k * x + m_b);
}

void ZCTMoveHandler::_limits2D(ZCTShapeVisual* visual, int64_t index) {
    const QTransform toLayer = transformToLayer(visual);
    // The point a is the resting place in layer coordinates; the element's rectangle is brought
    // into the same coordinates before the two are compared.
    const QPointF a = toLayer.map(visual->dptAutoPositionInPieChart(index));
    const QRectF o = m_outlineLayer;
    const QPointF u = o.center();
    QRectF s = m_element;
    s.moveTopLeft(toLayer.map(m_element.topLeft()));
    const QPointF sc = s.translated(m_dx, m_dy).center();
    const int ux = int(u.x() - a.x()), uy = int(u.y() - a.y());
    const int nx = int(m_midX - a.x()), ny = int(m_midY - a.y());
    bool snap = false;
    // A negative product means the moved centre has passed a to the side away from the outline.
    // With a.x = 200, u.x = 230 and sc.x = 190 it is -10 * 30, so the point snaps back.
    if (ux != 0 && (sc.x() - a.x()) * (u.x() - a.x()) < 0)
        snap = true;
    else if (uy != 0 && (sc.y() - a.y()) * (u.y() - a.y()) < 0)
        snap = true;
    else if (ux == 0 && uy == 0) {
        // With the outline centred on a, its centre gives no side to compare with. The line's
        // middle serves instead, and the test turns round: moving toward that middle snaps.
        if (nx != 0)
            snap = (sc.x() - a.x()) * (m_midX - a.x()) > 0;
        else if (ny != 0)
            snap = (sc.y() - a.y()) * (m_midY - a.y()) > 0;
    }
    if (snap) {
        // The offset is replaced so that the element's centre lands exactly on a. The chart's
        // edges are not looked at in this case.
        m_dx = a.x() - s.center().x();
        m_dy = a.y() - s.center().y();
        return;
    }
    ZCTVisual* chartVisual = visual->chartVisual();
    const QRectF g = chartVisual ? chartVisual->geometry() : rootGeometry();
    const QRectF moved = o.translated(m_dx, m_dy);  // O' before the side limits
    if (moved.left() < g.left()) {
        // The offset is cut so the outline stops at the edge, and the other axis follows the slope
        // to stay on the line. With o.left = 40, g.left = 0, m_dx = -60 and m_k = 0.5, the offset
        // becomes (-40, -20).
        m_dx = g.left() - o.left();
        m_dy = m_vertical ? m_dy : m_k * m_dx;
    } else if (moved.right() > g.right()) {
        m_dx = g.right() - moved.width() - o.left();
        m_dy = m_vertical ? m_dy : m_k * m_dx;
    }
    // A horizontal line (k = 0) has no vertical offset to trade: the top and
    // bottom limits leave the offset as it is.
    if (m_horizontal) return;
    const QRectF now = o.translated(m_dx, m_dy);
    if (now.top() >= g.top() && now.bottom() <= g.bottom()) return;
    if (moved.top() < g.top()) {
        m_dy = g.top() - o.top();
        // Dividing by m_k is possible because horizontal lines have returned already and a
        // vertical one takes 0.0. With o.top = 30, g.top = 0 and m_k = 0.5, m_dy is -30 and m_dx
        // is -60.
        m_dx = m_vertical ? 0.0 : m_dy / m_k;
    } else if (moved.bottom() > g.bottom()) {
        m_dy = g.bottom() - o.bottom();
        m_dx = m_vertical ? 0.0 : m_dy / m_k;
    }
}

void ZCTMoveHandler::_limits3D(ZCTShapeVisual* visual, int64_t index) {
    const QTransform toLayer = visual->dpt2LayerTransform(index);
    const QPolygonF outline = toLayer.map(visual->dataPoint3dPaths(index));
    const int n = outline.size();
    if (n < 2) return;
    const QPointF p = outline[n - 2];
    const QPointF q = visual->getMainFaceCenterPoint3DForChart();
    // The signs of d tell on which side of p the slice's middle lies, and so which way past q
    // counts as too far.
    const QPointF d = transformToLayer(visual).map(visual->getMidPoint3D(index)) - p;
    const QPointF moved = p + QPointF(m_dx, m_dy);
    // Worked out anew on each update, so pulling the point outward again lifts the limit.
    m_limit3D = false;
    // The point may overshoot q by up to 10 units before it is held. With d.x > 0, q.x = 200, p.x
    // = 205 and m_dx = -20, it would reach 185, which is 15 too far, so m_dx becomes -5.
    if ((d.x() > 0 && moved.x() - q.x() < -10) || (d.x() <= 0 && moved.x() - q.x() > 10))
        m_limit3D = true;
    else if ((d.y() > 0 && moved.y() - q.y() < -10) || (d.y() <= 0 && moved.y() - q.y() > 10))
        m_limit3D = true;
    if (m_limit3D) {
        m_dx = q.x() - p.x();
        m_dy = q.y() - p.y();
    }
}

int32_t ZCTMoveHandler::shownExplosion() {
    // The result is a percentage, and -1 means there is none to store. It reads m_rubber, m_dx,
    // m_dy and m_limit3D, so _updateRubber must have run for the current pointer position.
    ZCTModel* target = targetElement();
    auto* shape = dynamic_cast<ZCTShapeVisual*>(targetVisual());
    const int64_t index = selectedPointIndex();
    if (!_isDataPoint(target, index) || !shape) return -1;
    auto* model = dynamic_cast<ZCTLayoutModel*>(target);
    if (model && model->is3DChart()) {
        if (m_limit3D) return 0;
        const QPolygonF outline = shape->dataPoint3dPaths(index);
        const int n = outline.size();
        if (n < 2) return -1;
        // The offset is measured against the length of the outline's last edge and capped at four
        // times that. An offset of (30, 40) over an edge of 100 gives 50; the cap gives 400.
        const double edge = QLineF(outline[n - 2], outline[n - 1]).length();
        if (edge < 0.01) return -1;
        const double ratio = std::min(4.0, std::hypot(m_dx, m_dy) / edge);
        return int32_t(std::lround(ratio * 100));
    }
    const double half = m_element.width() * 0.5;
    // Written as a negated test so that a width that is not a number is turned away along with
    // zero and negative ones.
    if (!(half > 0)) return -1;
    const QPointF a = shape->dptAutoPositionInPieChart(index);
    // The distance from the resting place is divided by half the element's width: 50 units at a
    // width of 200 give 0.5, so 50.
    const double ratio = QLineF(m_rubber.center(), a).length() / half;
    return int32_t(std::lround(ratio * 100));
}

// ---- the drop ----------------------------------------------------------------------------------

GestureDrop ZCTMoveHandler::gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint&, bool dragged) {
    if (!dragged) return GestureDrop::unchanged();
    // The rubber is brought up to date here, so the drop does not depend on a paint having
    // happened since the last pointer move.
    if (!_updateRubber()) return GestureDrop::unchanged();
    return _commitMove();
}

GestureDrop ZCTMoveHandler::_commitMove() {
    ZCTModel* target = targetElement();
    if (!target) return GestureDrop::unchanged();
    // Rounded rectangles are compared: a shift from 10.2 to 10.4 rounds to 10 both times and opens
    // no step.
    if (m_rubber.toRect() == m_element.toRect()) return GestureDrop::unchanged();
    // A whole series has no place of its own to store.
    if (target->type() == kind::kSeries && selectedPointIndex() == -1) return GestureDrop::unchanged();
    ZCTVisual* visual = target->visual(tree()->getView());
    auto* shape = dynamic_cast<ZCTShapeVisual*>(visual);
    if (!shape) return GestureDrop::unchanged();
    QRectF labelRect;
    if (target->type() == kind::kLabelText) {
        ZCTModel* label = target->parentModel();
        ZCTVisual* labelVisual = visual->parentVisual();
        auto* labelShape = dynamic_cast<ZCTShapeVisual*>(labelVisual);
        if (!label || !labelShape) return GestureDrop::unchanged();
        // The text has no layout of its own here: its move is translated into a rectangle for the
        // parent label, and from then on target, visual and shape all mean that label. The switch
        // below therefore sees the parent's type.
        labelRect = labelShape->transDataLabelTextRect(m_rubber, m_element);
        target = label;
        visual = labelVisual;
        shape = labelShape;
    }
    ZCTVisual* chartVisual = shape->chartVisual();
    const QRectF chartRect = chartVisual ? chartVisual->geometry() : QRectF();
    const double W = chartRect.width(), H = chartRect.height();
    // A chart with no size gives no fractions to store.
    if (int(W) == 0 || int(H) == 0) return GestureDrop::unchanged();
    auto* model = dynamic_cast<ZCTLayoutModel*>(target);
    if (!model) return GestureDrop::unchanged();

    HRESULT hr = m_session.openStep(ZDgTransCaption::tr("vux_chart", "Change Chart Layout", "CHART_ChartLayout"),
                                    VuxCommitTrans_Normal);
    if (FAILED(hr)) return GestureDrop::failed(hr);
    ZCTLayout layout = model->layout();
    layout.setManual(true);
    switch (target->type()) {
    case kind::kChartTitle:
    case kind::kAxisTitle:
    case kind::kLegend:
    case kind::kDisplayUnits: {
        shape->setGeometry(m_rubber);
        layout.setTopLeftMode(0);
        QRectF r = m_rubber;
        if (target->type() == kind::kDisplayUnits) r.moveTopLeft(shape->adjustDisplayUnitsPosition(r.topLeft()));
        QPointF p = r.topLeft();
        const double angle = visual->rotation();
        // For a turned element the corner stored is that of its turned bounds, not that of the
        // upright rectangle.
        if (std::fabs(angle) > 1e-12) p = turnedBounds(r, angle).topLeft();
        // Positions are stored as shares of the chart: 80 units in a chart 400 wide are stored as
        // 0.2.
        layout.setLeft(p.x() / W);
        layout.setTop(p.y() / H);
        break;
    }
    case kind::kPlot: {
        shape->setGeometry(m_rubber);
        ZCTShapeVisual* core = shape->coreChartsVisual();
        const QRectF inner = core ? core->geometry() : QRectF();
        layout.setLayoutTarget(0);
        layout.setTopLeftMode(0);
        // The inner area's corner is stored, not the outer one: a rubber at 40 with an inner left
        // of 20 in a width of 400 gives 60 / 400 = 0.15.
        layout.setLeft((m_rubber.left() + inner.left()) / W);
        layout.setTop((m_rubber.top() + inner.top()) / H);
        // A size is filled in only where the layout has none, so a move leaves a size stored
        // earlier alone.
        if (!layout.hasWidthHeight()) {
            layout.setWidthHeightMode(1);
            layout.setWidth(inner.width() / W);
            layout.setHeight(inner.height() / H);
        }
        break;
    }
    case kind::kDataLabel: {
        shape->setGeometry(labelRect);
        if (model->isPieOrOfPieChart()) model->setLabelPositionType(5);
        const QRectF li = shape->calcLayoutInfoByRect(labelRect);
        layout.setTopLeftMode(1);
        layout.setBiffToXmlLeft(false);
        layout.setBiffToXmlTop(false);
        layout.setLeft(li.left());
        layout.setTop(li.top());
        if (model->showsLeaderLines()) model->refreshLeaderLines();
        break;
    }
    case kind::kTrendlineLabel: {
        shape->setGeometry(m_rubber);
        const QPointF a = shape->autoPosition();
        layout.setTopLeftMode(1);
        layout.setBiffToXmlLeft(false);
        layout.setBiffToXmlTop(false);
        // This is a signed offset from the automatic position: 130 against 100 in a width of 400
        // stores 0.075, and a move to the left stores a negative value.
        layout.setLeft((m_rubber.left() - a.x()) / W);
        layout.setTop((m_rubber.top() - a.y()) / H);
        break;
    }
    case kind::kSeries: {
        // A dropped data point keeps the pull-out its drag shows.
        const int64_t index = selectedPointIndex();
        const int32_t explosion = index != -1 ? shownExplosion() : -1;
        if (explosion >= 0) {
            zv_comptr<IUnknown> object;
            zv_comptr<IZCTApiPoint> point;
            hr = tree()->getCoreObjectEx(target, index, object.put());
            // Each call runs only if the one before succeeded. A failure ends the drop as failed,
            // before any layout is stored.
            if (SUCCEEDED(hr) && object)
                hr = object->QueryInterface(iids::IZCTApiPoint, reinterpret_cast<void**>(point.put()));
            if (SUCCEEDED(hr) && point) hr = point->put_Explosion(explosion);
            if (FAILED(hr)) return GestureDrop::failed(hr);
        }
        break;
    }
    default:
        break;
    }
    return storeLayout(model, layout);
}

}  // namespace chart
