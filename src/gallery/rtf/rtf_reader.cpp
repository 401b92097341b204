#include "gallery/rtf/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "gallery/rtf/s_read_stream.h"
#include "gallery/rtf/zfc_exception.h"
#include "host/code_page.h"

namespace {

// The words that do something; every other word behaves alike.
enum WordId : int32_t {
    kPlain = -2,  // the label of a group that starts with no word
    kOther = -1,
    kRtf,
    kAnsicpg,
    kFcharset,
    kF,
    kFonttbl,
    kColortbl,
    kStylesheet,
    kInfo,
    kPict,
    kHeader,
    kFooter,
    kFootnote,
    kFs,
    kU,
    kUc,
    kTab,
    kLine,
    kPage,
    kColumn,
    kPar,
    kBin,
    kLeveltext,
    kLevelnumbers,
    kSect,
    kRow,
    kCell,
    kFldinst,
    kListtext,
    kThemedata,
    kDatastore,
    kEmdash,
    kEndash,
    kBullet,
    kLquote,
    kRquote,
    kLdblquote,
    kRdblquote,
    kEmspace,
    kEnspace,
    kQmspace,
};

struct WordName {
    const char* text;
    uint32_t length;
    WordId id;
};

constexpr WordName kWords[] = {
    {"rtf", 3, kRtf},           {"ansicpg", 7, kAnsicpg},     {"fcharset", 8, kFcharset},
    {"f", 1, kF},               {"fonttbl", 7, kFonttbl},     {"colortbl", 8, kColortbl},
    {"stylesheet", 10, kStylesheet}, {"info", 4, kInfo},      {"pict", 4, kPict},
    {"header", 6, kHeader},     {"footer", 6, kFooter},       {"footnote", 8, kFootnote},
    {"fs", 2, kFs},             {"u", 1, kU},                 {"uc", 2, kUc},
    {"tab", 3, kTab},           {"line", 4, kLine},           {"page", 4, kPage},
    {"column", 6, kColumn},     {"par", 3, kPar},             {"bin", 3, kBin},
    {"leveltext", 9, kLeveltext}, {"levelnumbers", 12, kLevelnumbers},
    {"sect", 4, kSect},         {"row", 3, kRow},             {"cell", 4, kCell},
    {"fldinst", 7, kFldinst},   {"listtext", 8, kListtext},   {"themedata", 9, kThemedata},
    {"datastore", 9, kDatastore}, {"emdash", 6, kEmdash},     {"endash", 6, kEndash},
    {"bullet", 6, kBullet},     {"lquote", 6, kLquote},       {"rquote", 6, kRquote},
    {"ldblquote", 9, kLdblquote}, {"rdblquote", 9, kRdblquote}, {"emspace", 7, kEmspace},
    {"enspace", 7, kEnspace},   {"qmspace", 7, kQmspace},
};
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));

// An open-addressed index of the words by length and first and last letter,
// built at compile time; a lookup compares one or two words.
constexpr uint32_t kSlots = 128;
constexpr uint32_t slotOf(const char* w, uint32_t n) {
    return (n * 37u + uint8_t(w[0]) * 11u + uint8_t(w[n - 1])) & (kSlots - 1);
}
constexpr std::array<int8_t, kSlots> buildIndex() {
    std::array<int8_t, kSlots> index{};
    for (auto& s : index) s = -1;
    for (int i = 0; i < kWordCount; ++i) {
        uint32_t h = slotOf(kWords[i].text, kWords[i].length);
        while (index[h] != -1) h = (h + 1) & (kSlots - 1);
        index[h] = int8_t(i);
    }
    return index;
}
constexpr std::array<int8_t, kSlots> kIndex = buildIndex();

int32_t lookUp(const char* w, uint32_t n) {
    for (uint32_t h = slotOf(w, n); kIndex[h] != -1; h = (h + 1) & (kSlots - 1)) {
        const WordName& e = kWords[kIndex[h]];
        if (e.length == n && std::memcmp(e.text, w, n) == 0) return e.id;
    }
    return kOther;
}

constexpr uint32_t kMaxWordLetters = 63;
// The most text a reading keeps; far beyond any drawing's, within a QString's reach.
constexpr size_t kMaxText = size_t(1) << 29;
// The code page whose 0xAC never pairs with a following brace.
constexpr uint32_t kUnpairedBraceCodePage = 10025;

bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Words that make the group they label (or appear in) a destination.
bool isDestination(int32_t id) {
    return id == kFonttbl || id == kColortbl || id == kStylesheet || id == kInfo || id == kPict || id == kHeader ||
           id == kFooter || id == kFootnote || id == kFldinst || id == kListtext || id == kThemedata ||
           id == kDatastore;
}
// Destinations whose text a reader of the document never sees: tables,
// document properties, picture data, field instructions, list labels.
bool isHiddenDestination(int32_t id) {
    return id == kFonttbl || id == kColortbl || id == kStylesheet || id == kInfo || id == kPict || id == kFldinst ||
           id == kListtext || id == kThemedata || id == kDatastore;
}
bool isParagraphEnd(int32_t id) { return id == kPar || id == kSect || id == kRow; }
// The character a word stands for, 0 for none.
char16_t characterOf(int32_t id) {
    switch (id) {
    case kCell: return 0x0009;
    case kEmdash: return 0x2014;
    case kEndash: return 0x2013;
    case kBullet: return 0x2022;
    case kLquote: return 0x2018;
    case kRquote: return 0x2019;
    case kLdblquote: return 0x201C;
    case kRdblquote: return 0x201D;
    case kEmspace: return 0x2003;
    case kEnspace: return 0x2002;
    case kQmspace: return 0x2005;
    default: return 0;
    }
}
// Words that act before a group's first labelling word and leave its start open.
bool isBodyBreak(int32_t id) {
    return id == kTab || id == kLine || id == kPage || id == kColumn || isParagraphEnd(id) || characterOf(id) != 0;
}

// Bytes a text run takes as they are: all but braces, backslashes, line ends
// and NUL; bytes from 0x80 only while the code page is the ANSI one (others
// may pair them with the next byte).
struct PlainBytes {
    bool ascii[256];
    bool any[256];
};
constexpr PlainBytes buildPlainBytes() {
    PlainBytes t{};
    for (int b = 0; b < 256; ++b) {
        const bool plain = b != '{' && b != '}' && b != '\\' && b != '\r' && b != '\n' && b != 0;
        t.any[b] = plain;
        t.ascii[b] = plain && b < 0x80;
    }
    return t;
}
constexpr PlainBytes kPlainBytes = buildPlainBytes();

// A bad digit counts as all ones.
uint32_t hexValue(int c) {
    if (c >= '0' && c <= '9') return uint32_t(c - '0');
    if (c >= 'a' && c <= 'f') return uint32_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return uint32_t(c - 'A' + 10);
    return 0xFFFFFFFFu;
}

}  // namespace

ZRtfReader::ZRtfReader(IStream* input) : m_in(input), m_currentLabel(kF) { m_pending.reserve(256); }

HRESULT ZRtfReader::read(QString* text, uint32_t* fontSize) {
    if (!text || !fontSize) return status::kPointer;
    text->resize(0);  // keeps what the caller reserved
    *fontSize = 0;
    m_text = text;
    try {
        _run();
        // A paragraph mark that ends the text ends no paragraph before another.
        if (m_markEnd > 0 && text->size() == m_markEnd) text->chop(1);
    } catch (const zfc::ZfcException&) {
        text->clear();
        return status::kFail;
    } catch (const std::bad_alloc&) {
        text->clear();
        return status::kOutOfMemory;
    }
    *fontSize = m_groupFontSize ? m_groupFontSize : m_bodyFontSize;
    return status::S_OK_;
}

void ZRtfReader::_run() {
    for (int c = m_in.getByte(); c >= 0; c = m_in.getByte()) {
        if (c == '{') {
            _openGroup();
        } else if (c == '}') {
            _closeGroup();
        } else if (c == '\\') {
            if (isLetter(m_in.peekByte())) _bodyWord(_readWord());
            else _controlSymbol();
        } else {
            _textRun(c);
        }
    }
    _endPending();
}

void ZRtfReader::_textRun(int c) {
    for (; c >= 0; c = m_in.getByte()) {
        if (c == '{' || c == '}') {
            m_in.ungetByte();
            break;
        }
        if (c == '\\') {
            // In running text only a lower-case letter starts a word.
            const int next = m_in.peekByte();
            if (next >= 'a' && next <= 'z') {
                m_in.ungetByte();
                break;
            }
            _controlSymbol();
        } else if (c == '\r' || c == '\n') {
            continue;
        } else if (m_skip) {
            --m_skip;
        } else if (c == 0) {
            m_pending.push_back('_');
        } else {
            m_pending.push_back(char(c));
            if (c >= 0x80 && m_codePage != codepage::kAnsi) _takeTrailByte(c);
            else _takePlainBytes();
        }
    }
    _endPending();
}

