/*
 * Finds where an id first stands in the selection: a short list is walked, one of 16 or more ids
 * is answered from a hash made on the first such lookup. Appending extends that hash, while a
 * removal that takes something out drops it.
 */
#include "id_selection.h"

#include "shape_vector.h"

namespace hostsim {

// Made only for a long selection: a short one is walked faster than hashed.
constexpr int kIndexFrom = 16;

void IdSelection::_index() const {
    m_first.clear();
    m_first.reserve(m_ids.size());
    // Runs backwards so the earliest place is inserted last and wins: {7, 3, 7} leaves 7 at 0.
    for (int i = m_ids.size() - 1; i >= 0; --i) m_first.insert(m_ids[i], i);
    m_indexed = true;
}

int IdSelection::indexOf(int id) const {
    if (m_ids.size() < kIndexFrom) return m_ids.indexOf(id);
    if (!m_indexed) _index();
    return m_first.value(id, -1);
}

int IdSelection::count(int id) const { return m_ids.count(id); }

uint64_t IdSelection::_freshStamp() { return ShapeVector::freshStamp(); }

void IdSelection::append(int id) {
    m_ids.append(id);
    m_stamp = _freshStamp();
    if (m_indexed && !m_first.contains(id)) m_first.insert(id, m_ids.size() - 1);
}

int IdSelection::removeAll(int id) {
    const int n = m_ids.removeAll(id);
    if (n > 0) _changed();
    return n;
}

bool IdSelection::removeOne(int id) {
    const bool removed = m_ids.removeOne(id);
    if (removed) _changed();
    return removed;
}

}  // namespace hostsim
