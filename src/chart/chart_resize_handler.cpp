// The resize tool of a selected legend, plot area or data label: one of the
// eight handles follows the pointer, the element is painted with its rubber
// geometry, and the drop stores the new size as its manual layout.
#include <QLineF>
#include <algorithm>
#include <cmath>

#include "chart/chart_local_tools.h"
#include "frame/dg_trans_caption.h"
#include "host/layer.h"

namespace chart {

namespace {

// Resizes an element by one of its handles, with m_enteringHit.part deciding which edges move.
// gestureBegin records the start rectangle and, for a plot, the insets between its outer and inner
// area. On each paint drawRubber picks the rectangle rule for the element's type and sets the
// result as the visual's rubber geometry, which _commitResize later reads to compute the stored
// fractions. Legends and most plot edges may flip over the opposite side, while labels stop at a
// minimum size.
enum Handle : uint16_t {
    kTopLeft = 25,
    kTop = 26,
    kTopRight = 27,
    kRight = 28,
    kBottomRight = 29,
    kBottom = 30,
    kBottomLeft = 31,
    kLeft = 32,
};

constexpr int kResizeCursor = int(0xFFFFFFFDu);
// Smallest width and height a label's text can be dragged to, in the units of its geometry.
constexpr double kLabelMin = 100;

// Normalizing lets the dragged corner cross the fixed one: the result keeps a positive width and
// height whichever way the two points lie.
QRectF _spanned(const QPointF& a, const QPointF& b) { return QRectF(a, b).normalized(); }

}  // namespace

HRESULT ZCTResizeHandler::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    return ZCTLocalUilBase::OnMouse(ev, ss, x, y);
}

HRESULT ZCTResizeHandler::OnTouchGesture(const tagVUX_TouchGesture& g) {
    return m_session.routeTouch(this, TouchReplay::ChartResize, g);
}

HRESULT ZCTResizeHandler::enterStep() {
    ZCTModel* target = targetElement();
    // The rectangle functions compare the part with the Handle values, so the code of a text hit
    // is translated before the gesture uses it.
    if (target && target->type() == kind::kLabelText)
        if (auto* text = dynamic_cast<ZCTShapeVisual*>(targetVisual()))
            m_enteringHit.part = text->acutaLCodeFromCode(m_enteringHit.part);
    return status::S_OK_;
}

HRESULT ZCTResizeHandler::gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint& pt) {
    if (IZView* view = layer() ? layer()->getView() : nullptr)
        if (IZViewHost* host = view->getViewHost()) host->setCursor(kResizeCursor);
    ZCTModel* target = targetElement();
    ZCTVisual* visual = targetVisual();
    if (!target || !visual) return status::S_OK_;
    (void)pt;
    m_session.reanchor();
    m_element = visual->geometry();
    // Cleared for each gesture, because only the plot branch below sets it again.
    m_square = false;
    if (target->type() == kind::kPlot) {
        auto* plot = dynamic_cast<ZCTShapeVisual*>(visual);
        ZCTShapeVisual* core = plot ? plot->coreChartsVisual() : nullptr;
        // Without a core visual the inner area is taken as the whole plot, which makes all four
        // insets zero.
        const QRectF inner = core ? core->geometry() : QRectF(QPointF(), m_element.size());
        // The insets stay constant during the drag. A plot 300 wide whose inner area runs from 30
        // to 280 has a left inset of 30 and a right inset of 20.
        m_insetL = inner.left();
        m_insetR = m_element.width() - inner.right();
        m_insetT = inner.top();
        m_insetB = m_element.height() - inner.bottom();
        // The inner corners are kept in layer coordinates, the ones the pointer is compared with.
        // With a core they are mapped from its own origin, hence the (0, 0) corner.
        const QTransform toLayer = core ? transformToLayer(core) : transformToLayer(visual);
        m_innerTL = toLayer.map(QPointF(0, 0));
        m_innerTR = toLayer.map(QPointF(inner.width(), 0));
        m_innerBL = toLayer.map(QPointF(0, inner.height()));
        m_innerBR = toLayer.map(QPointF(inner.width(), inner.height()));
        auto* model = dynamic_cast<ZCTLayoutModel*>(target);
        m_square = model && model->isSquareChart();
    } else if (target->type() == kind::kLabelText) {
        // setLeft keeps the right edge, so the rectangle grows to the left to take in the legend
        // key: a key 12 wide moves a left edge from 50 to 38.
        auto* label = dynamic_cast<ZCTShapeVisual*>(visual->parentVisual());
        // A label without a legend key answers no size (its width negative).
        if (label) m_element.setLeft(m_element.left() - std::max(0.0, label->legendKeySize().width()));
    }
    m_session.beginPaint();
    return status::S_OK_;
}

