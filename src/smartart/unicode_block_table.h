// The Unicode blocks typing in a SmartArt node asks the input language by:
// 160 ranges in rising order, numbered 0 to 160 (27 is not used).
#pragma once
#include <cstdint>

#include "host/export_macro.h"

namespace drawing::smartart {

struct UnicodeBlockRange {
    int32_t block;
    uint32_t first, last;  // code points, both inclusive
};

constexpr int kUnicodeBlockCount = 160;
// The block a caller passes for a character of no range.
constexpr int32_t kNoUnicodeBlock = -1;

// The range holding a character, pairing it with the high surrogate before
// it (prev, 0 for none); null for a code point of no range.
DGUIL_EXPORT const UnicodeBlockRange* lookupCharBlock(uint32_t ch, uint16_t prev);
// The block number of that range, kNoUnicodeBlock without one.
DGUIL_EXPORT int32_t charBlock(uint32_t ch, uint16_t prev);
// The whole table, for those who walk it.
DGUIL_EXPORT const UnicodeBlockRange* unicodeBlockRanges();

// UTF-16 halves: a high surrogate leads a pair, a low one ends it.
constexpr bool isHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool isLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace drawing::smartart