// The plain bytes that follow in the window, in one step: most of a text run.
void ZRtfReader::_takePlainBytes() {
    const uint8_t* bytes = nullptr;
    const size_t n = m_in.buffered(&bytes);
    const bool* plain = m_codePage == codepage::kAnsi ? kPlainBytes.any : kPlainBytes.ascii;
    size_t i = 0;
    while (i < n && plain[bytes[i]]) ++i;
    m_pending.append(reinterpret_cast<const char*>(bytes), i);
    m_in.skip(i);
}

// A second byte that makes one character with the first belongs to it, even
// when it is a backslash or a brace.
void ZRtfReader::_takeTrailByte(int lead) {
    const int next = m_in.peekByte();
    if (next < 0) return;
    if (m_codePage == kUnpairedBraceCodePage && lead == 0xAC && (next == '{' || next == '}')) return;
    const char pair[2] = {char(lead), char(next)};
    if (ZMultiByteToWideChar(m_codePage, codepage::kErrInvalidChars, pair, 2, nullptr, 0) != 1) return;
    m_pending.push_back(char(m_in.getByte()));
}

void ZRtfReader::_controlSymbol() {
    const int c = m_in.getByte();
    if (m_skip && c >= 0 && c != '\r' && c != '\n' && c != '*') {
        // One fall-back character of a \u, whatever it spells.
        --m_skip;
        if (c == '\'') {
            m_in.getByte();
            m_in.getByte();
        }
        return;
    }
    switch (c) {
    case -1:
        return;
    case '\r':
    case '\n':
        while (m_in.peekByte() == '\r') m_in.getByte();
        _paragraphMark();
        return;
    case '\'': {
        const uint32_t hi = hexValue(m_in.getByte());
        const uint32_t lo = hexValue(m_in.getByte());
        const uint8_t b = uint8_t((hi << 4) | lo);
        const bool inLevelText = m_currentLabel == kLeveltext || m_currentLabel == kLevelnumbers;
        if ((b == 10 || b == 13) && !inLevelText) _endPending();
        else m_pending.push_back(char(b));
        return;
    }
    case '*':
        if (m_in.peekByte() != '\\') m_pending.push_back('*');
        return;
    case '_':
    case '~':
        _appendCharacter(c == '_' ? 0x002D : 0x00A0);
        return;
    case '-':
        // An optional hyphen shows only where a line breaks.
        _endPending();
        return;
    case 0:
        m_pending.push_back('_');
        return;
    default:
        m_pending.push_back(char(c));
        return;
    }
}

ZRtfReader::Word ZRtfReader::_readWord() {
    char letters[kMaxWordLetters];
    uint32_t n = 0;
    int c;
    const uint8_t* window = nullptr;
    const size_t buffered = m_in.buffered(&window);
    while (n < buffered && n < kMaxWordLetters && isLetter(window[n])) ++n;
    if (n < buffered) {
        // The word ends inside the window: looked up where it lies.
        std::memcpy(letters, window, n);
        m_in.skip(n);
        c = m_in.getByte();
    } else {
        n = 0;
        c = m_in.getByte();
        while (isLetter(c) && n < kMaxWordLetters) {
            letters[n++] = char(c);
            c = m_in.getByte();
        }
    }
    Word w{lookUp(letters, n), false, 0};
    if (n == kMaxWordLetters && isLetter(c)) {
        // The letters past the longest word are read as what follows it.
        m_in.ungetByte();
        return w;
    }
    bool negative = false;
    if (c == '-' && isDigit(m_in.peekByte())) {
        negative = true;
        c = m_in.getByte();
    }
    if (isDigit(c)) {
        int64_t value = 0;
        for (; isDigit(c); c = m_in.getByte())
            if (value <= INT64_C(0x80000000)) value = value * 10 + (c - '0');
        if (negative) value = -value;
        w.hasParam = true;
        w.param = int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    }
    if (c >= 0 && c != ' ') m_in.ungetByte();
    return w;
}

