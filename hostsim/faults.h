#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <unordered_map>
#include <vector>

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
    bool shouldFail(const QString& op) { return shouldFailAt(slotOf(op)); }
    // The slot of an operation, for a caller that asks for one operation in a
    // loop (the registrations of a bring-up): a slot stays its operation's
    // for the table's life, through clear() too.
    int slotOf(const QString& op) { return _slot(op); }
    // shouldFail by the slot slotOf gave.
    bool shouldFailAt(int slot);
    int calls(const QString& op) const;
    // Whether any operation has a rule: a failure may be coming.
    bool armed() const { return m_armed > 0; }
    // Every operation counted since the last clear, sorted by name.
    QStringList operations() const;
    // Told of every failure it makes, with the call's number (none by default).
    std::function<void(const QString& op, int call)> onFail;

private:
    // One per operation name ever seen: its count and its rule.
    struct Slot {
        QString name;
        int calls = 0;
        int rule = -1;  // -1 none, 0 always, else the call that fails
    };
    int _slot(const QString& op);
    void _setRule(int slot, int rule);
    int m_armed = 0;  // slots with a rule
    std::vector<Slot> m_slots;
    QHash<QString, int> m_byName;
    // A name written as a literal keeps its characters at one address for
    // the program's life: the hot callers are found by it without hashing
    // the name.
    std::unordered_map<const void*, int> m_byLiteral;
    // The literal asked last: a caller in a loop (registrations) asks it again.
    const void* m_lastLiteral = nullptr;
    int m_lastSlot = -1;
};

}  // namespace hostsim
