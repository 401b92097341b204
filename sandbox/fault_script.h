// The script's `fail` lines: failures injected into the stand-in, each counted
// from the line that asked for it, and a log line for every one that fired.
#pragma once
#include <QHash>
#include <QString>
#include <QVector>

#include "script.h"

namespace hostsim { class Host; }

namespace dgsandbox {

class FaultScript {
public:
    // Reports the failures that fire into the host's log as `fault NAME N`.
    explicit FaultScript(hostsim::Host& host);
    ~FaultScript();
    FaultScript(const FaultScript&) = delete;
    FaultScript& operator=(const FaultScript&) = delete;

    // The words after `fail`: NAME [NTH], or `off`. Throws ScriptError for
    // any other form.
    void apply(const QVector<Word>& args);

private:
    void _fired(const QString& op, int call);

    hostsim::Host& m_host;
    QHash<QString, int> m_base;  // op -> its call count at its `fail` line
};

}  // namespace dgsandbox