HRESULT ZCTResizeHandler::gestureDrag(VUX_ShiftState, const QPoint&) {
    doRubber();
    return status::S_OK_;
}

// ---- the handles' rectangles -------------------------------------------------------------------

QRectF ZCTResizeHandler::legendRect(const QPointF& c) const {
    // Corner handles span from the pointer to the opposite corner. Edge handles change one axis
    // and swap sides when the pointer passes the fixed edge.
    const QRectF& r0 = m_element;
    QRectF r = r0;
    switch (m_enteringHit.part) {
    case kTopLeft: return _spanned(c, r0.bottomRight());
    case kTopRight: return _spanned(c, r0.bottomLeft());
    case kBottomRight: return _spanned(c, r0.topLeft());
    case kBottomLeft: return _spanned(c, r0.topRight());
    case kTop:
        // With an element from y = 10 to 60 and the pointer at 80, the old bottom becomes the top
        // and the result runs from 60 to 80.
        if (c.y() > r0.bottom()) r.setTop(r0.bottom()), r.setBottom(c.y());
        else r.setTop(c.y());
        return r;
    case kRight:
        if (c.x() < r0.left()) r.setLeft(c.x()), r.setRight(r0.left());
        else r.setRight(c.x());
        return r;
    case kBottom:
        if (c.y() < r0.top()) r.setTop(c.y()), r.setBottom(r0.top());
        else r.setBottom(c.y());
        return r;
    case kLeft:
        if (c.x() > r0.right()) r.setLeft(r0.right()), r.setRight(c.x());
        else r.setLeft(c.x());
        return r;
    default:
        return r0;
    }
}

QRectF ZCTResizeHandler::dataLabelRect(const QPointF& c) const {
    // Unlike a legend, a label never flips: each moving edge is held at least kLabelMin away from
    // the fixed one.
    const QRectF& r0 = m_element;
    QRectF r = r0;
    switch (m_enteringHit.part) {
    case kTopLeft: {
        const QPointF f = r0.bottomRight();
        return QRectF(QPointF(std::min(c.x(), f.x() - kLabelMin), std::min(c.y(), f.y() - kLabelMin)), f);
    }
    case kTopRight: {
        const QPointF f = r0.bottomLeft();
        return _spanned(f, QPointF(std::max(c.x(), f.x() + kLabelMin), std::min(c.y(), f.y() - kLabelMin)));
    }
    case kBottomRight: {
        const QPointF f = r0.topLeft();
        return QRectF(f, QPointF(std::max(c.x(), f.x() + kLabelMin), std::max(c.y(), f.y() + kLabelMin)));
    }
    case kBottomLeft: {
        const QPointF f = r0.topRight();
        return _spanned(f, QPointF(std::min(c.x(), f.x() - kLabelMin), std::max(c.y(), f.y() + kLabelMin)));
    }
    case kTop: r.setTop(std::min(c.y(), r0.bottom() - kLabelMin)); return r;
    // With the left edge at 50 and the pointer at 90, the right edge stops at 150.
    case kRight: r.setRight(std::max(c.x(), r0.left() + kLabelMin)); return r;
    case kBottom: r.setBottom(std::max(c.y(), r0.top() + kLabelMin)); return r;
    case kLeft: r.setLeft(std::min(c.x(), r0.right() - kLabelMin)); return r;
    default: return r0;
    }
}

QRectF ZCTResizeHandler::plotCornerRect(QPointF& c) const {
    // The pointer marks a corner of the inner area, and f is the inner corner opposite the handle,
    // which stays put. The caller passes c by reference because a square chart moves it.
    QPointF f;
    switch (m_enteringHit.part) {
    case kTopLeft: f = m_innerBR; break;
    case kTopRight: f = m_innerBL; break;
    case kBottomRight: f = m_innerTL; break;
    default: f = m_innerTR; break;
    }
    if (m_square) {
        // The longer side wins and the shorter is stretched to it, on the side of f where the
        // pointer already is. With f = (100, 100) and c = (180, 150), c becomes (180, 180).
        const double dx = std::fabs(c.x() - f.x()), dy = std::fabs(c.y() - f.y());
        if (dx > dy)
            c.setY(c.y() < f.y() ? f.y() - dx : f.y() + dx);
        else
            c.setX(c.x() < f.x() ? f.x() - dy : f.x() + dy);
    }
    const QRectF inner = _spanned(f, c);
    // The insets are put back around the inner area, since the caller works with the outer
    // rectangle.
    return inner.adjusted(-m_insetL, -m_insetT, m_insetR, m_insetB);
}

