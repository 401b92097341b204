/*
 * Keeps a call count and a failure rule per operation name and decides, call by call, whether the
 * operation fails. A name is first turned into an index into m_slots, which only grows, so an
 * index stays valid.
 */
#include "faults.h"

namespace hostsim {

int Faults::_slot(const QString& op) {
    // Only a static string's address can stand for its name: heap memory may later hold another
    // name.
    const bool literal = const_cast<QString&>(op).data_ptr()->ref.isStatic();
    if (literal) {
        if (op.constData() == m_lastLiteral) return m_lastSlot;
        auto it = m_byLiteral.find(op.constData());
        if (it != m_byLiteral.end()) {
            m_lastLiteral = op.constData();
            return m_lastSlot = it->second;
        }
    }
    int slot = m_byName.value(op, -1);
    if (slot < 0) {
        slot = int(m_slots.size());
        m_slots.push_back(Slot{op, 0, -1});
        m_byName.insert(op, slot);
    }
    if (literal) m_byLiteral.emplace(op.constData(), slot);
    return slot;
}

void Faults::_setRule(int slot, int rule) {
    int& kept = m_slots[size_t(slot)].rule;
    // Adds the change alone: rule -1 to 0 gives +1, 0 to 3 gives 0, 3 to -1 gives -1.
    m_armed += (rule >= 0 ? 1 : 0) - (kept >= 0 ? 1 : 0);
    kept = rule;
}

void Faults::fail(const QString& op, int nth) { _setRule(_slot(op), nth < 0 ? 0 : nth); }

void Faults::pass(const QString& op) { _setRule(_slot(op), -1); }

void Faults::clear() {
    for (Slot& s : m_slots) {
        s.calls = 0;
        s.rule = -1;
    }
    m_armed = 0;
}

bool Faults::shouldFailAt(int slot) {
    Slot& s = m_slots[size_t(slot)];
    const int n = ++s.calls;
    // Setting a rule does not reset the count: after two calls, rule 3 fails the next one.
    if (s.rule < 0 || (s.rule != 0 && s.rule != n)) return false;
    if (onFail) {
        const QString name = s.name;  // the callback may add operations
        onFail(name, n);
    }
    return true;
}

int Faults::calls(const QString& op) const {
    const int slot = m_byName.value(op, -1);
    return slot < 0 ? 0 : m_slots[size_t(slot)].calls;
}

QStringList Faults::operations() const {
    QStringList names;
    for (const Slot& s : m_slots)
        if (s.calls > 0) names << s.name;
    names.sort();
    return names;
}

}  // namespace hostsim
