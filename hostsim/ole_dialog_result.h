#pragma once
#include "../src/host/dialog_host.h"
#include "../src/host/ole_object.h"

namespace hostsim {

class Host;

// What the convert and links dialogs hand back: a result whose apply is logged.
class OleDialogResult final : public IZShellResult, public IZOleDialogResult {
public:
    OleDialogResult(Host* host, uint32_t command) : m_host(host), m_command(command) {}  // with one reference
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    int32_t getState() override { return 1; }
    HRESULT apply() override;

private:
    ~OleDialogResult() = default;
    Host* m_host;
    uint32_t m_command;
    int32_t m_ref = 1;
};

}  // namespace hostsim