QRectF ZCTResizeHandler::plotEdgeRect(const QPointF& c) const {
    // Edge drags do not look at m_square; for a square chart _commitResize makes the two stored
    // sides equal.
    const QRectF& r0 = m_element;
    QRectF r = r0;
    switch (m_enteringHit.part) {
    case kTop:
        if (m_innerBL.y() >= c.y()) {
            r.setTop(c.y() - m_insetT);
            return r;
        }
        // Past the inner bottom the plot flips, and the old inner bottom becomes the inner top.
        // With that bottom at 200, the pointer at 230 and insets of 10 and 15, the outer area runs
        // from 190 to 245.
        return QRectF(QPointF(m_innerBL.x() - m_insetL, m_innerBL.y() - m_insetT), QPointF(r0.right(), c.y() + m_insetB));
    case kRight:
        if (m_innerTL.x() < c.x()) {
            r.setRight(c.x() + m_insetR);
            return r;
        }
        // The flipped inner area runs from the pointer to the old inner left edge, with the insets
        // added outside it.
        return QRectF(QPointF(c.x() - m_insetL, r0.top()), QPointF(m_innerBL.x() + m_insetR, m_innerBL.y() + m_insetB));
    case kBottom:
        if (m_innerTL.y() < c.y()) {
            r.setBottom(c.y() + m_insetB);
            return r;
        }
        // The bottom handle does not flip: the plot stays as it was.
        return QRectF(r0.topLeft(), QPointF(m_innerBR.x() + m_insetR, m_innerBR.y() + m_insetB));
    case kLeft:
        if (m_innerBR.x() >= c.x()) {
            r.setLeft(c.x() - m_insetL);
            return r;
        }
        return QRectF(QPointF(m_innerTR.x() - m_insetL, m_innerTR.y() - m_insetT), QPointF(c.x() + m_insetR, r0.bottom()));
    default:
        return r0;
    }
}

QRectF ZCTResizeHandler::_plotRubber(ZCTShapeVisual* plot) {
    // A local copy, because plotCornerRect may shift it to keep the plot square.
    QPointF c = QPointF(currentPoint());
    const uint16_t h = m_enteringHit.part;
    QRectF outer;
    if (h == kTopLeft || h == kTopRight || h == kBottomRight || h == kBottomLeft) {
        outer = plotCornerRect(c);
    } else {
        outer = plotEdgeRect(c);
    }
    if (ZCTShapeVisual* core = plot->coreChartsVisual()) {
        const QRectF coreRect = core->geometry();
        // The core grows by the same amount as the plot, so the margins keep their width: if the
        // plot goes from 300 to 340, a core of 250 becomes 290. Its position is relative to the
        // plot, hence the insets as the corner.
        const QRectF inner(m_insetL, m_insetT, coreRect.width() + outer.width() - m_element.width(),
                           coreRect.height() + outer.height() - m_element.height());
        core->setRubberGeomerty(inner);
    }
    plot->setRubberGeomerty(outer);
    return outer;
}

HRESULT ZCTResizeHandler::drawRubber(zpt::PainterExt* painter) {
    ZCTModel* target = targetElement();
    ZCTVisual* visual = targetVisual();
    auto* shape = dynamic_cast<ZCTShapeVisual*>(visual);
    if (!target || !shape) return status::kNotHandled;
    QPointF c = QPointF(currentPoint());
    // An element of another type keeps this start rectangle and is painted unchanged.
    QRectF r = m_element;
    switch (target->type()) {
    case kind::kLegend:
        r = legendRect(c);
        shape->setRubberGeomerty(r);
        break;
    case kind::kPlot:
        r = _plotRubber(shape);
        break;
    case kind::kLabelText:
        // Into the coordinates the text's geometry is given in (its label's).
        if (ZCTVisual* up = visual->parentVisual()) c = transformToLayer(up).inverted().map(c);
        r = dataLabelRect(c);
        shape->setRubberGeomerty(r);
        break;
    default:
        break;
    }
    paintRubber(painter, QRectF(r.toRect()), visual, -1);
    return status::kNotHandled;
}

// ---- release and drop ----------------------------------------------------------------------------

HRESULT ZCTResizeHandler::gestureRelease(VUX_MouseEvent, VUX_ShiftState, const QPoint&) {
    ZCTModel* target = targetElement();
    auto* shape = dynamic_cast<ZCTShapeVisual*>(targetVisual());
    if (target && shape) {
        // A plot is the one type with rubber geometry on two visuals, so its core has to be reset
        // as well.
        if (target->type() == kind::kPlot)
            if (ZCTShapeVisual* core = shape->coreChartsVisual()) core->resetRubberGeomerty();
        shape->resetRubberGeomerty();
    }
    finishDrag();
    return status::S_OK_;
}

