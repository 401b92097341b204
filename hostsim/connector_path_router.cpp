/*
 * Turns the two ends of a connector into a short list of points, and stores such a list back as
 * the connector's frame, flips and path text. Each object serves one connector and holds a
 * reference to it until its own count reaches zero. Routing only reads the connector's style and
 * leaves the model alone; storing is a separate call, so a caller can route repeatedly and set
 * just the path it wants.
 */
#include "connector_path_router.h"

#include <QLineF>
#include <QStringList>
#include <cmath>

#include "../src/host/command.h"
#include "host.h"
#include "shape.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

constexpr int kStraightPoints = 2;
constexpr int kBentPoints = 4;

// With y growing downward, 0 degrees points right, 90 down and -90 up.
QPointF unitAt(double degrees) {
    const double r = degrees * M_PI / 180.0;
    return QPointF(std::cos(r), std::sin(r));
}

bool leavesHorizontally(double degrees) {
    const QPointF u = unitAt(degrees);
    return std::fabs(u.x()) >= std::fabs(u.y());
}

}  // namespace

ConnectorPathRouter::ConnectorPathRouter(ShapeRef* connector) : m_connector(connector) { m_connector->AddRef(); }

ConnectorPathRouter::~ConnectorPathRouter() { m_connector->Release(); }

HRESULT ConnectorPathRouter::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IVuxConnectorRouter) return status::kNoInterface;
    *out = static_cast<IVuxConnectorRouter*>(this);
    AddRef();
    return 0;
}

uint32_t ConnectorPathRouter::AddRef() { return uint32_t(++m_ref); }

uint32_t ConnectorPathRouter::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ConnectorPathRouter::RouteConnector(const VuxConnectorEnd& start, const VuxConnectorEnd& end, QPoint* points,
                                            int32_t& count) {
    const Shape* c = m_connector->readShape();
    if (!c) return status::kFail;
    if (!points) return status::kPointer;
    if (m_connector->host()->faults.shouldFail(QStringLiteral("RouteConnector"))) return status::kFail;
    const QString style = c->props.value(QStringLiteral("route")).toString();
    const bool bent = style == QLatin1String("elbow") || style == QLatin1String("curved");
    // On entry count is the room in points, on return the number written, so it is checked before
    // the first write.
    if (count < (bent ? kBentPoints : kStraightPoints)) return status::kInvalidArg;
    const QPoint a = start.point, b = end.point;
    if (!bent) {
        points[0] = a;
        points[1] = b;
        count = kStraightPoints;
        return 0;
    }
    points[0] = a;
    points[3] = b;
    if (style == QLatin1String("elbow")) {
        // Through the midpoint, as the preview draws it.
        const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
        // From (0,0) to (100,60), start angle 0 bends at (50,0) and (50,60); start angle 90 bends
        // at (0,30) and (100,30).
        const bool horizontal = leavesHorizontally(start.angle);
        points[1] = horizontal ? QPoint(mid.x(), a.y()) : QPoint(a.x(), mid.y());
        points[2] = horizontal ? QPoint(mid.x(), b.y()) : QPoint(b.x(), mid.y());
    } else {
        // The inner points are Bezier controls, each half the end-to-end distance out along its
        // own end's angle. From (0,0) to (100,0) with angles 0 and 180, both land on (50,0).
        const double reach = QLineF(a, b).length() / 2;
        points[1] = (QPointF(a) + unitAt(start.angle) * reach).toPoint();
        points[2] = (QPointF(b) + unitAt(end.angle) * reach).toPoint();
    }
    count = kBentPoints;
    return 0;
}

HRESULT ConnectorPathRouter::SetPath(const QPoint* points, int32_t count) {
    Shape* c = m_connector->shape();
    if (!c) return status::kFail;
    if (!points || count < kStraightPoints) return status::kInvalidArg;
    if (m_connector->host()->faults.shouldFail(QStringLiteral("SetPath"))) return status::kFail;
    // A stand-in connector is its frame's diagonal from the first point to the last.
    const QPointF a(points[0]), b(points[count - 1]);
    c->frame = QRectF(a, b).normalized();
    // Normalizing the frame loses the direction, which the flips keep: (100,20) to (40,80) gives a
    // 60 by 60 frame at (40,20) with flipH set and flipV clear.
    c->flipH = a.x() > b.x();
    c->flipV = a.y() > b.y();
    QStringList text;
    for (int32_t i = 0; i < count; ++i) text << QStringLiteral("%1,%2").arg(points[i].x()).arg(points[i].y());
    c->props.insert(QLatin1String(kPathProp), text.join(QLatin1Char(' ')));
    return 0;
}

}  // namespace hostsim
