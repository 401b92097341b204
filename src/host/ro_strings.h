// A read-only list of strings handed to the host: a menu's entries (an
// object's verbs, the registered controls).
#pragma once
#include <cstdint>

#include "bstr.h"
#include "com.h"

namespace iids {
constexpr GUID IROStrings = GUID::parse("{8C70E764-B4C4-4530-881F-28442CCF473A}");
}  // namespace iids

struct IROStrings : IUnknown {
    virtual HRESULT GetCount(uint32_t* count) = 0;
    // A new copy of entry index, which the caller frees with SysFreeString.
    virtual HRESULT GetItem(uint32_t index, BSTR* out) = 0;
    virtual HRESULT Reserved1() = 0;
    virtual HRESULT Reserved2() = 0;
};
