// The wave pen's figure: a polyline from a to b whose segments rise to one
// side of the line and then to the other, in steps of a fixed length.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QVector>

namespace drawing {
namespace ink {

// Samples S0..SN step apart along a->b (N a multiple of 3, at least 3, may run
// past b) with the first two of each group of three lifted by the amplitude,
// to alternate sides group by group. No points when a equals b.
QVector<QPointF> buildInkWave(const QPoint& a, const QPoint& b, double amplitude, double step);

}  // namespace ink
}  // namespace drawing
