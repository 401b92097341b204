// What the engine does after its text changed: lay it out again, keep the
// caret in view, let a shrink-to-fit frame follow the text, repaint.
#include <algorithm>

#include "text/tx_filter_helper.h"

namespace {

constexpr uint32_t kRoom = 0x1;
constexpr uint32_t kOverflow = 0x2;
constexpr int32_t kFitsFrame = 1;
constexpr HRESULT kCannotShrink = 1;
constexpr char16_t kLineBreak = 11;
constexpr char16_t kParagraphMark = 13;
constexpr unsigned kSelectionChanged = 2;
constexpr unsigned kScrolledForward = 7;
constexpr unsigned kScrolledBackward = 8;

bool _isNewLine(char16_t c) { return c == kLineBreak || c == kParagraphMark; }

}  // namespace

// Follows an insertion through in a fixed order: collapse the selection kind to a caret, lay out
// again, scroll, fit, repaint. removed and added are only tested for zero: added lets the text
// shrink, removed lets it grow, and replacing a selection can do both. The result is that of the
// repaint request, so a fitting step that fails ends its loop without reaching the caller.
HRESULT ZTxFilterHelper::_DataInsert(const tagRECT* rect, int removed, int added) {
    drawing::AbstractTextStream* stream = textStream();
    if (m_selection) {
        if (m_selection->selectionType() > TxSel_CaretLineEnd && m_host) m_host->TxNotify(kSelectionChanged, stream);
        m_selection->setSelectionType(TxSel_Caret);
    }
    _DoRender(1, 1);
    if (_keepsCaretVisible() && m_selection && stream && m_host) {
        int32_t pos = m_selection->insertionPoint();
        // A caret just after a break would be looked up on the next line. With insertion point 6,
        // reference point 4 and a paragraph mark at 5, the scroll test uses 5 and so stays on the
        // line that holds the mark.
        if (pos > m_selection->referencePoint() && pos > 0 && _isNewLine(stream->charAt(pos - 1))) --pos;
        int delta = 0;
        if (m_visual && m_visual->allowsScrollBack() && _IsScroll(pos, 1, 0, &delta))
            m_host->TxNotify(kScrolledBackward, &delta);
        if (_IsScroll(pos, 0, 0, &delta)) m_host->TxNotify(kScrolledForward, &delta);
    }
    if (stream && m_viewHit && m_visual && m_visual->fitQuery() < 0 && m_visual->fitMode() == kFitsFrame) {
        IZTextFont* font = GetTmpTextFont();
        if (added) {
            // The stream's flags are read again before each round. The loop ends when the overflow
            // flag clears, when shrinkTest declines, or when a step fails or answers
            // kCannotShrink; other success codes keep it going.
            while ((stream->fitFlags() & kOverflow) && m_viewHit->shrinkTest(m_editRect, m_env)) {
                const HRESULT step = m_viewHit->shrinkStep(m_editRect, m_env, font);
                if (FAILED(step) || step == kCannotShrink) break;
            }
        }
        if (removed) {
            while ((stream->fitFlags() & kRoom) && m_viewHit->growTest(m_editRect, m_env)) {
                const HRESULT step = m_viewHit->growStep(m_editRect, m_env, font);
                // Growing is stricter than shrinking: a step that answers anything but 0 is the
                // last one.
                if (FAILED(step) || step != 0) break;
            }
        }
    }
    // The repaint comes after the fitting, so the bound that _Invalidate measures is that of the
    // final text; rect adds the area the text took before the change.
    const HRESULT result = _Invalidate(0, rect);
    _touchAfterDataChange();
    return result;
}

HRESULT ZTxFilterHelper::_DataDelete(const tagRECT* rect) {
    drawing::AbstractTextStream* stream = textStream();
    if (m_selection) {
        const int32_t length = __GetLength();
        const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
        // The text is already shorter here, so a selection point may lie past its end. With length
        // 5, insertion point 8 and reference point 3, both become 3 before the layout and the
        // scroll test read them.
        if (ins > length || ref > length) {
            const int32_t lo = std::min(ins, ref);
            m_selection->setRange(lo, lo);
        }
        if (m_selection->selectionType() > TxSel_CaretLineEnd && m_host) m_host->TxNotify(kSelectionChanged, stream);
        m_selection->setSelectionType(TxSel_Caret);
    }
    _DoRender(1, 1);
    if (_keepsCaretVisible() && m_selection && m_host) {
        int delta = 0;
        if (_IsScroll(m_selection->insertionPoint(), 1, 0, &delta)) m_host->TxNotify(kScrolledBackward, &delta);
    }
    if (stream && m_viewHit && m_visual && m_visual->fitQuery() < 0) {
        int steps = 0;
        // After a deletion the text can only need to grow, so there is no shrink loop. Unlike
        // _DataInsert, this accepts every fit mode but 0 and passes no font to the step.
        while ((stream->fitFlags() & kRoom) && m_visual->fitMode() != 0 && m_viewHit->growTest(m_editRect, m_env)) {
            const HRESULT step = m_viewHit->growStep(m_editRect, m_env, nullptr);
            ++steps;
            if (FAILED(step) || step != 0) break;
        }
        // A second layout is needed only when a step ran. Its notify argument is 0, so the host is
        // not told of a layout twice for one deletion.
        if (steps > 0) _DoRender(1, 0);
    }
    const HRESULT result = _Invalidate(0, rect);
    _touchAfterDataChange();
    return result;
}

// Serves a change that is neither a plain insertion nor a deletion, so it has no counts to go by
// and tries both directions, shrinking first. Only a frame in kFitsFrame mode goes on to the
// fitting and the repaint; others return after the layout.
HRESULT ZTxFilterHelper::_DataChange(const tagRECT* rect) {
    _DoRender(1, 1);
    drawing::AbstractTextStream* stream = textStream();
    if (!stream || !m_viewHit || !m_visual || m_visual->fitMode() != kFitsFrame) return status::S_OK_;
    IZTextFont* font = GetTmpTextFont();
    if ((stream->fitFlags() & kOverflow) && m_viewHit->shrinkTest(m_editRect, m_env)) {
        do {
            const HRESULT step = m_viewHit->shrinkStep(m_editRect, m_env, font);
            if (FAILED(step) || step == kCannotShrink) break;
        } while ((stream->fitFlags() & kOverflow) && m_viewHit->shrinkTest(m_editRect, m_env));
        _DoRender(1, 0);
        _Invalidate(0, rect);
    }
    if (stream->fitFlags() & kRoom) {
        bool ran = false;
        // The limit here is shrinkTest, not growTest: the text grows while the room flag stands
        // and no shrink is called for.
        while ((stream->fitFlags() & kRoom) && !m_viewHit->shrinkTest(m_editRect, m_env)) {
            const HRESULT step = m_viewHit->growStep(m_editRect, m_env, font);
            ran = true;
            if (FAILED(step)) break;
            if (step != 0) {
                _DoRender(1, 0);
                _Invalidate(0, rect);
                break;
            }
        }
        if (ran) _DoRender(1, 0);
    }
    return _Invalidate(0, rect);
}
