// The range interface of a frame's text selection.
#include "text_selection_range.h"

#include <algorithm>

#include "host.h"
#include "shape.h"
#include "text_font.h"
#include "text_selection_impl.h"

namespace hostsim {

// On success the caller receives a new font holding its own reference; on failure past the first
// check, out is null.
HRESULT TextSelectionRange::fontAtSelection(IZTextFont** out, int32_t* flag) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_selection->shape();
    if (!s) return status::kFail;
    const int32_t lo = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
    const int32_t hi = std::max(m_selection->insertionPoint(), m_selection->referencePoint());
    // A caret has no characters to read, so it takes the properties typing would continue there.
    const QVector<CharProps> props =
        lo == hi ? QVector<CharProps>{m_selection->propsBefore(lo)} : s->text.propsIn(lo, hi - lo);
    if (props.isEmpty()) return status::kFail;
    // The flag is 1 when the selection yields more than one set of properties; the font returned
    // then describes just the first.
    if (flag) *flag = props.size() > 1 ? 1 : 0;
    *out = new TextFontImpl(props.first());
    return 0;
}

HRESULT TextSelectionRange::setTypingFont(IZTextFont* font, int32_t) {
    // A null font fails this cast as well and is refused, so this call cannot clear the typing
    // font.
    auto* impl = dynamic_cast<TextFontImpl*>(font);
    if (!impl) return status::kInvalidArg;
    ++typingFontSets;
    m_selection->setTempFont(*impl);
    return 0;
}

// Passes no font, so the character takes the properties found by propsBefore, not those of the
// kept typing font.
HRESULT TextSelectionRange::insertCharacter(char16_t ch) { return m_selection->insertText(&ch, 1, nullptr, 1); }

HRESULT TextSelectionRange::applyFont(int32_t start, int32_t length, int32_t, IZTextFont* font, int32_t, int32_t,
                                      int32_t, int32_t) {
    Shape* s = m_selection->shape();
    if (!s || m_selection->host()->faults.shouldFail(QStringLiteral("TextSelectionRange.applyFont")))
        return status::kFail;
    auto* impl = dynamic_cast<TextFontImpl*>(font);
    if (!impl) return status::kInvalidArg;
    ++fontApplies;
    const CharProps props = impl->props;
    // Overwrites the whole property set instead of merging it, so nothing of a character's former
    // formatting remains.
    s->text.apply(start, length, [&](CharProps& p) { p = props; });
    return 0;
}

HRESULT TextSelectionRange::deleteSelection(int32_t) {
    Shape* s = m_selection->shape();
    if (!s || m_selection->host()->faults.shouldFail(QStringLiteral("TextSelectionRange.deleteSelection")))
        return status::kFail;
    const int32_t lo = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
    const int32_t hi = std::max(m_selection->insertionPoint(), m_selection->referencePoint());
    // Points 7 and 3 remove four characters from 3 on. A caret removes nothing and still succeeds.
    if (hi > lo) s->text.replace(lo, hi - lo, QString(), m_selection->propsBefore(lo));
    // Comes after the removal so that the caret is clamped to the shortened story and receivers
    // see the new text.
    m_selection->setRange(lo, lo);
    return 0;
}

}  // namespace hostsim

// Fails when there is no selection or it offers no range interface.
HRESULT drawing::TextSelectionHelper::deleteAllSelectionText(int flag) {
    IZTextSelectionRange* range = m_selection ? m_selection->rangeInterface() : nullptr;
    return range ? range->deleteSelection(flag) : status::kFail;
}
