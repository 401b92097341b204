#pragma once
#include <cstdint>

#include "../src/host/notifier.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

// The shape-tree control's event notifier: logs "event CODE" and keeps each
// event with whether it came with a callback, which it does not run.
class EventNotifier final : public IZEventNotifier {
public:
    explicit EventNotifier(Host* host) : m_host(host) {}
    HRESULT notifyEvent(int32_t event, const VuxEventCallbackRecord& record) override;

    struct Event {
        int32_t code;
        bool hasSource;
    };
    BoundedList<Event> events;

private:
    Host* m_host;
};

}  // namespace hostsim
