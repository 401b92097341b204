#pragma once
#include <cstdint>

#include "../src/host/security_info.h"

namespace hostsim {

// The document's security information: not marked unless a test marks it.
class SecurityInfo final : public IZSecurityInfo {
public:
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    int32_t IsXQMarked() override { return xqMarked ? 1 : 0; }

    bool xqMarked = false;
    int32_t refCount() const { return m_ref; }

private:
    int32_t m_ref = 1;
};

}  // namespace hostsim