GestureDrop ZCTResizeHandler::gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint&, bool dragged) {
    // A press on a handle without a drag stores nothing, so it does not turn an automatic layout
    // into a manual one.
    if (!dragged) return GestureDrop::unchanged();
    return _commitResize();
}

GestureDrop ZCTResizeHandler::_commitResize() {
    ZCTModel* target = targetElement();
    ZCTVisual* visual = targetVisual();
    auto* shape = dynamic_cast<ZCTShapeVisual*>(visual);
    if (!target || !shape) return GestureDrop::unchanged();
    // The rectangle is rounded to whole units before it is fitted, so the stored fractions come
    // from the fitted, rounded size.
    QRectF r = fitRectToChart(QRectF(shape->rubberGeometry().toRect()), visual);
    QRectF labelRect;
    if (target->type() == kind::kLabelText) {
        // Recentring on the start rectangle drops the shift that dragging one side causes: only
        // the change of size reaches the label.
        r.moveCenter(m_element.center());
        ZCTModel* label = target->parentModel();
        auto* labelShape = dynamic_cast<ZCTShapeVisual*>(visual->parentVisual());
        if (!label || !labelShape) return GestureDrop::unchanged();
        // Must use the text's own rectangles, before target, visual and shape are switched to the
        // parent label that holds the layout.
        labelRect = labelShape->transDataLabelTextRect(r, m_element);
        target = label;
        visual = labelShape;
        shape = labelShape;
    }
    const QRectF root = rootGeometry();
    const double W = root.width(), H = root.height();
    // Both sizes are divisors below. The cut to whole numbers also turns away a chart less than
    // one unit wide or high.
    if (int(W) == 0 || int(H) == 0) return GestureDrop::unchanged();
    auto* model = dynamic_cast<ZCTLayoutModel*>(target);
    if (!model) return GestureDrop::unchanged();
    // The plot's inner area: what is left of r inside the insets.
    double w = r.width() - m_insetL - m_insetR, h = r.height() - m_insetT - m_insetB;
    // The smaller side decides, so 250 x 180 becomes 180 x 180 and the square stays within the
    // dragged area.
    if (model->isSquareChart()) w = h = std::min(w, h);
    // A plot cut narrower or lower than its insets by the chart's edge has no
    // inner area left to store.
    if (target->type() == kind::kPlot && !(w > 0 && h > 0)) return GestureDrop::unchanged();

    // This caption remains only for types that neither branch below names.
    ZDgTransCaption caption(QStringLiteral("Layout Change"), QStringLiteral("Layout Change"));
    if (target->type() == kind::kPlot || target->type() == kind::kLegend)
        caption = ZDgTransCaption::tr("vux_chart", "Change Drawing Area Size", "CHART_CHANGE_DRAWING_AREA_SIZE");
    else if (target->type() == kind::kDataLabel)
        caption = ZDgTransCaption::tr("vux_chart", "Change Data Label Size", "CHART_CHANGE_DATA_LABEL_SIZE");
    // Opened after the checks above, so a drop with nothing to store leaves no step behind.
    HRESULT hr = m_session.openStep(caption, VuxCommitTrans_Normal);
    if (FAILED(hr)) return GestureDrop::failed(hr);

    // Starts from the model's present layout, so values that a case below does not set are carried
    // over.
    ZCTLayout layout = model->layout();
    layout.setManual(true);
    switch (target->type()) {
    case kind::kLegend:
        layout.setTopLeftMode(0);
        layout.setWidthHeightMode(1);
        // Stored as shares of the root geometry: a left edge of 100 in a width of 500 gives 0.2.
        layout.setLeft(r.left() / W);
        layout.setTop(r.top() / H);
        layout.setWidth(r.width() / W);
        layout.setHeight(r.height() / H);
        shape->setAllEntryVisualShowSelf();
        break;
    case kind::kPlot: {
        layout.setLayoutTarget(0);
        layout.setTopLeftMode(0);
        // The stored corner is that of the inner area, so it matches w and h, which have the
        // insets taken off.
        layout.setLeft((r.left() + m_insetL) / W);
        layout.setTop((r.top() + m_insetT) / H);
        layout.setWidthHeightMode(1);
        layout.setWidth(w / W);
        layout.setHeight(h / H);
        break;
    }
    // Only the size is written. The label's stored position stays as it was, in keeping with the
    // recentring above.
    case kind::kDataLabel: {
        const QRectF li = shape->calcLayoutInfoByRect(labelRect);
        layout.setWidthHeightMode(1);
        layout.setWidth(li.width());
        layout.setHeight(li.height());
        break;
    }
    default:
        break;
    }
    return storeLayout(model, layout);
}

}  // namespace chart
