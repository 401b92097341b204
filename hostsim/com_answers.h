// How the host's own objects, which keep their own counts, answer a query for
// their one interface and are handed out by their owner.
#pragma once
#include "../src/host/com.h"
#include "../src/host/status.h"

namespace hostsim {

// IUnknown and own give self with a reference; anything else 0x80004002.
template <class I>
HRESULT answerOwn(I* self, const GUID& own, const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != own) return status::kNoInterface;
    *out = self;
    self->AddRef();
    return 0;
}

// The object with a reference while present; absent when the host has none.
template <class I>
HRESULT handOut(bool present, I* object, I** out, HRESULT absent) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!present) return absent;
    object->AddRef();
    *out = object;
    return 0;
}

}  // namespace hostsim
