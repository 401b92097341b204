/*
 * Answers two interface ids with the object itself, adding a reference; other ids get a cleared
 * out and kNoInterface.
 */
#include "app_object.h"

#include "../src/host/dialog_host.h"

namespace hostsim {

HRESULT AppObject::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZAppObject) return status::kNoInterface;
    *out = this;
    AddRef();
    return 0;
}

}  // namespace hostsim
