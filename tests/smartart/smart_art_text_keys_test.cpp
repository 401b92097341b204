// The SmartArt node text engine's keys and typing, and the Unicode block
// table typing picks the input language by.
#include <gtest/gtest.h>

#include "smartart/unicode_block_table.h"

namespace {

using drawing::smartart::charBlock;
using drawing::smartart::kNoUnicodeBlock;
using drawing::smartart::kUnicodeBlockCount;
using drawing::smartart::lookupCharBlock;
using drawing::smartart::unicodeBlockRanges;
using drawing::smartart::UnicodeBlockRange;

struct BlockCase {
    const char* name;
    uint32_t ch;
    uint16_t prev;
    int32_t block;
};

class CharBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(CharBlock, GivesTheBlockOfTheRangeHoldingTheCodePoint) {
    const BlockCase& c = GetParam();
    EXPECT_EQ(c.block, charBlock(c.ch, c.prev));
    EXPECT_EQ(c.block == kNoUnicodeBlock, lookupCharBlock(c.ch, c.prev) == nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CharBlock,
    ::testing::Values(BlockCase{"LatinA", 0x0041, 0, 0}, BlockCase{"ThaiKoKai", 0x0E01, 0, 28},
                      BlockCase{"HangulGa", 0xAC00, 0, 89}, BlockCase{"FacePair", 0xDE00, 0xD83D, 141},
                      BlockCase{"LoneHighSurrogate", 0xD800, 0, 90}, BlockCase{"LonePrivateHighSurrogate", 0xDB80, 0, 91},
                      BlockCase{"LoneLowSurrogate", 0xDC00, 0, 92},
                      // A pair led by 0xDB80-0xDBFF is a character of planes 15 and 16.
                      BlockCase{"PlaneFifteenPair", 0xDC00, 0xDB80, 159}, BlockCase{"LastPrivatePair", 0xDFFD, 0xDBFF, 160},
                      // A letter after a high surrogate is no pair.
                      BlockCase{"LetterAfterHighSurrogate", 0x0041, 0xD83D, 0},
                      BlockCase{"BeforeTheGapAt0750", 0x074F, 0, 16}, BlockCase{"GapAt0750", 0x0750, 0, kNoUnicodeBlock},
                      BlockCase{"GapBeforeHangulEnd", 0xD7A4, 0, kNoUnicodeBlock}, BlockCase{"LastBasic", 0xFFFF, 0, 103},
                      BlockCase{"FirstSupplementary", 0x10000, 0, 104},
                      BlockCase{"SupplementaryGap", 0x2A6E0, 0, kNoUnicodeBlock},
                      BlockCase{"PastThePlanes", 0x110000, 0, kNoUnicodeBlock},
                      BlockCase{"LastNonCharacter", 0x10FFFE, 0, kNoUnicodeBlock}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(UnicodeBlockTable, RangesRiseWithoutOverlapAndEachOfTheirCodePointsFindsThem) {
    const UnicodeBlockRange* r = unicodeBlockRanges();
    for (int i = 0; i < kUnicodeBlockCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(r[i].first, r[i].last);
        if (i > 0) EXPECT_LT(r[i - 1].last, r[i].first);
        EXPECT_EQ(i < 27 ? i : i + 1, r[i].block);
        for (uint32_t u : {r[i].first, r[i].last, r[i].first + (r[i].last - r[i].first) / 2})
            EXPECT_EQ(&r[i], lookupCharBlock(u, 0)) << std::hex << u;
        if (i > 0 && r[i - 1].last + 1 < r[i].first) EXPECT_EQ(nullptr, lookupCharBlock(r[i].first - 1, 0));
    }
}

}  // namespace
