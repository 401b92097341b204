// The rules that shape a typed character before the text engine inserts it:
// typographic quotation marks by keyboard locale, the Vietnamese tone marks and
// the vowels that carry them, and the Thai input-sequence check that accepts,
// rejects or rebuilds the cluster before the caret.
//
// Every rule here is a free function over plain characters (UTF-16 code units,
// char16_t) with no engine or host state, so the engine's members only gather
// what they read from the selection and the stream (is the caret at a paragraph
// start, which characters stand before it) and apply the answer.
#pragma once
#include <QString>
#include <cstdint>
#include <string>

// ---- character sets -----------------------------------------------------------------------
// 1 for the Thai block's assigned letters and signs, U+0E01..U+0E5B.
int _IsThaiChar(char16_t ch);
// 1 for the Vietnamese tone marks U+0300, U+0301, U+0303, U+0309, U+0323.
int _IsVietnameseTones(char16_t ch);
// 1 for a vowel that takes a Vietnamese tone mark (plain and with circumflex, breve or horn).
int _IsVowelAlpha(char16_t ch);
// True when the character before the caret makes a typed quote an opening one
// (a space, a tab, a vertical tab, an opening bracket and the like).
bool isOpeningQuoteContext(char16_t before);

// ---- quotation marks ----------------------------------------------------------------------
// The quote character of a keyboard locale ("de_DE", "fr_FR", ...): de_DE and
// fr_FR are built in, any other locale reads the first character of its
// translated LEFT_/RIGHT_ DOUBLE_/SINGLE_ QUOTATION string; an empty string
// leaves the plain quote (' for single, " for double).
char16_t quotationForLocale(const QString& locale, bool single, bool opening);
// True when a quote typed here opens: at a paragraph start, or after a character
// of the opening context (before is read only when not at a paragraph start).
bool isOpeningQuote(bool atParagraphStart, char16_t before);
// The typed character as it is inserted: " (34) and ' (39) become the locale's
// typographic quote, every other character is answered unchanged.
uint32_t typographicQuote(uint32_t ch, bool atParagraphStart, char16_t before, const QString& locale);

// ---- Thai input-sequence check ------------------------------------------------------------
// The class of a character of the Thai block (0 outside U+0E00..U+0E7F):
// 1 consonant, 2 RU/LU, 3 leading vowel, 4 following vowel, 5 above vowel
// (and MAITAIKHU), 6 below vowel, 7 LAKKHANGYAO, 8 tone mark, 9 signs,
// 10 MAIYAMOK, 11 BAHT, 12 digits, 13 unassigned.
int thaiCharClass(char16_t ch);

enum ThaiClusterFlag : uint32_t {
    kThaiLeadingVowel = 0x1,
    kThaiBase = 0x2,
    kThaiTone = 0x4,
    kThaiVowel = 0x8,
    kThaiSecondVowel = 0x10,
};

// The cluster at the caret as the check sees it once a character is typed.
struct ThaiInputCluster {
    uint32_t flags = 0;          // ThaiClusterFlag bits: which of the places below are filled
    char16_t leadingVowel = 0;
    char16_t base = 0;
    char16_t tone = 0;           // a tone mark, or THANTHAKHAT
    char16_t vowel = 0;
    char16_t secondVowel = 0;    // SARA A after SARA AA
    uint32_t replaceCount = 0;   // characters before the caret the rebuilt cluster replaces
    uint8_t accepted = 0;        // 0 rejects the keystroke
};

// Checks ch typed after the n characters of before (the last is the one just
// before the caret; n may be 0 and before null then). The record is reset first.
// When accepted with a replace count above 0, the rebuilt cluster replaces that
// many characters before the caret; with 0, ch itself is inserted (as the record's
// leading vowel, base or vowel holds it).
void analyzeThaiInputCluster(ThaiInputCluster& record, const char16_t* before, int n, char16_t ch);
// Reads the cluster that ends at the caret back into the record, counting what
// it takes in the replace count; finding a consonant base accepts the record.
void analyzeThaiClusterBefore(ThaiInputCluster& record, const char16_t* before, int n);
// Places the typed vowel v into a record that holds a base.
void placeThaiVowel(ThaiInputCluster& record, char16_t v);
// The record's characters in writing order: leading vowel, base, then the tone
// before a following vowel or after any other vowel, last the second vowel.
std::u16string rebuiltThaiCluster(const ThaiInputCluster& record);
