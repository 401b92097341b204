// System strings: counted UTF-16 strings that cross interface boundaries. The
// receiver of an out string frees it with SysFreeString. wchar_t is 32-bit
// here, so host wide text is char16_t throughout.
#pragma once
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using BSTR = char16_t*;

// Units before the terminator; 0 for null.
inline size_t u16len(const char16_t* s) {
    size_t n = 0;
    if (s)
        while (s[n]) ++n;
    return n;
}

// Like strcmp on UTF-16 units; null sorts before everything else.
inline int u16cmp(const char16_t* a, const char16_t* b) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    for (; *a && *a == *b; ++a, ++b) {
    }
    return int(*a) - int(*b);
}

// A copy of s (null for null). The block keeps the text's size in bytes in
// its first word, the text starting two words in, terminated.
inline BSTR SysAllocStringLen(const char16_t* s, uint32_t len) {
    auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * 2 + (size_t(len) + 1) * sizeof(char16_t)));
    if (!block) return nullptr;
    block[0] = len * uint32_t(sizeof(char16_t));
    block[1] = 0;
    auto* text = reinterpret_cast<char16_t*>(block + 2);
    if (s && len) std::memcpy(text, s, len * sizeof(char16_t));
    text[len] = u'\0';
    return text;
}
inline BSTR SysAllocString(const char16_t* s) { return s ? SysAllocStringLen(s, uint32_t(u16len(s))) : nullptr; }
inline void SysFreeString(BSTR s) {
    if (s) std::free(reinterpret_cast<uint32_t*>(s) - 2);
}
inline uint32_t SysStringByteLen(BSTR s) { return s ? (reinterpret_cast<uint32_t*>(s) - 2)[0] : 0; }
// UTF-16 units, so a character outside the basic plane counts two.
inline uint32_t SysStringLen(BSTR s) { return SysStringByteLen(s) / uint32_t(sizeof(char16_t)); }

// The QString's own units, valid while it lives unchanged.
inline const char16_t* utf16Of(const QString& s) { return reinterpret_cast<const char16_t*>(s.utf16()); }

inline BSTR bstrFromQString(const QString& s) { return SysAllocStringLen(utf16Of(s), uint32_t(s.size())); }
// A terminated wide string, which a system string also is (its text up to
// the first NUL).
inline QString qstringFromBstr(const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); }
