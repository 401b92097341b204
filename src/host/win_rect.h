// The host's pixel rectangle as the platform hands it over, and its Qt form.
#pragma once
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <limits>

// Edges, not pixels: the rectangle covers the pixels from left up to but not
// including right, and from top up to but not including bottom, so its width
// is right - left. A right not past left (or bottom not past top) is empty.
struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

namespace drawing {

// The same pixels as a QRect, whose right() and bottom() are its last pixel
// column and row: width right - left, height bottom - top. Extents beyond
// what a QRect holds are cut to the largest one; an inverted RECT gives an
// empty QRect.
inline QRect RECT2QRect(const RECT& r) {
    auto extent = [](int32_t from, int32_t to) {
        const int64_t e = int64_t(to) - int64_t(from);
        // The last pixel, from + e - 1, and the width itself must fit an int.
        const int64_t top = std::numeric_limits<int>::max();
        const int64_t most = std::min(top, top - from + 1);
        return int(e < 0 ? 0 : (e > most ? most : e));
    };
    return QRect(r.left, r.top, extent(r.left, r.right), extent(r.top, r.bottom));
}

}  // namespace drawing
