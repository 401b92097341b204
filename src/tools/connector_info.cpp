/*
 * Keeps the two ends, their targets and sites, and the route that drawing a new connector and
 * dragging an existing one share. A pointer move goes through moveEnd, then routePath, then
 * drawPath. moveEnd settles whether the active end is attached, but an attached end gets its point
 * only when syncEndPoints runs, which routePath does first. Index 0 is the start and 1 the end in
 * every pair, and m_active names the moving one. An empty route is allowed: drawing and framing
 * then use the straight segment between the ends.
 */
#include "tools/connector_info.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cstdlib>

#include "frame/shape_helpers.h"
#include "host/layer_units.h"
#include "frame/snap_tool.h"
#include "host/painter.h"
#include "tools/connector_target.h"
#include "tools/connector_target_list.h"

namespace {

constexpr int kMinFrameSide = 5;
constexpr double kStraightStartAngle = 0.0;
constexpr double kStraightEndAngle = 180.0;

QPoint midpoint(const QPoint& a, const QPoint& b) {
    // Added in 64 bits, since the sum of two large coordinates may not fit in an int. Halves are
    // cut toward zero: 3 and 4 give 3.
    return QPoint(int((int64_t(a.x()) + b.x()) / 2), int((int64_t(a.y()) + b.y()) / 2));
}

// The path, or the straight segment of the ends when it has fewer than two points.
QVector<QPoint> drawnPath(const QVector<QPoint>& path, const QPoint& start, const QPoint& end) {
    if (path.size() >= 2) return path;
    return QVector<QPoint>{start, end};
}

}  // namespace

ConnectorInfo::~ConnectorInfo() {
    m_router.reset();
    m_format.reset();
    m_handle.reset();
    m_connector.reset();
}

HRESULT ConnectorInfo::_takeConnector(oldapi::VuxShape* connector) {
    if (!connector) return status::kFail;
    m_connector = connector;
    HRESULT hr = connector->get_ConnectorFormat(m_format.put());
    if (FAILED(hr)) return hr;
    if (!m_format) return status::kNoInterface;
    hr = m_format->QueryInterface(iids::IVuxConnectorRouter, m_router.putVoid());
    if (FAILED(hr)) return hr;
    return m_router ? status::S_OK_ : status::kNoInterface;
}

HRESULT ConnectorInfo::_setPath() {
    if (!m_router) return status::kFail;
    const QVector<QPoint> path = drawnPath(m_path, m_end[0], m_end[1]);
    return m_router->SetPath(path.constData(), int32_t(path.size()));
}

void ConnectorInfo::moveEnd(const QPoint& pointer, ZSnapTool* snap, bool detach, bool constrain) {
    // A reference, so setting it to null below detaches the end in the stored state itself.
    ConnectorTarget*& target = m_target[m_active];
    if (detach) target = nullptr;
    if (target) {
        if (target->isNearSite(pointer))
            m_site[m_active] = target->nearestSite(pointer);
        else
            target = nullptr;
    }
    // An attached end's point is its site's, set when the ends are synced.
    if (target) return;
    if (constrain) {
        // constrainEnd receives the snap tool and decides on snapping itself. Snapping its result
        // again here could pull the end off the constrained direction.
        m_end[m_active] = constrainEnd(pointer, snap);
    } else {
        m_end[m_active] = pointer;
        if (snap) snap->AdjustPoint(m_end[m_active], nullptr, nullptr, 0);
    }
    _keepInRange();
}

// The connector's frame spans its ends: a free end stays within the layer's
// range of the other one, so that the frame does too.
void ConnectorInfo::_keepInRange() {
    const QPoint other = m_end[1 - m_active];
    QPoint& end = m_end[m_active];
    auto within = [](int64_t v, int64_t anchor) {
        return layerunit::clamp(std::max(anchor - layerunit::kMax, std::min(anchor + layerunit::kMax, v)));
    };
    // Each axis is limited to kMax on either side of the fixed end, then to the layer's own range.
    end = QPoint(within(end.x(), other.x()), within(end.y(), other.y()));
}

