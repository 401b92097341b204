/*
 * Turns touch calls into traces on the host: usage events for the collector, log lines for
 * refreshes and notifications.
 */
#include "touch_context.h"

#include <QStringList>
#include <algorithm>

#include "host.h"

namespace hostsim {

HRESULT TouchContext::sendEvent(const QString& name, const QHash<QString, QString>& fields, int32_t) {
    QStringList keys = fields.keys();
    // QHash has no fixed key order; sorting makes the sent fields repeatable.
    std::sort(keys.begin(), keys.end());
    QList<QPair<QString, QString>> values;
    for (const QString& k : keys) values.append({k, fields.value(k)});
    return m_host->usage.Send(name, values);
}

HRESULT TouchContext::update(int32_t what) {
    ++updates;
    m_host->log.add(QStringLiteral("shell update %1").arg(what));
    return 0;
}

HRESULT TouchContext::postNotification(int32_t code, int64_t arg) {
    // Unsigned, so -1 prints as 0xffffffff.
    m_host->log.add(QStringLiteral("touch notify 0x%1 %2").arg(uint32_t(code), 0, 16).arg(arg));
    if (code == touchnotify::kQueryEnd) return answersEnd ? 0 : 1;
    return 0;
}

}  // namespace hostsim
