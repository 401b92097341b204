/*
 * Gives the host a handler's string list as a count and one newly made BSTR per index. The query
 * hands out the object without taking a reference, because its handler, not the host, decides how
 * long it lives.
 */
#include "bridges/ro_strings_impl.h"

HRESULT ZROStringsImpl::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IROStrings) return status::kNoInterface;
    *out = static_cast<IROStrings*>(this);
    return status::S_OK_;
}

HRESULT ZROStringsImpl::Count(uint32_t* count) {
    if (!count) return status::kPointer;
    *count = uint32_t(m_strings.size());
    return status::S_OK_;
}

HRESULT ZROStringsImpl::Item(uint32_t index, BSTR* out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The index is the host's: check it rather than let the list throw.
    if (index >= uint32_t(m_strings.size())) return status::kInvalidArg;
    *out = bstrFromQString(m_strings[int(index)]);
    return *out ? status::S_OK_ : status::kOutOfMemory;
}
