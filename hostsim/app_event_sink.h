/*
 * Keeps the flags and events an application sink receives, so they can be read back afterwards
 * along with the reference count.
 */
#pragma once
#include <QList>
#include <QVariantList>
#include <cstdint>

#include "../src/host/app_event_sink.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

// Logs "appevent EVENT" and keeps every event with its arguments.
class AppEventSink final : public IZAppEventSink {
public:
    explicit AppEventSink(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    // Reaching zero deletes nothing; the count starts at 1 and whoever created the sink must end
    // its life.
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT OnEvent(int32_t event, const QVariantList& args) override;
    HRESULT SetFlag(bool on) override;  // drag_services.cpp
    BoundedList<bool> flagsSet;          // every SetFlag, in order

    struct Event { int32_t event; QVariantList args; };
    BoundedList<Event> events;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// An estimate: three arguments add three times sizeof(QVariant), while data a variant holds
// elsewhere, such as a long string's characters, is not counted.
inline int64_t heldBytes(const AppEventSink::Event& e) {
    return int64_t(sizeof(e)) + int64_t(sizeof(QVariant)) * e.args.size();
}

}  // namespace hostsim
