#pragma once
#include <cstdint>

#include "../src/host/design_mode.h"

namespace hostsim {

class Host;

// The document's design-mode object: run mode by default; each set is
// logged ("design-mode run|design") and failable as "setRunMode".
class DesignMode final : public IZDesignMode {
public:
    explicit DesignMode(Host* host) : m_host(host) {}
    bool isRunMode() override { return runMode; }
    HRESULT setRunMode(bool run) override;
    bool runMode = true;

private:
    Host* m_host;
};

}  // namespace hostsim
