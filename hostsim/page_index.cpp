// The page's grid: built from the shapes, kept up to date from what the
// shape vector noted as written.
#include "page_index.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

namespace {

// A shape spanning more cells than this stays out of the grid: it would cost
// every cell it covers at each change and is looked at by every query anyway.
constexpr int kMaxCellsPerShape = 256;
// Cells along a side at most.
constexpr int kMaxCellsPerSide = 2048;
// Shapes outside the grid beyond this many (plus a share of the page) call
// for a new grid at the next answer.
constexpr int kLooseSlack = 64;
constexpr double kFarAway = 1e12;

}  // namespace

// What shapeContains can find: the frame, edges included, for an unturned
// shape; the square around the circle through the corners (with more than
// the margin the test allows) for a turned one.
QRectF PageIndex::reach(const Shape& s) {
    // QRectF::normalized is the arithmetic the containment tests do.
    const QRectF f = s.frame.normalized();
    if (s.rot == 0.0) return f;
    const double x = f.x(), y = f.y(), w = f.width(), h = f.height();
    const double cx = x + w / 2, cy = y + h / 2;
    const double r = std::sqrt((w * w + h * h) / 4.0 * (1.0 + 4e-9) + 2.0) * (1.0 + 1e-9) + 1e-6;
    return QRectF(cx - r, cy - r, 2 * r, 2 * r);
}

bool PageIndex::sameGeometry(const Entry& e, const Shape& s) {
    return e.id == s.id && e.x == s.frame.x() && e.y == s.frame.y() && e.w == s.frame.width() &&
           e.h == s.frame.height() && e.rot == s.rot;
}

int PageIndex::cellX(double x) const {
    const double c = std::floor((x - m_ox) / m_cell);
    return c >= 0 && c < m_nx ? int(c) : -1;
}

int PageIndex::cellY(double y) const {
    const double c = std::floor((y - m_oy) / m_cell);
    return c >= 0 && c < m_ny ? int(c) : -1;
}

void PageIndex::sync(const ShapeVector& shapes) {
    const std::vector<int> touched = shapes.takeTouched();
    if (!m_built || m_rebuildDue) {
        rebuild(shapes);
        return;
    }
    if (shapes.stamp() != m_stamp) {
        m_stamp = shapes.stamp();
        // The same shapes at the same places (an undo of a move, a rollback),
        // perhaps with shapes added on top or the topmost ones taken away (a
        // shape inserted, then rolled back): only the shapes whose geometry
        // differs, and those added, are read again.
        const int kept = std::min(int(m_entries.size()), shapes.size());
        bool aligned = true;
        for (int i = 0; aligned && i < kept; ++i) aligned = m_entries[size_t(i)].id == shapes[i].id;
        if (!aligned) {
            rebuild(shapes);
            return;
        }
        for (int i = int(m_entries.size()) - 1; i >= kept; --i) unplace(i);
        m_entries.resize(size_t(shapes.size()));
        for (int i = 0; i < kept; ++i)
            if (!sameGeometry(m_entries[size_t(i)], shapes[i])) refresh(shapes, i);
        for (int i = kept; i < shapes.size(); ++i) place(i, shapes[i]);
    } else {
        for (int i : touched)
            if (i >= 0 && i < shapes.size() && !sameGeometry(m_entries[size_t(i)], shapes[i])) refresh(shapes, i);
    }
    if (int(m_loose.size()) > kLooseSlack + shapes.size() / 16) m_rebuildDue = true;
}

