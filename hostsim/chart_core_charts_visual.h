#pragma once
#include "../src/host/chart_geometry.h"

namespace hostsim {

class ChartObject;

// The visual of a plot's core charts: the inner plot area (ChartGeometry's
// innerPlot) in the plot's coordinates, the plot's visual its parent. It
// takes a rubber geometry while the plot is resized.
class ChartCoreChartsVisual final : public chart::ZCTShapeVisual {
public:
    explicit ChartCoreChartsVisual(ChartObject* chart) : m_chart(chart) {}
    QRectF geometry() const override;
    QTransform transform() const override;
    chart::ZCTVisual* parentVisual() override;
    bool isLayer() const override { return false; }
    double rotation() const override { return 0.0; }
    bool isVisible() const override { return true; }
    bool isSelected() const override { return false; }

    void setRubberGeomerty(const QRectF& rect) override;
    void resetRubberGeomerty() override;
    bool hasRubberGeometry() const override { return m_hasRubber; }
    QRectF rubberGeometry() const override { return m_hasRubber ? m_rubber : geometry(); }
    void setRubberTransform(const QTransform&) override {}
    void setGeometry(const QRectF&) override {}
    QRectF adjustedPositionToFitChart(const QRectF& r) const override { return r; }
    chart::ZCTVisual* chartVisual() override;
    void paintElementAt(zpt::PainterExt* painter, const QTransform& transform, const QRectF& area) override;
    chart::ChartHitTest hitTestForSelectionState(const QPointF&) const override { return {}; }
    bool isTextFrameEditing() const override { return false; }
    void leaveTextFrame() override {}

private:
    ChartObject* m_chart;
    QRectF m_rubber;
    bool m_hasRubber = false;
};

}  // namespace hostsim
