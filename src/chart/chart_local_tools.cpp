/*
 * Common ground of the move and resize tools: entering clamps the press point, begins the gesture
 * session and records what was hit, after which OnMouse filters events and routes them to
 * m_session. The target is looked up from the tree's current selection on each call, not cached.
 * The geometry helpers convert between an element's, its parent's and the layer's coordinates, to
 * keep a dragged rectangle inside the chart and to paint the rubber where the element would land.
 */
#include "chart/chart_local_tools.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "host/command.h"
#include "host/layer_uil_control.h"
#include "host/painter.h"

namespace chart {

namespace {

bool _isTurned(double angle) { return std::fabs(angle) > 1e-12; }

QPointF _rounded(const QPointF& p) { return QPointF(std::round(p.x()), std::round(p.y())); }

// The sign and half turns drop out first, so 90, -90 and 270 all count as vertical, while 0 and
// 180 do not.
bool _isVerticalDegree(double angle) {
    const double a = std::fmod(std::fabs(angle), 180.0);
    return std::fabs(a - 90.0) < 1e-9;
}

}  // namespace

ZCTLocalUilBase::ZCTLocalUilBase() = default;

QRectF ZCTLocalUilBase::turnedBounds(const QRectF& r, double angle) {
    QTransform t;
    // QTransform applies the last call first: the centre goes to the origin, the turn happens
    // there, then the centre goes back. A 100 x 40 rectangle at (0, 0) turned by 90 degrees gives
    // a 40 x 100 box at (30, -30).
    t.translate(r.center().x(), r.center().y());
    t.rotate(angle);
    t.translate(-r.center().x(), -r.center().y());
    return t.mapRect(r);
}

GestureDrop ZCTLocalUilBase::storeLayout(ZCTLayoutModel* model, const ZCTLayout& layout) {
    const HRESULT hr = model->setLayoutInfo(layout);
    return FAILED(hr) ? GestureDrop::failed(hr) : GestureDrop::changedBy();
}

ZCTLocalUilBase::~ZCTLocalUilBase() = default;

HRESULT ZCTLocalUilBase::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMouseLocalUil::_InternalQueryInterface(iid, out);
}

drawing::ShapeTreeControl* ZCTLocalUilBase::getShapeTreeControl() { return tree(); }

ZCTShapeTreeControl* ZCTLocalUilBase::tree() { return dynamic_cast<ZCTShapeTreeControl*>(layer()); }

// ---- entering and the event protocol ----------------------------------------------------

HRESULT ZCTLocalUilBase::OnEnterUil(const VUX_HitTest&, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    layerunit::clampInPlace(x, y);
    // A refusal by the driver returns before the session begins, so no gesture state is left
    // behind.
    if (FAILED(ZGestureDriver::enterLocalTool(GetUilControl(), this))) return status::kNotHandled;
    m_session.begin(ev, ss, QPoint(x, y));
    // Recorded before enterStep, so that a derived tool's override can already read enteringHit().
    m_enteringHit = hitTest(QPoint(x, y));
    enterStep();
    if (auto* visual = dynamic_cast<ZCTShapeVisual*>(targetVisual()); visual && visual->isTextFrameEditing())
        visual->leaveTextFrame();
    return status::S_OK_;
}

// More than a query: it also closes an open preview. An application without the IZCTEditBlocking
// interface never blocks.
bool ZCTLocalUilBase::blockedByApplication() {
    IZApplication* app = layer() ? layer()->getApplication() : nullptr;
    auto* blocking = dynamic_cast<IZCTEditBlocking*>(app);
    if (!blocking || !blocking->isEditBlocking()) return false;
    if (app->isPreviewOpen()) app->closePreview();
    return true;
}

