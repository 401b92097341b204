// The Unicode range table and the per-character classes of U+0080-U+02AF.
#include "text/unicode_range_class.h"

#include <array>

using unicoderange::kNone;

namespace {

// Sorted by first code point; a row holds up to the next one's start.
constexpr UnicodeRangeRow kRows[] = {
    {0x0000, 0, 0},
    {0x0080, 5, 0},
    {0x02B0, 3, 0},
    {0x0300, 0, kNone},
    {0x0370, 0, 3},
    {0x0400, 3, 2},
    {0x0500, 3, 2},
    {0x0530, 2, kNone},
    {0x0590, 2, 5},
    {0x0600, 2, 6},
    {0x0700, 2, kNone},
    {0x0750, 2, 6},
    {0x0780, 2, kNone},
    {0x07C0, 2, kNone},
    {0x0800, 2, kNone},
    {0x0900, 2, kNone},
    {0x0980, 2, kNone},
    {0x0A00, 2, kNone},
    {0x0A80, 2, kNone},
    {0x0B00, 2, kNone},
    {0x0B80, 2, kNone},
    {0x0C00, 2, kNone},
    {0x0C80, 2, kNone},
    {0x0D00, 2, kNone},
    {0x0D80, 2, kNone},
    {0x0E00, 2, 16},
    {0x0E80, 2, kNone},
    {0x0F00, 2, kNone},
    {0x1000, 2, kNone},
    {0x10A0, 2, kNone},
    {0x1100, 2, 19},
    {0x1200, 2, kNone},
    {0x13A0, 2, kNone},
    {0x1400, 2, kNone},
    {0x1680, 2, kNone},
    {0x16A0, 2, kNone},
    {0x1700, 2, kNone},
    {0x1780, 2, kNone},
    {0x1800, 2, kNone},
    {0x1900, 2, kNone},
    {0x1950, 2, kNone},
    {0x1D00, 0, kNone},
    {0x1E00, 0, 1},
    {0x1F00, 0, 3},
    {0x2000, 0, kNone},
    {0x2070, 3, kNone},
    {0x20A0, 0, kNone},
    {0x20D0, 0, kNone},
    {0x2100, 3, kNone},
    {0x2150, 3, kNone},
    {0x2190, 3, kNone},
    {0x2200, 3, kNone},
    {0x2300, 3, kNone},
    {0x2400, 3, kNone},
    {0x2440, 0, kNone},
    {0x2460, 3, kNone},
    {0x2500, 3, kNone},
    {0x2580, 3, kNone},
    {0x25A0, 3, kNone},
    {0x2600, 3, kNone},
    {0x2700, 0, kNone},
    {0x27C0, 0, kNone},
    {0x2800, 0, kNone},
    {0x2E80, 1, kNone},
    {0x2F00, 1, kNone},
    {0x3000, 1, kNone},
    {0x3040, 1, 17},
    {0x30A0, 1, 17},
    {0x3100, 1, 20},
    {0x3130, 1, 19},
    {0x3190, 1, kNone},
    {0x31A0, 1, 20},
    {0x31F0, 1, 17},
    {0x3200, 1, kNone},
    {0x3300, 1, kNone},
    {0x3400, kNone, 18},
    {0x4DC0, 0, kNone},
    {0x4E00, 1, 18},
    {0xA000, 1, kNone},
    {0xA490, 1, kNone},
    {0xAC00, 1, 19},
    {0xD7A4, kNone, kNone},
    {0xD800, kNone, kNone},
    {0xE000, 1, kNone},
    {0xF020, 3, 31},
    {0xF100, 1, kNone},
    {0xF900, 1, 18},
    {0xFB00, 0, kNone},
    {0xFB1D, 2, 5},
    {0xFB50, 2, 6},
    {0xFE00, kNone, kNone},
    {0xFE20, 0, kNone},
    {0xFE30, 1, kNone},
    {0xFE50, 1, kNone},
    {0xFE70, 2, 6},
    {0xFF00, 1, kNone},
    {0xFFF0, 0, kNone},
    {0x10000, 2, kNone},
    {0x20000, 1, kNone},
    {0xE0000, 2, kNone},
    {0x100000, 2, kNone},
};
// The array takes its size from its rows, so adding or dropping one fails here until kRowCount
// follows; the lookup trusts that constant for its last index.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == unicoderange::kRowCount, "the table has its 101 rows");

// Checks what the lookup depends on: starts rise strictly, so no row is empty, and the first is
// U+0000, so each code point has a row at or below it.
constexpr bool _sorted() {
    for (int i = 1; i < unicoderange::kRowCount; ++i)
        if (kRows[i].first <= kRows[i - 1].first) return false;
    return kRows[0].first == 0 && kRows[unicoderange::kRowCount - 1].first == 0x100000;
}
static_assert(_sorted(), "rows rise from U+0000 to U+100000");

// Latin-1 and the Latin extensions up to U+02AF share many characters with
// the East Asian character sets, where they are set full width: those are
// class 3. The C1 controls and the no-break space belong to no script (0);
// the other letters and signs are 2.
struct Span {
    uint16_t first, last;
};
// Spans are inclusive and must stay inside U+0080 to U+02AF, because each character less
// kByteTableFirst indexes the 560-entry table; one outside stops the build, as the table is a
// constant expression.
constexpr Span kShared[] = {
    {0x00A1, 0x00A1}, {0x00A4, 0x00A4}, {0x00A8, 0x00A8}, {0x00AA, 0x00AA}, {0x00AD, 0x00AE},
    {0x00B0, 0x00B6}, {0x00B8, 0x00BA}, {0x00BC, 0x00BF}, {0x00C6, 0x00C6}, {0x00D0, 0x00D0},
    {0x00D7, 0x00D8}, {0x00DE, 0x00E4}, {0x00E6, 0x00E6}, {0x00E8, 0x00EA}, {0x00EC, 0x00ED},
    {0x00F0, 0x00F0}, {0x00F2, 0x00F3}, {0x00F7, 0x00FA}, {0x00FC, 0x00FC}, {0x00FE, 0x00FE},
    {0x0101, 0x0101}, {0x0111, 0x0111}, {0x0113, 0x0113}, {0x011B, 0x011B}, {0x0126, 0x0127},
    {0x012B, 0x012B}, {0x0131, 0x0133}, {0x0138, 0x0138}, {0x013F, 0x0142}, {0x0144, 0x0144},
    {0x0148, 0x014B}, {0x014D, 0x014D}, {0x0152, 0x0153}, {0x0166, 0x0167}, {0x016B, 0x016B},
    {0x01CE, 0x01CE}, {0x01D0, 0x01D0}, {0x01D2, 0x01D2}, {0x01D4, 0x01D4}, {0x01D6, 0x01D6},
    {0x01D8, 0x01D8}, {0x01DA, 0x01DA}, {0x01DC, 0x01DC}, {0x0251, 0x0251}, {0x0261, 0x0261},
};
// Characters whose class is their own.
struct Single {
    uint16_t ch;
    int8_t cls;
};
// These win over kShared. U+00E0 lies in the span U+00DE to U+00E4 and would be 3 without its
// entry; the other three are in no span and would keep the default 2.
constexpr Single kOwn[] = {{0x00A7, 1}, {0x00B7, 0}, {0x00E0, 0}, {0x00F4, 0}};

// Fills the table in three passes, later ones overwriting earlier ones: defaults, spans, single
// characters. With the last two swapped, U+00E0 would end as 3.
constexpr std::array<int8_t, unicoderange::kByteTableSize> _byteTable() {
    std::array<int8_t, unicoderange::kByteTableSize> t{};
    for (uint32_t i = 0; i < t.size(); ++i) {
        const uint32_t ch = unicoderange::kByteTableFirst + i;
        t[i] = ch <= 0x00A0 ? 0 : 2;
    }
    for (const Span& s : kShared)
        for (uint32_t ch = s.first; ch <= s.last; ++ch) t[ch - unicoderange::kByteTableFirst] = 3;
    for (const Single& s : kOwn) t[s.ch - unicoderange::kByteTableFirst] = s.cls;
    return t;
}
constexpr std::array<int8_t, unicoderange::kByteTableSize> kByteClasses = _byteTable();

}  // namespace

