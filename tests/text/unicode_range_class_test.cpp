// The code-point classifier: the rows it finds and the per-character classes
// of the Latin range.
#include <gtest/gtest.h>

#include "text/unicode_range_class.h"

namespace {

// Class and script are independent: 0x3400 has script 18 but no class, while 0x2000 has class 0
// but no script.
struct RowCase {
    uint32_t ch;
    uint32_t cls;        // the character's class
    uint32_t secondary;  // its row's script number
};

class UnicodeRangeClass : public ::testing::TestWithParam<RowCase> {};

// The class may come from the per-character table while the script number is read from the row, so
// each is looked up through its own function.
TEST_P(UnicodeRangeClass, GivesTheClassAndScriptOfTheRangeHoldingTheCodePoint) {
    const RowCase& c = GetParam();
    EXPECT_EQ(c.cls, unicodeCharClass(c.ch));
    EXPECT_EQ(c.secondary, findUnicodeRangeClass(c.ch).secondary);
}

constexpr uint32_t kNone = unicoderange::kNone;

// Neighbours pin the edges. In the Latin range 0x00E0 gives 0 and 0x00E1 gives 3; 0x02AF is the
// last character of the byte table and 0x02B0 the first of the next row. 0xFFFFFFFF lies beyond
// Unicode and still falls into the last row. The decimal code point names the test, so a code
// point may be listed once only.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnicodeRangeClass,
    ::testing::Values(RowCase{0x0041, 0, 0}, RowCase{0x007F, 0, 0}, RowCase{0x00A7, 1, 0}, RowCase{0x00E1, 3, 0},
                      RowCase{0x00B7, 0, 0}, RowCase{0x00E0, 0, 0}, RowCase{0x00F4, 0, 0}, RowCase{0x00E9, 3, 0},
                      RowCase{0x00C0, 2, 0}, RowCase{0x0101, 3, 0}, RowCase{0x0100, 2, 0}, RowCase{0x02AF, 2, 0},
                      RowCase{0x02B0, 3, 0}, RowCase{0x0400, 3, 2}, RowCase{0x05D0, 2, 5}, RowCase{0x0E00, 2, 16},
                      RowCase{0x0E3F, 2, 16}, RowCase{0x1100, 2, 19}, RowCase{0x2000, 0, kNone},
                      RowCase{0x3040, 1, 17}, RowCase{0x3400, kNone, 18}, RowCase{0x4E00, 1, 18},
                      RowCase{0x9FFF, 1, 18}, RowCase{0xAC00, 1, 19}, RowCase{0xD7A4, kNone, kNone},
                      RowCase{0xF020, 3, 31}, RowCase{0xFF21, 1, kNone}, RowCase{0x10000, 2, kNone},
                      RowCase{0x20000, 1, kNone}, RowCase{0x10FFFF, 2, kNone}, RowCase{0xFFFFFFFF, 2, kNone}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return "U" + std::to_string(info.param.ch); });

// The lookup depends on strictly rising starts: if two rows shared a start, one of them could not
// be found and its address check would fail.
TEST(UnicodeRangeTable, RowsRiseFromZeroAndEachCodePointFindsTheLastRowAtOrBelowIt) {
    const UnicodeRangeRow* rows = unicodeRangeRows();
    EXPECT_EQ(0u, rows[0].first);
    EXPECT_EQ(0x100000u, rows[unicoderange::kRowCount - 1].first);
    // Addresses are compared, not contents, so the lookup has to return a reference into the table
    // itself; two rows with equal fields would otherwise pass for each other.
    for (int i = 0; i < unicoderange::kRowCount; ++i) {
        // A row's own start, the code point before it and its last one.
        EXPECT_EQ(&rows[i], &findUnicodeRangeClass(rows[i].first)) << i;
        // Row 0 has no predecessor, and its start of 0 minus 1 would wrap to 0xFFFFFFFF, which
        // belongs to the last row.
        if (i > 0) EXPECT_EQ(&rows[i - 1], &findUnicodeRangeClass(rows[i].first - 1)) << i;
        // A row ends one below the next row's start. The last row has no successor, so its upper
        // end is checked after the loop.
        if (i + 1 < unicoderange::kRowCount)
            EXPECT_EQ(&rows[i], &findUnicodeRangeClass(rows[i + 1].first - 1)) << i;
    }
    EXPECT_EQ(&rows[unicoderange::kRowCount - 1], &findUnicodeRangeClass(0x10FFFF));
}

TEST(UnicodeRangeTable, OnlyTheLatinRowHandsItsClassToTheByteTable) {
    const UnicodeRangeRow* rows = unicodeRangeRows();
    for (int i = 0; i < unicoderange::kRowCount; ++i) {
        // The remaining rows carry their class directly and need no byte table.
        if (rows[i].cls != unicoderange::kPerCharacter) continue;
        EXPECT_EQ(unicoderange::kByteTableFirst, rows[i].first);
        // The next row has to start exactly where the byte table ends, so the table has one entry
        // for each code point of the Latin row. This also requires that the Latin row is not the
        // last one.
        EXPECT_EQ(unicoderange::kByteTableFirst + unicoderange::kByteTableSize, rows[i + 1].first);
    }
    // Every character the byte table covers gets a class of its own.
    for (uint32_t ch = 0x80; ch < 0x2B0; ++ch) EXPECT_NE(unicoderange::kPerCharacter, unicodeCharClass(ch)) << ch;
}

}  // namespace
