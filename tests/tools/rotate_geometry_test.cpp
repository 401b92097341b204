// The rotations' angle arithmetic: the pointer's angle about the pivot, the
// sweep, the Shift step and the axis snap, and the Ctrl pivot of a corner.
#include <gtest/gtest.h>

#include "tools/rotate_geometry.h"

namespace {

// These tests feed fixed points, angles and handles to pure functions, so no host is needed.
// Angles are degrees growing clockwise with up as 0, but they are not confined to 0 to 359: a
// point just above left gives -89. The sweep and turning functions therefore have to accept
// negative and mixed input, as their tables do.
TEST(RotateGeometry, ThePointersAngleIsWholeDegreesClockwiseFromUp) {
    struct Case {
        const char* name;
        QPointF pt;
        int32_t angle;
    };
    const QPointF pivot(1000, 1000);
    const Case cases[] = {
        {"up", {1000, 0}, 0},
        {"right", {2000, 1000}, 90},
        {"down", {1000, 2000}, 180},
        {"left", {0, 1000}, 270},
        {"just above left", {0, 990}, -89},
        {"below left", {0, 2000}, 225},
        {"up and right", {2000, 0}, 45},
        // One degree either side of straight down is still 180.
        {"just left of down", {990, 2000}, 180},
        {"just right of down", {1010, 2000}, 180},
        // 44.36 degrees counter-clockwise from right, truncated to 44: 46.
        {"truncated", {1716, 300}, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.angle, rotategeometry::angleAt(pivot, c.pt));
    }
}

TEST(RotateGeometry, TheSweepIsTheShortWayRound) {
    // The difference is brought into the range above -180 up to and including 180. From 170 to
    // -170 it is -340, plus 360 gives 20; a half turn comes out as 180 in both directions.
    const struct {
        int32_t start, current, sweep;
    } cases[] = {
        {0, 90, 90}, {90, 0, -90}, {170, -170, 20}, {-170, 170, -20},
        {0, 180, 180}, {180, 0, 180}, {-90, 270, 0}, {350, 10, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.sweep, rotategeometry::sweepOf(c.start, c.current)) << c.start << " to " << c.current;
}

TEST(RotateGeometry, ShiftStepsByFifteenTowardZeroAndAnglesNearAnAxisLandOnIt) {
    struct Case {
        const char* name;
        double rotation;
        int32_t sweep;
        bool shift;
        double angle;
        bool snapped;
    };
    // Shift cuts the sweep, not the final angle: 44 becomes 30, and 10 + 30 = 40. Snapping looks
    // at the sum: 80 + 8 = 88 lands on 90, 0 - 88 equals 272 and lands on 270. A sum that does not
    // snap is returned as it is, so -100 stays negative.
    const Case cases[] = {
        {"a plain sweep", 10, 37, false, 47, false},
        {"Shift: 44 steps to 30", 10, 44, true, 40, false},
        {"Shift: -44 steps to -30", 50, -44, true, 20, false},
        {"Shift: under one step is none", 50, 14, true, 50, false},
        {"within 3 of 90", 80, 8, false, 90, true},
        {"3 from 90 is not within", 80, 7, false, 87, false},
        {"just under 360 lands on 0", 350, 8, false, 0, true},
        {"past 360 near 0", 350, 12, false, 0, true},
        {"just over 0", 0, 2, false, 0, true},
        {"negative, near 270", 0, -88, false, 270, true},
        {"negative, off the axes", 0, -100, false, -100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the opposite value proves that the function writes the flag in both
        // outcomes.
        bool snapped = !c.snapped;
        EXPECT_DOUBLE_EQ(c.angle, rotategeometry::turnedAngle(c.rotation, c.sweep, c.shift, &snapped));
        EXPECT_EQ(c.snapped, snapped);
    }
}

TEST(RotateGeometry, CtrlTurnsACornerAboutTheOppositeOne) {
    // The far corner is x + width and y + height, here 4000 and 3500; QRect::right and bottom
    // would give one less.
    const QRect r(1000, 2000, 3000, 1500);
    const struct {
        int32_t handle;
        bool corner;
        QPointF pivot;
    } cases[] = {
        {10, true, {4000, 3500}}, {12, true, {1000, 3500}}, {14, true, {1000, 2000}}, {16, true, {4000, 2000}},
        {11, false, {}},          {13, false, {}},          {18, false, {}},          {-1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        // For a handle that is not a corner the pivot must stay untouched, which this impossible
        // start value reveals.
        QPointF pivot(-1, -1);
        EXPECT_EQ(c.corner, rotategeometry::oppositeCorner(c.handle, r, &pivot));
        EXPECT_EQ(c.corner ? c.pivot : QPointF(-1, -1), pivot);
    }
}

}  // namespace
