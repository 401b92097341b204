#pragma once
#include <QPointF>
#include <QVector>
#include <cstdint>

namespace hostsim {

struct Shape;

// Handle hits of a shape beyond the resize and rotation handles: a
// connector's ends (3, 4), the adjustment handles (5..9) of its adj0..adj4
// properties, then its text frame's control points (5..9 for the first five of
// tfpoints). Points in the shape's own frame; first match wins.
struct ExtraHandle {
    uint16_t handle;
    QPointF point;
};

QVector<ExtraHandle> extraHandlePoints(const Shape& s);

// Adjustment handles: how many a shape can have, the range of their values
// across the frame's width, and the point of handle index (0 to 4) on the
// frame's top edge for its adjI property (absent: 0).
constexpr int kAdjustHandles = 5;
constexpr double kAdjustRange = 21600.0;
QPointF adjustHandlePoint(const Shape& s, int index);

}  // namespace hostsim
