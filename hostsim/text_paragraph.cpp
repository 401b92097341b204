// A paragraph of a framed shape's text as a counted property object.
#include "text_paragraph.h"

#include <atomic>

#include "../src/host/text_edit.h"
#include "../src/host/smartart_text_frame.h"
#include "../src/host/text_para_keys.h"

namespace hostsim {

namespace {

constexpr uint32_t kReadingOrderKey = 0xE0000019u;
constexpr int32_t kRightToLeft = 2;
// Raised by the constructor and lowered by the destructor, so it counts objects and not
// references.
std::atomic<int> s_live{0};

// Clears bit 31 of a set value, since that bit means not set. An indent of -360 becomes
// 0x7FFFFE98.
int32_t indentWord(int32_t set, int32_t value) { return set ? int32_t(uint32_t(value) & 0x7FFFFFFFu) : int32_t(parakey::kNotSetBit); }

// Sets an indent from its word: bit 31 leaves it to the level.
bool setIndent(int32_t word, int32_t low, int32_t high, int32_t* value, int32_t* set) {
    if (uint32_t(word) & parakey::kNotSetBit) {
        *set = 0;
        *value = 0;
        return true;
    }
    // Shifting up and back copies bit 30 into bit 31, which restores the sign: 0x7FFFFE98 becomes
    // -360 again.
    const int32_t v = int32_t(uint32_t(word) << 1) >> 1;
    // Refuses before writing, so the caller's value and set flag stay as they were.
    if (v < low || v > high) return false;
    *value = v;
    *set = 1;
    return true;
}

}  // namespace

TextParagraph::TextParagraph(const ParaProps& props, int32_t count) : m_props(props), m_count(count) { ++s_live; }

TextParagraph::~TextParagraph() { --s_live; }

int TextParagraph::live() { return s_live; }

// An unknown key leaves value untouched. An indent the paragraph leaves to its level comes back as
// the not-set word, which _TxCalcLeftIndent and _TxCalcFirstIndent turn into the stream's default.
HRESULT TextParagraph::getProperty(uint32_t key, int32_t* value) {
    if (!value) return status::kPointer;
    switch (key) {
    case kReadingOrderKey: *value = m_props.dir == kRightToLeft ? 1 : 0; return 0;
    case parakey::kMarkerKind: *value = m_props.marker; return 0;
    case parakey::kNumber: *value = m_props.number; return 0;
    case parakey::kLevel: *value = m_props.level; return 0;
    case parakey::kLeftIndent: *value = indentWord(m_props.leftSet, m_props.left); return 0;
    case parakey::kFirstIndent: *value = indentWord(m_props.firstSet, m_props.first); return 0;
    case drawing::smartart::kPlaceholderParaFlag: *value = m_props.prompt; return 0;
    default: return txstatus::kNotFound;
    }
}

// Works on a copy and stores it only once the whole set of properties is valid, so a refused value
// changes nothing. The reading order can be read but is not a key taken here.
HRESULT TextParagraph::setProperty(uint32_t key, int32_t value, int32_t) {
    ParaProps p = m_props;
    bool ok = true;
    switch (key) {
    case parakey::kMarkerKind: p.marker = value; break;
    case parakey::kNumber: p.number = value; break;
    case parakey::kLevel: p.level = value; break;
    case parakey::kLeftIndent: ok = setIndent(value, 0, 0x3FFFFFFF, &p.left, &p.leftSet); break;
    // Unlike the left indent, the first-line indent may be negative, which hangs the first line
    // out to the left.
    case parakey::kFirstIndent: ok = setIndent(value, -0x3FFFFFFF, 0x3FFFFFFF, &p.first, &p.firstSet); break;
    case drawing::smartart::kPlaceholderParaFlag: p.prompt = value != 0 ? 1 : 0; break;
    default: return txstatus::kNotFound;
    }
    if (!ok || !p.isValid()) return status::kInvalidArg;
    m_props = p;
    return 0;
}

int32_t TextParagraph::listMarkerAt(int32_t, const TxBeanGCPRange&) { return m_props.marker; }

int32_t TextParagraph::numberingId() { return m_props.marker == 2 ? 0 : -1; }

// False for anything but a bullet paragraph with a character set, and then neither output is
// written. Either pointer may be null.
bool TextParagraph::bulletChar(char16_t* ch, QString* font) {
    if (m_props.marker != 1 || m_props.bullet == 0) return false;
    if (ch) *ch = char16_t(m_props.bullet);
    if (font) *font = m_props.bulletFont;
    return true;
}

// The marker kind must already be 1, so set parakey::kMarkerKind before the character.
HRESULT TextParagraph::setBulletChar(char16_t ch) {
    if (m_props.marker != 1) return status::kFail;
    m_props.bullet = ch;
    return 0;
}

// Writes ownLevel, a different property from the level that parakey::kLevel reads and writes.
HRESULT TextParagraph::setParaLevel(int32_t level) {
    if (level < 0 || level > 8) return status::kInvalidArg;
    m_props.ownLevel = level;
    return 0;
}

HRESULT TextParagraph::setIndentValue(float points) {
    constexpr float kTwipsPerPoint = 20.0f;
    const float twips = points * kTwipsPerPoint;
    ParaProps p = m_props;
    // Written as a negated range test so that NaN is refused too, before the cast to int.
    if (!(twips >= 0.0f && twips <= float(0x3FFFFFFF))) return status::kInvalidArg;
    // Adding a half rounds to the nearest twip: 12.34 points is 246.8 twips and is stored as 247.
    p.left = int32_t(twips + 0.5f);
    p.leftSet = 1;
    if (!p.isValid()) return status::kInvalidArg;
    m_props = p;
    return 0;
}

}  // namespace hostsim

// A word with bit 31 clear is an explicit indent and is sign-extended from bit 30. Otherwise the
// stream's default for the level is used, or 0 without a stream.
int32_t _TxCalcLeftIndent(drawing::AbstractTextStream* stream, int32_t value, int32_t level, int32_t) {
    if (!(uint32_t(value) & 0x80000000u)) return int32_t(uint32_t(value) << 1) >> 1;
    return stream ? stream->defaultLeftIndent(level) : 0;
}

// Decodes as _TxCalcLeftIndent does, but level comes before value here; both are int32_t, so
// swapped arguments would still compile.
int32_t _TxCalcFirstIndent(drawing::AbstractTextStream* stream, int32_t level, int32_t value) {
    if (!(uint32_t(value) & 0x80000000u)) return int32_t(uint32_t(value) << 1) >> 1;
    return stream ? stream->defaultFirstIndent(level) : 0;
}
