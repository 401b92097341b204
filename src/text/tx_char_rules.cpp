/*
 * Decides what a typed quote or Thai character becomes. A straight quote turns into an opening or
 * closing one by the character before it and the locale. For Thai, the keystroke's class picks a
 * rule; marks read the text before the caret backwards into a record, which is then changed to fit
 * the keystroke. The record's flags tell which of its parts are present, accepted whether the
 * keystroke is taken, and replaceCount how many characters before the caret the text from
 * rebuiltThaiCluster replaces.
 */
#include "text/tx_char_rules.h"

#include <algorithm>
#include <iterator>

#include "host/l10n.h"

namespace {

constexpr char16_t kThaiFirst = 0x0E00;
constexpr char16_t kSaraA = 0x0E30;
constexpr char16_t kSaraAa = 0x0E32;
constexpr char16_t kSaraAm = 0x0E33;
constexpr char16_t kSaraI = 0x0E34;
constexpr char16_t kSaraU = 0x0E38;
constexpr char16_t kSaraE = 0x0E40;
constexpr char16_t kSaraAe = 0x0E41;
constexpr char16_t kLakkhangyao = 0x0E45;
constexpr char16_t kMaitaikhu = 0x0E47;
constexpr char16_t kThanthakhat = 0x0E4C;
constexpr char16_t kNikhahit = 0x0E4D;
constexpr char16_t kYamakkan = 0x0E4E;

// Class of U+0E00 + i at (i / 16) + (i % 16) * 8: a row per low nibble, a
// column per high nibble (U+0E0x, U+0E1x, ... U+0E7x).
constexpr uint8_t kThaiClasses[128] = {
    13, 1, 1, 4, 3, 12, 13, 13,  // U+0Ex0
    1, 1, 1, 5, 3, 12, 13, 13,   // U+0Ex1
    1, 1, 1, 4, 3, 12, 13, 13,   // U+0Ex2
    1, 1, 1, 4, 3, 12, 13, 13,   // U+0Ex3
    1, 1, 2, 5, 3, 12, 13, 13,   // U+0Ex4
    1, 1, 1, 5, 7, 12, 13, 13,   // U+0Ex5
    1, 1, 2, 5, 10, 12, 13, 13,  // U+0Ex6
    1, 1, 1, 5, 5, 12, 13, 13,   // U+0Ex7
    1, 1, 1, 6, 8, 12, 13, 13,   // U+0Ex8
    1, 1, 1, 6, 8, 12, 13, 13,   // U+0Ex9
    1, 1, 1, 6, 8, 9, 13, 13,    // U+0ExA
    1, 1, 1, 13, 8, 9, 13, 13,   // U+0ExB
    1, 1, 1, 13, 9, 13, 13, 13,  // U+0ExC
    1, 1, 1, 13, 9, 13, 13, 13,  // U+0ExD
    1, 1, 1, 13, 9, 13, 13, 13,  // U+0ExE
    1, 1, 9, 11, 9, 13, 13, 13,  // U+0ExF
};

bool isRuOrLu(char16_t ch) { return thaiCharClass(ch) == 2; }
bool isLeadingVowel(char16_t ch) { return thaiCharClass(ch) == 3; }

void resetCluster(ThaiInputCluster& record) { record = ThaiInputCluster(); }

// The setters and droppers change a part together with its flag. The rules and the rebuild test
// the flags, so a part written without its flag would be lost.
void setBase(ThaiInputCluster& record, char16_t ch) {
    record.base = ch;
    record.flags |= kThaiBase;
}
void setTone(ThaiInputCluster& record, char16_t ch) {
    record.tone = ch;
    record.flags |= kThaiTone;
}
void setVowel(ThaiInputCluster& record, char16_t ch) {
    record.vowel = ch;
    record.flags |= kThaiVowel;
}
void dropTone(ThaiInputCluster& record) {
    record.tone = 0;
    record.flags &= ~uint32_t(kThaiTone);
}
void dropVowel(ThaiInputCluster& record) {
    record.vowel = 0;
    record.flags &= ~uint32_t(kThaiVowel);
}
void dropSecondVowel(ThaiInputCluster& record) {
    record.secondVowel = 0;
    record.flags &= ~uint32_t(kThaiSecondVowel);
}
void dropLeadingVowel(ThaiInputCluster& record) {
    record.leadingVowel = 0;
    record.flags &= ~uint32_t(kThaiLeadingVowel);
}

// The keystroke stands alone as the base of a new cluster, unless it would follow a leading vowel.
void acceptAsBaseUnlessAfterLeading(ThaiInputCluster& record, char16_t prev, char16_t ch) {
    // Returning here leaves the record as reset, with accepted not set, which refuses the
    // keystroke.
    if (isLeadingVowel(prev))
        return;
    setBase(record, ch);
    record.accepted = 1;
}

// A vowel or LAKKHANGYAO that takes RU or LU as its base; the new character
// replaces replaceCount characters before the caret.
void acceptAfterRuLu(ThaiInputCluster& record, char16_t ch, uint32_t replaceCount) {
    // The record gets a vowel but no base: RU or LU stays in the text and is not counted. A
    // replaceCount of 0 only adds the new character, 1 also replaces the one between it and RU or
    // LU.
    resetCluster(record);
    setVowel(record, ch);
    record.replaceCount = replaceCount;
    record.accepted = 1;
}

// Tells whether a leading vowel may remain once the given vowel is placed. A vowel not listed here
// gives false, so placeThaiVowel then drops the leading one.
bool leadingVowelStaysWith(char16_t leading, char16_t vowel) {
    if (vowel == kSaraA)
        return leading >= 0x0E40 && leading <= 0x0E42;
    if (vowel == kMaitaikhu)
        return leading == 0x0E40 || leading == 0x0E41;
    if (vowel == kSaraAa || vowel == 0x0E34 || vowel == 0x0E35 || vowel == 0x0E37)
        return leading == kSaraE;
    return false;
}

}  // namespace

