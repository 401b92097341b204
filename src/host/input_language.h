// The keyboard's current input language, as the host's text services report it.
#pragma once
#include <cstdint>

#include "com.h"
#include "fwd.h"

namespace inputlang {
constexpr uint32_t kAllBits = 65535;           // the mask the library passes
constexpr uint32_t kTraditionalMongolian = 0x0850;
}  // namespace inputlang

// The language identifier (masked) into *lang.
HRESULT _TxGetCurrentInputLangID(IZApplication* app, uint32_t* lang, uint32_t mask, uint32_t reserved1,
                                 uint32_t reserved2);
