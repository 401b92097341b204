#include "text_view_hit.h"

namespace hostsim {

HRESULT TextViewHit::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IUnknown*>(this);
    AddRef();
    return 0;
}

uint32_t TextViewHit::Release() {
    const uint32_t n = --m_refs;
    if (n == 0) delete this;
    return n;
}

}  // namespace hostsim
