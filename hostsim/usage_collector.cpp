/*
 * Turns a usage event into one stored record and one line in the host's log. An injected
 * "SendUsage" fault returns before both steps, so a failed Send adds neither of them.
 */
#include "usage_collector.h"

#include "com_answers.h"
#include "host.h"

namespace hostsim {

HRESULT UsageCollector::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZUsageCollector>(this, iids::IZUsageCollector, iid, out);
}

HRESULT UsageCollector::Send(const QString& name, const QList<QPair<QString, QString>>& values) {
    if (m_host->faults.shouldFail(QStringLiteral("SendUsage"))) return status::kFail;
    events.append(Event{name, values});
    QStringList words{QStringLiteral("usage"), name};
    for (const auto& kv : values) words << kv.first + QLatin1Char('=') + kv.second;
    m_host->log.add(words.join(QLatin1Char(' ')));
    return 0;
}

}  // namespace hostsim
