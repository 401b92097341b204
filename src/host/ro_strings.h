// An ordered, read-only list of (key, value) texts: what host dialogs read
// their parameters from and hand their results back in.
#pragma once
#include <cstdint>

#include "bstr.h"
#include "com.h"
#include "status.h"

namespace iids {
constexpr GUID IROStringsMap = GUID::parse("{CFFAB09E-5D17-4ECE-B041-F82FC526B4D9}");
}  // namespace iids

namespace status {
constexpr HRESULT kIndexOutOfRange = static_cast<HRESULT>(0xFFF10001);
}  // namespace status

struct IROStrings : IUnknown {
    virtual HRESULT Count(uint32_t* out) = 0;
    virtual HRESULT Item(uint32_t index, BSTR* out) = 0;
    virtual uint32_t Find(const char16_t* text) = 0;
    // Every pair as KEY=VALUE and a line break (CR LF), the last one too.
    virtual HRESULT Join(BSTR* out) = 0;
};

struct IROStringsMap : IROStrings {
    virtual HRESULT KeyAt(uint32_t index, BSTR* out) = 0;
    virtual HRESULT ValueAt(uint32_t index, BSTR* out) = 0;
    // The first pair whose key matches exactly; E_FAIL when none does.
    virtual HRESULT ValueOf(const char16_t* key, BSTR* out) = 0;
    virtual uint32_t IndexOf(const char16_t* key) = 0;
};
