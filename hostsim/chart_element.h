#pragma once
#include <QRectF>
#include <QString>

#include "../src/host/chart_model.h"

namespace hostsim {

class ChartObject;

// An element's visual in the view: its frame in the chart's coordinates, at
// the origin of its own, moved there by its transform. A series' visual paints
// the frames of its points, or of one; pivot buttons are their buttons side by
// side, of which it paints the selected one.
class ChartElementVisual final : public chart::ZCTSeriesVisual, public chart::ZCTPivotFieldBtnsVisual {
public:
    ChartElementVisual(ChartObject* chart, int index) : m_chart(chart), m_index(index) {}
    QRectF geometry() const override;
    QTransform transform() const override;
    chart::ZCTVisual* parentVisual() override;
    bool isLayer() const override { return false; }
    double rotation() const override { return 0.0; }
    bool isVisible() const override;
    bool isSelected() const override;
    void renderSelectionState(zpt::PainterExt* painter, int64_t index) override;
    QRectF fieldButtonGeometry(int64_t buttonIndex) const override;

private:
    ChartObject* m_chart;
    int m_index;
};

// One element of a stand-in chart, as the chart's row at an index describes
// it; its state (deleted, cleared, manual frame) lives in the host shape's
// properties, so that undo gives it back. Owned by its chart.
class ChartElement final : public chart::ZCTModel, public chart::IZCTModelObject {
public:
    ChartElement(ChartObject* chart, int index);
    int index() const { return m_index; }

    // ZCTModel
    int32_t type() const override;
    chart::ZCTModel* parentModel() override;
    bool isDeleted() const override;
    chart::ZCTVisual* visual(IZView* view) override;
    int32_t order() const override;
    bool isValidDptIndex(int64_t pointIndex) const override;
    bool isUpBar() const override;
    chart::ZCTModel* seriesOf() override;
    chart::ZCTModel* labelsText() override;
    chart::ZCTModel* labelText(int64_t pointIndex) override;
    bool showsParts() const override;
    int32_t partCount() const override;
    chart::ZCTModel* partAt(int32_t index) override;
    chart::ZCTModel* axisOf() override;
    chart::ZCTModel* gridlines(bool major) override;
    chart::ZCTModel* primaryHorizontalAxis() override;
    // What the arrow-key walk asks: the rules in hostsim/README.md (charts).
    chart::ZCTModel* chartTitle() override;
    bool shouldShowChartTitle() const override;
    chart::ZCTModel* legend() override;
    bool shouldShowLegend() const override;
    int32_t axisCount() const override;
    chart::ZCTModel* axisAt(int32_t index) override;
    chart::ZCTModel* dataTable() override;
    chart::ZCTModel* plotCoreCharts() override;
    int32_t coreChartCount() const override;
    chart::ZCTCoreChart* coreChartAt(int32_t index) override;
    int32_t seriesCount() const override;
    chart::ZCTModel* seriesByOrder(int32_t order) override;
    chart::ZCTModel* seriesAtIndex(int32_t index) override;
    chart::ZCTModel* pivotFieldBtns(int32_t fieldType) override;
    int32_t seriesIndex() const override;
    int64_t pointCount() const override;
    bool isAreaTypeChart() const override;
    bool isDataLabelsDeleted() const override;
    bool isAllDatalabelDeleted() const override;
    chart::ZCTModel* errorBars() override;
    int32_t trendlineCount() const override;
    chart::ZCTModel* trendlineAt(int32_t index) override;
    int64_t labelPointIndex() const override;
    int32_t trendlineIndex() const override;
    chart::ZCTModel* trendlineLabel() override;
    int32_t axisPositionType() const override;
    chart::ZCTModel* axisTitle() override;
    bool isMajorGridlines() const override;
    int32_t legendEntryCount() const override;
    chart::ZCTModel* legendEntryAt(int32_t index) override;
    int32_t legendEntryIndex() const override;
    chart::ZCTCoreChart* coreChart() override;
    int32_t fieldType() const override;
    int32_t fieldButtonCount() const override;

    // IZCTModelObject, not counted: the chart owns its elements.
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    chart::ZCTModel* model() override { return this; }

private:
    bool _is(int32_t kind) const { return type() == kind; }
    // The element at a path under this one (PATH.SUFFIX).
    chart::ZCTModel* _child(const char* suffix) const;
    ChartObject* m_chart;
    int m_index;
    ChartElementVisual m_visual;
};

}  // namespace hostsim
