#pragma once
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <cstdint>

namespace hostsim {

class ChartObject;

// The geometry rules of a stand-in chart beyond its frames (hostsim/README.md,
// charts): the chart's type (bar, pie, doughnut; 3-D; square), the inner plot
// area, the pie and its wedges, a data point's outline, its automatic
// position and its pull-out; all in the chart's own coordinates unless said.
class ChartGeometry {
public:
    enum class Type : uint8_t { Bar, Pie, Doughnut };

    explicit ChartGeometry(const ChartObject* chart) : m_chart(chart) {}

    Type type() const;
    bool is3D() const;
    bool isSquare() const;
    int32_t mainType() const;

    // The inner plot area: the plot's frame less 10% of its width on the left,
    // 5% on the right, 5% of its height at the top and 10% at the bottom.
    QRectF innerPlot() const;
    // The pie: the inner plot's centre and half its smaller side.
    QPointF pieCentre() const;
    double pieRadius() const;
    // Wedge I of P: from I/P to (I+1)/P of a turn, clockwise from 12 o'clock.
    QPointF rim(int point, bool end, double radius) const;
    QRectF wedgeBounds(int point) const;

    // A point's outline (chart coordinates): a bar's [bottom-left,
    // bottom-right, top centre, bottom-left]; a wedge's [rim start, rim end,
    // centre, rim start]; a doughnut's [outer start, outer end, inner end,
    // inner start, outer start] with the inner radius half the outer. A point
    // row's `outline` state (X,Y pairs split by spaces) replaces it.
    QPolygonF pointOutline(int series, int point) const;
    // Where a point sits unexploded: the pie's centre; a bar's bottom centre.
    QPointF autoPosition(int series, int point) const;
    // A point's geometry: a bar's frame; in a pie or doughnut the pie's square.
    QRectF pointGeometry(int series, int point) const;

private:
    QRectF _pointFrame(int series, int point) const;
    const ChartObject* m_chart;
};

}  // namespace hostsim
