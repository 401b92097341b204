#pragma once
#include "../src/host/macro.h"

namespace hostsim {

class Host;

// The document's macro controller: it logs "macro on" and "macro off" as it is
// switched.
class MacroController final : public IZMacroController {
public:
    explicit MacroController(Host* host) : m_host(host) {}
    bool isEnabled() override { return enabled; }
    bool isRunning() override { return running; }
    void setEnabled(bool on) override;
    bool enabled = true, running = true;

private:
    Host* m_host;
};

}  // namespace hostsim
