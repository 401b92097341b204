#include "prop_columns.h"

#include <algorithm>
#include <utility>

namespace hostsim {

namespace {

constexpr size_t kFirstColumns = 64;

size_t columnSlot(const char* key, size_t mask) {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
}

}  // namespace

PropColumns::Column* PropColumns::_column(const char* key) {
    if (key == m_lastKey) return m_last;
    if (m_columns.empty()) m_columns.resize(kFirstColumns);
    size_t mask = m_columns.size() - 1;
    size_t i = columnSlot(key, mask);
    for (; m_columns[i].key; i = (i + 1) & mask)
        if (m_columns[i].key == key) break;
    if (!m_columns[i].key) {
        if (size_t(m_count + 1) * 2 > m_columns.size()) {
            // Grown, the columns are placed again (their answers move with them).
            std::vector<Column> old(m_columns.size() * 2);
            old.swap(m_columns);
            mask = m_columns.size() - 1;
            for (Column& c : old) {
                if (!c.key) continue;
                size_t j = columnSlot(c.key, mask);
                while (m_columns[j].key) j = (j + 1) & mask;
                m_columns[j] = std::move(c);
            }
            i = columnSlot(key, mask);
            while (m_columns[i].key) i = (i + 1) & mask;
        }
        m_columns[i].key = key;
        ++m_count;
    }
    m_lastKey = key;
    m_last = &m_columns[i];
    return m_last;
}

PropColumns::Answer* PropColumns::slot(const char* key, int id) {
    if (id < 0 || id >= kHighestId) return nullptr;
    Column* c = _column(key);
    if (size_t(id) >= c->byId.size()) c->byId.resize(std::max(size_t(id) + 1, c->byId.size() * 2));
    return &c->byId[size_t(id)];
}

void PropColumns::clear() {
    m_columns.clear();
    m_count = 0;
    m_lastKey = nullptr;
    m_last = nullptr;
}

}  // namespace hostsim
