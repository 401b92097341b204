#include "tools/connector_target_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Enough columns and rows for pages far larger than a screen, few enough
// that the offsets stay small.
constexpr int kMaxSide = 1024;
// A box over more cells than this (a page-sized shape) is cheaper asked
// everywhere than copied into every cell.
constexpr double kMaxCellsPerBox = 256;
// A box whose side is this many times the usual one is asked everywhere.
constexpr double kLargeSides = 64;

bool finite(const ConnectorTargetGrid::Box& b) {
    return std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) && std::isfinite(b.bottom);
}

int clampIndex(double v, int count) {
    if (!(v >= 0)) return 0;
    if (v >= count - 1) return count - 1;
    return int(v);
}

}  // namespace

void ConnectorTargetGrid::clear() {
    m_built = false;
    m_columns = m_rows = 0;
    m_left = m_top = 0;
    m_right = m_bottom = -1;
    m_cellStart.clear();
    m_items.clear();
    m_everywhere.clear();
}

int ConnectorTargetGrid::column(double x) const { return clampIndex(std::floor((x - m_left) / m_cellWidth), m_columns); }

int ConnectorTargetGrid::row(double y) const { return clampIndex(std::floor((y - m_top) / m_cellHeight), m_rows); }

ptrdiff_t ConnectorTargetGrid::cellOf(const QPoint& pt) const {
    if (m_columns == 0) return -1;
    const double x = pt.x(), y = pt.y();
    if (x < m_left || x > m_right || y < m_top || y > m_bottom) return -1;
    return ptrdiff_t(row(y)) * m_columns + column(x);
}

void ConnectorTargetGrid::build(const std::vector<Box>& boxes) {
    clear();
    m_built = true;
    // The cells are sized by the boxes' usual side; a box far larger than that
    // (a page-sized shape) is asked everywhere rather than spread over the grid.
    std::vector<double> sides;
    sides.reserve(boxes.size());
    for (const Box& b : boxes)
        if (b.present && finite(b)) sides.push_back(std::max({b.right - b.left, b.bottom - b.top, 1.0}));
    double usual = 1.0;
    if (!sides.empty()) {
        std::nth_element(sides.begin(), sides.begin() + ptrdiff_t(sides.size() / 2), sides.end());
        usual = sides[sides.size() / 2];
    }
    auto placeable = [&](const Box& b) {
        return b.present && finite(b) && std::max(b.right - b.left, b.bottom - b.top) <= kLargeSides * usual;
    };
    size_t placed = 0;
    for (const Box& b : boxes) {
        if (!placeable(b)) continue;
        m_left = placed ? std::min(m_left, b.left) : b.left;
        m_top = placed ? std::min(m_top, b.top) : b.top;
        m_right = placed ? std::max(m_right, b.right) : b.right;
        m_bottom = placed ? std::max(m_bottom, b.bottom) : b.bottom;
        ++placed;
    }
    if (placed == 0) {
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].present) m_everywhere.push_back(uint32_t(i));
        return;
    }
    // Cells of about the usual side, but no more of them than a few per box.
    const double width = std::max(m_right - m_left, 1.0), height = std::max(m_bottom - m_top, 1.0);
    const double cellLimit = 4.0 * double(placed) + 1024.0;
    double side = usual;
    if ((width / side) * (height / side) > cellLimit) side = std::sqrt(width * height / cellLimit);
    m_columns = int(std::min<double>(kMaxSide, std::max(1.0, std::ceil(width / side))));
    m_rows = int(std::min<double>(kMaxSide, std::max(1.0, std::ceil(height / side))));
    m_cellWidth = width / m_columns;
    m_cellHeight = height / m_rows;

    struct Span { int c0, r0, c1, r1; };
    std::vector<Span> spans(boxes.size(), Span{0, 0, -1, -1});
    std::vector<uint32_t> counts(size_t(m_columns) * size_t(m_rows) + 1, 0);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        if (!b.present) continue;
        if (!placeable(b)) {
            m_everywhere.push_back(uint32_t(i));
            continue;
        }
        const Span s{column(b.left), row(b.top), column(b.right), row(b.bottom)};
        if (double(s.c1 - s.c0 + 1) * double(s.r1 - s.r0 + 1) > kMaxCellsPerBox) {
            m_everywhere.push_back(uint32_t(i));
            continue;
        }
        spans[i] = s;
        for (int r = s.r0; r <= s.r1; ++r)
            for (int c = s.c0; c <= s.c1; ++c) ++counts[size_t(r) * size_t(m_columns) + size_t(c)];
    }
    m_cellStart.assign(counts.size(), 0);
    uint32_t total = 0;
    for (size_t c = 0; c + 1 < counts.size(); ++c) {
        m_cellStart[c] = total;
        total += counts[c];
    }
    m_cellStart.back() = total;
    m_items.resize(total);
    // Filled in the list's order, so every cell ascends.
    std::vector<uint32_t> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Span& s = spans[i];
        for (int r = s.r0; r <= s.r1; ++r)
            for (int c = s.c0; c <= s.c1; ++c) m_items[next[size_t(r) * size_t(m_columns) + size_t(c)]++] = uint32_t(i);
    }
}