void PageIndex::rebuild(const ShapeVector& shapes) {
    ++m_rebuilds;
    m_built = true;
    m_rebuildDue = false;
    m_stamp = shapes.stamp();
    const int n = shapes.size();
    // The grid spans the finite reaches but the outermost hundredth on each
    // side, so that a shape far away or far larger than the rest leaves the
    // cells as fine as the others need (it is kept outside the grid).
    std::vector<double> lefts, tops, rights, bottoms;
    lefts.reserve(size_t(n));
    tops.reserve(size_t(n));
    rights.reserve(size_t(n));
    bottoms.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QRectF r = reach(shapes[i]);
        if (!std::isfinite(r.left()) || !std::isfinite(r.top()) || !std::isfinite(r.right()) ||
            !std::isfinite(r.bottom()))
            continue;
        lefts.push_back(r.left());
        tops.push_back(r.top());
        rights.push_back(r.right());
        bottoms.push_back(r.bottom());
    }
    const bool any = !lefts.empty();
    double left = 0, top = 0, right = 0, bottom = 0;
    if (any) {
        const size_t m = lefts.size(), low = m / 100, high = m - 1 - m / 100;
        const auto nth = [](std::vector<double>& v, size_t k) {
            std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
            return v[k];
        };
        left = nth(lefts, low);
        top = nth(tops, low);
        right = std::max(left, nth(rights, high));
        bottom = std::max(top, nth(bottoms, high));
    }
    // Room around the shapes for the places they may be moved to.
    const double width = std::max(1.0, right - left), height = std::max(1.0, bottom - top);
    left -= width / 8;
    top -= height / 8;
    right += width / 8;
    bottom += height / 8;
    const double area = (right - left) * (bottom - top);
    double cell = std::sqrt(area / std::max(1, n));
    cell = std::max({cell, (right - left) / kMaxCellsPerSide, (bottom - top) / kMaxCellsPerSide, 1.0});
    m_ox = left;
    m_oy = top;
    m_cell = cell;
    m_nx = any ? std::max(1, std::min(kMaxCellsPerSide, int(std::ceil((right - left) / cell)))) : 0;
    m_ny = any ? std::max(1, std::min(kMaxCellsPerSide, int(std::ceil((bottom - top) / cell)))) : 0;
    m_cells.assign(size_t(m_nx) * size_t(m_ny), std::vector<int>());
    m_loose.clear();
    m_entries.assign(size_t(n), Entry());
    for (int i = 0; i < n; ++i) place(i, shapes[i]);
}

void PageIndex::refresh(const ShapeVector& shapes, int at) {
    ++m_refreshed;
    unplace(at);
    place(at, shapes[at]);
}

void PageIndex::place(int at, const Shape& s) {
    Entry& e = m_entries[size_t(at)];
    e.id = s.id;
    e.x = s.frame.x();
    e.y = s.frame.y();
    e.w = s.frame.width();
    e.h = s.frame.height();
    e.rot = s.rot;
    const QRectF r = reach(s);
    // Coordinates this large are placed by a rounding that the cells cannot
    // follow: such a shape is looked at by every query instead.
    const bool moderate = std::abs(r.left()) < kFarAway && std::abs(r.right()) < kFarAway &&
                          std::abs(r.top()) < kFarAway && std::abs(r.bottom()) < kFarAway;
    const int x0 = cellX(r.left()), y0 = cellY(r.top()), x1 = cellX(r.right()), y1 = cellY(r.bottom());
    const bool inGrid = moderate && x0 >= 0 && y0 >= 0 && x1 >= 0 && y1 >= 0 &&
                        int64_t(x1 - x0 + 1) * int64_t(y1 - y0 + 1) <= kMaxCellsPerShape;
    if (!inGrid) {
        e.x0 = 1;
        e.x1 = 0;
        m_loose.push_back(at);
        return;
    }
    e.x0 = x0;
    e.y0 = y0;
    e.x1 = x1;
    e.y1 = y1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) m_cells[size_t(y) * size_t(m_nx) + size_t(x)].push_back(at);
}

void PageIndex::unplace(int at) {
    const Entry& e = m_entries[size_t(at)];
    const auto drop = [at](std::vector<int>& list) {
        auto it = std::find(list.begin(), list.end(), at);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.x0 > e.x1) {
        drop(m_loose);
        return;
    }
    for (int y = e.y0; y <= e.y1; ++y)
        for (int x = e.x0; x <= e.x1; ++x) drop(m_cells[size_t(y) * size_t(m_nx) + size_t(x)]);
}

}  // namespace hostsim
