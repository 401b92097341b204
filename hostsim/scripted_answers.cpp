/*
 * Lets a script answer a command in advance: answers wait in a queue, take() removes the one for a
 * given command, and apply() checks its keys and runs the applier registered for it. Appliers live
 * in one process-wide registry, while each queue belongs to its ScriptedAnswers object. Values
 * stay text until an applier reads them, and those that fail to parse as integers are gathered and
 * reported after it has run.
 */
#include "scripted_answers.h"

#include <QHash>
#include <limits>

#include "../src/host/layer_units.h"
#include "host.h"

namespace hostsim {

namespace {

struct AnswerApplier {
    QStringList keys;
    ScriptedAnswers::Applier applier;
};

QHash<uint32_t, AnswerApplier>& registry() {
    // Built on first use, so registration from a static initializer works whatever the
    // initialization order.
    static QHash<uint32_t, AnswerApplier> s_registry;
    return s_registry;
}

// Accepts an optional sign, then decimal digits or 0x and hex: "-0x10" gives -16, and "3000000000"
// wraps to -1294967296. On failure *out is untouched.
bool parseInteger(QString s, int32_t* out) {
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s.remove(0, 1);
    }
    // Stays false when neither form matches. The digit test refuses a second sign, as in "--5",
    // which toLongLong alone would accept as -5 after the first is removed.
    bool ok = false;
    qint64 v = 0;
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = qint64(s.mid(2).toUInt(&ok, 16));
    else if (!s.isEmpty() && s.at(0).isDigit())
        v = s.toLongLong(&ok, 10);
    if (!ok) return false;
    if (negative) v = -v;
    // A 32-bit value either way: 0xFFFFFFFF and -1 are the same bits.
    if (v < std::numeric_limits<int32_t>::min() || v > qint64(std::numeric_limits<uint32_t>::max())) return false;
    *out = int32_t(uint32_t(v));
    return true;
}

}  // namespace

bool ScriptedAnswer::has(const QString& key) const {
    for (const auto& kv : values)
        if (kv.first == key) return true;
    return false;
}

QString ScriptedAnswer::text(const QString& key, const QString& fallback) const {
    QString found = fallback;
    // No early exit: when a key is repeated, the last value wins.
    for (const auto& kv : values)
        if (kv.first == key) found = kv.second;
    return found;
}

int32_t ScriptedAnswer::integer(const QString& key, int32_t fallback) const {
    if (!has(key)) return fallback;
    const QString value = text(key);
    int32_t v = 0;
    if (parseInteger(value, &v)) return v;
    // Kept for apply() to log; the applier itself just sees the fallback.
    rejected << key + QLatin1Char('=') + value;
    return fallback;
}

bool ScriptedAnswers::registerApplier(uint32_t command, const QStringList& keys, Applier applier) {
    // Registering a command again replaces its keys and applier.
    registry().insert(command, AnswerApplier{keys, std::move(applier)});
    return true;
}

QStringList ScriptedAnswers::keysOf(uint32_t command) { return registry().value(command).keys; }

bool ScriptedAnswers::queue(const ScriptedAnswer& answer) {
    if (int(m_queue.size()) >= kMaxQueued) return false;
    m_queue.push_back(answer);
    return true;
}

bool ScriptedAnswers::take(uint32_t command, ScriptedAnswer* out) {
    // Searches from the front, so answers for one command come out in the order queued, and those
    // for other commands keep their places.
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->command != command) continue;
        *out = *it;
        m_queue.erase(it);
        return true;
    }
    return false;
}

bool ScriptedAnswers::apply(Host& host, IUnknown* param, IUnknown* param2, const ScriptedAnswer& answer) {
    const auto found = registry().constFind(answer.command);
    QStringList words{QStringLiteral("answer %1 state=%2").arg(answer.command).arg(answer.state)};
    bool known = true;
    for (const auto& kv : answer.values) {
        words << kv.first + QLatin1Char('=') + kv.second;
        if (found == registry().constEnd() || !found->keys.contains(kv.first)) {
            host.log.add(QStringLiteral("answer %1 unknown %2").arg(answer.command).arg(kv.first));
            known = false;
        }
    }
    // Every unknown key has been logged by now, and one is enough to refuse the whole answer
    // before the applier runs.
    if (!known) return false;
    host.log.add(words.join(QLatin1Char(' ')));
    // Clears what earlier reads left behind, so only this run's bad values are reported.
    answer.rejected.clear();
    if (found != registry().constEnd() && found->applier) found->applier(host, param, param2, answer);
    for (const QString& bad : answer.rejected)
        host.log.add(QStringLiteral("answer %1 bad %2").arg(answer.command).arg(bad));
    // False here means a value was unreadable, yet the applier has already run with fallbacks and
    // its effects remain.
    return answer.rejected.isEmpty();
}

}  // namespace hostsim
