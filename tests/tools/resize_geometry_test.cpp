// The resize tool's side arithmetic: the sides, flips and the handle's way
// for a handle moved from the opposite edge or about the centre, with and
// without the proportions kept.
#include <gtest/gtest.h>

#include "host/layer_units.h"
#include "tools/resize_geometry.h"

namespace {

TEST(ResizeGeometry, TheSidesFollowTheHandle) {
    struct Case {
        const char* name;
        QPoint way;
        int hs, vs;
        bool centre, keep, table;
        resizegeom::Sides expected;  // width, height, dx, dy, flipH, flipV
    };
    const QSize base(1000, 500);
    const Case cases[] = {
        {"right edge out", {400, 0}, 1, 0, false, false, false, {1400, 500, 400, 0, false, false}},
        {"left edge out", {-400, 0}, -1, 0, false, false, false, {1400, 500, -400, 0, false, false}},
        {"bottom edge in", {0, -200}, 0, 1, false, false, false, {1000, 300, 0, -200, false, false}},
        {"right edge past the left one", {-1500, 0}, 1, 0, false, false, false, {500, 500, -1500, 0, true, false}},
        {"top edge past the bottom one", {0, 700}, 0, -1, false, false, false, {1000, 200, 0, 700, false, true}},
        // Centred: both edges move by the way.
        {"centred right edge", {200, 0}, 1, 0, true, false, false, {1400, 500, 200, 0, false, false}},
        {"centred past the centre", {-700, 0}, 1, 0, true, false, false, {400, 500, -700, 0, true, false}},
        // Proportions kept at a corner: the smaller side grows.
        {"kept, the width led", {1000, 0}, 1, 1, false, true, false, {2000, 1000, 1000, 500, false, false}},
        {"kept, the height led", {0, 500}, 1, 1, false, true, false, {2000, 1000, 1000, 500, false, false}},
        {"kept at the top-left", {-1000, 0}, -1, -1, false, true, false, {2000, 1000, -1000, -500, false, false}},
        {"kept and centred", {250, 0}, 1, 1, true, true, false, {1500, 750, 250, 250, false, false}},
        {"kept on a side handle changes nothing else", {400, 0}, 1, 0, false, true, false,
         {1400, 500, 400, 0, false, false}},
        // A table's side never goes below 0.
        {"a table's side stops at 0", {-1500, 0}, 1, 0, false, false, true, {0, 500, -1500, 0, true, false}},
        // However far the handle went, the side stays in the layer range.
        {"beyond the range", {layerunit::kMaxOffset, 0}, 1, 0, false, false, false,
         {layerunit::kMax, 500, layerunit::kMaxOffset, 0, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const resizegeom::Sides s = resizegeom::resizedSides(base, c.way, c.hs, c.vs, c.centre, c.keep, c.table);
        EXPECT_EQ(c.expected.width, s.width);
        EXPECT_EQ(c.expected.height, s.height);
        EXPECT_EQ(c.expected.dx, s.dx);
        EXPECT_EQ(c.expected.dy, s.dy);
        EXPECT_EQ(c.expected.flipH, s.flipH);
        EXPECT_EQ(c.expected.flipV, s.flipV);
    }
}

}  // namespace
