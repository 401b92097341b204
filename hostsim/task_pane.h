#pragma once
#include <cstdint>

#include "../src/host/dialog_host.h"

namespace hostsim {

class Host;

// A task pane of the main window (host-owned; counted, never deleted by Release).
class TaskPane final : public IZTaskPane {
public:
    explicit TaskPane(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT setId(int32_t id) override;
    HRESULT show(int32_t on) override;
    bool isShown() override { return shown; }
    HRESULT refreshLayout() override;
    HRESULT refreshContent() override;
    HRESULT notify(const vuxNotify& notify) override;
    // Activation (design_mode.cpp): logged "pane ID activate" and "pane ID activate-content".
    bool canActivate() override { return activatable; }
    HRESULT activate() override;
    HRESULT activateContent() override;
    bool activatable = true;

    int32_t id = 0;
    bool shown = false;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
