// Geometry the pen creators and painters share.
#pragma once
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QVector>

namespace drawing {
namespace ink {

// Equal within a relative 1e-12 (absolute next to zero).
bool inkFuzzyEqual(double a, double b);
// The normalised integer rectangle from the first to the last point (rounded); at least one point.
QRect inkDragRect(const QVector<QPointF>& points);
// Adds to path the area a w x h rectangular nib centred on the line covers from p to q.
void addNibSweep(QPainterPath& path, const QPointF& p, const QPointF& q, double w, double h);

}  // namespace ink
}  // namespace drawing
