// The suite's localised resource strings (font names and the like), by key.
#pragma once
#include <QString>
#include <cstdint>

namespace zrt {
namespace l10n {
// The string of a locale ("de_DE"; empty: the user's own) for the key;
// fallback when the locale has none.
QString getString(const char* key, const QString& locale = QString(), const QString& fallback = QString());
}  // namespace l10n
}  // namespace zrt

// The user interface's language, a Windows language identifier (0x409: English, US).
uint32_t _vux_GetCurrentLanguage();