// Narrower than the range thaiCharClass takes: U+0E00 and U+0E5C to U+0E7F are left out.
int _IsThaiChar(char16_t ch) { return ch >= 0x0E01 && ch <= 0x0E5B ? 1 : 0; }

int _IsVietnameseTones(char16_t ch) {
    // These are the combining grave, acute, tilde, hook above and dot below; a letter with its
    // tone built in does not count.
    return ch == 0x0300 || ch == 0x0301 || ch == 0x0303 || ch == 0x0309 || ch == 0x0323 ? 1 : 0;
}

int _IsVowelAlpha(char16_t ch) {
    // Besides the plain vowels, the list has the letters with circumflex, breve and horn, but none
    // that carries a tone mark, such as U+00E1.
    static constexpr char16_t kVowels[] = {u'A',   u'E',   u'I',   u'O',   u'U',   u'Y',   u'a',   u'e',
                                           u'i',   u'o',   u'u',   u'y',   0x00C2, 0x00CA, 0x00D4, 0x00E2,
                                           0x00EA, 0x00F4, 0x0102, 0x0103, 0x01A0, 0x01A1, 0x01AF, 0x01B0};
    return std::find(std::begin(kVowels), std::end(kVowels), ch) != std::end(kVowels) ? 1 : 0;
}

bool isOpeningQuoteContext(char16_t before) {
    static constexpr char16_t kOpeners[] = {0x000B, 0x0020, 0x0009, 0x0028, 0x005B, 0x007B, 0x00B7,
                                            0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016,
                                            0xFF08, 0xFF0E, 0xFF3B, 0xFF5B, 0xFFE1, 0xFFE5};
    return std::find(std::begin(kOpeners), std::end(kOpeners), before) != std::end(kOpeners);
}

char16_t quotationForLocale(const QString& locale, bool single, bool opening) {
    // The match is exact: another German locale such as de_AT goes on to the string lookup below.
    if (locale == QLatin1String("de_DE")) {
        if (single)
            return opening ? 0x201A : 0x2018;
        return opening ? 0x201E : 0x201C;
    }
    if (locale == QLatin1String("fr_FR")) {
        if (single)
            return opening ? 0x2018 : 0x2019;
        return opening ? 0x00AB : 0x00BB;
    }
    const char* key = single ? (opening ? "LEFT_SINGLE_QUOTATION" : "RIGHT_SINGLE_QUOTATION")
                             : (opening ? "LEFT_DOUBLE_QUOTATION" : "RIGHT_DOUBLE_QUOTATION");
    const QString text = zrt::l10n::getString(key, locale, QString());
    // A locale without an entry gets the straight quote; of a longer entry only the first
    // character is used.
    if (text.isEmpty())
        return single ? u'\'' : u'"';
    return text.at(0).unicode();
}

bool isOpeningQuote(bool atParagraphStart, char16_t before) {
    return atParagraphStart || isOpeningQuoteContext(before);
}

uint32_t typographicQuote(uint32_t ch, bool atParagraphStart, char16_t before, const QString& locale) {
    if (ch != u'"' && ch != u'\'')
        return ch;
    // In fr_FR a double quote after an opening parenthesis becomes U+00AB, and after a letter
    // U+00BB.
    return quotationForLocale(locale, ch == u'\'', isOpeningQuote(atParagraphStart, before));
}

