/*
 * Declares a collector that keeps usage events in a bounded list, and a byte estimate for one such
 * event.
 */
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

#include "../src/host/usage_collector.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

// Logs "usage NAME key=value ..." and keeps every event.
class UsageCollector final : public IZUsageCollector {
public:
    explicit UsageCollector(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    // Reaching zero deletes nothing: the count is only bookkeeping that refCount() shows, and the
    // object's lifetime is its owner's business.
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT Send(const QString& name, const QList<QPair<QString, QString>>& values) override;

    struct Event { QString name; QList<QPair<QString, QString>> values; };
    BoundedList<Event> events;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// Counts two bytes per UTF-16 unit. A 4-character name with one pair of 3 and 5 characters gives
// sizeof(Event) + 8 + sizeof(pair) + 16.
inline int64_t heldBytes(const UsageCollector::Event& e) {
    int64_t n = int64_t(sizeof(e)) + 2 * e.name.size();
    for (const auto& v : e.values) n += int64_t(sizeof(v)) + 2 * (v.first.size() + v.second.size());
    return n;
}

}  // namespace hostsim
