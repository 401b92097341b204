/*
 * Records an event's code and whether it has a source, unless a fault rule fails the call first.
 */
#include "event_notifier.h"

#include "host.h"

namespace hostsim {

HRESULT EventNotifier::notifyEvent(int32_t event, const VuxEventCallbackRecord& record) {
    if (m_host->faults.shouldFail(QStringLiteral("notifyEvent"))) return status::kFail;
    events.push_back(Event{event, record.source != nullptr});
    m_host->log.add(QStringLiteral("event %1").arg(event));
    return 0;
}

}  // namespace hostsim
