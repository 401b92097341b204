/*
 * Carries a shape's text effect over to the record: the text, its font, alignment, spacing values
 * and flags. The text is the condition for all the rest, so a shape without that string writes
 * nothing, even if it states a font or flags.
 */
#include "converter_writes.h"
#include "shape_converters.h"

using namespace converters;

namespace {

constexpr int32_t kUnicode = 0x00C0, kAlign = 0x00C2, kFont = 0x00C5;
constexpr uint32_t kMaxAlign = 5;

constexpr RawCopy kRaw[] = {{0x00C3, 0xE00000D7}, {0x00C4, 0xE00000D8}};
// Kerning (0x00F3) and best fit (0x00F7) are not carried over.
constexpr RawCopy kFlags[] = {
    {0x00F0, 0xE00000DA}, {0x00F2, 0xE00000DB}, {0x00F1, 0xE00000D4}, {0x00F4, 0xE00000DC},
    {0x00F5, 0xE00000DD}, {0x00F6, 0xE00000DE}, {0x00F8, 0xE00000E0}, {0x00F9, 0xE00000E1},
    {0x00FA, 0xE00000E2}, {0x00FB, 0xE00000E3}, {0x00FC, 0xE00000E4}, {0x00FD, 0xE00000E5},
    {0x00FE, 0xE00000E6}, {0x00FF, 0xE00000E7},
};

}  // namespace

void convertGeometryText(const ZShapeEx* shape, DgShapeNode* record) {
    const char16_t* text = nullptr;
    if (!getStringProp(shape, kUnicode, &text)) return;
    writeString(record, 0xF00000D5, text);
    // The variable is reused for the font name, so the shape's text has to be written before this.
    if (getStringProp(shape, kFont, &text)) writeString(record, 0xF00000D9, text);
    uint32_t v = 0;
    // Alignments above 5 are written as 0.
    if (getIntProp(shape, kAlign, &v)) writeValue(record, 0xE00000D6, v <= kMaxAlign ? v : 0);
    copyRaw(shape, record, kRaw);
    copyFlags(shape, record, kFlags);
}
