/*
 * Works out where a chart's inner plot, pie, wedges and data points lie, from the type in the host
 * shape's properties and the element frames ChartObject gives. Nothing is stored here, so a call
 * sees the current state. Wedges take equal angles whatever the data, built from rim points around
 * the inner plot's centre. ChartObject in turn asks wedgeBounds for the default frame of a pie's
 * points, so the wedge path has to rest on the plot's frame and not on a point's, or the two would
 * call each other without end.
 */
#include "chart_geometry.h"

#include <QStringList>
#include <QtMath>
#include <algorithm>

#include "../src/host/chart_geometry.h"
#include "chart_object.h"
#include "host.h"

namespace hostsim {

namespace {

QString _chartProp(const ChartObject* chart, const char* key) {
    const Shape* s = chart->hostShape();
    return s ? s->props.value(QStringLiteral("chart.") + QLatin1String(key)).toString() : QString();
}

}  // namespace

ChartGeometry::Type ChartGeometry::type() const {
    // An unset or unknown type, or a missing host shape, counts as a bar chart.
    const QString t = _chartProp(m_chart, "type");
    if (t == QLatin1String("pie")) return Type::Pie;
    if (t == QLatin1String("doughnut")) return Type::Doughnut;
    return Type::Bar;
}

bool ChartGeometry::is3D() const { return _chartProp(m_chart, "3d") == QLatin1String("1"); }

bool ChartGeometry::isSquare() const {
    return type() != Type::Bar || _chartProp(m_chart, "square") == QLatin1String("1");
}

int32_t ChartGeometry::mainType() const {
    switch (type()) {
    case Type::Pie: return 0x50000;
    case Type::Doughnut: return chart::kMainTypeDoughnut;
    case Type::Bar: break;
    }
    return 0x10000;
}

QRectF ChartGeometry::innerPlot() const {
    const QRectF f = m_chart->frame(m_chart->indexOf(QStringLiteral("plot")));
    // A plot of 200 by 100 at the origin gives an inner plot of 170 by 85 at (20, 5).
    // ChartObject::_layoutFrame undoes these same shares, so change both together.
    return QRectF(f.x() + 0.1 * f.width(), f.y() + 0.05 * f.height(), 0.85 * f.width(), 0.85 * f.height());
}

QPointF ChartGeometry::pieCentre() const { return innerPlot().center(); }

double ChartGeometry::pieRadius() const {
    const QRectF inner = innerPlot();
    return std::min(inner.width(), inner.height()) / 2;
}

QPointF ChartGeometry::rim(int point, bool end, double radius) const {
    // Keeps the division below valid for a chart without points.
    const int n = std::max(1, m_chart->pointCount());
    // With 4 points, point 1 runs from a quarter to half a turn: its start is (cx + r, cy), its
    // end (cx, cy + r), as y grows downwards.
    const double a = 2 * M_PI * (point + (end ? 1 : 0)) / n;
    const QPointF c = pieCentre();
    return QPointF(c.x() + radius * std::sin(a), c.y() - radius * std::cos(a));
}

QRectF ChartGeometry::wedgeBounds(int point) const {
    const QPolygonF wedge({rim(point, false, pieRadius()), rim(point, true, pieRadius()), pieCentre()});
    return wedge.boundingRect();
}

QRectF ChartGeometry::_pointFrame(int series, int point) const {
    // Paths number series from 1 but points from 0: series 0, point 2 is series1.point2.
    return m_chart->frame(m_chart->indexOf(QStringLiteral("series%1.point%2").arg(series + 1).arg(point)));
}

QPolygonF ChartGeometry::pointOutline(int series, int point) const {
    // A point row's own outline (X,Y pairs) stands for the shapes no chart type draws.
    const int row = m_chart->indexOf(QStringLiteral("series%1.point%2").arg(series + 1).arg(point));
    const QString own = m_chart->state(row, "outline").toString();
    if (!own.isEmpty()) {
        QPolygonF poly;
        for (const QString& pair : own.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList xy = pair.split(QLatin1Char(','));
            if (xy.size() == 2) poly << QPointF(xy[0].toDouble(), xy[1].toDouble());
        }
        return poly;
    }
    const double r = pieRadius();
    switch (type()) {
    case Type::Pie:
        return QPolygonF({rim(point, false, r), rim(point, true, r), pieCentre(), rim(point, false, r)});
    case Type::Doughnut:
        return QPolygonF({rim(point, false, r), rim(point, true, r), rim(point, true, r / 2),
                          rim(point, false, r / 2), rim(point, false, r)});
    case Type::Bar:
        break;
    }
    const QRectF f = _pointFrame(series, point);
    return QPolygonF({f.bottomLeft(), f.bottomRight(), QPointF(f.center().x(), f.top()), f.bottomLeft()});
}

QPointF ChartGeometry::autoPosition(int series, int point) const {
    if (type() != Type::Bar) return pieCentre();
    const QRectF f = _pointFrame(series, point);
    return QPointF(f.center().x(), f.bottom());
}

QRectF ChartGeometry::pointGeometry(int series, int point) const {
    if (type() == Type::Bar) return _pointFrame(series, point);
    const double r = pieRadius();
    const QPointF c = pieCentre();
    return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
}

}  // namespace hostsim
