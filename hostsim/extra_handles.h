#pragma once
#include <QPointF>
#include <QVector>
#include <cstdint>

namespace hostsim {

struct Shape;

// Handle hits of a shape beyond the resize and rotation handles: a
// connector's ends (3, 4) and the adjustment handles (5..9) of its adj0..adj4
// properties. Points in the shape's own frame; first match wins.
struct ExtraHandle {
    uint16_t handle;
    QPointF point;
};

QVector<ExtraHandle> extraHandlePoints(const Shape& s);

}  // namespace hostsim
