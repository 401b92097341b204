// The RTF reader: the text and font size it makes of a drawing's text record,
// decoded with the stand-in's code pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallery/rtf/rtf_reader.h"
#include "unseekable_stream.h"
#include "gallery/rtf/s_read_stream.h"

namespace {

// The numeric outputs start at 99, a value no case expects, so one the reader leaves unset fails
// the comparison instead of passing as 0.
struct Read {
    QString text;
    uint32_t fontSize = 99;
    HRESULT result = 99;
};

Read readBytes(const std::string& rtf) {
    Read r;
    r.result = readRtfText(reinterpret_cast<const uint8_t*>(rtf.data()), uint32_t(rtf.size()), &r.text, &r.fontSize);
    return r;
}

struct Case {
    const char* name;
    // A std::string and not a literal pointer, because some inputs hold NUL bytes, which would cut
    // a C string short.
    std::string rtf;
    std::u16string text;
    // In points, half the number after \fs: \fs24 gives 12. It is 0 where the input sets no usable
    // size.
    uint32_t fontSize;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages instead of a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The outermost group is left open here; a case that uses this appends its body and the closing
// brace. Font 0 is Western and font 1 Greek, so the byte 0xD9 under \f1 reads as U+03A9.
const std::string kGreekFonts = R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil\fcharset0 Sans;}{\f1\fnil\fcharset161 Sans;}})";

