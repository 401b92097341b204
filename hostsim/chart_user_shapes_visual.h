#pragma once
#include "../src/host/chart_model.h"

namespace hostsim {

class ChartObject;

// The visual of the tree of user shapes drawn on a chart: selected while the
// chart's host shape has the prop usershapes=selected. It lies over the whole chart.
class ChartUserShapesVisual final : public chart::ZCTVisual {
public:
    explicit ChartUserShapesVisual(ChartObject* chart) : m_chart(chart) {}
    QRectF geometry() const override;
    QTransform transform() const override { return QTransform(); }
    chart::ZCTVisual* parentVisual() override { return nullptr; }
    bool isLayer() const override { return true; }
    double rotation() const override { return 0; }
    bool isVisible() const override { return true; }
    bool isSelected() const override;

private:
    ChartObject* m_chart;
};

}  // namespace hostsim
