#include "hostsim.h"

namespace hostsim {

void Faults::fail(const QString& op, int nth) { m_rules.insert(op, nth < 0 ? 0 : nth); }

void Faults::pass(const QString& op) { m_rules.remove(op); }

void Faults::clear() {
    m_rules.clear();
    m_calls.clear();
}

bool Faults::shouldFail(const QString& op) {
    const int n = ++m_calls[op];
    auto it = m_rules.constFind(op);
    if (it == m_rules.constEnd() || (it.value() != 0 && it.value() != n)) return false;
    if (onFail) onFail(op, n);
    return true;
}

int Faults::calls(const QString& op) const { return m_calls.value(op, 0); }

QStringList Faults::operations() const {
    QStringList names = m_calls.keys();
    names.sort();
    return names;
}

}  // namespace hostsim