void ZRtfReader::_bodyWord(const Word& w) {
    // A word ends the fall-back characters of a \u: it is never one of them.
    m_skip = 0;
    switch (w.id) {
    case kTab: m_pending.push_back('\x09'); return;
    case kLine: m_pending.push_back('\x0B'); return;
    case kPage: m_pending.push_back('\x0C'); return;
    case kColumn: m_pending.push_back('\x0E'); return;
    case kFs: {
        if (!w.hasParam || w.param <= 0) return;
        const bool inDocument = m_groups.empty() || m_groups.back().label == kRtf;
        uint32_t& size = inDocument ? m_bodyFontSize : m_groupFontSize;
        if (size == 0) size = uint32_t(w.param / 2);
        return;
    }
    default:
        break;
    }
    // Every other word ends the text before it; a code page that changes
    // must not reach bytes read under the one before.
    _endPending();
    if (isParagraphEnd(w.id)) {
        _paragraphMark();
        return;
    }
    if (const char16_t ch = characterOf(w.id)) {
        _appendCharacter(ch);
        return;
    }
    switch (w.id) {
    case kAnsicpg:
        if (w.hasParam) m_codePage = uint32_t(w.param);
        break;
    case kFcharset: {
        CHARSETINFO info;
        if (!w.hasParam || !TranslateCharsetInfo(uintptr_t(uint32_t(w.param)), &info, codepage::kTciSrcCharset)) break;
        m_codePage = info.ciACP;
        if (!m_groups.empty() && m_groups.back().fontEntry >= 0) m_fonts[m_groups.back().fontEntry].codePage = info.ciACP;
        break;
    }
    case kF:
        if (!w.hasParam) break;
        if (!m_groups.empty() && m_groups.back().label == kFonttbl) {
            // A font table without a group per entry: each \f starts one.
            Group& table = m_groups.back();
            m_codePage = table.codePage;
            table.fontEntry = _addFont(w.param);
        } else {
            _selectFont(w.param);
        }
        break;
    case kU:
        if (!w.hasParam) break;
        if (!_dropping()) m_text->append(QChar(ushort(uint32_t(w.param) & 0xFFFF)));
        m_skip = m_fallBack;
        break;
    case kUc:
        if (w.hasParam) m_fallBack = uint32_t(std::max(w.param, 0));
        break;
    case kBin:
        if (w.hasParam) _readBinary(w.param);
        break;
    default:
        if (isDestination(w.id) && !m_groups.empty()) {
            Group& g = m_groups.back();
            m_codePage = g.codePage;
            g.label = w.id;
            g.fontEntry = -1;
            g.hidden = g.hidden || isHiddenDestination(w.id);
            m_currentLabel = w.id;
        }
        break;
    }
}

void ZRtfReader::_openGroup() {
    std::string whiteSpace;
    int c = m_in.getByte();
    for (;;) {
        while (isWhiteSpace(c)) {
            whiteSpace.push_back(char(c));
            c = m_in.getByte();
        }
        if (c != '\\') {
            _pushPlainGroup(whiteSpace);
            if (c >= 0) m_in.ungetByte();
            return;
        }
        const int next = m_in.peekByte();
        if (next == '*') {
            m_in.getByte();
            do c = m_in.getByte();
            while (isWhiteSpace(c));
            if (c == '\\' && isLetter(m_in.peekByte())) {
                // A destination a reader may ignore: nothing of it is text.
                _labelGroup(_readWord(), true);
                return;
            }
            _pushPlainGroup(whiteSpace);
            if (c != '\\') m_pending.push_back('*');
            if (c >= 0) m_in.ungetByte();
            return;
        }
        if (!isLetter(next)) {
            _pushPlainGroup(whiteSpace);
            _controlSymbol();
            return;
        }
        const Word w = _readWord();
        if (!isBodyBreak(w.id)) {
            _labelGroup(w, false);
            return;
        }
        // A break before the first word leaves the group's start open.
        _bodyWord(w);
        c = m_in.getByte();
    }
}

ZRtfReader::Group ZRtfReader::_newGroup(int32_t label) const {
    const bool inHidden = !m_groups.empty() && m_groups.back().hidden;
    return Group{label, m_codePage, -1, m_fallBack, inHidden || isHiddenDestination(label)};
}

void ZRtfReader::_pushPlainGroup(const std::string& whiteSpace) {
    m_skip = 0;
    m_groups.push_back(_newGroup(kPlain));
    m_currentLabel = kPlain;
    for (char c : whiteSpace)
        if (c != '\r' && c != '\n') m_pending.push_back(c);
}

