#pragma once
#include <QString>
#include <QStringList>

namespace hostsim {

// One line per observable event ("cursor 1", "notify 810 0 0", "invalidate x,y,w,h", ...).
// hostsim/README.md lists every line the stand-in writes.
class Log {
public:
    void add(const QString& line);
    QStringList lines() const { return m_lines; }
    // Lines since the last take.
    QStringList take();
    int count(const QString& prefix) const;
    void clear();

private:
    QStringList m_lines;
    int m_taken = 0;
};

}  // namespace hostsim
