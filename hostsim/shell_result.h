#pragma once
#include <cstdint>

#include "../src/host/dialog_host.h"

namespace hostsim {

class Host;

// What a command run through the shell service hands back: its state, and
// the object that takes the value of the command that asked for the dialog.
class ShellResult final : public IZShellResult, public IZShellResultValue {
public:
    ShellResult(Host* host, int32_t state, bool takesValue) : m_host(host), m_state(state), m_takesValue(takesValue) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    int32_t getState() override { return m_state; }
    HRESULT getValueTarget(IZShellValueTarget** out) override;

private:
    ~ShellResult() override = default;
    Host* m_host;
    int32_t m_state;
    bool m_takesValue;
    int32_t m_ref = 1;
};

}  // namespace hostsim