void ZRtfReader::_labelGroup(const Word& w, bool starred) {
    _endPending();
    m_skip = 0;
    Group g = _newGroup(w.id);
    g.hidden = g.hidden || starred;
    const bool fontEntry = w.id == kF && !m_groups.empty() && m_groups.back().label == kFonttbl;
    if (fontEntry) {
        // The entries of the font table are names, no text.
        g.hidden = true;
        g.fontEntry = _addFont(w.hasParam ? w.param : INT32_MIN);
    }
    if (w.id == kFs && w.hasParam && w.param > 0 && m_groupFontSize == 0) m_groupFontSize = uint32_t(w.param / 2);
    m_groups.push_back(g);
    m_currentLabel = w.id;
    if (w.id == kU || w.id == kUc) _bodyWord(w);
    // A group of the body that opens with a font is written in its code page.
    if (w.id == kF && !fontEntry && w.hasParam) _selectFont(w.param);
}

int32_t ZRtfReader::_addFont(int32_t number) {
    const int32_t entry = int32_t(m_fonts.size());
    m_fonts.push_back(FontEntry{m_codePage});
    if (number != INT32_MIN) m_fontByNumber.emplace(number, entry);
    return entry;
}

void ZRtfReader::_selectFont(int32_t number) {
    const auto it = m_fontByNumber.find(number);
    if (it != m_fontByNumber.end()) m_codePage = m_fonts[it->second].codePage;
}

void ZRtfReader::_closeGroup() {
    _endPending();
    m_skip = 0;
    if (m_groups.empty()) return;
    m_codePage = m_groups.back().codePage;
    m_fallBack = m_groups.back().fallBack;
    m_groups.pop_back();
}

void ZRtfReader::_appendCharacter(char16_t c) {
    _endPending();
    if (!_dropping()) m_text->append(QChar(c));
}

// Marks the end of a paragraph; the mark of the last one is taken back at the end.
void ZRtfReader::_paragraphMark() {
    _endPending();
    m_skip = 0;
    if (_dropping()) return;
    m_text->append(QChar(0x000D));
    m_markEnd = m_text->size();
}

// At most the bytes that are there: a count past the end is the input's
// length, not an allocation.
void ZRtfReader::_readBinary(int32_t count) {
    size_t left = count > 0 ? size_t(count) : 0;
    while (left) {
        const size_t chunk = std::min<size_t>(left, 64 * 1024);
        const size_t at = m_pending.size();
        m_pending.resize(at + chunk);
        const size_t got = m_in.readBytes(reinterpret_cast<uint8_t*>(&m_pending[at]), chunk);
        m_pending.resize(at + got);
        if (got < chunk) break;
        left -= chunk;
    }
    _endPending();
}

bool ZRtfReader::_dropping() const { return !m_groups.empty() && m_groups.back().hidden; }

void ZRtfReader::_endPending() {
    if (m_pending.empty()) return;
    // Bytes of a code page the host cannot convert are read as the ANSI code page's.
    if (!_dropping() && !_decode(m_codePage) && m_codePage != codepage::kAnsi) _decode(codepage::kAnsi);
    m_pending.clear();
}

bool ZRtfReader::_decode(uint32_t codePage) {
    const int at = m_text->size();
    if (size_t(at) + m_pending.size() > kMaxText) return true;
    const int32_t count = int32_t(m_pending.size());
    // Every code page gives at most one unit a byte; ask for the exact room only when not.
    m_text->resize(at + count);
    int32_t got = MultiByteToWideChar(codePage, 0, m_pending.data(), count,
                                      reinterpret_cast<char16_t*>(m_text->data() + at), count);
    if (got <= 0 && codepage::lastError() == codepage::kErrorInsufficientBuffer) {
        const int32_t need = MultiByteToWideChar(codePage, 0, m_pending.data(), count, nullptr, 0);
        if (need > 0) {
            m_text->resize(at + need);
            got = MultiByteToWideChar(codePage, 0, m_pending.data(), count,
                                      reinterpret_cast<char16_t*>(m_text->data() + at), need);
        }
    }
    m_text->resize(at + std::max(got, 0));
    return got > 0;
}

HRESULT readRtfText(const uint8_t* bytes, uint32_t length, QString* text, uint32_t* fontSize) {
    if (!text || !fontSize) return status::kPointer;
    if (!bytes) length = 0;
    while (length && bytes[length - 1] == 0) --length;
    // The reader's own buffers are made here too: running out of memory
    // for them ends the reading like running out inside it.
    try {
        zfc::ZSReadStream stream(bytes, bytes + length);
        ZRtfReader reader(&stream);
        // The text has at most one unit a byte.
        text->resize(0);
        text->reserve(int(std::min<size_t>(length, kMaxText)));
        return reader.read(text, fontSize);
    } catch (const std::bad_alloc&) {
        text->clear();
        *fontSize = 0;
        return status::kOutOfMemory;
    }
}
