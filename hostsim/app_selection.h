#pragma once
#include "../src/host/selection.h"

namespace hostsim {

class Host;

// The application's current selection: the layer's shapes, seen through the
// application (host-owned: counted, never deleted by Release).
class AppSelection final : public IZAppSelection {
public:
    explicit AppSelection(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT get_ShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT get_ChildShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT get_HasChildShapeRange(oldapi::VuxTriState& v) override;
    HRESULT get_IsShapeRange(uint16_t& v) override;
    HRESULT get_Range(oldapi::VuxShapeRange** out) override;
    // 0x50000 while a frame's text is edited, else 0.
    uint32_t get_Type() override;

    // What get_IsShapeRange answers: 0 unless a test makes the selection a range itself.
    uint16_t isShapeRange = 0;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