HRESULT ZCTLocalUilBase::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    switch (ev) {
    case mouse::kDragStart:
    case mouse::kRDragStart:
    case mouse::kDragEnd:
    case mouse::kRDragEnd:
        // Handled here without reaching the session; plain moves and button events skip this
        // check.
        if (blockedByApplication()) return status::S_OK_;
        break;
    case mouse::kRButtonUp:
        // The right release ends the tool's part and goes on to the selection
        // handler, which opens the element's menu there.
        m_session.route(ev, ss, x, y);
        return status::kNotHandled;
    case mouse::kMove:
    case mouse::kLButtonDown:
    case mouse::kRButtonDown:
    case mouse::kLButtonUp:
        break;
    default:
        return status::kNotHandled;
    }
    return m_session.route(ev, ss, x, y);
}

void ZCTLocalUilBase::finishDrag() {
    if (LayerUilControl* control = GetUilControl()) control->LeaveLocalUil(0);
    m_session.endPaint();
    if (ZCTShapeTreeControl* t = tree()) t->updateChart();
    // The drop's step is settled by now: the gesture only gives back what it held.
    m_session.conclude();
}

// ---- hit testing and the target ----------------------------------------------------------

ChartHitTest ZCTLocalUilBase::hitTest(const QPoint& pt) {
    ZCTShapeTreeControl* t = tree();
    ChartHitTest hit;
    if (!t) return hit;
    IZView* view = t->getView();
    if (ZCTShapeTreeSelection* selection = t->chartSelection(); selection && selection->count() > 0) {
        for (int32_t i = 0; i < selection->count(); ++i) {
            ZCTModel* m = selection->shapeAt(i);
            auto* v = m ? dynamic_cast<ZCTShapeVisual*>(m->visual(view)) : nullptr;
            if (!v) continue;
            // Selected elements are asked first, so a handle wins over whatever the chart would
            // report at the same point. Both group and part must be non-zero to count as a hit.
            hit = v->hitTestForSelectionState(QPointF(pt));
            if (hit.group != 0 && hit.part != 0) {
                hit.pointIndex = -1;
                return hit;
            }
        }
    }
    // The loop can leave a partial answer from the last visual tried, so each later attempt starts
    // from an empty hit.
    hit = ChartHitTest();
    if (SUCCEEDED(t->hitTestChart(QPointF(pt), &hit)) && hit.group != 0 && hit.part != 0) return hit;
    hit = ChartHitTest();
    hit.group = 6;
    hit.part = 1;
    ZCTModel* chart = t->chartModel();
    hit.object = chart ? dynamic_cast<IZCTModelObject*>(chart) : nullptr;
    hit.pointIndex = -1;
    return hit;
}

int64_t ZCTLocalUilBase::selectedPointIndex() {
    ZCTShapeTreeControl* t = tree();
    ZCTShapeTreeSelection* selection = t ? t->chartSelection() : nullptr;
    return selection && selection->count() > 0 ? selection->pointIndex() : -1;
}

ZCTModel* ZCTLocalUilBase::targetElement() {
    ZCTShapeTreeControl* t = tree();
    ZCTShapeTreeSelection* selection = t ? t->chartSelection() : nullptr;
    ZCTModel* model = selection && selection->count() > 0 ? selection->shapeAt(0) : nullptr;
    // A plot area is swapped for its parent, so callers get the plot's type, visual and rotation.
    if (model && model->type() == kind::kPlotArea) model = model->parentModel();
    return model;
}

ZCTVisual* ZCTLocalUilBase::targetVisual() {
    ZCTModel* model = targetElement();
    ZCTShapeTreeControl* t = tree();
    return model && t ? model->visual(t->getView()) : nullptr;
}

QTransform ZCTLocalUilBase::transformToLayer(ZCTVisual* visual) {
    if (!visual) return QTransform();
    QTransform t = visual->transform();
    // Multiplying on the right applies each ancestor after the inner transforms. With pure shifts,
    // a visual at (10, 5) in a parent at (100, 50) maps its origin to (110, 55). The layer
    // visual's own transform is left out.
    for (ZCTVisual* up = visual->parentVisual(); up && !up->isLayer(); up = up->parentVisual()) t *= up->transform();
    return t;
}

QRectF ZCTLocalUilBase::rootGeometry() {
    ZCTShapeTreeControl* t = tree();
    return t ? t->rootVisualGeometry() : QRectF();
}

