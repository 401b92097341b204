/*
 * Interface lookup and lifetime of a heap object that starts with one reference and deletes itself
 * when the last is released.
 */
#include "prompt_text_object.h"

namespace hostsim {

HRESULT PromptTextObject::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!(iid == iids::IUnknown)) return status::kNoInterface;
    *out = this;
    AddRef();
    return 0;
}

uint32_t PromptTextObject::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

}  // namespace hostsim
