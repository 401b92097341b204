// The rotations' angle arithmetic, free of any host: the pointer's angle
// about a pivot, the sweep between two angles, a shape's angle after a sweep
// with its Shift step and axis snapping, and the corner a Ctrl turn of a
// corner handle turns about.
#pragma once
#include <QPointF>
#include <QRect>
#include <cstdint>

namespace rotategeometry {

// Results this close to an axis (exclusive) land on it.
constexpr double kAxisSnap = 3.0;
// The step of a turn with Shift, in degrees.
constexpr int32_t kShiftStep = 15;

// An angle in [0, 360).
double reduced(double angle);
int32_t reduced(int32_t angle);

// Whole degrees clockwise from straight up of pt about pivot: 0 up, 90
// right, 180 down (also one degree either side of it), 270 straight left;
// above straight left it counts back from up (-89 just above it). The
// counter-clockwise angle is truncated before it is turned round.
int32_t angleAt(const QPointF& pivot, const QPointF& pt);
// The sweep from start to current, into (-180, 180].
int32_t sweepOf(int32_t start, int32_t current);
// A shape's angle after a sweep: the Shift step taken on the sweep (toward
// 0), then the axis snapping. snapped, when given: an axis took it.
double turnedAngle(double rotation, int32_t sweep, bool shiftStep, bool* snapped = nullptr);

// The corner of r opposite the corner handle (10 top-left, 12 top-right, 14
// bottom-right, 16 bottom-left); false for any other handle.
bool oppositeCorner(int32_t handle, const QRect& r, QPointF* out);

}  // namespace rotategeometry