// The pointer comes without a length; a walk has to stop after kRowCount rows.
const UnicodeRangeRow* unicodeRangeRows() { return kRows; }

// Finds the last row starting at or below ch. For U+05D0 the step loop sees row 5 (U+0400) is not
// above it and moves i from 1 to 6, then stops at row 10 (U+0700). The single steps pass rows 6, 7
// and 8 and halt at row 9 (U+0600), so row 8 (U+0590) is returned.
const UnicodeRangeRow& findUnicodeRangeClass(uint32_t ch) {
    constexpr int kLast = unicoderange::kRowCount - 1;
    if (ch >= kRows[kLast].first) return kRows[kLast];
    // Five rows a step to the first group holding a row above ch, then row by row.
    int i = 1;
    while (i + 4 <= kLast && kRows[i + 4].first <= ch) i += 5;
    while (i <= kLast && kRows[i].first <= ch) ++i;
    // i starts at 1, so the index is valid even when neither loop moved, as for U+0041, which gets
    // row 0.
    return kRows[i - 1];
}

// Takes a whole code point: a surrogate half falls in the U+D800 row and gives kNone. U+00E9 finds
// the row at U+0080, which is kPerCharacter, so entry 0x69 of the byte table answers 3.
uint32_t unicodeCharClass(uint32_t ch) {
    const UnicodeRangeRow& row = findUnicodeRangeClass(ch);
    if (row.cls != unicoderange::kPerCharacter) return row.cls;
    const uint32_t index = ch - row.first;
    // The row ends at U+02AF, index 559, so this holds back an index only if the row and
    // kByteTableSize stop matching.
    if (index >= kByteClasses.size()) return kNone;
    // The table's bytes are signed; a negative one would be no class.
    const int8_t cls = kByteClasses[index];
    return cls < 0 ? kNone : uint32_t(cls);
}