int thaiCharClass(char16_t ch) {
    if (ch < kThaiFirst || ch > kThaiFirst + 0x7F)
        return 0;
    const int i = ch - kThaiFirst;
    // U+0E33 has i = 51, so its index is 3 + 3 * 8 = 27. The table holds no 0, which leaves 0 to
    // mean a character outside the block.
    return kThaiClasses[(i / 16) + (i % 16) * 8];
}

// Reads one cluster backwards from the caret and counts each character it takes in replaceCount.
// For U+0E40 U+0E01 U+0E48 it takes the tone, the base and the leading vowel, a count of 3. It can
// stop before it meets a base, so callers must check kThaiBase.
void analyzeThaiClusterBefore(ThaiInputCluster& record, const char16_t* before, int n) {
    if (!before || n <= 0)
        return;
    for (int i = n - 1; i >= 0; --i) {
        const char16_t c = before[i];
        const int cls = thaiCharClass(c);
        // This test comes before the one for the base, because a leading vowel is stored in front
        // of its base and would otherwise be missed.
        if (cls == 3) {
            if (!(record.flags & kThaiLeadingVowel)) {
                record.leadingVowel = c;
                record.flags |= kThaiLeadingVowel;
                ++record.replaceCount;
            }
            return;
        }
        if (record.flags & kThaiBase)
            return;
        if (cls == 1) {
            setBase(record, c);
            ++record.replaceCount;
            // Finding a base is what accepts a mark typed after it; the callers do not set this
            // again.
            record.accepted = 1;
        } else if (cls == 8) {
            if (record.flags & kThaiTone)
                return;
            setTone(record, c);
            ++record.replaceCount;
        } else if (cls >= 4 && cls <= 6) {
            if (record.flags & kThaiVowel)
                return;
            // SARA AA and SARA A right before the caret are taken as a pair, so two characters are
            // counted and the extra --i skips the first. Further back, SARA A is read as a single
            // vowel.
            if (c == kSaraA && i == n - 1 && i > 0 && before[i - 1] == kSaraAa) {
                setVowel(record, kSaraAa);
                record.secondVowel = kSaraA;
                record.flags |= kThaiSecondVowel;
                record.replaceCount += 2;
                --i;
            } else {
                setVowel(record, c);
                ++record.replaceCount;
            }
        } else if (c == kThanthakhat && !(record.flags & kThaiTone)) {
            // THANTHAKHAT is held in the tone's place, and NIKHAHIT and YAMAKKAN below in the
            // vowel's, so a newly typed mark of that kind replaces them.
            setTone(record, c);
            ++record.replaceCount;
        } else if ((c == kNikhahit || c == kYamakkan) && !(record.flags & kThaiVowel)) {
            setVowel(record, c);
            ++record.replaceCount;
        } else {
            return;
        }
    }
}

// Puts a typed vowel into a record that already has a base. After U+0E41 U+0E01, typing SARA AA
// drops the leading vowel, which does not go with it, and U+0E01 U+0E32 replaces both characters.
void placeThaiVowel(ThaiInputCluster& record, char16_t v) {
    const bool hasTone = (record.flags & kThaiTone) != 0;
    const bool afterSaraAa = (record.flags & kThaiVowel) && record.vowel == kSaraAa;
    // The pair is already complete, so another SARA A is refused.
    if (v == kSaraA && afterSaraAa && (record.flags & kThaiSecondVowel)) {
        record.accepted = 0;
        return;
    }
    // SARA A joins SARA AA as a second vowel only without a tone or with SARA E in front;
    // otherwise it replaces the vowel.
    if (v == kSaraA && afterSaraAa && (!hasTone || record.leadingVowel == kSaraE)) {
        record.secondVowel = kSaraA;
        record.flags |= kThaiSecondVowel;
    } else {
        setVowel(record, v);
        dropSecondVowel(record);
        if (hasTone && (v == kMaitaikhu || (record.tone == kThanthakhat && v != kSaraI && v != kSaraU)))
            dropTone(record);
    }
    if ((record.flags & kThaiLeadingVowel) && !leadingVowelStaysWith(record.leadingVowel, v))
        dropLeadingVowel(record);
}

