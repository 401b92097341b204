/*
 * Adds and grows the columns behind the inline lookup in the header, which comes here only when a
 * key has no column or an id lies past its column's end.
 */
#include "prop_columns.h"

#include <algorithm>

namespace hostsim {

namespace {

constexpr size_t kFirstSlots = 64;

}  // namespace

std::vector<PropColumns::Answer>* PropColumns::_addColumn(const char* key) {
    if (m_index.empty()) m_index.resize(kFirstSlots);
    // Counts the column about to be added: with 64 slots the 33rd column doubles the index to 128.
    // The free half guarantees that each probe loop meets an empty slot and ends.
    if ((m_columns.size() + 1) * 2 > m_index.size()) {
        // Grown, the index places the columns again.
        std::vector<Entry> old(m_index.size() * 2);
        // After the swap m_index is the larger, empty table and old holds the entries to place
        // again, since a new mask changes their slots.
        old.swap(m_index);
        const size_t mask = m_index.size() - 1;
        for (const Entry& e : old) {
            if (!e.key) continue;
            size_t j = _slotOf(e.key, mask);
            while (m_index[j].key) j = (j + 1) & mask;
            m_index[j] = e;
        }
    }
    m_columns.push_back(std::make_unique<std::vector<Answer>>());
    const size_t mask = m_index.size() - 1;
    size_t i = _slotOf(key, mask);
    while (m_index[i].key) i = (i + 1) & mask;
    m_index[i] = Entry{key, m_columns.back().get()};
    return m_index[i].column;
}

void PropColumns::_widen(std::vector<Answer>& column, int id) {
    // Doubling keeps growth rare when ids rise one by one: a column of 6 asked for id 6 becomes
    // 12. Resizing may move the answers, so earlier slot pointers die here.
    column.resize(std::max(size_t(id) + 1, column.size() * 2));
}

void PropColumns::clear() {
    m_columns.clear();
    m_index.clear();
}

}  // namespace hostsim
