// The suite's localised resource strings (font names and the like), by key.
#pragma once
#include <QString>
#include <cstdint>

namespace zrt {
namespace l10n {
// The string of the user's locale for the key; empty when there is none.
QString getString(const char* key);
}  // namespace l10n
}  // namespace zrt

// The user interface's language, a Windows language identifier (0x409: English, US).
uint32_t _vux_GetCurrentLanguage();
