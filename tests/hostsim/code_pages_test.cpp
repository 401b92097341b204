// The stand-in's code-page conversions and its character-set table.
#include <gtest/gtest.h>

#include <string>

#include "hostsim/hostsim.h"

namespace {

// Checks the conversions from bytes to UTF-16 and the look-up from character set to code page,
// mostly through tables of cases run as parameterized tests. Both kinds of call report failure by
// returning 0 and leaving the reason in codepage::lastError(), so the error is read straight after
// the call it belongs to. The decode helper has room for 16 units and turns a failed call into an
// empty string, which no row of the conversion table expects.
std::u16string decode(uint32_t codePage, const std::string& bytes, uint32_t flags = 0) {
    char16_t out[16] = {};
    const int32_t n = MultiByteToWideChar(codePage, flags, bytes.data(), int32_t(bytes.size()), out, 16);
    return std::u16string(out, size_t(n > 0 ? n : 0));
}

// Both strings end at their first zero, so a row can't hold a zero byte or character.
struct Conversion {
    const char* name;
    uint32_t codePage;
    const char* bytes;
    const char16_t* text;
};
void PrintTo(const Conversion& c, std::ostream* os) { *os << c.name; }

// A hex escape takes in every hex digit that follows it, so a letter such as A after one is
// written as \x41. The Japanese row has four bytes for two characters, the first ending in 0x5c.
constexpr Conversion kConversions[] = {
    {"AnsiIsWestern", 0, "\x80\xe4", u"\u20ac\u00e4"},
    {"Western", 1252, "\xe4", u"\u00e4"},
    {"CentralEuropean", 1250, "\x8a", u"\u0160"},
    {"Cyrillic", 1251, "\xc0", u"\u0410"},
    {"Greek", 1253, "\xd9", u"\u03a9"},
    {"Turkish", 1254, "\xd0", u"\u011e"},
    {"Hebrew", 1255, "\xe0", u"\u05d0"},
    {"Arabic", 1256, "\xc7", u"\u0627"},
    {"Baltic", 1257, "\xe0", u"\u0105"},
    {"Vietnamese", 1258, "\xd0", u"\u0110"},
    {"Thai", 874, "\xa1", u"\u0e01"},
    {"OemUnitedStates", 437, "\x82", u"\u00e9"},
    {"MacRoman", 10000, "\x8a", u"\u00e4"},
    {"MacCyrillic", 10007, "\x80", u"\u0410"},
    {"JapaneseWithASecondByteThatIsABackslash", 932, "\x95\x5c\x83\x7b", u"\u8868\u30dc"},
    {"SimplifiedChinese", 936, "\xc4\xe3", u"\u4f60"},
    {"Korean", 949, "\xc7\xd1", u"\ud55c"},
    {"TraditionalChinese", 950, "\xa7\x41", u"\u4f60"},
    {"ALoneLeadByteAtTheEnd", 932, "a\x95", u"a\ufffd"},
};

class CodePageConversionTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(CodePageConversionTest, DecodesTheBytes) {
    const Conversion& c = GetParam();
    EXPECT_EQ(std::u16string(c.text), decode(c.codePage, c.bytes));
    // The converter is kept, and nothing of one call reaches the next.
    EXPECT_EQ(std::u16string(u"A"), decode(c.codePage, "A"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePageConversionTest, ::testing::ValuesIn(kConversions),
                         [](const ::testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

// 1361 and 42 are refused here although the character-set table below gives them as answers:
// naming a code page does not mean it can be converted.
TEST(CodePagesTest, UnknownCodePagesFail) {
    for (uint32_t cp : {10001u, 1361u, 42u, 1u, 65001u}) {
        char16_t out[4] = {};
        EXPECT_EQ(0, MultiByteToWideChar(cp, 0, "a", 1, out, 4)) << cp;
        EXPECT_EQ(codepage::kErrorInvalidParameter, codepage::lastError()) << cp;
        EXPECT_EQ(0, ZMultiByteToWideChar(cp, codepage::kErrInvalidChars, "ab", 2, nullptr, 0)) << cp;
    }
}

// With a null buffer of size 0 the call returns the units needed, so four bytes of two double-byte
// characters give 2. Three units into room for two give 0, not a partial count.
TEST(CodePagesTest, CountsWithoutRoomAndRefusesTooLittle) {
    EXPECT_EQ(3, MultiByteToWideChar(1252, 0, "abc", 3, nullptr, 0));
    EXPECT_EQ(2, MultiByteToWideChar(932, 0, "\x95\x5c\x83\x7b", 4, nullptr, 0));
    char16_t out[2] = {};
    EXPECT_EQ(0, MultiByteToWideChar(1252, 0, "abc", 3, out, 2));
    EXPECT_EQ(codepage::kErrorInsufficientBuffer, codepage::lastError());
    EXPECT_EQ(0, MultiByteToWideChar(1252, 0, nullptr, 3, out, 2));
    EXPECT_EQ(0, MultiByteToWideChar(1252, 0, "abc", 0, out, 2));
    EXPECT_EQ(codepage::kErrorInvalidParameter, codepage::lastError());
    EXPECT_EQ(0, MultiByteToWideChar(1252, 4, "abc", 3, nullptr, 0));
    EXPECT_EQ(codepage::kErrorInvalidFlags, codepage::lastError());
}

// What the RTF reader asks to keep a double-byte character whole.
TEST(CodePagesTest, InvalidCharactersFailWhenAskedTo) {
    // The count tells whether two bytes belong together: 1 for a double-byte character, 2 for two
    // single ones.
    EXPECT_EQ(1, ZMultiByteToWideChar(932, codepage::kErrInvalidChars, "\x95\x5c", 2, nullptr, 0));
    EXPECT_EQ(2, ZMultiByteToWideChar(932, codepage::kErrInvalidChars, "\xb1\x41", 2, nullptr, 0));  // half-width kana
    // 0x82 is a lead byte, but 0x20 can't be a second byte, so the pair is invalid.
    EXPECT_EQ(0, ZMultiByteToWideChar(932, codepage::kErrInvalidChars, "\x82\x20", 2, nullptr, 0));
    EXPECT_EQ(codepage::kErrorNoUnicodeTranslation, codepage::lastError());
    // Without the flag the same bytes decode to an a and U+FFFD, as the last conversion row shows.
    EXPECT_EQ(0, ZMultiByteToWideChar(932, codepage::kErrInvalidChars, "a\x95", 2, nullptr, 0));
    EXPECT_EQ(2, ZMultiByteToWideChar(1252, codepage::kErrInvalidChars, "\xe4\x5c", 2, nullptr, 0));
}

struct Charset {
    uintptr_t charset;
    uint32_t codePage;  // 0: no such character set
};
void PrintTo(const Charset& c, std::ostream* os) { *os << "charset " << c.charset; }

constexpr Charset kCharsets[] = {
    {0, 1252},   {2, 42},     {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
    {204, 1251}, {222, 874},  {238, 1250}, {1, 0},      {255, 0},    {256, 0},    {0x7FFFFFFF, 0},
};

class CharsetTest : public ::testing::TestWithParam<Charset> {};

TEST_P(CharsetTest, GivesTheAnsiCodePage) {
    const Charset& c = GetParam();
    CHARSETINFO info;
    // No row has 7 as its code page, so finding it afterwards shows that a failed call left the
    // field alone.
    info.ciACP = 7;
    EXPECT_EQ(c.codePage != 0, TranslateCharsetInfo(c.charset, &info, codepage::kTciSrcCharset) != 0);
    EXPECT_EQ(c.codePage ? c.codePage : 7u, info.ciACP);
    if (c.codePage) {
        EXPECT_EQ(c.charset, info.ciCharset);
    } else {
        EXPECT_EQ(codepage::kErrorInvalidParameter, codepage::lastError());
    }
    // Asked for every row, so even a character set that was just found fails with another source
    // flag.
    EXPECT_EQ(0, TranslateCharsetInfo(c.charset, &info, 2));  // only a character set is a source
}

INSTANTIATE_TEST_SUITE_P(Cases, CharsetTest, ::testing::ValuesIn(kCharsets),
                         [](const ::testing::TestParamInfo<Charset>& info) {
                             // The number alone keeps the names apart, so a character set may
                             // stand in the table only once.
                             return "Charset" + std::to_string(info.param.charset);
                         });

}  // namespace
