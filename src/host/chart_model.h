// A chart as the host keeps it: its elements (models) with their visuals in
// each view, the element selection of the chart's element tree, what a hit on
// the tree reports, and the source data behind the chart.
#pragma once
#include <QPoint>
#include <QRectF>
#include <QTransform>
#include <cstdint>

#include "com.h"
#include "fwd.h"

namespace chart {

// The type every element reports.
namespace kind {
constexpr int32_t kChartArea = 17;
constexpr int32_t kChartTitle = 23;
constexpr int32_t kAxisTitle = 24;
constexpr int32_t kLegend = 26;
constexpr int32_t kLegendEntry = 27;
constexpr int32_t kPlot = 33;
constexpr int32_t kDataTable = 34;
constexpr int32_t kPlotArea = 36;
constexpr int32_t kAxis = 39;
constexpr int32_t kDataPoint = 43;
constexpr int32_t kErrorBars = 44;
constexpr int32_t kGridlines = 45;
constexpr int32_t kDataLabel = 46;
constexpr int32_t kSeriesPart = 48;
constexpr int32_t kLabelText = 49;
constexpr int32_t kLabelsText = 50;
constexpr int32_t kLeaderLines = 51;
constexpr int32_t kTrendline = 53;
constexpr int32_t kTrendlineLabel = 54;
constexpr int32_t kSeries = 55;
constexpr int32_t kSeriesLines = 56;
constexpr int32_t kDropLines = 57;
constexpr int32_t kHighLowLines = 58;
constexpr int32_t kUpDownBars = 59;
constexpr int32_t kDisplayUnits = 60;
constexpr int32_t kPivotButtons = 68;
}  // namespace kind

class ZCTCoreChart;
class ZCTShapeTreeSelection;

// An element's visual in one view.
class ZCTVisual {
public:
    virtual ~ZCTVisual() = default;
    // The visual's rectangle in its own coordinates, and the move from them
    // into the element tree's layer.
    virtual QRectF geometry() const = 0;
    virtual QTransform transform() const = 0;
    // The visual it sits in; null at the top.
    virtual ZCTVisual* parentVisual() = 0;
    // Whether the visual is a layer of its own.
    virtual bool isLayer() const = 0;
    virtual double rotation() const = 0;  // degrees
    virtual bool isVisible() const = 0;
    virtual bool isSelected() const = 0;
    // Drops what the visual cached of its painting; the next paint draws it anew.
    virtual void markCacheDirty() {}
};

// The visual of a series: it paints the selection marks of the series, or of
// one of its points.
class ZCTSeriesVisual : public virtual ZCTVisual {
public:
    virtual void renderSelectionState(zpt::PainterExt* painter, int64_t pointIndex) = 0;
};

// The visual of pivot field buttons.
class ZCTPivotFieldBtnsVisual : public virtual ZCTVisual {
public:
    virtual void renderSelectionState(zpt::PainterExt* painter, int64_t buttonIndex) = 0;
    // A button's rectangle in the visual's coordinates.
    virtual QRectF fieldButtonGeometry(int64_t buttonIndex) const = 0;
};

// A chart element. Points are no elements of their own: a data point is its
// series with a point index.
class ZCTModel {
public:
    virtual ~ZCTModel() = default;
    virtual int32_t type() const = 0;
    // The element it belongs to; null for the chart area.
    virtual ZCTModel* parentModel() = 0;
    virtual bool isDeleted() const = 0;
    // The element's visual in a view; null when it shows none.
    virtual ZCTVisual* visual(IZView* view) = 0;

    // The operations below answer "none" here; the host's elements override them.
    // A series' order among the chart's series.
    virtual int32_t order() const { return -1; }
    // A series: whether a point index names one of its points.
    virtual bool isValidDptIndex(int64_t pointIndex) const { return (void)pointIndex, false; }
    // Up/down bars: whether these are the up bars.
    virtual bool isUpBar() const { return false; }
    // The series an element under a series belongs to (a series part, the
    // text of its labels, a trendline label, a legend entry); null otherwise.
    virtual ZCTModel* seriesOf() { return nullptr; }
    // A series: the text of all its data labels, and the text of the label of one point.
    virtual ZCTModel* labelsText() { return nullptr; }
    virtual ZCTModel* labelText(int64_t pointIndex) { return (void)pointIndex, nullptr; }
    // The parts painted for the element's selection: the texts of the labels
    // of all-labels text, the tick labels of an axis, the leader lines' own
    // visual; and whether the element shows them (an axis's label flag and
    // query, whether labels show leader lines).
    virtual bool showsParts() const { return false; }
    virtual int32_t partCount() const { return 0; }
    virtual ZCTModel* partAt(int32_t index) { return (void)index, nullptr; }
    // The axis an element belongs to (gridlines, a display-units label, an axis title), and
    // an axis's major or minor gridlines.
    virtual ZCTModel* axisOf() { return nullptr; }
    virtual ZCTModel* gridlines(bool major) { return (void)major, nullptr; }
    // The chart area: its primary horizontal axis.
    virtual ZCTModel* primaryHorizontalAxis() { return nullptr; }

