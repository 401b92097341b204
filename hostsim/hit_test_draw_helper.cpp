// The host's handle helper over the stand-in's shapes: the eight resize
// handles around a rectangle, the adjustment handles' hit test and the
// logical length of a device pixel.
#include <QPen>
#include <cmath>

#include "../src/host/chart_model.h"
#include "../src/host/hit_codes.h"
#include "../src/host/hit_test.h"
#include "../src/host/layer.h"
#include "../src/host/layer_units.h"
#include "../src/host/painter.h"
#include "../src/host/status.h"
#include "../src/host/text_frame.h"
#include "shape_geometry.h"

namespace drawing {

namespace {

QVector<QPointF> handlePoints(const QRectF& r) {
    const double cx = r.center().x(), cy = r.center().y();
    return {r.topLeft(),    QPointF(cx, r.top()),    r.topRight(),   QPointF(r.right(), cy),
            r.bottomRight(), QPointF(cx, r.bottom()), r.bottomLeft(), QPointF(r.left(), cy)};
}

}  // namespace

// The stand-in's views: one device pixel is View::unitsPerPixel layer units.
double HitTestDrawHelper::calcLogicLengthPerDeviceUnit(AbstractContext* ctx) {
    if (!ctx) return 0.0;
    return std::abs(ctx->deviceToLayer(QPointF(1, 0)).x() - ctx->deviceToLayer(QPointF(0, 0)).x());
}

// Within a handle's half size at 100 % zoom of a point, measured in the top
// shape tree (layer units here): the helper knows no view.
bool HitTestDrawHelper::hitTestControlHandles(const QPointF& pt, const QVector<QPointF>& points,
                                              const QTransform& toTop, VuxHitTest* out, const HitTestExtraArgs&) {
    constexpr double kUnitsPerPixel = 15.0;  // at 100 %
    const double h = hostsim::kHandleHalfPx * kUnitsPerPixel;
    const QPointF at = toTop.map(pt);
    for (int i = 0; i < points.size(); ++i) {
        const QPointF p = toTop.map(points[i]);
        if (std::abs(at.x() - p.x()) > h || std::abs(at.y() - p.y()) > h) continue;
        if (out) {
            out->family = uint16_t(hit::kFamilyShape);
            out->handle = uint16_t(hit::kAdjust0 + uint32_t(i));
        }
        return true;
    }
    return false;
}

int32_t HitTestDrawHelper::hitTestResizeHandle(const QRectF& rect, const QPointF& pt, const QTransform& toDevice,
                                                        uint32_t filter, const HitTestExtraArgs&) {
    const QVector<QPointF> points = handlePoints(rect);
    const QPointF p = toDevice.map(pt);
    for (int i = 0; i < points.size(); ++i) {
        if (filter & (1u << i)) continue;
        const QPointF h = toDevice.map(points[i]);
        if (std::fabs(p.x() - h.x()) <= hostsim::kHandleHalfPx && std::fabs(p.y() - h.y()) <= hostsim::kHandleHalfPx)
            return 10 + i;
    }
    return 0;
}

void HitTestDrawHelper::drawResizeHandle(zpt::PainterExt* painter, const QRectF& rect, uint32_t filter) {
    if (!painter) return;
    const QTransform t = painter->transform();
    const double perUnit = std::hypot(t.m11(), t.m12());
    if (!(perUnit > 0)) return;
    const double half = 3.5 / perUnit;
    const QVector<QPointF> points = handlePoints(rect);
    painter->setPen(QPen(QColor(0x20, 0x60, 0xC0), 0));
    painter->setBrush(Qt::white);
    for (int i = 0; i < points.size(); ++i)
        if (!(filter & (1u << i)))
            painter->drawEllipse(QRectF(points[i].x() - half, points[i].y() - half, 2 * half, 2 * half));
}

// One selection frame per chart visual, in the element tree's coordinates.
void HitTestDrawHelper::renderForSelectionState(const QVector<chart::ZCTVisual*>& visuals, zpt::PainterExt* painter,
                                                int32_t) {
    if (!painter) return;
    painter->setPen(QPen(QColor(0x20, 0x60, 0xC0), 0));
    painter->setBrush(Qt::NoBrush);
    for (chart::ZCTVisual* visual : visuals) {
        if (!visual) continue;
        // A visual's geometry is in its parent's coordinates; its own start at its top-left.
        QTransform toLayer = visual->transform();
        for (chart::ZCTVisual* up = visual->parentVisual(); up && !up->isLayer(); up = up->parentVisual())
            toLayer *= up->transform();
        painter->drawRect(toLayer.mapRect(QRectF(QPointF(0, 0), visual->geometry().size())));
    }
}

HRESULT HitTestDrawHelper::handlePointByHitTestCode(const QRectF& rect, uint32_t code, const QTransform& toDevice,
                                                             QPointF* out) {
    const uint32_t handle = code & 0xFFFFu;
    if (!out) return status::kPointer;
    if (handle < 10 || handle > 17) return status::kInvalidArg;
    *out = toDevice.map(handlePoints(rect)[int(handle - 10)]);
    return 0;
}

}  // namespace drawing
