#pragma once
#include <QHash>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

#include "../src/host/chart_automation.h"
#include "../src/host/chart_model.h"
#include "chart_core_charts_visual.h"
#include "chart_element.h"
#include "chart_selection.h"
#include "chart_source_data.h"

namespace hostsim {

class Host;
struct Shape;

// The chart of a host shape (kind=chart): its elements in paint order (the
// rows below), their default frames in the chart's own coordinates (the host
// shape's size; hostsim/README.md gives the rule), the element selection, the
// automation chart and the source data. The elements' state lives in the host
// shape's properties under chart.PATH.KEY, the counts under chart.series and
// chart.points.
class ChartObject {
public:
    struct Row {
        QString path;
        int32_t kind = 0;
        int parent = -1;   // row index; -1 for the chart area
        int series = -1;   // 0-based, for the elements of a series
        int point = -1;    // for points, labels and tick labels
        uint16_t part = 0; // what a hit on its body answers; 0: never hit
        bool strip = false;  // laid out in the strip under the title
    };

    ChartObject(Host* host, int shapeId, int series, int points);
    ChartObject(const ChartObject&) = delete;
    ChartObject& operator=(const ChartObject&) = delete;

    Host* host() const { return m_host; }
    int shapeId() const { return m_shapeId; }
    const Shape* hostShape() const;
    int seriesCount() const { return m_series; }
    int pointCount() const { return m_points; }
    const std::vector<Row>& rows() const { return m_rows; }
    const Row& row(int index) const { return m_rows[size_t(index)]; }
    int indexOf(const QString& path) const;  // -1 for none
    ChartElement* element(int index);
    ChartElement* elementAt(const QString& path);
    // The row a model and a point index stand for (a series' point row, a label's own row).
    int rowOf(chart::ZCTModel* model, int64_t pointIndex) const;
    ChartElement* chartArea() { return element(0); }

    // The state of a row (its own, not its ancestors'), and the effective answers.
    QVariant state(int index, const char* key) const;
    void setState(int index, const char* key, const QVariant& value);
    bool isDeleted(int index) const;
    bool isVisible(int index) const;
    bool isManual(int index) const;
    QRectF frame(int index) const;  // the chart's coordinates
    QRectF defaultFrame(int index) const { return _defaultFrame(index); }  // without a manual frame

    // The element selection, the automation chart and the source data.
    ChartSelection selection{this};
    ChartApiChart apiChart{this};
    ChartSourceData sourceData{this};
    // The visual of the plot's core charts (the inner plot area).
    ChartCoreChartsVisual coreCharts{this};

    // What lies at a point of the chart: the handles of a selected legend,
    // plot area or label, then the bodies topmost first, the chart area last.
    chart::ChartHitTest hitTest(const QPointF& pt) const;
    // A resize handle of a legend, plot area or label row at pt (part =
    // handle + 15, group 7); both codes 0 elsewhere.
    chart::ChartHitTest handleHit(int index, const QPointF& pt) const;
    // The automation type of an element.
    static int32_t apiType(int32_t kind, int64_t pointIndex);

private:
    void _add(const QString& path, int32_t kind, const QString& parent, uint16_t part, int series = -1,
              int point = -1, bool strip = false);
    QRectF _defaultFrame(int index) const;
    Host* m_host;
    int m_shapeId;
    int m_series;
    int m_points;
    std::vector<Row> m_rows;
    QHash<QString, int> m_rowByPath;
    std::vector<std::unique_ptr<ChartElement>> m_elements;
};

}  // namespace hostsim