    // What the arrow-key walk asks of the chart's collections (see ZCTCoreChart
    // for the lines and bars).
    // The chart area: its title and legend and whether the chart shows them,
    // its axes, the plot's data table and core charts (the plot area), the
    // core charts themselves, the series collection by order (itemByOrder) and
    // by index (itemAtIndex), the pivot field buttons of a field type.
    virtual ZCTModel* chartTitle() { return nullptr; }
    virtual bool shouldShowChartTitle() const { return false; }
    virtual ZCTModel* legend() { return nullptr; }
    virtual bool shouldShowLegend() const { return false; }
    virtual int32_t axisCount() const { return 0; }
    virtual ZCTModel* axisAt(int32_t index) { return (void)index, nullptr; }
    virtual ZCTModel* dataTable() { return nullptr; }
    virtual ZCTModel* plotCoreCharts() { return nullptr; }
    virtual int32_t coreChartCount() const { return 0; }
    virtual ZCTCoreChart* coreChartAt(int32_t index) { return (void)index, nullptr; }
    virtual int32_t seriesCount() const { return 0; }
    virtual ZCTModel* seriesByOrder(int32_t order) { return (void)order, nullptr; }
    virtual ZCTModel* seriesAtIndex(int32_t index) { return (void)index, nullptr; }
    virtual ZCTModel* pivotFieldBtns(int32_t fieldType) { return (void)fieldType, nullptr; }
    // A series: its place in the collection, its number of points (count),
    // whether it is drawn as an area, whether its data labels are deleted
    // (isDataLabelsDeleted) or each of them is (isAllDatalabelDeleted), its
    // error bars and trendlines.
    virtual int32_t seriesIndex() const { return -1; }
    virtual int64_t pointCount() const { return 0; }
    virtual bool isAreaTypeChart() const { return false; }
    virtual bool isDataLabelsDeleted() const { return false; }
    virtual bool isAllDatalabelDeleted() const { return false; }
    virtual ZCTModel* errorBars() { return nullptr; }
    virtual int32_t trendlineCount() const { return 0; }
    virtual ZCTModel* trendlineAt(int32_t index) { return (void)index, nullptr; }
    // A data label or the text of one: the index of its point.
    virtual int64_t labelPointIndex() const { return -1; }
    // A trendline: its index in its series, and its label.
    virtual int32_t trendlineIndex() const { return -1; }
    virtual ZCTModel* trendlineLabel() { return nullptr; }
    // An axis: its position type (1 primary horizontal, 2 primary vertical,
    // 3 secondary vertical, 4 secondary horizontal) and its title; gridlines:
    // whether they are the major ones.
    virtual int32_t axisPositionType() const { return 0; }
    virtual ZCTModel* axisTitle() { return nullptr; }
    virtual bool isMajorGridlines() const { return false; }
    // A legend: its entries; an entry: its index among them.
    virtual int32_t legendEntryCount() const { return 0; }
    virtual ZCTModel* legendEntryAt(int32_t index) { return (void)index, nullptr; }
    virtual int32_t legendEntryIndex() const { return -1; }
    // Up/down bars: the core chart they belong to.
    virtual ZCTCoreChart* coreChart() { return nullptr; }
    // Pivot field buttons: their field type (0 filter, 1 category, 2 data,
    // 3 series) and their number of buttons (fieldBtnsData).
    virtual int32_t fieldType() const { return -1; }
    virtual int32_t fieldButtonCount() const { return 0; }

