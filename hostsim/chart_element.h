#pragma once
#include <QRectF>
#include <QString>

#include "../src/host/chart_geometry.h"
#include "../src/host/chart_model.h"
#include "../src/host/chart_text.h"

namespace hostsim {

class ChartObject;

// An element's visual in the view: its frame in its parent visual's
// coordinates, its transform the move to the frame's top-left; the chart
// area's visual is the layer's (its frame the chart's coordinates). A
// series' visual paints the frames of its points, or of one; pivot buttons
// are their buttons side by side, of which it paints the selected one. The
// geometry the tools drag with is in hostsim/README.md (charts).
class ChartElementVisual final : public chart::ZCTSeriesVisual,
                                 public chart::ZCTPivotFieldBtnsVisual,
                                 public chart::ZCTShapeVisual {
public:
    ChartElementVisual(ChartObject* chart, int index) : m_chart(chart), m_index(index) {}
    QRectF geometry() const override;
    QTransform transform() const override;
    chart::ZCTVisual* parentVisual() override;
    bool isLayer() const override;
    double rotation() const override;
    bool isVisible() const override;
    bool isSelected() const override;
    // Counted on the chart (ChartObject::cacheResets).
    void markCacheDirty() override;
    void renderSelectionState(zpt::PainterExt* painter, int64_t index) override;
    QRectF fieldButtonGeometry(int64_t buttonIndex) const override;

    // ZCTShapeVisual
    void setRubberGeomerty(const QRectF& rect) override;
    void resetRubberGeomerty() override;
    bool hasRubberGeometry() const override { return m_hasRubber; }
    QRectF rubberGeometry() const override { return m_hasRubber ? m_rubber : geometry(); }
    void setRubberTransform(const QTransform& transform) override { m_rubberTransform = transform; }
    void setGeometry(const QRectF& rect) override;
    QRectF adjustedPositionToFitChart(const QRectF& r) const override;
    chart::ZCTVisual* chartVisual() override;
    void paintElementAt(zpt::PainterExt* painter, const QTransform& transform, const QRectF& area) override;
    bool isTextFrameEditing() const override;
    void leaveTextFrame() override;
    void enterTextFrame() override;
    void textFrameEntered() override;
    chart::ChartHitTest hitTestForSelectionState(const QPointF& pt) const override;
    QPointF adjustDisplayUnitsPosition(const QPointF& p) const override;
    chart::ZCTShapeVisual* coreChartsVisual() override;
    void setAllEntryVisualShowSelf() override;
    QRectF transDataLabelTextRect(const QRectF& rubber, const QRectF& element) const override;
    QRectF calcLayoutInfoByRect(const QRectF& rect) const override;
    QSizeF legendKeySize() const override;
    uint16_t acutaLCodeFromCode(uint16_t code) const override;
    QPointF autoPosition() const override;
    QRectF dataPointGeometry(int64_t index) const override;
    QPolygonF dataPoint3dPaths(int64_t index) const override;
    QVector<QPolygonF> getDptPaths(int64_t index) const override;
    QTransform dpt2LayerTransform(int64_t index) const override;
    bool elementForDoughnutHighlight(int64_t index, int32_t* first, int32_t* second) const override;
    QPointF dptAutoPositionInPieChart(int64_t index) const override;
    QPointF getMidPoint3D(int64_t index) const override;
    QPointF getMainFaceCenterPoint3DForChart() const override;

    ChartObject* chart() const { return m_chart; }
    int index() const { return m_index; }
    // The rubber transform last handed over (identity before any).
    QTransform rubberTransform() const { return m_rubberTransform; }
    // The visual's top-left in the chart's coordinates.
    QPointF layerOrigin() const;

private:
    QString _path() const;
    bool _validPoint(int64_t index) const;
    ChartObject* m_chart;
    int m_index;
    QRectF m_rubber;
    bool m_hasRubber = false;
    QTransform m_rubberTransform;
};

// One element of a stand-in chart, as the chart's row at an index describes
// it; its state (deleted, cleared, manual frame) lives in the host shape's
// properties, so that undo gives it back. Owned by its chart.
class ChartElement final : public chart::ZCTModel,
                           public chart::IZCTModelObject,
                           public chart::ZCTLayoutModel,
                           public chart::ZCTEditableText,
                           public chart::ZCTAbstractText,
                           public chart::ZCTChartTextFrame {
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

    // What the chart commands ask and change (hostsim/README.md, chart commands).
    chart::ZCTModel* chartOf() override;
    bool isPivotChart() const override;
    bool hasEditableText() const override;
    bool hasDataLabels() const override;
    bool isDataLabelDeleted(int64_t pointIndex) const override;
    bool needMarker() const override;
    bool isLineTypeChart() const override;
    int32_t coreChartSubtype() const override;
    chart::ZCTModel* splitDataPoint(int64_t pointIndex) override;
    chart::ZCTModel* splitDataPointMarkerShape(int64_t pointIndex) override;
    void setIsForceSplit(bool split) override;
    void resetFormatting() override;
    chart::ZCTModel* dataLabelText() override;
    void setUseFollowTextProperty(bool on) override { _setSwitch("useFollowTextProperty", on); }
    void setUseProviderFill(bool on) override { _setSwitch("useProviderFill", on); }
    void setUseProviderOtherSppr(bool on) override { _setSwitch("useProviderOtherSppr", on); }
    void setUseProviderOutline(bool on) override { _setSwitch("useProviderOutline", on); }
    void setDataLabelsPositionDefault(chart::ZCTShapeTreeSelection* selection) override;
    void update(uint32_t flags) override;
    chart::ZCTModel* ensureGridlines(bool major) override;
    bool isHiddenForDataTable() const override;
    int32_t legendEntryType() const override;
    chart::ZCTModel* legendEntryTrendline() override;

    // ZCTLayoutModel: the layout lives in the state `layout` (logged
    // `chart layout PATH ...` when set).
    chart::ZCTLayout layout() const override;
    HRESULT setLayoutInfo(const chart::ZCTLayout& layout) override;
    bool is3DChart() const override;
    int32_t chartMainType() const override;
    bool isSquareChart() const override;
    bool isPieOrOfPieChart() const override;
    void setLabelPositionType(int32_t type) override;
    bool showsLeaderLines() const override;
    void refreshLeaderLines() override;
    // The layout as the state keeps it (digits 17) and as the log and `dump chart` show it (6).
    static QString describeLayout(const chart::ZCTLayout& layout, int digits);
    static chart::ZCTLayout parseLayout(const QString& stored);

    // The element's text as the user writes it, in the states custom,
    // formula (its link to a cell) and autotext (a label's automatic-text
    // flag); each change is logged `chart PATH KEY=VALUE`. Restoring the
    // automatic text is logged `chart PATH auto-text restored` and puts it in
    // the element's story shape (its state story) when it has one. The label's
    // own frame holds text while the state frametext is 1.
    bool hasCustomText() const override;
    void setHasCustomText(bool on) override { _setSwitch("custom", on); }
    void removeFormulaContext() override;
    void restoreAutoText() override;
    chart::ZCTChartTextFrame* getChartTextFrame() override { return this; }
    void setAutoTextState(bool on) override { _setSwitch("autotext", on); }
    bool hasText() const override;
    // The state text, else "Chart Title", "Axis Title" or the element's path.
    QString autoText() const;

    // IZCTModelObject, not counted: the chart owns its elements.
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    chart::ZCTModel* model() override { return this; }

private:
    bool _is(int32_t kind) const { return type() == kind; }
    void _setSwitch(const char* name, bool on);
    QString _path() const;
    void _log(const QString& line) const;
    // The element at a path under this one (PATH.SUFFIX).
    chart::ZCTModel* _child(const char* suffix) const;
    ChartObject* m_chart;
    int m_index;
    ChartElementVisual m_visual;
};

}  // namespace hostsim
