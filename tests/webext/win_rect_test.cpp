/*
 * Converts edge-based RECTs with RECT2QRect and compares the results with the expected QRects,
 * including empty, inverted and overwide spans.
 */
#include <gtest/gtest.h>

#include <limits>

#include "host/win_rect.h"

namespace {

struct RectCase {
    const char* name;
    RECT in;
    QRect out;
};

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

const RectCase kRectCases[] = {
    {"right and bottom edges lie outside", {0, 0, 200, 100}, QRect(0, 0, 200, 100)},
    {"offset origin", {10, 20, 30, 25}, QRect(10, 20, 20, 5)},
    {"single pixel", {5, 5, 6, 6}, QRect(5, 5, 1, 1)},
    {"equal edges are empty", {7, 7, 7, 9}, QRect(7, 7, 0, 2)},
    {"inverted is empty", {9, 9, 3, 1}, QRect(9, 9, 0, 0)},
    {"span wider than an int is cut", {kMin, 0, kMax, 1}, QRect(kMin, 0, kMax, 1)},
    {"last pixel stays in range", {kMax - 1, 0, kMax, 1}, QRect(kMax - 1, 0, 1, 1)},
};

TEST(WinRect, BecomesTheQRectOfTheSamePixels) {
    for (const RectCase& c : kRectCases) {
        const QRect got = drawing::RECT2QRect(c.in);
        EXPECT_EQ(c.out, got) << c.name;
        EXPECT_EQ(c.out.isEmpty(), got.isEmpty()) << c.name;
        // The width is taken in 64 bits because kMax - kMin overflows an int. A cut width moves
        // the right edge, here to kMin + kMax - 1, or -2, so the edge checks below would not hold
        // for it.
        const bool cut = int64_t(c.in.right) - c.in.left > kMax;
        if (!got.isEmpty() && !cut) {
            EXPECT_EQ(c.in.right - 1, got.right()) << c.name;
            EXPECT_EQ(c.in.bottom - 1, got.bottom()) << c.name;
        }
    }
}

}  // namespace