const Case kCases[] = {
    {"FontTableAndBodySize", R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fswiss\fcharset0 Sans;}}\f0\fs24 Hello\par})",
     u"Hello", 12},
    {"NestedGroupSizeWins", R"({\rtf1 {\b\fs20 A}\fs28 B})", u"AB", 10},
    {"OneParagraphOfALibraryItem", R"({\rtf1\fs24 Hello\par})", u"Hello", 12},
    {"BodyGroupOpeningWithAFontKeepsItsText", R"({\rtf1 {\f1 Shown}Too})", u"ShownToo", 0},
    {"BodyGroupOpeningWithAFontKeepsItsLines",
     R"({\rtf1{\fonttbl{\f0 A;}{\f1 B;}}{\f1 \fs24 \b Test Document\par Two\par Three\par Four\par Five\par}})",
     u"Test Document\rTwo\rThree\rFour\rFive", 12},
    {"BodyGroupOpeningWithAFontTakesItsCodePage",
     R"({\rtf1\ansicpg1252{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset161 G;}}{\f1 \'d9}\'d9})", u"\u03a9\u00d9", 0},
    {"FontTableEntriesAreNoText", R"({\rtf1{\fonttbl{\f0\fnil Sans;}{\f1{\*\panose 0a0b}Serif;}}x})", u"x", 0},
    {"FlatFontTableMakesItsEntries",
     R"({\rtf1\ansi\ansicpg936{\fonttbl\f0\fnil\fcharset0 Name;\f1\fnil\fcharset161 G;}\f0\'a9\f1\'d9})",
     u"\u00a9\u03a9", 0},
    {"ParagraphBetweenTwoGivesAMark", R"({\rtf1 A\par B})", u"A\rB", 0},
    {"SectionAndRowEndParagraphsToo", R"({\rtf1 A\sect B\row C\par D})", u"A\rB\rC\rD", 0},
    {"OnlyTheLastParagraphMarkIsTakenBack", R"({\rtf1 A\par\par})", u"A\r", 0},
    {"CellGivesATab", R"({\rtf1 {A\cell}{B\cell}{\row }})", u"A\u0009B\u0009", 0},
    {"LineBreak", R"({\rtf1 A\line B})", u"A\u000bB", 0},
    {"Tab", R"({\rtf1 a\tab b})", u"a\u0009b", 0},
    {"UnicodeSkipsItsFallBack", R"({\rtf1 \u20320?})", u"\u4f60", 0},
    {"FallBackCountIsScopedByGroups", R"({\rtf1 \uc2{\uc1\u945?}\u946??x})", u"\u03b1\u03b2x", 0},
    {"FallBackHexEscapeCountsAsOne", R"({\rtf1\ansicpg1252 \uc1\u8364\'80x})", u"\u20acx", 0},
    {"NoFallBackAfterUcZero", R"({\rtf1 \uc0\u945 x})", u"\u03b1x", 0},
    {"FallBackEndsAtAWordOrABrace", R"({\rtf1 \uc3\u945 a\tab b{\u946}c})", u"\u03b1\u0009b\u03b2c", 0},
    {"HexUnderWestern", R"({\rtf1\ansicpg1252 \'e4})", u"\u00e4", 0},
    {"BadHexDigitCountsAsAllOnes", R"({\rtf1 \'4g})", u"\u00ff", 0},
    {"StarredDestinationIsSkipped", R"({\rtf1 {\*\generator Gen20;}x})", u"x", 0},
    {"DestinationsOfNoTextAreSkipped",
     R"({\rtf1 {\info{\title T}}{\stylesheet{\s0 Normal;}}{\pict\wmetafile8 0a0b}{\listtext 1.\tab}A)"
     R"({\*\themedata 504b}{\*\datastore 01}{\fldinst PAGE}{b\pict 0c}B})",
     u"AbB", 0},
    {"PictureBinaryIsNoText", R"({\rtf1 {\pict\bin3 a}b}c})", u"c", 0},
    {"FieldGivesItsResult", R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})", u"Link", 0},
    {"HeaderTextIsKept", R"({\rtf1 {\header H}x})", u"Hx", 0},
    {"NamedCharacters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\emspace\enspace\qmspace})",
     u"\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u2003\u2002\u2005", 0},
    {"OptionalHyphenGivesNothing", R"({\rtf1 co\-op})", u"coop", 0},
    {"ExtraClosingBracesAreHarmless", R"({\rtf1 x}}})", u"x", 0},
    {"TrailingNulsAreNotRead", std::string("ab\0cde\0\0\0\0", 10), u"ab_cde", 0},
    {"OnlyNuls", std::string("\0\0\0", 3), u"", 0},
    {"DoubleByteSecondByteIsNoSyntax", "{\\rtf1\\ansicpg932 \x95\x5c\x83\x7b}", u"\u8868\u30dc", 0},
    {"DoubleBytePairOfHexEscapes", R"({\rtf1\ansicpg932 \'95\'5c})", u"\u8868", 0},
    {"BinaryPastTheEndTakesWhatIsThere", "\\bin2000000000 abcde", u"abcde", 0},
    {"BinaryTakesBracesAsBytes", R"({\rtf1 \bin3 a}b})", u"a}b", 0},
    {"NegativeBinaryCountIsZero", R"({\rtf1 a\bin-5 }b})", u"ab", 0},
    {"LargestParameterIsAParameter", R"({\rtf1 \bin2147483647 a}b)", u"a}b", 0},
    {"OverlongParameterIsClamped", R"({\rtf1 \u99999999999999999999 ?x})", u"\uffffx", 0},
    {"TwentyDigitsPastTheWordRangeAreClampedNotWrapped", R"({\rtf1 \u18446744073709551617 ?x})", u"\uffffx", 0},
    {"FontSizeZeroNegativeOrMissingIsIgnored", R"({\rtf1\fs0\fs-4\fs\fs30 x})", u"x", 15},
    {"WordPastSixtyThreeLettersEndsThere", "{\\rtf1 \\" + std::string(70, 'a') + " x}", u"aaaaaaa x", 0},
    {"FontSelectsItsOwnEntrysCodePage", kGreekFonts + R"(\f0 \'80\f1\'d9\f0\par})", u"\u20ac\u03a9", 0},
    {"EntriesAreFoundByNumber", R"({\rtf1{\fonttbl{\f5\fcharset161 G;}{\f2\fcharset204 C;}}\f2\'c0\f5\'d9\f9\'e4})",
     u"\u0410\u03a9\u03b4", 0},
    {"CodePageEndsWithItsGroup", R"({\rtf1{\b\ansicpg1251 \'c0}\'c0})", u"\u0410\u00c0", 0},
    {"CodePageWordsThatLabelAGroupOnlyLabel", R"({\rtf1{\ansicpg1251 \'c0}{\fcharset204 \'c0}})", u"\u00c0\u00c0", 0},
    {"UnconvertibleCodePageReadsAsAnsi", R"({\rtf1\ansicpg10001 \'e4})", u"\u00e4", 0},
    {"SymbolCharsetReadsAsAnsi", R"({\rtf1{\fonttbl{\f0\fcharset2 Symbol;}}\f0\'e4})", u"\u00e4", 0},
    {"UnicodeAfterPendingBytesKeepsTheOrder", R"({\rtf1 \'e4\u252?})", u"\u00e4\u00fc", 0},
    {"ColourTableTextIsDropped", R"({\rtf1{\colortbl;\red255\green0\blue0;}x})", u"x", 0},
    {"ControlSymbols", R"({\rtf1 a\_b\~c\\\{\}\*d})", u"a-b\u00a0c\\{}*d", 0},
    {"UpperCaseAfterABackslashInTextIsALetter", R"({\rtf1 a\Bc})", u"aBc", 0},
    {"LineFeedEscapeEndsAParagraph", R"({\rtf1 a\'0ab})", u"ab", 0},
    {"LevelTextKeepsLineFeedEscapes", R"({\rtf1 {\leveltext\'02\'0a.}})", u"\u0002\u000a.", 0},
    {"PlainGroupKeepsItsWhiteSpace", "{\\rtf1 a{ b}{ \\b c}}", u"a bc", 0},
    {"BreakBeforeTheFirstWordLeavesTheGroupOpen", R"({\rtf1 {\tab\*\generator G;}y})", u"\u0009y", 0},
    {"UnclosedGroups", R"({\rtf1 {{{x)", u"x", 0},
    {"LineEndsInTextAreSkippedEscapedOnesEndAParagraph", "{\\rtf1 a\r\nb\\\r\nc}", u"ab\rc", 0},
};