void analyzeThaiInputCluster(ThaiInputCluster& record, const char16_t* before, int n, char16_t ch) {
    resetCluster(record);
    if (!before)
        n = 0;
    const char16_t prev = n >= 1 ? before[n - 1] : 0;
    const char16_t prev2 = n >= 2 ? before[n - 2] : 0;
    switch (thaiCharClass(ch)) {
    case 0:
    case 1:
    case 13:
        setBase(record, ch);
        record.accepted = 1;
        return;
    case 2:
    case 10:
    case 11:
    case 12:
        acceptAsBaseUnlessAfterLeading(record, prev, ch);
        return;
    case 3:
        // A second leading vowel replaces the first, and SARA E typed twice becomes SARA AE.
        if (isLeadingVowel(prev)) {
            record.replaceCount = 1;
            if (ch == kSaraE && prev == kSaraE)
                ch = kSaraAe;
        }
        record.leadingVowel = ch;
        record.flags |= kThaiLeadingVowel;
        record.accepted = 1;
        return;
    case 4:
    case 5:
    case 6:
        analyzeThaiClusterBefore(record, before, n);
        if (record.flags & kThaiBase) {
            // NIKHAHIT followed by SARA AA is written as the one character SARA AM: U+0E01 U+0E4D
            // becomes U+0E01 U+0E33, with a count of 2.
            if ((record.flags & kThaiVowel) && record.vowel == kNikhahit && ch == kSaraAa)
                ch = kSaraAm;
            placeThaiVowel(record, ch);
        } else if (ch == kSaraAa && isRuOrLu(prev)) {
            acceptAfterRuLu(record, ch, 0);
        } else if (ch == kSaraAa && prev == kLakkhangyao && isRuOrLu(prev2)) {
            acceptAfterRuLu(record, ch, 1);
        } else {
            // A scan that found no base may have counted marks already; the reset makes sure that
            // nothing is replaced.
            resetCluster(record);
        }
        return;
    case 7:
        if (isRuOrLu(prev))
            acceptAfterRuLu(record, ch, 0);
        else if (prev == kSaraAa && isRuOrLu(prev2))
            acceptAfterRuLu(record, ch, 1);
        return;
    case 8:
        analyzeThaiClusterBefore(record, before, n);
        if (!(record.flags & kThaiBase)) {
            resetCluster(record);
            return;
        }
        // A tone already there is overwritten: U+0E01 U+0E48 followed by U+0E49 gives U+0E01
        // U+0E49.
        setTone(record, ch);
        if (!(record.flags & kThaiVowel))
            return;
        // MAITAIKHU, NIKHAHIT and YAMAKKAN give way to a tone, just as typing one of them removes
        // the tone.
        if (record.vowel == kMaitaikhu || thaiCharClass(record.vowel) == 9)
            dropVowel(record);
        else if ((record.flags & kThaiSecondVowel) && record.leadingVowel != kSaraE)
            dropSecondVowel(record);
        return;
    case 9:
        // Only these three signs of the class attach to a base; the others start a cluster of
        // their own.
        if (ch != kThanthakhat && ch != kNikhahit && ch != kYamakkan) {
            acceptAsBaseUnlessAfterLeading(record, prev, ch);
            return;
        }
        analyzeThaiClusterBefore(record, before, n);
        if (!(record.flags & kThaiBase)) {
            resetCluster(record);
            return;
        }
        if (ch == kThanthakhat) {
            setTone(record, ch);
            if ((record.flags & kThaiVowel) && record.vowel != kSaraU && record.vowel != kSaraI)
                dropVowel(record);
        } else {
            setVowel(record, ch);
            dropTone(record);
        }
        // None of the three signs is kept together with a leading or second vowel, so both go in
        // either case.
        dropSecondVowel(record);
        dropLeadingVowel(record);
        return;
    default:
        return;
    }
}

std::u16string rebuiltThaiCluster(const ThaiInputCluster& record) {
    std::u16string text;
    if (record.flags & kThaiLeadingVowel)
        text += record.leadingVowel;
    if (record.flags & kThaiBase)
        text += record.base;
    const bool hasTone = (record.flags & kThaiTone) != 0;
    if (record.flags & kThaiVowel) {
        // A class 4 vowel comes after the tone, any other before it: with base U+0E01 and tone
        // U+0E48, U+0E32 gives U+0E01 U+0E48 U+0E32, while U+0E34 gives U+0E01 U+0E34 U+0E48.
        if (thaiCharClass(record.vowel) == 4) {
            if (hasTone)
                text += record.tone;
            text += record.vowel;
        } else {
            text += record.vowel;
            if (hasTone)
                text += record.tone;
        }
    } else if (hasTone) {
        text += record.tone;
    }
    if (record.flags & kThaiSecondVowel)
        text += record.secondVowel;
    return text;
}
