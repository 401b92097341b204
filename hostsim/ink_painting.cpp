// The host's drawing helpers of live ink: the ink rubber, colour transforms,
// and device distances in logical units.
#include <QPen>
#include <QPolygonF>
#include <cmath>

#include "../src/host/ink.h"
#include "../src/host/picture.h"

namespace drawing {

namespace {
constexpr int32_t kOpAlpha = 27;  // value: the opacity, 0..1
}  // namespace

// The stand-in's rubber: the polyline at the width with round ends; the forces are not drawn.
void drawInkRubber(zpt::PainterExt* painter, const QVector<QPointF>& points, const QVector<int32_t>&,
                   const QColor& color, float width, int32_t, int32_t) {
    if (!painter || points.isEmpty()) return;
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    if (points.size() == 1)
        painter->drawLine(QLineF(points.first(), points.first()));
    else
        painter->drawPolyline(QPolygonF(points));
}

// Only the opacity transform changes the stand-in's colours; the others are kept as given.
void Color::transform(int32_t op, double value) {
    m_transforms.append({op, value});
    if (op == kOpAlpha && std::isfinite(value)) m_alpha = int32_t(std::lround(std::fmin(1.0, std::fmax(0.0, value)) * 255.0));
}

QColor Color::toRgb(bool) const {
    QColor c = QColor::fromRgb(m_rgb & 0xFFFFFFu);
    c.setAlpha(m_alpha);
    return c;
}

double transDevice2LogicDistance(const QTransform& toDevice, double deviceDistance) {
    const double scale = std::sqrt(std::fabs(toDevice.determinant()));
    return scale > 0.0 && std::isfinite(scale) ? deviceDistance / scale : 0.0;
}

}  // namespace drawing