    // What the chart's commands ask and change.
    // The chart an element belongs to (its chart area), and whether it is a pivot chart.
    virtual ZCTModel* chartOf() { return nullptr; }
    virtual bool isPivotChart() const { return false; }
    // Whether the element has text that may be edited in place.
    virtual bool hasEditableText() const { return false; }
    // A series: whether it has data labels, and whether the label of a point is deleted.
    virtual bool hasDataLabels() const { return false; }
    virtual bool isDataLabelDeleted(int64_t pointIndex) const { return (void)pointIndex, false; }
    // A series: whether it draws markers, whether it is drawn as lines, the
    // subtype of its core chart.
    virtual bool needMarker() const { return false; }
    virtual bool isLineTypeChart() const { return false; }
    virtual int32_t coreChartSubtype() const { return 0; }
    // A series: splits a point's own data point off (its model), and the
    // point's marker shape (its model); null when the point has none.
    virtual ZCTModel* splitDataPoint(int64_t pointIndex) { return (void)pointIndex, nullptr; }
    virtual ZCTModel* splitDataPointMarkerShape(int64_t pointIndex) { return (void)pointIndex, nullptr; }
    virtual void setIsForceSplit(bool split) { (void)split; }
    // Takes the element's own formatting back to the chart style; its
    // data-label text (null: none) and that text's four inheritance switches.
    virtual void resetFormatting() {}
    virtual ZCTModel* dataLabelText() { return nullptr; }
    virtual void setUseFollowTextProperty(bool on) { (void)on; }
    virtual void setUseProviderFill(bool on) { (void)on; }
    virtual void setUseProviderOtherSppr(bool on) { (void)on; }
    virtual void setUseProviderOutline(bool on) { (void)on; }
    // The chart: gives the selection's series (or point) data labels at their default place.
    virtual void setDataLabelsPositionDefault(ZCTShapeTreeSelection* selection) { (void)selection; }
    // The model's update call after a change.
    virtual void update(uint32_t flags) { (void)flags; }
    // An axis: makes its major or minor gridlines present; whether it is
    // hidden for the data table.
    virtual ZCTModel* ensureGridlines(bool major) { return (void)major, nullptr; }
    virtual bool isHiddenForDataTable() const { return false; }
    // A legend entry: its entry type (0 a series' entry) and its trendline (null: none).
    virtual int32_t legendEntryType() const { return 0; }
    virtual ZCTModel* legendEntryTrendline() { return nullptr; }
};

// One chart type drawn in the plot (a core chart): the lines and bars drawn for its series.
class ZCTCoreChart {
public:
    virtual ~ZCTCoreChart() = default;
    virtual ZCTModel* seriesLines() = 0;
    virtual ZCTModel* dropLines() = 0;
    virtual ZCTModel* hiLoLines() = 0;
    virtual ZCTModel* upBars() = 0;
    virtual ZCTModel* downBars() = 0;
};

// The interface a hit object answers with its element.
namespace iids {
constexpr GUID IZCTModelObject = GUID::parse("{73A363FB-84D7-48B7-B41B-7CC68B164BF8}");
}

struct IZCTModelObject : IUnknown {
    virtual ZCTModel* model() = 0;
};

// What lies under a point of the element tree: a part code and a group code
// (6, or 7 on a selected element), the element's object (not referenced), a
// value of the host's and the point index (-1: none). Both codes 0: nothing.
struct ChartHitTest {
    uint16_t part = 0;
    uint16_t group = 0;
    IUnknown* object = nullptr;
    int64_t extra = 0;
    int64_t pointIndex = -1;
};

// The element selection of the element tree in one view.
class ZCTShapeTreeSelection {
public:
    virtual ~ZCTShapeTreeSelection() = default;
    // The selected elements (not owned), and the point index of the selection (-1: none).
    virtual int32_t count() const = 0;
    virtual ZCTModel* shapeAt(int32_t index) = 0;
    virtual int64_t pointIndex() const = 0;
    // The type of the selection's element; 0 when nothing is selected.
    virtual int32_t getSelectionModelType() const = 0;
    virtual void clear() = 0;
    // Takes the selection's current element out of the selection.
    virtual void deselectCurrentModel() = 0;
};

// The spreadsheet data behind a chart, which highlights what the selection shows.
struct IZCTSourceData {
    virtual ~IZCTSourceData() = default;
    virtual void hideHighlight() = 0;
    // Mode 0 with -1: all series; mode 1: the series of an order.
    virtual void highlightSeries(int32_t mode, int32_t order) = 0;
    virtual void highlightWholeSource() = 0;
    virtual void showHighlight() = 0;
    // A double click on an element of the data; 0x20001 when the data does not take it.
    virtual HRESULT onDoubleClick(IZApplication* app) = 0;
    // Opens the list of a pivot field button at a screen point, for a view.
    virtual void showFieldList(IZView* view, ZCTModel* buttons, int64_t buttonIndex, const QPoint& screen) {
        (void)view, (void)buttons, (void)buttonIndex, (void)screen;
    }
};

}  // namespace chart
