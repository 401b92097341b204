#pragma once
#include <cstdint>

#include "../src/host/ole_control.h"

namespace hostsim {

class Host;

// The document's script-control object: its resets are logged
// ("script-control reset MODE").
class ScriptControl final : public IZScriptControl {
public:
    explicit ScriptControl(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT Reset(int32_t mode) override;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;  // the host's
};

}  // namespace hostsim
