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
#include "chart_core_chart.h"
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
// shape's properties under chart.PATH.KEY; each row's deleted and hidden
// answers are kept while the shapes stay as they were (their version), as a
// host that keeps its elements in fields answers a paint of thousands of
// labels. Debug builds check every kept answer against the properties.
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
        int field = -1;      // pivot field buttons: their field type
    };

    ChartObject(Host* host, int shapeId, int series, int points);
    ChartObject(const ChartObject&) = delete;
    ChartObject& operator=(const ChartObject&) = delete;

    Host* host() const { return m_host; }
    int shapeId() const { return m_shapeId; }
    // How often a visual of the chart was told to drop its painting cache.
    int cacheResets = 0;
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
    // The rows of series K's point I, of its data label and of that label's
    // text, of series K itself (by index, from 0), and of the category axis's
    // tick label I; -1 outside the chart.
    int pointRow(int series, int point) const { return _at(m_pointRows, series, point); }
    int dataLabelRow(int series, int point) const { return _at(m_dataLabelRows, series, point); }
    int labelTextRow(int series, int point) const { return _at(m_labelTextRows, series, point); }
    int seriesRow(int series) const { return series >= 0 && series < m_series ? m_seriesRows[size_t(series)] : -1; }
    int tickRow(int point) const { return _at(m_tickRows, 0, point); }
    // The series' places by order: a series' order is its rank by its state
    // `order` (its index when unset), equal values by index.
    int seriesOrder(int series) const;
    int seriesByOrder(int order) const;

    // The state of a row (its own, not its ancestors'), and the effective answers.
    QVariant state(int index, const char* key) const;
    void setState(int index, const char* key, const QVariant& value);
    bool isDeleted(int index) const;
    bool isVisible(int index) const;
    bool isManual(int index) const;
    // The chart's coordinates: a manual `frame`, else where a stored manual
    // layout puts it, else the default.
    QRectF frame(int index) const;
    // A stored layout that places an element (a manual position or size).
    static bool placesElement(const chart::ZCTLayout& layout);
    QRectF defaultFrame(int index) const { return _defaultFrame(index); }  // without a manual frame

    // The element selection, the automation chart, the source data and the
    // plot's one core chart.
    ChartSelection selection{this};
    ChartApiChart apiChart{this};
    ChartSourceData sourceData{this};
    // The visual of the plot's core charts (the inner plot area), and the
    // plot's one core chart.
    ChartCoreChartsVisual coreCharts{this};
    ChartCoreChart coreChart{this};

    // What lies at a point of the chart: the handles of a selected legend,
    // plot area or label, then the bodies topmost first, the chart area last.
    chart::ChartHitTest hitTest(const QPointF& pt) const;
    // A resize handle of a legend, plot area or label row at pt (part =
    // handle + 15, group 7); both codes 0 elsewhere.
    chart::ChartHitTest handleHit(int index, const QPointF& pt) const;
    // The automation type of an element.
    static int32_t apiType(int32_t kind, int64_t pointIndex);

private:
    int _add(const QString& path, int32_t kind, const QString& parent, uint16_t part, int series = -1,
             int point = -1, bool strip = false);
    QRectF _defaultFrame(int index) const;
    QRectF _layoutFrame(int index, const chart::ZCTLayout& layout) const;
    chart::ZCTLayout _storedLayout(int index) const;
    int _at(const std::vector<int>& rows, int series, int point) const {
        return series >= 0 && point >= 0 && point < m_points && size_t(series) * size_t(m_points) + size_t(point) < rows.size()
                   ? rows[size_t(series) * size_t(m_points) + size_t(point)]
                   : -1;
    }
    // A row's own flags and whether it or an ancestor is deleted, for the
    // shapes' version they were read at (0: never).
    struct Kept {
        uint64_t version = 0;
        bool hidden = false;
        bool deleted = false;
    };
    const Kept& _kept(int index) const;
    Kept _read(int index) const;
    bool _flag(int index, const char* key) const { return state(index, key).toInt() != 0; }
    Host* m_host;
    int m_shapeId;
    int m_series;
    int m_points;
    std::vector<Row> m_rows;
    QHash<QString, int> m_rowByPath;
    std::vector<std::unique_ptr<ChartElement>> m_elements;
    std::vector<int> m_seriesRows, m_pointRows, m_dataLabelRows, m_labelTextRows, m_tickRows;
    mutable std::vector<Kept> m_kept;
    // Each row's frame, kept the same way (a paint reads a label's frame and its parents' often).
    struct KeptFrame {
        uint64_t version = 0;
        QRectF rect;
    };
    QRectF _frame(int index) const;
    mutable std::vector<KeptFrame> m_frames;
};

}  // namespace hostsim
