// The move's offset arithmetic: which snapper's correction an axis takes,
// how a moved bound is kept inside the grid area, the Shift axis lock of the
// move and node drags, and the node drag's pointer limit.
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

// Shift keeps the axis the pointer went further along; the move tool breaks
// a tie horizontally, the node drag vertically.
TEST(MoveOffset, ShiftBindsTheDragToTheLongerAxis) {
    struct Case {
        const char* name;
        QPoint press, pt;
        moveoffset::Tie tie;
        QPoint expected;
    };
    const QPoint p(1000, 1000);
    const int kMax = layerunit::kMax;
    const Case cases[] = {
        {"(30, 10) horizontal", p, {1030, 1010}, moveoffset::Tie::Horizontal, {1030, 1000}},
        {"(10, 30) vertical", p, {1010, 1030}, moveoffset::Tie::Horizontal, {1000, 1030}},
        {"(20, 20) the move keeps it horizontal", p, {1020, 1020}, moveoffset::Tie::Horizontal, {1020, 1000}},
        {"(20, 20) the node drag keeps it vertical", p, {1020, 1020}, moveoffset::Tie::Vertical, {1000, 1020}},
        {"(-30, 10) left", p, {970, 1010}, moveoffset::Tie::Vertical, {970, 1000}},
        {"(10, -30) up", p, {1010, 970}, moveoffset::Tie::Horizontal, {1000, 970}},
        {"no way at all", p, p, moveoffset::Tie::Vertical, p},
        // Across the whole layer range the distances do not wrap.
        {"range end to end", {-kMax, 0}, {kMax, kMax - 5}, moveoffset::Tie::Vertical, {kMax, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, moveoffset::axisLocked(c.press, c.pt, c.tie));
    }
}

// The pointer may go wherever the dragged nodes, moved with it, stay inside
// the diagram; a point outside is brought to the nearest edge of the limit.
TEST(MoveOffset, TheNodeDragsPointerStaysWhereTheNodesStayInTheDiagram) {
    const QRect diagram(1000, 1000, 6000, 4000);
    struct Case {
        const char* name;
        QPoint press;
        QRect nodes;
        QRect limit;
    };
    const Case cases[] = {
        // Nodes at the diagram's top-left, pressed on their centre.
        {"nodes in a corner", {1500, 1250}, {1000, 1000, 1000, 500}, {1500, 1250, 5000, 3500}},
        {"nodes in the middle", {4000, 3000}, {3500, 2500, 1000, 1000}, {1500, 1500, 5000, 3000}},
        // Nodes as wide as the diagram may only move up and down.
        {"as wide as the diagram", {2000, 2000}, {1000, 1500, 6000, 1000}, {2000, 1500, 0, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect limit = moveoffset::pointerLimit(c.press, c.nodes, diagram);
        EXPECT_EQ(c.limit, limit);
        // At each edge of the limit the moved nodes touch the diagram's edge.
        const QPoint far(limit.left() + limit.width(), limit.top() + limit.height());
        const QRect moved = c.nodes.translated(far - c.press);
        EXPECT_EQ(diagram.left() + diagram.width(), moved.left() + moved.width());
        EXPECT_EQ(diagram.top() + diagram.height(), moved.top() + moved.height());
    }
    const QRect limit(1500, 1250, 5000, 3500);
    const struct {
        QPoint pt;
        QPoint expected;
    } points[] = {
        {{3000, 3000}, {3000, 3000}},  {{0, 0}, {1500, 1250}},          {{9000, 9000}, {6500, 4750}},
        {{6500, 4750}, {6500, 4750}},  {{1000, 4000}, {1500, 4000}},    {{-layerunit::kMax, layerunit::kMax}, {1500, 4750}},
    };
    for (const auto& p : points) EXPECT_EQ(p.expected, moveoffset::clampedInto(limit, p.pt));
}

}  // namespace