class RtfReaderTest : public ::testing::TestWithParam<Case> {};

TEST_P(RtfReaderTest, GivesTheTextAndSize) {
    const Case& c = GetParam();
    const Read r = readBytes(c.rtf);
    // Malformed inputs are included: unclosed groups, extra braces and bad digits end with success
    // as well.
    EXPECT_EQ(status::S_OK_, r.result);
    EXPECT_EQ(QString::fromStdU16String(c.text), r.text);
    EXPECT_EQ(c.fontSize, r.fontSize);
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RtfReaderFailureTest, AStreamThatCannotStepBackEndsTheReadingEmpty) {
    // The word after the window's last byte makes the reader step back over the window's start.
    std::string rtf = "{\\rtf1\\fs24 ";
    // The opening is 12 bytes long, so 4083 letters bring the length to 4095. The backslash added
    // next then sits at offset 4095, the last byte of the first 4096, and its word starts in the
    // next window.
    rtf += std::string(4095 - rtf.size(), 'a');
    rtf += "\\par x}";
    Unseekable stream(reinterpret_cast<const uint8_t*>(rtf.data()),
                      reinterpret_cast<const uint8_t*>(rtf.data() + rtf.size()));
    ZRtfReader reader(&stream);
    // Both outputs start with values of their own, so the checks below show that a failed read
    // clears them, not merely that it leaves them alone.
    QString text = QStringLiteral("old");
    uint32_t size = 7;
    // The stream refuses with kAccessDenied, but the caller of read sees kFail.
    EXPECT_EQ(status::kFail, reader.read(&text, &size));
    EXPECT_TRUE(text.isEmpty());
    // Zero although \fs24 was met before the failure: no partial result comes out.
    EXPECT_EQ(0u, size);

    // The same bytes from memory read whole.
    const Read r = readBytes(rtf);
    EXPECT_EQ(status::S_OK_, r.result);
    // Here 12 is the length of the opening in bytes; the 4083 letters come whole, and the mark of
    // \par stays because x follows it.
    EXPECT_EQ(QString(4095 - 12, QLatin1Char('a')) + QChar(0x000D) + QLatin1Char('x'), r.text);
    EXPECT_EQ(12u, r.fontSize);
}

}  // namespace
