/*
 * Turns pointer positions into whole-degree angles and a sweep into a shape's new angle. Two
 * angles from angleAt can go to sweepOf, which takes the short way between them, and turnedAngle
 * adds that sweep to a rotation. No function keeps state between calls.
 */
#include "tools/rotate_geometry.h"

#include <algorithm>
#include <cmath>

namespace rotategeometry {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The axes a result snaps to; 0 also from above 357.
constexpr double kAxes[] = {0.0, 90.0, 180.0, 270.0, 360.0};

}  // namespace

double reduced(double angle) {
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    return a;
}

int32_t reduced(int32_t angle) {
    const int32_t a = angle % 360;
    return a < 0 ? a + 360 : a;
}

int32_t angleAt(const QPointF& pivot, const QPointF& pt) {
    const double dx = pt.x() - pivot.x(), dy = pt.y() - pivot.y();
    // Negating dy makes atan2 count counter-clockwise where y grows downwards; a point right of
    // the pivot gives 0 and returns 90.
    const int32_t a = int32_t(std::atan2(-dy, dx) * 180.0 / kPi);
    // Straight down, and one degree either side of it, is 180 (not -180).
    if (std::max(-90 - a, a + 90) < 2) return 180;
    return 90 - a;
}

int32_t sweepOf(int32_t start, int32_t current) {
    int32_t d = reduced(current) - reduced(start);
    // From 350 to 10 the difference is -340, which becomes 20; exactly -180 becomes 180.
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

double turnedAngle(double rotation, int32_t sweep, bool shiftStep, bool* snapped) {
    // Integer division truncates toward 0: 44 steps to 30, -44 to -30.
    const int32_t delta = shiftStep ? (sweep / kShiftStep) * kShiftStep : sweep;
    const double angle = rotation + delta;
    const double a = reduced(angle);
    if (snapped) *snapped = false;
    for (const double axis : kAxes) {
        // Only a snapped result is reduced: 350 plus 20 comes back as 370.
        if (std::abs(a - axis) < kAxisSnap) {
            if (snapped) *snapped = true;
            return axis == 360.0 ? 0.0 : axis;
        }
    }
    return angle;
}

bool oppositeCorner(int32_t handle, const QRect& r, QPointF* out) {
    // QRect::right() would be one less than x + w.
    const int64_t x = r.x(), y = r.y(), w = r.width(), h = r.height();
    switch (handle) {
    case 10: *out = QPointF(double(x + w), double(y + h)); return true;
    case 12: *out = QPointF(double(x), double(y + h)); return true;
    case 14: *out = QPointF(double(x), double(y)); return true;
    case 16: *out = QPointF(double(x + w), double(y)); return true;
    default: return false;
    }
}

}  // namespace rotategeometry
