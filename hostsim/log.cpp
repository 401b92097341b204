#include "hostsim.h"

namespace hostsim {

void Log::add(const QString& line) { m_lines.append(line); }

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

void Log::clear() {
    m_lines.clear();
    m_taken = 0;
}

}  // namespace hostsim
