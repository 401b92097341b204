/*
 * Places and outlines the inner plot area inside the plot. Its geometry is worked out from the
 * chart at each call, and a rubber rectangle replaces it in painting until it is reset, without
 * changing the chart's states.
 */
#include "chart_core_charts_visual.h"

#include <QPen>

#include "../src/host/painter.h"
#include "chart_geometry.h"
#include "chart_object.h"
#include "host.h"

namespace hostsim {

// The plot's corner is subtracted: an inner area at x 130 in a plot at x 100 gets x 30.
QRectF ChartCoreChartsVisual::geometry() const {
    const QRectF plot = m_chart->frame(m_chart->indexOf(QStringLiteral("plot")));
    return ChartGeometry(m_chart).innerPlot().translated(-plot.topLeft());
}

QTransform ChartCoreChartsVisual::transform() const {
    const QRectF g = geometry();
    return QTransform::fromTranslate(g.x(), g.y());
}

chart::ZCTVisual* ChartCoreChartsVisual::parentVisual() {
    ChartElement* plot = m_chart->elementAt(QStringLiteral("plot"));
    return plot ? plot->visual(nullptr) : nullptr;
}

void ChartCoreChartsVisual::setRubberGeomerty(const QRectF& rect) {
    m_rubber = rect;
    m_hasRubber = true;
}

void ChartCoreChartsVisual::resetRubberGeomerty() {
    // A repeated reset adds no second log line.
    if (!m_hasRubber) return;
    m_hasRubber = false;
    m_chart->host()->log.add(QStringLiteral("chart rubber-reset plot.corecharts"));
}

chart::ZCTVisual* ChartCoreChartsVisual::chartVisual() {
    ChartElement* area = m_chart->chartArea();
    return area ? area->visual(nullptr) : nullptr;
}

void ChartCoreChartsVisual::paintElementAt(zpt::PainterExt* painter, const QTransform& t, const QRectF&) {
    if (!painter) return;
    const QRectF g = rubberGeometry();
    painter->save();
    // The transform is combined with the painter's own and carries the position, so the rectangle
    // is drawn from 0,0.
    painter->setTransform(t, true);
    painter->setPen(QPen(QColor(0x40, 0x40, 0x40), 0));
    painter->drawRect(QRectF(0, 0, g.width(), g.height()));
    painter->restore();
}

}  // namespace hostsim
