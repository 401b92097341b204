// The rules that shape a typed character: quotation marks by keyboard locale,
// the Vietnamese and Thai character sets, and the Thai input-sequence check
// applied the way the engine applies it (the rebuilt cluster replaces the
// counted characters before the caret, else the character is added).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../../hostsim/l10n_strings.h"
#include "host/l10n.h"
#include "text/tx_char_rules.h"

namespace {

// ---- quotation marks ----------------------------------------------------------------------

struct QuoteCase {
    // The name goes through fromLatin1 before the call, so rows keep to plain ASCII names.
    const char* locale;
    char16_t typed;
    bool atParagraphStart;
    // Rows at a paragraph start carry 0 here, since no character stands before the caret there.
    char16_t before;
    uint32_t expected;
};

// One suite serves both typed quotes and all the locales, since each row names its own locale
// instead of relying on a current one.
class QuoteTest : public ::testing::TestWithParam<QuoteCase> {};

// The locale is handed over with each call, so a row's result does not hang on which locale an
// earlier row used.
TEST_P(QuoteTest, ChoosesTheLocalesMarkByWhatStandsBeforeTheCaret) {
    const QuoteCase& c = GetParam();
    EXPECT_EQ(c.expected, typographicQuote(c.typed, c.atParagraphStart, c.before, QString::fromLatin1(c.locale)));
}

// Rows come in pairs that differ in what precedes the caret. With de_DE and a typed double quote,
// the paragraph start, a space and U+3010 give U+201E, while "a" and ")" give U+201C. A tab opens
// as well, and so does a vertical tab (U+000B), as the fr_FR and ja_JP rows show. A character that
// is neither quote must come back as typed, even when it is already a curly mark such as U+201C.
INSTANTIATE_TEST_SUITE_P(
    Locales, QuoteTest,
    ::testing::Values(QuoteCase{"de_DE", u'"', true, 0, 0x201E},       // paragraph start opens
                      QuoteCase{"de_DE", u'"', false, u'a', 0x201C},   // after a letter closes
                      QuoteCase{"de_DE", u'\'', false, u'(', 0x201A},  // "(" opens a single quote
                      QuoteCase{"de_DE", u'\'', false, u'x', 0x2018},
                      QuoteCase{"de_DE", u'"', false, u' ', 0x201E},   // a space opens
                      QuoteCase{"de_DE", u'"', false, 0x3010, 0x201E}, // a full-width bracket opens
                      QuoteCase{"de_DE", u'"', false, u')', 0x201C},   // a closing bracket does not
                      QuoteCase{"fr_FR", u'"', true, 0, 0x00AB},
                      QuoteCase{"fr_FR", u'"', false, u'e', 0x00BB},
                      QuoteCase{"fr_FR", u'\'', false, u'\t', 0x2018},
                      QuoteCase{"fr_FR", u'\'', false, u'l', 0x2019},
                      QuoteCase{"ja_JP", u'"', true, 0, 0x300C},      // from the translated strings
                      QuoteCase{"ja_JP", u'"', false, u'x', 0x300D},
                      QuoteCase{"ja_JP", u'\'', false, 0x000B, 0x300E},
                      QuoteCase{"en_US", u'\'', false, u'n', 0x2019},
                      QuoteCase{"xx_XX", u'"', true, 0, u'"'},         // no strings: the plain quote
                      QuoteCase{"xx_XX", u'\'', false, u'x', u'\''},
                      QuoteCase{"de_DE", u'a', true, 0, u'a'},         // only the two quotes change
                      QuoteCase{"de_DE", 0x201C, true, 0, 0x201C}));

TEST(QuotationStrings, AnEmptyTranslatedStringLeavesThePlainQuote) {
    // The table is reached through instance(), so what is set here stays visible to tests that run
    // later in the same process. That is why the entries written below are emptied again before
    // the test ends.
    auto& strings = hostsim::L10nStrings::instance();
    const QString locale = QStringLiteral("pt_BR");
    strings.set(QStringLiteral("LEFT_DOUBLE_QUOTATION"), QStringLiteral("\u00BBx"), locale);
    // The arguments false, true ask for the opening double mark. The stored string has two
    // characters, U+00BB and "x", and a mark is a single character, so the "x" must be dropped.
    EXPECT_EQ(char16_t(0x00BB), quotationForLocale(locale, false, true));  // its first character
    strings.set(QStringLiteral("LEFT_DOUBLE_QUOTATION"), QString(), locale);
    // An entry that is present but empty counts as having no mark, so the typed quote is kept and
    // the user still gets a character.
    EXPECT_EQ(char16_t(u'"'), quotationForLocale(locale, false, true));
    // The built-in locales do not read the table.
    strings.set(QStringLiteral("LEFT_DOUBLE_QUOTATION"), QStringLiteral("x"), QStringLiteral("de_DE"));
    // U+201E and not "x" shows that de_DE takes its mark from the code even while the table holds
    // an entry for it.
    EXPECT_EQ(char16_t(0x201E), quotationForLocale(QStringLiteral("de_DE"), false, true));
    // Empties the de_DE entry so that the "x" does not stay in the shared table.
    strings.set(QStringLiteral("LEFT_DOUBLE_QUOTATION"), QString(), QStringLiteral("de_DE"));
}

// A lookup needs both the key and the locale to match. The checks change one of them at a time,
// and a miss gives the caller's fallback, or an empty string when none was passed.
TEST(QuotationStrings, TheTablesAreKeptPerLocaleWithTheCallersFallback) {
    EXPECT_EQ(QStringLiteral("Sans Serif"), zrt::l10n::getString("DEFAULT_WORDART_TEXT_FONT"));
    // The same key that is found without a locale is missing under en_US, so a named locale does
    // not fall back to the entries kept without one.
    EXPECT_EQ(QString(), zrt::l10n::getString("DEFAULT_WORDART_TEXT_FONT", QStringLiteral("en_US")));
    // Here the locale is known and the key is not; the next check has a known key with an unknown
    // locale. Both must end in the fallback.
    EXPECT_EQ(QStringLiteral("none"), zrt::l10n::getString("NO_SUCH_KEY", QStringLiteral("en_US"), QStringLiteral("none")));
    EXPECT_EQ(QStringLiteral("none"), zrt::l10n::getString("LEFT_DOUBLE_QUOTATION", QStringLiteral("zz"), QStringLiteral("none")));
    EXPECT_EQ(QString(QChar(0x201C)), zrt::l10n::getString("LEFT_DOUBLE_QUOTATION", QStringLiteral("en_US")));
    // The reverse of the font name: this key is found under en_US but not when the locale is left
    // out.
    EXPECT_EQ(QString(), zrt::l10n::getString("LEFT_DOUBLE_QUOTATION"));
}

// ---- character sets -----------------------------------------------------------------------

struct SetCase {
    char16_t ch;
    // Kept as int and not bool because the predicates are compared with exactly 0 or 1; another
    // nonzero value for "yes" would fail.
    int thai, tone, vowel;
};

TEST(CharacterSets, MembersAndTheirNeighbours) {
    // The rows sit on the edges of each set. U+0E00 and U+0E5C lie just outside the Thai range
    // that runs from U+0E01 to U+0E5B, and U+0302 is a gap between the tones U+0301 and U+0303.
    // Capital "Y" is there to show that vowels count in upper case too.
    static constexpr SetCase kCases[] = {
        {0x0E00, 0, 0, 0}, {0x0E01, 1, 0, 0}, {0x0E5B, 1, 0, 0}, {0x0E5C, 0, 0, 0},
        {0x0300, 0, 1, 0}, {0x0301, 0, 1, 0}, {0x0302, 0, 0, 0}, {0x0303, 0, 1, 0},
        {0x0309, 0, 1, 0}, {0x0323, 0, 1, 0}, {0x0324, 0, 0, 0}, {u'a', 0, 0, 1},
        {u'Y', 0, 0, 1},   {u'b', 0, 0, 0},   {0x00E2, 0, 0, 1}, {0x00E3, 0, 0, 0},
        {0x0103, 0, 0, 1}, {0x01B0, 0, 0, 1}, {0x01B1, 0, 0, 0}, {0x00F4, 0, 0, 1},
    };
    for (const SetCase& c : kCases) {
        // Adds the code point in hex to a failure message, since the three checks below are the
        // same lines for all rows.
        SCOPED_TRACE(testing::Message() << std::hex << unsigned(c.ch));
        EXPECT_EQ(c.thai, _IsThaiChar(c.ch));
        EXPECT_EQ(c.tone, _IsVietnameseTones(c.ch));
        EXPECT_EQ(c.vowel, _IsVowelAlpha(c.ch));
    }
}

// Every character of the Thai block against the class list, and none outside it.
TEST(ThaiCharClass, EveryCharacterOfTheBlockHasItsClass) {
    struct Span {
        char16_t first, last;
        int cls;
    };
    // The spans follow one another without gaps from U+0E00 to U+0E7F. Unassigned places inside
    // the block, such as U+0E00 and U+0E3B to U+0E3E, have class 13, which differs from the 0
    // given outside the block.
    static constexpr Span kSpans[] = {
        {0x0E00, 0x0E00, 13}, {0x0E01, 0x0E23, 1}, {0x0E24, 0x0E24, 2}, {0x0E25, 0x0E25, 1},
        {0x0E26, 0x0E26, 2},  {0x0E27, 0x0E2E, 1}, {0x0E2F, 0x0E2F, 9}, {0x0E30, 0x0E30, 4},
        {0x0E31, 0x0E31, 5},  {0x0E32, 0x0E33, 4}, {0x0E34, 0x0E37, 5}, {0x0E38, 0x0E3A, 6},
        {0x0E3B, 0x0E3E, 13}, {0x0E3F, 0x0E3F, 11}, {0x0E40, 0x0E44, 3}, {0x0E45, 0x0E45, 7},
        {0x0E46, 0x0E46, 10}, {0x0E47, 0x0E47, 5}, {0x0E48, 0x0E4B, 8}, {0x0E4C, 0x0E4F, 9},
        {0x0E50, 0x0E59, 12}, {0x0E5A, 0x0E5B, 9}, {0x0E5C, 0x0E7F, 13},
    };
    // Counts the characters visited, so that a row lost from the table shows up even though the
    // remaining rows still pass.
    int covered = 0;
    for (const Span& s : kSpans)
        for (char16_t ch = s.first; ch <= s.last; ++ch, ++covered) {
            SCOPED_TRACE(testing::Message() << std::hex << unsigned(ch));
            EXPECT_EQ(s.cls, thaiCharClass(ch));
        }
    // U+0E00 to U+0E7F is 0x80 characters, that is 128.
    EXPECT_EQ(128, covered);
    // U+0DFF and U+0E80 are the direct neighbours of the block; 0 and U+FFFF are the ends of the
    // char16_t range.
    for (char16_t ch : {char16_t(0), char16_t(u'a'), char16_t(0x0DFF), char16_t(0x0E80), char16_t(0xFFFF)})
        EXPECT_EQ(0, thaiCharClass(ch));
}

// ---- Thai input sequence ------------------------------------------------------------------

// The text before the caret after ch is typed there, as the engine applies the
// check (at most ten characters are read back); nothing when it is rejected.
std::optional<std::u16string> typeThai(const std::u16string& text, char16_t ch) {
    // A shorter text is handed over whole, and an empty one gives n = 0.
    const int n = std::min<int>(int(text.size()), 10);
    ThaiInputCluster record;
    // The pointer is moved so that the n characters end at the caret. With 12 characters of text n
    // is 10 and reading starts at index 2.
    analyzeThaiInputCluster(record, text.data() + text.size() - n, n, ch);
    // Acceptance has to be looked at before the count: a rejected record has a count of 0 as well,
    // and would otherwise be taken for a plain addition.
    if (!record.accepted)
        return std::nullopt;
    if (record.replaceCount == 0)
        return text + ch;
    // The analysis may not ask to replace more than it was shown. A count above the text's length
    // would also make the unsigned subtraction below wrap around.
    EXPECT_LE(record.replaceCount, unsigned(n));
    // The typed character is already part of the rebuilt cluster, so it is not added again. With
    // U+0E40 U+0E01 U+0E32 before the caret and U+0E49 typed, three characters go and four come
    // back, the tone standing ahead of U+0E32.
    return text.substr(0, text.size() - record.replaceCount) + rebuiltThaiCluster(record);
}

struct ThaiCase {
    // Printed when a row fails, because the test's own name carries just the row's index.
    const char* what;
    std::u16string before;
    char16_t typed;
    // No value means the keystroke is rejected, which is different from an accepted one that
    // leaves some text.
    std::optional<std::u16string> after;
};

class ThaiInputTest : public ::testing::TestWithParam<ThaiCase> {};

// Two optionals are equal when both are empty or both hold equal text, so one comparison covers
// rejected, added and rebuilt input.
TEST_P(ThaiInputTest, AcceptsRejectsOrRebuildsTheCluster) {
    const ThaiCase& c = GetParam();
    EXPECT_EQ(c.after, typeThai(c.before, c.typed)) << c.what;
}

const std::optional<std::u16string> kRejected;

INSTANTIATE_TEST_SUITE_P(
    Sequences, ThaiInputTest,
    ::testing::Values(
        ThaiCase{"leading vowel alone", u"", 0x0E40, u"\u0E40"},
        ThaiCase{"SARA E twice is SARA AE in place of the first", u"\u0E01\u0E40", 0x0E40, u"\u0E01\u0E41"},
        ThaiCase{"a leading vowel replaces another", u"\u0E42", 0x0E44, u"\u0E44"},
        ThaiCase{"tone after a consonant", u"\u0E01", 0x0E48, u"\u0E01\u0E48"},
        ThaiCase{"tone with nothing before", u"", 0x0E48, kRejected},
        ThaiCase{"tone after a leading vowel only", u"\u0E40", 0x0E48, kRejected},
        ThaiCase{"tone after RU", u"\u0E24", 0x0E48, kRejected},
        ThaiCase{"a second tone replaces the first", u"\u0E01\u0E48", 0x0E49, u"\u0E01\u0E49"},
        ThaiCase{"tone goes before a following vowel", u"\u0E01\u0E32", 0x0E48, u"\u0E01\u0E48\u0E32"},
        ThaiCase{"tone goes after an above vowel", u"\u0E01\u0E34", 0x0E48, u"\u0E01\u0E34\u0E48"},
        ThaiCase{"an above vowel goes before the tone", u"\u0E01\u0E48", 0x0E34, u"\u0E01\u0E34\u0E48"},
        ThaiCase{"SARA AA after NIKHAHIT is SARA AM", u"\u0E01\u0E4D", 0x0E32, u"\u0E01\u0E33"},
        ThaiCase{"SARA AA after a consonant", u"\u0E01", 0x0E32, u"\u0E01\u0E32"},
        ThaiCase{"a vowel replaces the vowel", u"\u0E01\u0E34", 0x0E38, u"\u0E01\u0E38"},
        ThaiCase{"vowel with nothing before", u"", 0x0E34, kRejected},
        ThaiCase{"MAITAIKHU drops the tone", u"\u0E01\u0E48", 0x0E47, u"\u0E01\u0E47"},
        ThaiCase{"a tone drops MAITAIKHU", u"\u0E01\u0E47", 0x0E48, u"\u0E01\u0E48"},
        ThaiCase{"a tone drops NIKHAHIT", u"\u0E01\u0E4D", 0x0E48, u"\u0E01\u0E48"},
        ThaiCase{"SARA E stays with SARA AA", u"\u0E40\u0E01", 0x0E32, u"\u0E40\u0E01\u0E32"},
        ThaiCase{"SARA AE leaves before SARA AA", u"\u0E41\u0E01", 0x0E32, u"\u0E01\u0E32"},
        ThaiCase{"SARA AE stays with MAITAIKHU", u"\u0E41\u0E01", 0x0E47, u"\u0E41\u0E01\u0E47"},
        ThaiCase{"SARA O stays with SARA A", u"\u0E42\u0E01", 0x0E30, u"\u0E42\u0E01\u0E30"},
        ThaiCase{"SARA A after SARA AA is the second vowel", u"\u0E40\u0E01\u0E32", 0x0E30,
                 u"\u0E40\u0E01\u0E32\u0E30"},
        ThaiCase{"a second SARA A", u"\u0E40\u0E01\u0E32\u0E30", 0x0E30, kRejected},
        ThaiCase{"with a tone SARA A replaces SARA AA", u"\u0E01\u0E48\u0E32", 0x0E30, u"\u0E01\u0E48\u0E30"},
        ThaiCase{"SARA E keeps the second vowel under a tone", u"\u0E40\u0E01\u0E32\u0E30", 0x0E49,
                 u"\u0E40\u0E01\u0E49\u0E32\u0E30"},
        ThaiCase{"a tone drops the second vowel without SARA E", u"\u0E41\u0E01\u0E32\u0E30", 0x0E49,
                 u"\u0E41\u0E01\u0E49\u0E32"},
        ThaiCase{"SARA AA after RU", u"\u0E24", 0x0E32, u"\u0E24\u0E32"},
        ThaiCase{"SARA AA replaces LAKKHANGYAO after LU", u"\u0E26\u0E45", 0x0E32, u"\u0E26\u0E32"},
        ThaiCase{"LAKKHANGYAO after RU", u"\u0E24", 0x0E45, u"\u0E24\u0E45"},
        ThaiCase{"LAKKHANGYAO replaces SARA AA after RU", u"\u0E24\u0E32", 0x0E45, u"\u0E24\u0E45"},
        ThaiCase{"LAKKHANGYAO after a consonant", u"\u0E01", 0x0E45, kRejected},
        ThaiCase{"THANTHAKHAT after a consonant", u"\u0E01", 0x0E4C, u"\u0E01\u0E4C"},
        ThaiCase{"THANTHAKHAT keeps SARA I", u"\u0E01\u0E34", 0x0E4C, u"\u0E01\u0E34\u0E4C"},
        ThaiCase{"THANTHAKHAT drops SARA AA", u"\u0E01\u0E32", 0x0E4C, u"\u0E01\u0E4C"},
        ThaiCase{"THANTHAKHAT drops the leading vowel", u"\u0E40\u0E01", 0x0E4C, u"\u0E01\u0E4C"},
        ThaiCase{"THANTHAKHAT with nothing before", u"", 0x0E4C, kRejected},
        ThaiCase{"NIKHAHIT drops the tone", u"\u0E01\u0E48", 0x0E4D, u"\u0E01\u0E4D"},
        ThaiCase{"a vowel after THANTHAKHAT other than I or U drops it", u"\u0E01\u0E4C", 0x0E31,
                 u"\u0E01\u0E31"},
        ThaiCase{"PAIYANNOI after a consonant", u"\u0E01", 0x0E2F, u"\u0E01\u0E2F"},
        ThaiCase{"PAIYANNOI after a leading vowel", u"\u0E40", 0x0E2F, kRejected},
        ThaiCase{"a digit after a leading vowel", u"\u0E40", 0x0E51, kRejected},
        ThaiCase{"a digit", u"\u0E01", 0x0E51, u"\u0E01\u0E51"},
        ThaiCase{"a consonant after a leading vowel", u"\u0E40", 0x0E01, u"\u0E40\u0E01"},
        ThaiCase{"the walk reads no further than the cluster", u"\u0E01\u0E02", 0x0E48, u"\u0E01\u0E02\u0E48"},
        ThaiCase{"a Latin letter is a base of its own", u"\u0E40", u'a', u"\u0E40a"}),
    [](const ::testing::TestParamInfo<ThaiCase>& info) { return "case" + std::to_string(info.index); });

TEST(ThaiCluster, TheRecordHoldsThePlacesInWritingOrder) {
    ThaiInputCluster record;
    const std::u16string before = u"\u0E40\u0E01\u0E32";
    analyzeThaiInputCluster(record, before.data(), int(before.size()), 0x0E49);
    EXPECT_EQ(1, record.accepted);
    // The typed tone has its flag beside the three places read from the text, so the flags
    // describe the cluster as it will be and not as it was.
    EXPECT_EQ(uint32_t(kThaiLeadingVowel | kThaiBase | kThaiTone | kThaiVowel), record.flags);
    EXPECT_EQ(char16_t(0x0E40), record.leadingVowel);
    EXPECT_EQ(char16_t(0x0E01), record.base);
    EXPECT_EQ(char16_t(0x0E49), record.tone);
    EXPECT_EQ(char16_t(0x0E32), record.vowel);
    // Counts the characters already in the text (leading vowel, base and vowel). The typed tone is
    // not among them, which is why the rebuilt text is one longer.
    EXPECT_EQ(3u, record.replaceCount);
    EXPECT_EQ(std::u16string(u"\u0E40\u0E01\u0E49\u0E32"), rebuiltThaiCluster(record));

    // A rejected keystroke leaves nothing of an earlier record behind.
    analyzeThaiInputCluster(record, nullptr, 0, 0x0E48);
    // The same record is used twice on purpose: without a reset at the start of the analysis, the
    // four flags and the count of 3 from the first call would still be here.
    EXPECT_EQ(0, record.accepted);
    EXPECT_EQ(0u, record.flags);
    EXPECT_EQ(0u, record.replaceCount);
}

}  // namespace
