// Names of the keys a script's `key` line can press.
#pragma once
#include <QString>
#include <cstdint>

namespace dgsandbox {

// The virtual-key code of a key name (Enter, Esc, F2, A, 7, ...; case does
// not matter) or of a number (decimal or 0x hex). False for anything else.
bool keyCodeOf(const QString& name, uint32_t* code);

}  // namespace dgsandbox
