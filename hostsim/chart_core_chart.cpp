/*
 * Finds the lines and bars of a core chart by asking the chart for rows with fixed names. The
 * lookup runs anew on each call, so no model pointer is kept here.
 */
#include "chart_core_chart.h"

#include "chart_object.h"

namespace hostsim {

chart::ZCTModel* ChartCoreChart::seriesLines() { return m_chart->elementAt(QStringLiteral("serieslines")); }

chart::ZCTModel* ChartCoreChart::dropLines() { return m_chart->elementAt(QStringLiteral("droplines")); }

chart::ZCTModel* ChartCoreChart::hiLoLines() { return m_chart->elementAt(QStringLiteral("hilolines")); }

chart::ZCTModel* ChartCoreChart::upBars() { return m_chart->elementAt(QStringLiteral("upbars")); }

chart::ZCTModel* ChartCoreChart::downBars() { return m_chart->elementAt(QStringLiteral("downbars")); }

}  // namespace hostsim
