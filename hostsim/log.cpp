/*
 * A capped event log with a read position: when append pushes out the oldest line, either the
 * taken count shrinks to stay aligned or an untaken line counts as dropped, which take reports
 * once.
 */
#include "log.h"

namespace hostsim {

void Log::add(const QString& line) {
    if (!m_lines.append(line)) return;
    if (m_taken > 0)
        --m_taken;
    else
        ++m_dropped;
}

QStringList Log::take() {
    QStringList out;
    if (m_dropped > 0) out << QStringLiteral("dropped %1 lines").arg(m_dropped);
    for (int i = m_taken; i < m_lines.size(); ++i) out << m_lines[i];
    m_taken = m_lines.size();
    m_dropped = 0;
    return out;
}

int Log::count(const QString& prefix) const {
    int n = 0;
    for (const QString& l : m_lines)
        if (l.startsWith(prefix)) ++n;
    return n;
}

void Log::clear() {
    m_lines.clear();
    m_taken = 0;
    m_dropped = 0;
}

}  // namespace hostsim
