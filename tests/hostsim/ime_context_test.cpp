// The stand-in's IME services: the rounding multiply-divide, the input
// language by character class, the context's string reads, and the line
// start its view hit object gives.
#include <gtest/gtest.h>

#include "host/input_language.h"
#include "hostsim/hostsim.h"
#include "hostsim/text_view_hit.h"

namespace {

struct MulDivCase {
    int32_t a, b, c, expected;
};

class MulDivRows : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivRows, RoundsHalfAwayFromZeroIn64Bits) {
    const MulDivCase& m = GetParam();
    EXPECT_EQ(m.expected, MulDiv(m.a, m.b, m.c));
}

INSTANTIATE_TEST_SUITE_P(Rows, MulDivRows,
                         ::testing::Values(MulDivCase{18, 96, 72, 24}, MulDivCase{11, 96, 72, 15},  // 14.67
                                           MulDivCase{3, 1, 2, 2}, MulDivCase{-3, 1, 2, -2}, MulDivCase{3, -1, 2, -2},
                                           MulDivCase{5, 1, 4, 1},  // 1.25
                                           MulDivCase{0x40000000, 4, 4, 0x40000000},  // the product needs 64 bits
                                           MulDivCase{0x40000000, 4, 1, -1},          // the result does not fit
                                           MulDivCase{7, 7, 0, -1}));

TEST(InputLanguageByClass, TheFiltersMaskKeepsTheLanguageAndAClassTakesItsOwn) {
    hostsim::Host host;
    host.inputLanguage = 0x10409;
    host.classInputLanguages[1] = 0x0804;
    uint32_t lang = 0;
    EXPECT_EQ(0, _TxGetCurrentInputLangID(&host, &lang, inputlang::kAllBits, 0, 0));
    EXPECT_EQ(0x0409u, lang);
    EXPECT_EQ(0, _TxGetCurrentInputLangID(&host, &lang, 1, 0, 0));
    EXPECT_EQ(0x0804u, lang);
    // A class without a language of its own takes the current one.
    EXPECT_EQ(0, _TxGetCurrentInputLangID(&host, &lang, 2, 0, 0));
    EXPECT_EQ(0x0409u, lang);
}

TEST(ImeContextStrings, AReadCopiesNoMoreThanTheBufferAndTheStringHold) {
    hostsim::Host host;
    hostsim::ImeContext ime(&host);
    ime.composition = u"abcd";
    EXPECT_EQ(8, ime.getCompositionString(0x8, nullptr, 0));
    char16_t buffer[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(4, ime.getCompositionString(0x8, buffer, 4));
    EXPECT_EQ(u'b', buffer[1]);
    EXPECT_EQ(u'x', buffer[2]);
    EXPECT_EQ(8, ime.getCompositionString(0x8, buffer, sizeof buffer));
    EXPECT_EQ(u'x', buffer[4]);
    // A reported length is the length query's answer only.
    ime.reportedBytes[0x8] = -2;
    EXPECT_EQ(-2, ime.getCompositionString(0x8, nullptr, 0));
    EXPECT_EQ(8, ime.getCompositionString(0x8, buffer, sizeof buffer));
    ime.cursor = 3;
    EXPECT_EQ(3, ime.getCompositionString(0x80, nullptr, 0));
    EXPECT_EQ(0, ime.getCompositionString(0x4, buffer, sizeof buffer));
}

TEST(ImeContextWindow, ARecordIsTakenOnlyWhileTheWindowsContextIsHeld) {
    hostsim::Host host;
    hostsim::ImeContext ime(&host);
    const uint8_t record[4] = {1, 2, 3, 4};
    EXPECT_FALSE(ime.setWindowCompositionString(0x10000, record, 4));
    ASSERT_TRUE(ime.acquireWindowContext());
    EXPECT_TRUE(ime.setWindowCompositionString(0x10000, record, 4));
    EXPECT_EQ(4u, ime.reconversion.size());
    ime.releaseWindowContext();
    EXPECT_EQ(0, ime.windowHeld);
    ime.hasWindowContext = false;
    EXPECT_FALSE(ime.acquireWindowContext());
}

TEST(ViewHitLineStart, GivesTheFirstCharacterOfTheLaidOutLineHoldingAPosition) {
    hostsim::Host host;
    hostsim::Shape s;
    s.text.setPlainText(QStringLiteral("aaaa bbbb cccc dd"));
    const int id = host.model.add(s).id;
    hostsim::TextViewHit hit(&host, id);
    int32_t start = -1;
    EXPECT_FALSE(hit.lineStartOf(0, &start));  // nothing laid out
    // A character of the default size advances 180 units: a line of 1000 holds one word and its space.
    ASSERT_EQ(0, hit.layoutText(nullptr, QRect(0, 0, 1000, 10000)));
    ASSERT_GE(hit.lineCount(), 3);
    const int32_t rows[][2] = {{0, 0}, {3, 0}, {5, 5}, {7, 5}, {11, 10}, {16, 15}, {17, 15}};
    for (const auto& row : rows) {
        ASSERT_TRUE(hit.lineStartOf(row[0], &start)) << row[0];
        EXPECT_EQ(row[1], start) << row[0];
    }
    EXPECT_FALSE(hit.lineStartOf(-1, &start));
}

}  // namespace
