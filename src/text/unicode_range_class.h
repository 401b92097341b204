// The module's code-point classifier: a table of Unicode ranges, each with a
// character class and a script number. Text an IME commits is split where
// the class changes; SmartArt typing picks the input language by it.
#pragma once
#include <cstdint>

namespace unicoderange {
// Classes: 0 Latin-like, 1 East Asian, 2 complex and other scripts, 3
// characters East Asian character sets share, kNone none; kPerCharacter
// (a table row only) hands the class to the byte table of the row's range.
constexpr uint32_t kPerCharacter = 5;
constexpr uint32_t kNone = 0xFFFF;
constexpr int kRowCount = 101;
constexpr uint32_t kByteTableFirst = 0x0080;
constexpr uint32_t kByteTableSize = 560;
}  // namespace unicoderange

struct UnicodeRangeRow {
    uint32_t first;      // first code point of the range
    uint32_t cls;        // character class
    uint32_t secondary;  // script number (unicoderange::kNone: none)
};

// The row of the range holding the code point (the last row at or above U+100000).
const UnicodeRangeRow& findUnicodeRangeClass(uint32_t ch);
// The class of a character: its row's, or the byte table's for a row of
// unicoderange::kPerCharacter.
uint32_t unicodeCharClass(uint32_t ch);
// The whole table, for those who walk it.
const UnicodeRangeRow* unicodeRangeRows();
