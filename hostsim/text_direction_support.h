#pragma once
#include "../src/host/dialog_host.h"
#include "ref_counted.h"

namespace hostsim {

class Host;

// What the shell tells of the paragraph direction commands: available while
// TextServices::directionCommandsAvailable is non-zero.
class TextDirectionSupport final : public RefCounted<IZTextDirectionSupport> {
public:
    explicit TextDirectionSupport(Host* host) : m_host(host) {}
    int32_t isAvailable() override;

private:
    ~TextDirectionSupport() override = default;
    Host* m_host;
};

}  // namespace hostsim
