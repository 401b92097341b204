#pragma once
#include <cstdint>

#include "../src/host/com.h"

namespace hostsim {

// The application object the dialogs are given (host-owned).
class AppObject final : public IUnknown {
public:
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    int32_t refCount() const { return m_ref; }

private:
    int32_t m_ref = 1;
};

}  // namespace hostsim
