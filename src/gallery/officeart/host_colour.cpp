/*
 * Repacks a colour by its top byte; under 0x00 or 0xFE the outer two of the low three bytes swap,
 * so 0x00112233 gives 0xFF332211.
 */
#include "host_colour.h"

namespace {

uint32_t low16SignExtended(uint32_t v) { return uint32_t(int32_t(int16_t(v & 0xFFFF))); }

}  // namespace

uint32_t toHostColour(uint32_t c) {
    switch (c >> 24) {
    case 0x00:
    case 0xFE: return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    case 0x01: return c & 0x00FFFFFF;
    case 0x08: return low16SignExtended(c) | 0x00080000;
    case 0x10: return c;
    default: return ((c >> 8) & 0x00FF0000) | low16SignExtended(c);
    }
}
