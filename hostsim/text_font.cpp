// A font of characters as the typing path hands it around.
#include "text_font.h"

namespace hostsim {

HRESULT TextFontImpl::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IUnknown*>(this);
    AddRef();
    return 0;
}

uint32_t TextFontImpl::Release() {
    const uint32_t n = --m_refs;
    if (n == 0) delete this;
    return n;
}

HRESULT TextFontImpl::getProperty(uint32_t key, int32_t* value) const {
    if (!value) return status::kPointer;
    if (key != textfont::kMathFont || math == 0) return HRESULT(0xFFF10001u);
    *value = math;
    return 0;
}

}  // namespace hostsim
