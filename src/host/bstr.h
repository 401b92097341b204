// System strings: counted wide strings that cross interface boundaries. The
// receiver of an out string frees it with SysFreeString.
#pragma once
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

using BSTR = wchar_t*;

// A copy of s (null for null), its length kept before the text.
inline BSTR SysAllocStringLen(const wchar_t* s, uint32_t len) {
    auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * 2 + (size_t(len) + 1) * sizeof(wchar_t)));
    if (!block) return nullptr;
    block[0] = len;
    auto* text = reinterpret_cast<wchar_t*>(block + 2);
    if (s && len) std::memcpy(text, s, len * sizeof(wchar_t));
    text[len] = L'\0';
    return text;
}
inline BSTR SysAllocString(const wchar_t* s) { return s ? SysAllocStringLen(s, uint32_t(std::wcslen(s))) : nullptr; }
inline void SysFreeString(BSTR s) {
    if (s) std::free(reinterpret_cast<uint32_t*>(s) - 2);
}
inline uint32_t SysStringLen(BSTR s) { return s ? (reinterpret_cast<uint32_t*>(s) - 2)[0] : 0; }

inline BSTR bstrFromQString(const QString& s) {
    const std::wstring w = s.toStdWString();
    return SysAllocStringLen(w.data(), uint32_t(w.size()));
}
inline QString qstringFromBstr(const wchar_t* s) { return s ? QString::fromWCharArray(s) : QString(); }
