// The keyboard's current input language, as the host's text services report it.
#pragma once
#include <cstdint>

#include "com.h"
#include "fwd.h"

namespace inputlang {
constexpr uint32_t kAllBits = 65535;           // the mask the library passes
constexpr uint32_t kTraditionalMongolian = 0x0850;
}  // namespace inputlang

// The language identifier into *lang: masked by inputlang::kAllBits, or,
// for a character class of findUnicodeRangeClass in its place, the language
// the current input gives characters of that class.
HRESULT _TxGetCurrentInputLangID(IZApplication* app, uint32_t* lang, uint32_t mask, uint32_t reserved1,
                                 uint32_t reserved2);

// The language of a character by its script into *out (a LANGID; 0 for a
// character of no script of its own), in the language context the frame
// visual gives (null: none).
HRESULT _GetCharLanguageID(void* context, uint16_t* out, char16_t ch, int32_t reserved);
// 1 for a punctuation mark of the Mongolian script.
int _IsMongolianPunc(char16_t ch);
