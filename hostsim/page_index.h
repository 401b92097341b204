// A uniform grid over the page's shapes, so that a hit test looks at the
// shapes near the point instead of walking the page.
#pragma once
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <vector>

#include "shape_vector.h"

namespace hostsim {

// Places of the shapes (their index in the model's shapes, which is their
// z-order) by the grid cells their bounds touch. Kept exact with the shapes
// it is asked about: before each answer it reads again the places the
// vector noted as written, or every shape when the vector's stamp changed
// (an insert, a removal, an undo or redo, an assignment). The bounds hold
// every point shapeContains can find in a shape, so a shape that contains
// the point is always among the candidates; each candidate is then tested
// on its current geometry.
class PageIndex {
public:
    // The topmost shape (highest place) that contains p and passes keep, -1
    // for none. keep(const Shape&) is asked before the containment test.
    template <class Keep, class Contains>
    int topmostAt(const ShapeVector& shapes, QPointF p, Keep keep, Contains contains);

    // Counts for tests: full rebuilds and the shapes read again one by one.
    int rebuilds() const { return m_rebuilds; }
    int refreshed() const { return m_refreshed; }
    // The shapes it keeps outside the grid (not finite, too large or beyond
    // the grid's extent).
    int looseCount() const { return int(m_loose.size()); }

private:
    struct Entry {
        int id = 0;
        double x = 0, y = 0, w = 0, h = 0, rot = 0;
        // The cells it is in (x0 > x1: in the loose list).
        int x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    };
    void sync(const ShapeVector& shapes);
    void rebuild(const ShapeVector& shapes);
    void refresh(const ShapeVector& shapes, int place);
    void place(int at, const Shape& s);
    void unplace(int at);
    static bool sameGeometry(const Entry& e, const Shape& s);
    static QRectF reach(const Shape& s);
    int cellX(double x) const;
    int cellY(double y) const;

    uint64_t m_stamp = 0;
    bool m_built = false;
    std::vector<Entry> m_entries;          // by place
    std::vector<std::vector<int>> m_cells;  // row-major, nx * ny
    std::vector<int> m_loose;
    double m_ox = 0, m_oy = 0, m_cell = 1;
    int m_nx = 0, m_ny = 0;
    int m_rebuilds = 0, m_refreshed = 0;
    bool m_rebuildDue = false;
};

template <class Keep, class Contains>
int PageIndex::topmostAt(const ShapeVector& shapes, QPointF p, Keep keep, Contains contains) {
    sync(shapes);
    int best = -1;
    const auto consider = [&](int at) {
        if (at <= best) return;
        const Shape& s = shapes[at];
        if (keep(s) && contains(s)) best = at;
    };
    for (int at : m_loose) consider(at);
    const int cx = cellX(p.x()), cy = cellY(p.y());
    if (cx >= 0 && cy >= 0)
        for (int at : m_cells[size_t(cy) * size_t(m_nx) + size_t(cx)]) consider(at);
    return best;
}

}  // namespace hostsim
