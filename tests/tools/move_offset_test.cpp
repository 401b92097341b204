// The move's offset arithmetic: which snapper's correction an axis takes,
// and how a moved bound is kept inside the grid area.
#include <gtest/gtest.h>

#include "host/layer_units.h"
#include "tools/move_offset.h"

namespace {

TEST(MoveOffset, AnAxisTakesTheNearestCorrectionInItsOrder) {
    struct Case {
        const char* name;
        int offset;
        moveoffset::AxisSnaps snaps;
        int expected;
        bool smart;
    };
    const int kMax = layerunit::kMaxOffset;
    const Case cases[] = {
        // Nothing corrects the axis: the smart guides' (empty) answer is taken.
        {"no snapper", 400, {0, 0, false, 0, false}, 400, true},
        {"the guide alone", 400, {30, 0, false, 0, false}, 430, false},
        {"the grid nearer than the guide", 400, {30, -10, true, 0, false}, 390, false},
        {"the grid farther than the guide", 400, {20, 40, true, 0, false}, 420, false},
        {"the grid without the guide", 400, {0, 40, true, 0, false}, 440, false},
        {"a grid correction that does not apply", 400, {30, -10, false, 0, false}, 430, false},
        {"the smart guide nearer than the grid", 400, {0, 10, true, -5, true}, 395, true},
        {"the smart guide farther than the grid", 400, {0, 10, true, 15, true}, 410, false},
        {"a smart correction without its guide", 400, {0, 10, true, 5, false}, 410, false},
        {"the smart guide nearer than the guide", -400, {-30, 0, false, 20, true}, -380, true},
        {"a grid correction of 0 leaves the smart guide", 400, {0, 0, true, 7, false}, 407, true},
        // The offset stays within the layer's offset range.
        {"clamped at the far end", kMax - 10, {30, 0, false, 0, false}, kMax, false},
        {"clamped at the near end", -kMax + 10, {-30, 0, false, 0, false}, -kMax, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const moveoffset::AxisChoice choice = moveoffset::snapAxis(c.offset, c.snaps);
        EXPECT_EQ(c.expected, choice.offset);
        EXPECT_EQ(c.smart, choice.smart);
    }
}

TEST(MoveOffset, AMovedBoundIsKeptInsideTheGridArea) {
    struct Case {
        const char* name;
        QRect bounds;
        QPoint offset;
        QRect area;
        QPoint expected;
    };
    const QRect area(0, 0, 15000, 12000);
    const Case cases[] = {
        {"inside", {1000, 1000, 2000, 1000}, {500, -300}, area, {500, -300}},
        {"past the left edge", {1000, 1000, 2000, 1000}, {-1500, 0}, area, {-1000, 0}},
        {"past the right edge", {1000, 1000, 2000, 1000}, {13000, 0}, area, {12000, 0}},
        {"past the bottom edge", {1000, 1000, 2000, 1000}, {0, 20000}, area, {0, 10000}},
        {"past two edges", {1000, 1000, 2000, 1000}, {-5000, -5000}, area, {-1000, -1000}},
        // Wider than the area: its right edge goes to the area's right.
        {"wider than the area", {1000, 1000, 20000, 1000}, {300, 0}, area, {-6000, 0}},
        {"no area keeps nothing in", {1000, 1000, 2000, 1000}, {-1500, 20000}, QRect(), {-1500, 20000}},
        // The move itself stays within the layer range.
        {"beyond the layer range without an area",
         {layerunit::kMax - 3000, 0, 2000, 1000},
         {5000, 0},
         QRect(),
         {layerunit::kMax - (layerunit::kMax - 3000), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, moveoffset::keptInArea(c.bounds, c.offset.x(), c.offset.y(), c.area));
    }
}

}  // namespace
