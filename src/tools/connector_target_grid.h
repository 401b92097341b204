// A uniform grid over the boxes of a list of connector targets, so that a
// pointer move asks only the targets whose box may hold the pointer instead
// of walking the whole page. The grid answers candidates; the caller still
// makes its exact test, so the answers are those of the walk.
#pragma once
#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <vector>

class ConnectorTargetGrid {
public:
    // A closed box; absent for an item that can hold no point at all.
    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;
        bool present = false;
    };

    // One box per item, in the list's order. An item whose box is not finite
    // or spans too many cells is asked at every point.
    void build(const std::vector<Box>& boxes);
    void clear();
    bool built() const { return m_built; }

    // Calls test(i) for each item whose box may hold pt, in the list's order,
    // until one answers true; that item's index, or -1 when none did.
    template <class Test>
    ptrdiff_t first(const QPoint& pt, Test test) const {
        const uint32_t* cell = nullptr;
        const uint32_t* cellEnd = nullptr;
        const ptrdiff_t c = cellOf(pt);
        if (c >= 0) {
            cell = m_items.data() + m_cellStart[size_t(c)];
            cellEnd = m_items.data() + m_cellStart[size_t(c) + 1];
        }
        const uint32_t* wide = m_everywhere.data();
        const uint32_t* wideEnd = wide + m_everywhere.size();
        // Both lists ascend: merged, the first answer is the list's first.
        while (cell != cellEnd || wide != wideEnd) {
            uint32_t i;
            if (wide == wideEnd || (cell != cellEnd && *cell < *wide))
                i = *cell++;
            else
                i = *wide++;
            if (test(size_t(i))) return ptrdiff_t(i);
        }
        return -1;
    }

private:
    ptrdiff_t cellOf(const QPoint& pt) const;
    int column(double x) const;
    int row(double y) const;

    bool m_built = false;
    double m_left = 0, m_top = 0, m_right = -1, m_bottom = -1;
    double m_cellWidth = 1, m_cellHeight = 1;
    int m_columns = 0, m_rows = 0;
    std::vector<uint32_t> m_cellStart;  // m_columns * m_rows + 1 offsets into m_items
    std::vector<uint32_t> m_items;
    std::vector<uint32_t> m_everywhere;
};