QRectF ZCTLocalUilBase::fitRectToChart(const QRectF& rect, ZCTVisual* visual) {
    if (!visual) return QRectF();
    const QRectF root = rootGeometry();
    const QRectF bounds = root.adjusted(30, 30, -30, -30);
    ZCTVisual* parent = visual->parentVisual();
    ZCTModel* target = targetElement();
    const bool mapped = parent && !parent->isLayer() && !(target && target->type() == kind::kAxisTitle);
    const QTransform toLayer = mapped ? transformToLayer(parent) : QTransform();
    QRectF r = rect;
    // Only the corner is mapped to the layer; width and height stay as given, so an ancestor's
    // scale does not change them.
    if (mapped) r.moveTopLeft(_rounded(toLayer.map(rect.topLeft())));
    const double angle = visual->rotation();
    const bool turned = _isTurned(angle);
    QRectF box = turned ? turnedBounds(r, angle) : r;
    // Overflow at the left or top shifts the box, while overflow at the right or bottom cuts it.
    // With bounds from 30 to 970, a box from 10 to 210 becomes 30 to 230, and one from 900 to 1100
    // becomes 900 to 970. Shifting first means a box that is too wide ends up filling the bounds
    // exactly.
    if (box.left() < bounds.left()) box.moveLeft(bounds.left());
    if (box.right() > bounds.right()) box.setRight(bounds.right());
    if (box.top() < bounds.top()) box.moveTop(bounds.top());
    if (box.bottom() > bounds.bottom()) box.setBottom(bounds.bottom());
    // A turned visual takes only the centre of the fitted box, so a cut moves it by half the
    // amount cut off.
    QRectF out = turned ? QRectF(box.center() - QPointF(r.width() * 0.5, r.height() * 0.5), r.size()) : box;
    // Back into the parent's coordinates, matching those of the rect passed in.
    if (mapped) out.moveTopLeft(_rounded(toLayer.inverted().map(out.topLeft())));
    return out;
}

// ---- the rubber ------------------------------------------------------------------------------

HRESULT ZCTLocalUilBase::gesturePaint(zpt::PainterExt* painter) {
    if (!painter) return status::kNotHandled;
    // The result of drawRubber is dropped: the answer is not handled whether or not something was
    // painted.
    drawRubber(painter);
    return status::kNotHandled;
}

void ZCTLocalUilBase::paintRubber(zpt::PainterExt* painter, const QRectF& r, ZCTVisual* visual, int64_t pointIndex) {
    auto* shape = dynamic_cast<ZCTShapeVisual*>(visual);
    ZCTModel* target = targetElement();
    if (!painter || !shape || !target) return;
    painter->save();
    painter->setClipRect(rootGeometry().toRect(), Qt::IntersectClip);
    QTransform t = QTransform::fromTranslate(r.x(), r.y());
    const int32_t k = target->type();
    if (k == kind::kLabelText || (k == kind::kSeries && pointIndex >= 0)) {
        // For label texts and single data points, r lies in the visual's own coordinates, so the
        // visual's transform is applied as well as its ancestors'.
        t *= transformToLayer(visual);
    } else {
        const double angle = visual->rotation();
        if ((k == kind::kChartTitle || k == kind::kAxisTitle || k == kind::kDisplayUnits) && _isVerticalDegree(angle) &&
            _isTurned(angle)) {
            QTransform turn;
            turn.translate(r.width() / 2, r.height() / 2);
            turn.rotate(angle);
            turn.translate(-r.width() / 2, -r.height() / 2);
            // The turn goes on the left so that it acts first, about the middle of the r-sized
            // box, before the shift to r's corner.
            t = turn * t;
        }
        // The shape receives the transform relative to its parent, so this must come before the
        // loop adds the ancestors.
        shape->setRubberTransform(t);
        for (ZCTVisual* up = visual->parentVisual(); up && !up->isLayer(); up = up->parentVisual()) t *= up->transform();
    }
    painter->save();
    painter->setRenderHints(1, true);
    shape->paintElementAt(painter, t, painter->clipPath().boundingRect());
    painter->restore();
    painter->restore();
}

}  // namespace chart
