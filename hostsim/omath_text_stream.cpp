// Character properties of a frame's text as property bags of the equation ids.
#include "omath_text_stream.h"

#include <array>

#include "host.h"
#include "omath_manager.h"
#include "text_font.h"
#include "text_story.h"

namespace hostsim {

namespace {

// Indexes run from 0 to 0x2C, which makes 45 entries.
constexpr uint32_t kIndexCount = 0x2D;  // up to 0xE000002C

// The integer equation ids and the CharProps fields they are kept in.
struct IntField {
    uint32_t id;
    int32_t CharProps::*field;
};
// bagOf and applyBag both walk this table, so a row added here is carried in both directions.
const IntField kIntFields[] = {
    {omathprop::kFieldKind, &CharProps::fieldKind},
    {omathprop::kMathText, &CharProps::math},
    {omathprop::kScriptType, &CharProps::script},
    {omathprop::kScriptStyle, &CharProps::mathStyle},
};
// Order matters: entry i goes with mathFlags[i] in both directions.
const uint32_t kFlagIds[3] = {omathprop::kMathFlagA, omathprop::kMathFlagB, omathprop::kMathFlagC};

CharProps _propsAt(const TextStory& story, int32_t pos) {
    const QVector<CharProps> props = story.propsIn(pos, 0);
    return props.isEmpty() ? CharProps() : props.first();
}

}  // namespace

// Built once, on the first call, and shared by all bags made here. The entries are static too,
// because the definition keeps a bare pointer to them.
const vux::ZPropertyDefinition* OMathTextStream::definition() {
    static const std::array<vux::ZPropertyDefinitionEntry, kIndexCount> entries = [] {
        std::array<vux::ZPropertyDefinitionEntry, kIndexCount> e{};
        for (uint32_t i = 0; i < kIndexCount; ++i) e[i] = {0xE0000000u | i, 0};
        // The low 28 bits give the marker's slot, which must lie below kIndexCount. The whole id
        // is stored there, so its own top four bits replace the default 0xE.
        e[omathprop::kFieldMarker & 0xFFFFFFFu].id = omathprop::kFieldMarker;
        return e;
    }();
    static const vux::ZPropertyDefinition def{kIndexCount, entries.data(), nullptr};
    return &def;
}

HRESULT OMathTextStream::bagOf(const CharProps& props, vux::ZPropertyBag** out) {
    const HRESULT hr = vux::ZPropertyBag::create(definition(), out);
    if (FAILED(hr)) return hr;
    // Unset values are left out, so an id missing from the bag means the characters do not give
    // that value. applyBag turns the absence back into kUnset.
    for (const IntField& f : kIntFields)
        if (props.*f.field != CharProps::kUnset) vux::ZPropertyBag::setValue(*out, f.id, props.*f.field);
    for (int i = 0; i < 3; ++i)
        if (props.mathFlags[i] != CharProps::kUnset) vux::ZPropertyBag::setValue(*out, kFlagIds[i], props.mathFlags[i]);
    if (props.bold) vux::ZPropertyBag::setValue(*out, kBold, 1);
    if (props.italic) vux::ZPropertyBag::setValue(*out, kItalic, 1);
    if (!props.mark.isEmpty()) {
        // The bag's values are integers, so the string goes in as its address. The local reference
        // is dropped only after setValue has seen the string, since releasing it earlier could
        // free it first.
        char16_t* text = vux::ZPropertyBag::newString(reinterpret_cast<const char16_t*>(props.mark.utf16()),
                                                      uint32_t(props.mark.size()));
        vux::ZPropertyBag::setValue(*out, omathprop::kFieldMarker, int64_t(reinterpret_cast<intptr_t>(text)));
        vux::ZPropertyBag::releaseCounted(text);
    }
    return status::S_OK_;
}

void OMathTextStream::applyBag(vux::ZPropertyBag* bag, CharProps& props) {
    for (const IntField& f : kIntFields) {
        const int64_t* v = vux::ZPropertyBag::findValue(bag, f.id);
        props.*f.field = v ? int32_t(*v) : CharProps::kUnset;
    }
    for (int i = 0; i < 3; ++i) {
        const int64_t* v = vux::ZPropertyBag::findValue(bag, kFlagIds[i]);
        props.mathFlags[i] = v ? int32_t(*v) : CharProps::kUnset;
    }
    // Unlike the equation values, a missing id leaves the style alone. A bag taken from plain text
    // has no kBold, so applying it to bold text keeps the text bold.
    if (const int64_t* v = vux::ZPropertyBag::findValue(bag, kBold)) props.bold = *v != 0;
    if (const int64_t* v = vux::ZPropertyBag::findValue(bag, kItalic)) props.italic = *v != 0;
    const int64_t* mark = vux::ZPropertyBag::findValue(bag, omathprop::kFieldMarker);
    const auto* chars = mark ? reinterpret_cast<const char16_t*>(intptr_t(*mark)) : nullptr;
    // The counted size is in bytes and a UTF-16 unit takes two, so 6 bytes give 3 units. A missing
    // or null marker clears the mark.
    props.mark = chars ? QString::fromUtf16(chars, int(vux::ZPropertyBag::countedBytes(chars) / 2)) : QString();
}

// Answers for the character at start alone. The length must not be negative but is otherwise
// unused, so mixed formatting further on does not show, and the stretch may run past the end of
// the story.
HRESULT OMathTextStream::getChpx(int32_t start, int32_t length, vux::ZPropertyBag** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextStory* story = m_manager->story();
    if (!story || start < 0 || length < 0 || start >= story->length() ||
        m_manager->host()->faults.shouldFail(QStringLiteral("OMathTextStream.getChpx")))
        return status::kInvalidArg;
    return bagOf(_propsAt(*story, start), out);
}

HRESULT OMathTextStream::getParaChpx(int32_t pos, vux::ZPropertyBag** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextStory* story = m_manager->story();
    if (!story || pos < 0 || pos >= story->length()) return status::kInvalidArg;
    for (int32_t i = 0; i < story->paragraphCount(); ++i) {
        int32_t start = 0, length = 0;
        story->paragraphSpan(i, &start, &length);
        // Paragraphs are walked in order, so the first one ending after pos holds it. With spans 0
        // to 5 and 5 to 12, position 5 fails 5 < 5 and passes 5 < 12, giving start 5.
        if (pos < start + length) return getChpx(start, 0, out);
    }
    return status::kInvalidArg;
}

HRESULT OMathTextStream::setChpx(int32_t start, int32_t length, vux::ZPropertyBag* bag) {
    TextStory* story = m_manager->story();
    // The sum is taken in 64 bits, since a large start plus a large length would overflow 32 bits
    // and could slip under the story's length.
    if (!story || !bag || start < 0 || length < 0 || int64_t(start) + length > story->length() ||
        m_manager->host()->faults.shouldFail(QStringLiteral("OMathTextStream.setChpx")))
        return status::kInvalidArg;
    story->apply(start, length, [&](CharProps& p) { applyBag(bag, p); });
    return status::S_OK_;
}

HRESULT OMathTextStream::insertText(int32_t pos, const QString& text, vux::ZPropertyBag* bag) {
    TextStory* story = m_manager->story();
    if (!story || pos < 0 || pos >= story->length()) return status::kInvalidArg;
    // New text continues the character before it: at position 5 it takes the properties of
    // character 4, at position 0 those of character 0. A bag is then laid over these.
    CharProps props = _propsAt(*story, pos > 0 ? pos - 1 : 0);
    if (bag) applyBag(bag, props);
    return _insert(pos, text, props);
}

HRESULT OMathTextStream::insertTextInFont(int32_t pos, const QString& text, IZTextFont* font) {
    TextStory* story = m_manager->story();
    if (!story || pos < 0 || pos >= story->length()) return status::kInvalidArg;
    // A null font is allowed and means the neighbour's properties. A font of another
    // implementation is refused, because its properties cannot be read here.
    auto* impl = font ? dynamic_cast<TextFontImpl*>(font) : nullptr;
    if (font && !impl) return status::kInvalidArg;
    return _insert(pos, text, impl ? impl->props : _propsAt(*story, pos > 0 ? pos - 1 : 0));
}

HRESULT OMathTextStream::getText(int32_t pos, int32_t count, QString* out) {
    if (!out) return status::kPointer;
    out->clear();
    TextStory* story = m_manager->story();
    if (!story || pos < 0 || count < 0 || pos >= story->length()) return status::kInvalidArg;
    *out = story->text().mid(pos, count);
    return status::S_OK_;
}

// Both insert methods end here, having checked the story and position, and so share one fault
// name. Empty text and text over 1048576 units fail before the story is touched.
HRESULT OMathTextStream::_insert(int32_t pos, const QString& text, const CharProps& props) {
    TextStory* story = m_manager->story();
    if (text.isEmpty() || text.size() > (1 << 20) ||
        m_manager->host()->faults.shouldFail(QStringLiteral("OMathTextStream.insertText")))
        return status::kFail;
    story->replace(pos, 0, text, props);
    // Has to follow the replace, as it is given the stretch the new text now occupies.
    m_manager->joinAtEnd(pos, int32_t(text.size()));
    return status::S_OK_;
}

}  // namespace hostsim
