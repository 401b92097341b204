#pragma once
#include <QList>
#include <cstdint>

#include "../src/host/notifier.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

// Logs "notify CODE PARAM" and keeps every notification posted to it.
class HostNotifier final : public IZNotifier {
public:
    explicit HostNotifier(Host* host) : m_host(host) {}
    HRESULT postNotify(const vuxNotify& notify) override;

    struct Posted {
        int32_t code;
        int64_t param;
    };
    BoundedList<Posted> posted;

private:
    Host* m_host;
};

}  // namespace hostsim
