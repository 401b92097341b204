// Answers a script gives the host's dialogs ahead of their runs: the next run
// of a command takes the first answer queued for it, and the stand-in file of
// that command's dialog applies it to the objects the run hands over.
#pragma once
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <deque>
#include <functional>

#include "../src/host/com.h"

namespace hostsim {

class Host;

struct ScriptedAnswer {
    uint32_t command = 0;
    int32_t state = 1;                        // the state of the run's result object
    QVector<QPair<QString, QString>> values;  // KEY=VALUE, in the script's order

    bool has(const QString& key) const;
    // The last value given for the key; fallback when there is none.
    QString text(const QString& key, const QString& fallback = QString()) const;
    // A decimal or 0x-hexadecimal 32-bit integer (an optional sign). A value
    // that is not one is rejected: the run then fails.
    int32_t integer(const QString& key, int32_t fallback = 0) const;
    // Values an applier could not read, as KEY=VALUE.
    mutable QStringList rejected;
};

class ScriptedAnswers {
public:
    using Applier =
        std::function<void(Host& host, IUnknown* param, IUnknown* param2, const ScriptedAnswer& answer)>;
    // Process-wide: what the dialog of a command does with an answer, and the
    // keys it takes. Stand-in files register at load time.
    static bool registerApplier(uint32_t command, const QStringList& keys, Applier applier);
    static QStringList keysOf(uint32_t command);

    // False (nothing queued) when kMaxQueued answers wait already.
    bool queue(const ScriptedAnswer& answer);
    // Takes the first answer queued for the command out of the queue.
    bool take(uint32_t command, ScriptedAnswer* out);
    int pending() const { return int(m_queue.size()); }
    // Applies a taken answer for a run (logged `answer N state=S KEY=VALUE...`).
    // False, with `answer N unknown KEY` or `answer N bad KEY=VALUE` logged,
    // when a key is not one the command takes or a value was not readable.
    bool apply(Host& host, IUnknown* param, IUnknown* param2, const ScriptedAnswer& answer);

    static constexpr int kMaxQueued = 64;

private:
    std::deque<ScriptedAnswer> m_queue;
};

}  // namespace hostsim
