#pragma once
#include <QString>
#include <QStringList>

#include "bounded_list.h"

namespace hostsim {

// One line per observable event ("cursor 1", "notify 810 0 0", "invalidate x,y,w,h", ...).
// hostsim/README.md lists every line the stand-in writes.
class Log {
public:
    // The lines it keeps at most; the oldest go first.
    static constexpr int kCap = 100000;

    void add(const QString& line);
    // The lines kept.
    QStringList lines() const { return m_lines.toList(); }
    // Lines since the last take; when some of them were dropped, a first line
    // "dropped N lines" says how many.
    QStringList take();
    int count(const QString& prefix) const;
    void clear();

private:
    BoundedList<QString, kCap> m_lines;
    int m_taken = 0;    // kept lines already taken, at the front
    int m_dropped = 0;  // lines dropped before they were taken
};

}  // namespace hostsim
