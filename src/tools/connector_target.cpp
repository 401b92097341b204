#include "tools/connector_target.h"

#include <QPainterPath>
#include <QPen>
#include <cmath>

#include "frame/shape_helpers.h"
#include "host/painter.h"
#include "host/visual.h"
#include "host/zrt.h"

namespace {

constexpr double kSiteRangePx = 12.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kTwipsPerPoint = 20.0;
constexpr double kSitePenWidth = 60.0;
// The widest pen the painter takes.
constexpr double kMaxPenWidth = 32767.0;
constexpr double kRadToDeg = 180.0 / M_PI;
constexpr double kDegToRad = M_PI / 180.0;

// The direction of a site, turned from the shape's own coordinates into the layer's.
int32_t layerAngle(double m11, double m12, double m21, double m22, int32_t local) {
    const double c = std::cos(local * kDegToRad), s = std::sin(local * kDegToRad);
    const double x = m11 * c + m21 * s;
    const double y = m12 * c + m22 * s;
    const double len = std::sqrt(x * x + y * y);
    if (len <= 0.0) return 0;
    int32_t deg = int32_t(std::acos(std::max(-1.0, std::min(1.0, x / len))) * kRadToDeg);
    if (deg < 0) deg = -deg;
    return y < 0 ? -deg : deg;
}

// The bounds of a box turned by t. An affine t maps the box's outline corner
// by corner and bounds it as a painter path of the outline would be, with no
// path made for every shape of the page; a perspective one goes through the path.
QRectF mappedBounds(const QTransform& t, const QRectF& box) {
    // A box without width or height makes no outline: no bounds.
    if (box.isNull()) return QRectF();
    if (t.type() >= QTransform::TxProject) {
        QPainterPath outline;
        outline.addRect(box);
        return t.map(outline).boundingRect();
    }
    const QPointF outline[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft(), box.topLeft()};
    const QPointF first = t.map(outline[0]);
    double minX = first.x(), maxX = first.x(), minY = first.y(), maxY = first.y();
    for (int i = 1; i < 5; ++i) {
        const QPointF p = t.map(outline[i]);
        if (p.x() > maxX)
            maxX = p.x();
        else if (p.x() < minX)
            minX = p.x();
        if (p.y() > maxY)
            maxY = p.y();
        else if (p.y() < minY)
            minY = p.y();
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

ConnectorTarget::ConnectorTarget(oldapi::VuxShape* shape, IVuxShapeEx* ex) : m_shape(shape), m_ex(ex) {}

ConnectorTarget::~ConnectorTarget() = default;

double ConnectorTarget::snapRange() {
    const double dpi = zrt::logicalDpiX();
    if (!(dpi > 0.0)) return 0.0;
    return kTwipsPerPoint * double(float(kSiteRangePx / dpi * kPointsPerInch));
}

HRESULT ConnectorTarget::loadSites() {
    m_frame = QRect();
    m_sitePoints.clear();
    m_localAngles.clear();
    m_m11 = m_m22 = 1;
    m_m12 = m_m21 = 0;
    m_reach = QRectF();
    if (!m_shape) return status::kFail;
    HRESULT hr = status::S_OK_;
    if (!m_ex) {
        hr = m_shape->QueryInterface(iids::IVuxShapeEx, m_ex.putVoid());
        if (FAILED(hr)) return hr;
        if (!m_ex) return status::kNoInterface;
    }

    QRect rect;
    QTransform t;
    if (FAILED(hr = m_ex->GetShapeRect(rect)) || FAILED(hr = m_ex->GetTransform(t))) return hr;
    m_frame = drawing::QRectF2Rect(mappedBounds(t, QRectF(rect.translated(-rect.topLeft()))));

    int32_t count = 0;
    if (FAILED(m_shape->get_ConnectionSiteCount(count)) || count <= 0) return status::S_OK_;
    QVector<QPointF> points;
    QVector<int32_t> angles;
    if (FAILED(hr = m_ex->GetConnectionSites(points))) return hr;
    m_ex->GetConnectionSiteAngles(angles);
    // The host's lists may disagree with its count: only sites it gave a point for exist.
    const int n = std::min(int(count), int(points.size()));
    points.resize(n);
    m_localAngles = angles;
    m_m11 = t.m11();
    m_m12 = t.m12();
    m_m21 = t.m21();
    m_m22 = t.m22();
    double left = 0, top = 0, right = 0, bottom = 0;
    // Turned into the layer in the host's list, which the target then keeps.
    QPointF* sites = points.data();
    for (int i = 0; i < n; ++i) {
        const QPointF p = t.map(sites[i]);
        sites[i] = p;
        left = i ? std::min(left, p.x()) : p.x();
        right = i ? std::max(right, p.x()) : p.x();
        top = i ? std::min(top, p.y()) : p.y();
        bottom = i ? std::max(bottom, p.y()) : p.y();
    }
    m_sitePoints = std::move(points);
    const double range = snapRange();
    if (n > 0) m_reach = QRectF(QPointF(left - range, top - range), QPointF(right + range, bottom + range));
    return status::S_OK_;
}

int32_t ConnectorTarget::nearestSite(const QPoint& pt) const {
    if (m_sitePoints.size() < 2) return 0;
    int32_t best = 0;
    double bestDistance = pointDistanceF(QPointF(pt), m_sitePoints[0]);
    for (int i = 1; i < m_sitePoints.size(); ++i) {
        const double d = pointDistanceF(QPointF(pt), m_sitePoints[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

bool ConnectorTarget::isNearSite(const QPoint& pt) const {
    if (m_sitePoints.isEmpty()) return false;
    const double x = pt.x(), y = pt.y();
    if (x < m_reach.left() || x > m_reach.right() || y < m_reach.top() || y > m_reach.bottom()) return false;
    const double d = pointDistanceF(QPointF(pt), m_sitePoints[nearestSite(pt)]);
    return d >= 0.0 && d <= snapRange();
}

QPointF ConnectorTarget::sitePoint(int32_t site) const {
    return site >= 0 && site < m_sitePoints.size() ? m_sitePoints[site] : QPointF();
}

int32_t ConnectorTarget::siteAngle(int32_t site) const {
    if (site < 0 || site >= m_sitePoints.size()) return 0;
    // A site the host gave no direction for points along the shape's own x axis.
    return layerAngle(m_m11, m_m12, m_m21, m_m22, site < m_localAngles.size() ? m_localAngles[site] : 0);
}

void ConnectorTarget::drawSites(zpt::PainterExt* painter) const {
    if (!painter) return;
    painter->save();
    const QTransform t = painter->transform();
    // The pen keeps its width on the screen whatever the painter's scale.
    double scale = std::sqrt(t.m11() * t.m11() + t.m21() * t.m21());
    if (std::fabs(t.m11()) <= 1e-12) scale = std::fabs(t.m21());
    QPen pen(QColor(0, 0, 0));
    const double width = scale > 0.0 ? kSitePenWidth / scale : kSitePenWidth;
    pen.setWidthF(std::isfinite(width) ? std::min(width, kMaxPenWidth) : kSitePenWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    for (const QPointF& p : m_sitePoints) painter->drawLine(QLineF(p, p));
    painter->restore();
}
