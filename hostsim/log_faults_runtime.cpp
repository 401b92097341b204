// Logs, failure injection and the runtime library's process-wide state.
#include "hostsim.h"

namespace hostsim {

// ---- Log ---------------------------------------------------------------------

void Log::add(const QString& line) { m_lines.append(line); }

// Only the mark moves; taken lines stay stored, so count still sees them.
QStringList Log::take() {
    QStringList out = m_lines.mid(m_taken);
    m_taken = m_lines.size();
    return out;
}

int Log::count(const QString& prefix) const {
    int n = 0;
    for (const QString& l : m_lines)
        if (l.startsWith(prefix)) ++n;
    return n;
}

// The mark must go back with the lines: left at 5, it would make take skip the first five new
// ones.
void Log::clear() {
    m_lines.clear();
    m_taken = 0;
}

// ---- Faults ------------------------------------------------------------------

void Faults::fail(const QString& op, int nth) { m_rules.insert(op, nth < 0 ? 0 : nth); }

// The call count survives, so a later numbered rule still counts the calls made before it.
void Faults::pass(const QString& op) { m_rules.remove(op); }

void Faults::clear() {
    m_rules.clear();
    m_calls.clear();
}

// Each call is counted, with or without a rule. A rule of 0 fails every call; a rule of 3 lets
// calls 1 and 2 pass, fails the third and lets the fourth pass.
bool Faults::shouldFail(const QString& op) {
    const int n = ++m_calls[op];
    auto it = m_rules.constFind(op);
    if (it == m_rules.constEnd() || (it.value() != 0 && it.value() != n)) return false;
    if (onFail) onFail(op, n);
    return true;
}

int Faults::calls(const QString& op) const { return m_calls.value(op, 0); }

// ---- Runtime -----------------------------------------------------------------

Runtime& Runtime::instance() {
    static Runtime rt;
    return rt;
}

void Runtime::reset() { *this = Runtime(); }

// The separator keeps pairs such as "ab", "c" and "a", "bc" from sharing a key.
static QString trTableKey(const QString& context, const QString& key) {
    return context + QChar(0x1f) + key;
}

void Runtime::setTranslation(const QString& context, const QString& key, const QString& text) {
    translations.insert(trTableKey(context, key), text);
}

// A stored empty text is returned as it is; the fallback serves missing entries only.
QString Runtime::translation(const QString& context, const QString& key, const QString& fallback) const {
    auto it = translations.constFind(trTableKey(context, key));
    return it == translations.constEnd() ? fallback : it.value();
}

}  // namespace hostsim
