#pragma once
#include "../src/host/chart_model.h"

namespace hostsim {

class ChartObject;

// The one core chart of a stand-in chart's plot: its lines and bars are the
// chart's rows serieslines, droplines, hilolines, upbars and downbars.
class ChartCoreChart final : public chart::ZCTCoreChart {
public:
    explicit ChartCoreChart(ChartObject* chart) : m_chart(chart) {}
    chart::ZCTModel* seriesLines() override;
    chart::ZCTModel* dropLines() override;
    chart::ZCTModel* hiLoLines() override;
    chart::ZCTModel* upBars() override;
    chart::ZCTModel* downBars() override;

private:
    ChartObject* m_chart;
};

}  // namespace hostsim