void ConnectorInfo::routePath(bool straightSites) {
    syncEndPoints(*this);
    VuxConnectorEnd ends[2];
    for (int i = 0; i < 2; ++i) {
        VuxConnectorEnd& e = ends[i];
        e.point = m_end[i];
        if (m_target[i]) {
            e.rect = m_target[i]->frame();
            e.angle = m_target[i]->siteAngle(m_site[i]);
            e.attached = 1;
        } else {
            // A free end is routed as a box of one unit at its point, with no angle and not marked
            // as attached.
            e.rect = QRect(m_end[i], QSize(1, 1));
            e.angle = 0.0;
            e.attached = 0;
        }
    }
    if (straightSites) {
        // Both ends are presented as attached with fixed angles, whatever their targets; their
        // points and rectangles stay as set above.
        ends[0].attached = ends[1].attached = 1;
        ends[0].angle = kStraightStartAngle;
        ends[1].angle = kStraightEndAngle;
    }
    m_path.resize(kRouteRoom);
    // The count goes in as the room in the buffer and comes back as the number of points written.
    // The buffer must therefore be sized before the call and cut to the count after it.
    int32_t count = kRouteRoom;
    const HRESULT hr = m_router ? m_router->RouteConnector(ends[0], ends[1], m_path.data(), count) : status::kFail;
    // A count outside the buffer is the router's fault: no route.
    if (FAILED(hr) || count < 0 || count > kRouteRoom) count = 0;
    m_path.resize(count);
}

void ConnectorInfo::drawPath(zpt::PainterExt* painter, const QPen& pen) const {
    if (!painter) return;
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const QVector<QPoint> path = drawnPath(m_path, m_end[0], m_end[1]);
    if (m_type != kCurved) {
        QPolygonF line;
        for (const QPoint& p : path) line << QPointF(p);
        painter->drawPolyline(line);
        return;
    }
    // Inner segments are split at their midpoints, which the curve runs through.
    const int n = path.size();
    QVector<QPoint> list;
    // For (0, 0), (40, 0), (40, 60), (80, 60) the list becomes (0, 0), (20, 0), (40, 15), (40,
    // 30), (40, 45), (60, 60), (80, 60): two curves that meet at (40, 30). Two or three path
    // points skip the loop and give a single curve.
    list << path[0] << midpoint(path[0], path[1]);
    for (int i = 1; i <= n - 3; ++i) {
        const QPoint m = midpoint(path[i], path[i + 1]);
        list << midpoint(path[i], m) << m << midpoint(m, path[i + 1]);
    }
    list << midpoint(path[n - 2], path[n - 1]) << path[n - 1];
    QPainterPath curve{QPointF(list[0])};
    // The list holds the start and then groups of two control points and an end point: 4 entries
    // for up to three path points and 3 more for each further one. A change to how it is filled
    // must keep that count.
    for (int j = 1; j < list.size() - 2; j += 3)
        curve.cubicTo(QPointF(list[j]), QPointF(list[j + 1]), QPointF(list[j + 2]));
    painter->drawPath(curve);
}

void syncEndPoints(ConnectorInfo& info) {
    for (int i = 0; i < 2; ++i) {
        ConnectorTarget* target = info.m_target[i];
        if (!target) continue;
        // The site may no longer exist on the shape. The end is then set free and keeps its last
        // point, which also keeps sitePoint from being asked for an invalid index.
        if (info.m_site[i] < 0 || info.m_site[i] >= target->siteCount()) {
            info.m_target[i] = nullptr;
            continue;
        }
        info.m_end[i] = layerunit::round(target->sitePoint(info.m_site[i]));
    }
}

QRect connectorFrameRect(const ConnectorInfo& info) {
    const QPoint start = info.m_end[0], end = info.m_end[1];
    if (info.m_type == ConnectorInfo::kStraight) return rectFromTwoPoints(start, end);
    const QVector<QPoint> path = drawnPath(info.m_path, start, end);
    const QPoint c = midpoint(start, end);
    const QPoint d = path[1] - path[0];
    // The angle is the direction of the first leg, to the nearest quarter turn; equal distances
    // count as vertical. drawnPath provides at least two points, so path[1] exists.
    int angle = 0;
    if (std::abs(d.x()) > std::abs(d.y()))
        angle = d.x() >= 0 ? 0 : 180;
    else
        angle = d.y() >= 0 ? 90 : 270;
    QTransform turn;
    turn.translate(c.x(), c.y());
    // Turning the ends back by that angle about their midpoint makes the first leg point right.
    // For ends (0, 0) and (100, 40) with a first leg straight down, the angle is 90 and the ends
    // become (30, 70) and (70, -30): the 100 by 40 span turns into 40 by 100 about the same
    // centre.
    turn.rotate(-angle);
    turn.translate(-c.x(), -c.y());
    QRect frame = rectFromTwoPoints(turn.map(start), turn.map(end));
    // Ends in line would give a frame with almost no width or height. The left and top edges stay
    // and the opposite ones move out.
    if (frame.width() < kMinFrameSide) frame.setWidth(kMinFrameSide);
    if (frame.height() < kMinFrameSide) frame.setHeight(kMinFrameSide);
    return frame;
}
