#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace hostsim {

// Makes any named host operation fail: always, or only on its Nth call (1-based).
// The operation names are listed in hostsim/README.md.
class Faults {
public:
    void fail(const QString& op, int nth = 0);
    // Drops the rule of one operation (its call count stays).
    void pass(const QString& op);
    // Drops every rule and every call count.
    void clear();
    // Counts the call and says whether it must fail.
    bool shouldFail(const QString& op);
    int calls(const QString& op) const;
    // Every operation counted since the last clear, sorted by name.
    QStringList operations() const;
    // Told of every failure it makes, with the call's number (none by default).
    std::function<void(const QString& op, int call)> onFail;

private:
    QHash<QString, int> m_calls;
    QHash<QString, int> m_rules;  // op -> nth (0 = always)
};

}  // namespace hostsim
