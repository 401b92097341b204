// What the connector tools ask of shapes: their connection sites in their own
// box, whether ends may attach to them, and the shape under a point.
#include "hostsim.h"

#include "shape_props.h"

namespace hostsim {

HRESULT ShapeRef::get_ConnectionSiteCount(int32_t& count) {
    count = 0;
    const Shape* s = readShape();
    if (!s) return status::kFail;
    count = hasConnectionSites(s->type) ? kFrameConnectionSites : 0;
    return 0;
}

HRESULT ShapeEx::GetShapeRect(QRect& out) {
    out = QRect();
    const Shape* s = m_owner->readShape();
    if (!s || m_owner->host()->faults.shouldFail(QStringLiteral("GetShapeRect"))) return status::kFail;
    out = drawing::QRectF2Rect(s->frame.normalized());
    return 0;
}

HRESULT ShapeEx::GetConnectionSites(QVector<QPointF>& points) {
    points.clear();
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    if (!hasConnectionSites(s->type)) return 0;
    points = frameConnectionSitePoints(QRectF(QPointF(0, 0), s->frame.normalized().size()));
    return 0;
}

HRESULT ShapeEx::GetConnectionSiteAngles(QVector<int32_t>& angles) {
    angles.clear();
    const Shape* s = m_owner->readShape();
    if (!s) return status::kFail;
    if (hasConnectionSites(s->type)) angles = frameConnectionSiteAngles();
    return 0;
}

bool DrawingShape::refusesConnectorEnds() const {
    const Shape* s = _shape();
    return s && intProp(*s, "noconnect") != 0;
}

bool DrawingShape::isConnectorExcluded() const {
    const Shape* s = _shape();
    return s && intProp(*s, "connectexcluded") != 0;
}

HRESULT ShapeRange::findShapeAt(const QPoint& pt, int32_t& id) {
    id = 0;
    Host* host = _host();
    if (!host) return status::kFail;
    if (host->faults.shouldFail(QStringLiteral("findShapeAt"))) return status::kFail;
    // The body hit gives a group's child under the point as its object.
    const VuxHitTest hit = host->bodyHitAt(pt.x(), pt.y());
    id = Host::shapeIdOf(hit.object);
    return id ? 0 : status::kFail;
}

}  // namespace hostsim
