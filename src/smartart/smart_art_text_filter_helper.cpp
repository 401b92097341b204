// Entering and leaving a SmartArt node's text, the mouse over it, the caret
// next to prompts, and the paragraphs' prompt state. A prompt is one
// placeholder object in the node's stream: a click puts the caret in front
// of it, a press on it never starts a text drag, and the caret beside it is
// of the kind that stands at the text's end.
#include "smartart/smart_art_text_filter_helper.h"

#include <algorithm>
#include <cstdlib>

#include "host/events.h"
#include "host/smartart_layers.h"
#include "text/tx_layout_codes.h"

namespace drawing::smartart {

namespace {

using Hit = VuxRenderCache::HitStruct;
using Locate = VuxRenderCache::LocateStruct;
using namespace txcode;

// The paragraph holding pos: its range, and whether it still shows its prompt.
bool _paragraphPrompt(ZTxFilterHelper* engine, int pos, TxBeanGCPRange* range, bool* prompt) {
    IZTextParaProps* para = nullptr;
    if (FAILED(engine->GetCurTextPara(pos, &para, range)) || !para) return false;
    int32_t flag = 0;
    *prompt = SUCCEEDED(para->getProperty(kPlaceholderParaFlag, &flag)) && flag != 0;
    para->Release();
    return true;
}

}  // namespace

SmartArtTextFrame* ZSmartArtTextFilterHelper::_GetTextFrame() const {
    return dynamic_cast<SmartArtTextFrame*>(_textFrame());
}

SmartArt* ZSmartArtTextFilterHelper::_GetSmartArt() const {
    SmartArtTextFrame* frame = _GetTextFrame();
    return frame ? frame->getSmartart() : nullptr;
}

// ---- entering and leaving ---------------------------------------------------------------

HRESULT ZSmartArtTextFilterHelper::enter(const QPoint* point) {
    SmartArtTextEditing* editing = textEditingOf(_GetSmartArt());
    m_needsCalibrate = editing && !editing->checkIntegrity();
    if (SmartArtTextFrame* frame = _GetTextFrame()) frame->setTextBodyEdit(1);
    return ZTxFilterHelper::enter(point);
}

HRESULT ZSmartArtTextFilterHelper::leave() {
    if (SmartArtTextFrame* frame = _GetTextFrame()) frame->setTextBodyEdit(0);
    return ZTxFilterHelper::leave();
}

void ZSmartArtTextFilterHelper::lockSmartArtTextFrameUpdate() {
    SmartArtTextFrame* frame = _GetTextFrame();
    if (frame && frame->layerType() == 6) frame->lockUpdate();
}

void ZSmartArtTextFilterHelper::unlockSmartArtTextFrameUpdate() {
    SmartArtTextFrame* frame = _GetTextFrame();
    if (frame && frame->layerType() == 6) frame->unlockUpdate();
}

// ---- the mouse --------------------------------------------------------------------------

// The base dispatch serves the node: its moves, releases, hit and pitch tests
// are the overrides below.
HRESULT ZSmartArtTextFilterHelper::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    return ZTxFilterHelper::OnMouse(ev, ss, x, y);
}

// Over a prompt the cursor is the one over selected text or the I-beam, and
// the base engine does not see the move.
HRESULT ZSmartArtTextFilterHelper::OnMouseMove(VUX_ShiftState ss, int x, int y) {
    if (!m_selection || (m_selection->isDrag() && !m_selection->isShieldMove()))
        return ZTxFilterHelper::OnMouseMove(ss, x, y);
    Hit hit;
    if (FAILED(_Render_Hit(x, y, &hit, nullptr, 0, 1)) || !(hit.flags & kHitPlaceholder))
        return ZTxFilterHelper::OnMouseMove(ss, x, y);
    if (!(hit.flags & kHitOnMarker))
        _setTextCursor();
    else if (m_host)
        m_host->SetCursor(kCursorOnSelection);
    return status::S_OK_;
}

// A touch's release never counts as a release on the selection. Dragged
// text lands where the release hits, through the pitch test a prompt never
// passes; any other release shows the caret when nothing is selected.
HRESULT ZSmartArtTextFilterHelper::OnMouseUp(VUX_ShiftState ss, int x, int y, int leftButton) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !stream) return status::S_OK_;
    if (ss & shift::kTouch) m_selection->setPitch(false);
    const PressMarks marks = _endPress();
    if (!leftButton && m_selection->isPitch()) return _ShowContextMenuWithOrient(x, y);
    if (marks.shielded || marks.afterTriple) return status::S_OK_;
    if (marks.afterDouble) {
        const HRESULT r = _Deal_Demote_Promote(0);
        if (!leftButton) _ShowContextMenuWithOrient(x, y);
        return r;
    }
    if (m_selection->isPitch() && _CanDragText()) {
        if (!needsHandleDrag()) return status::S_OK_;
        Hit hit;
        if (FAILED(_Render_Hit(x, y, &hit, nullptr, 1, 1))) return status::S_OK_;
        const int pos = hit.pos;
        const bool copy = (ss & shift::kCtrl) != 0;
        if (_IsPitch(pos, x, y, copy ? 0 : 1)) {
            m_selection->setSelectionType(TxSel_Caret);
            int a = pos, b = pos;
            _UpdateTextRange(a, b, 0);
            if (m_host) m_host->TxNotify(2, stream);
            return _Invalidate(0, nullptr);
        }
        return marks.dragged ? _dropSelectedText(pos, copy) : status::S_OK_;
    }
    _setTextCursor();
    if (m_selection->insertionPoint() == m_selection->referencePoint()) __ShowCaret(0);
    if (!leftButton) _ShowContextMenuWithOrient(x, y);
    return status::S_OK_;
}

HRESULT ZSmartArtTextFilterHelper::_Render_Hit(int x, int y, Hit* hit, Locate* locate, int atLineEnd, int limit,
                                               int flags) {
    const HRESULT hr = ZTxFilterHelper::_Render_Hit(x, y, hit, locate, atLineEnd, limit, flags);
    if (SUCCEEDED(hr) && hit && !(hit->flags & kHitPlaceholder) && isSaTxtPlaceHolder(textStream(), hit->pos))
        hit->flags = (hit->flags & ~kHitLineStart) | kHitPlaceholder;
    return hr;
}

HRESULT ZSmartArtTextFilterHelper::_Render_Hit(int x, int y, Hit* hit, Locate* locate, int atLineEnd, int limit) {
    return _Render_Hit(x, y, hit, locate, atLineEnd, limit, 0);
}

int ZSmartArtTextFilterHelper::_IsPitch(int pos, int x, int y, int geometric, int wordMode) {
    if (isSaTxtPlaceHolder(textStream(), pos)) return 0;
    return ZTxFilterHelper::_IsPitch(pos, x, y, geometric, wordMode);
}

int ZSmartArtTextFilterHelper::_IsPitch(int pos, int x, int y, int geometric) {
    return _IsPitch(pos, x, y, geometric, 0);
}

int ZSmartArtTextFilterHelper::_Deal_Hit_Placeholder(int pos) {
    TxBeanGCPRange range;
    bool prompt = false;
    if (!_paragraphPrompt(this, pos, &range, &prompt) || !prompt) return ZTxFilterHelper::_Deal_Hit_Placeholder(pos);
    if (m_selection) m_selection->setSelectionType(TxSel_Caret);
    int a = pos, b = pos;
    _UpdateTextRange(a, b, 0);
    return 1;
}

// ---- the caret beside prompts -----------------------------------------------------------

HRESULT ZSmartArtTextFilterHelper::_MoveDown(TxSelectionType unit, long count, TxMovementType type,
                                             VUX_ShiftState ss) {
    const HRESULT hr = ZTxFilterHelper::_MoveDown(unit, count, type, ss);
    if (SUCCEEDED(hr)) _caretKindAtPrompt();
    return hr;
}

HRESULT ZSmartArtTextFilterHelper::_MoveUp(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState ss) {
    const HRESULT hr = ZTxFilterHelper::_MoveUp(unit, count, type, ss);
    if (SUCCEEDED(hr)) _caretKindAtPrompt();
    return hr;
}

void ZSmartArtTextFilterHelper::_caretKindAtPrompt() {
    if (!m_selection) return;
    TxBeanGCPRange range;
    const int pos = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
    if (SUCCEEDED(GetCurTextPara(pos, nullptr, &range)) && isSaTxtPlaceHolder(textStream(), range.start))
        m_selection->setSelectionType(TxSel_Caret);
}

HRESULT ZSmartArtTextFilterHelper::_HomeKey(TxSelectionType unit, TxMovementType type) {
    const HRESULT hr = ZTxFilterHelper::_HomeKey(unit, type);
    if (SUCCEEDED(hr) && type == TxMove_Move && m_selection) m_selection->setSelectionType(TxSel_Caret);
    return hr;
}

HRESULT ZSmartArtTextFilterHelper::_EndKey(TxSelectionType unit, TxMovementType type) {
    AbstractTextStream* stream = textStream();
    if (type == TxMove_Extend || !m_selection || !stream) return ZTxFilterHelper::_EndKey(unit, type);
    const int32_t length = __GetLength();
    const int32_t from = std::max(m_selection->insertionPoint(), m_selection->referencePoint());
    if (from >= length) {
        if (m_selection->selectionType() > TxSel_CaretLineEnd) _Invalidate(0, nullptr);
        m_selection->setInvertedReference(-1);
        m_selection->setSelectionType(TxSel_Caret);
        int a = length, b = length;
        _UpdateTextRange(a, b, 0);
        return status::S_OK_;
    }
    // A line that ends in a prompt ends at the prompt's mark.
    const int32_t probe = unit == TxSel_Lines ? from : length;
    const char16_t c = stream->charAt(probe);
    const bool markOfPrompt = (c == kLineBreak || c == kParagraphMark) && probe > 0 &&
                              isSaTxtPlaceHolder(stream, probe - 1);
    const HRESULT hr = ZTxFilterHelper::_EndKey(unit, type);
    if (FAILED(hr)) return hr;
    const int32_t at = m_selection->insertionPoint();
    const bool besidePrompt = isSaTxtPlaceHolder(stream, at) || (at > 0 && isSaTxtPlaceHolder(stream, at - 1));
    m_selection->setSelectionType(markOfPrompt || besidePrompt ? TxSel_Caret : TxSel_CaretLineEnd);
    return hr;
}

// ---- the paragraphs' prompt state and the text data -------------------------------------

void ZSmartArtTextFilterHelper::_UpdateTextPlaceholder(const int& pos) {
    AbstractTextStream* stream = textStream();
    IZTextParaProps* para = nullptr;
    TxBeanGCPRange range;
    if (!stream || FAILED(GetCurTextPara(pos, &para, &range)) || !para) return;
    if (SUCCEEDED(para->setProperty(kPlaceholderParaFlag, 0, 0))) stream->applyParaProps(range.start, range.length, para);
    para->Release();
}

void ZSmartArtTextFilterHelper::_UpdateSelectPlaceholder(const int& pos) {
    SmartArtTextFrame* frame = _GetTextFrame();
    TxBeanGCPRange range;
    if (frame && SUCCEEDED(GetCurTextPara(pos, nullptr, &range))) frame->updateSelectPlaceholderFilters(range);
}

void ZSmartArtTextFilterHelper::_UpdateTextData() {
    SmartArtTextFrame* frame = _GetTextFrame();
    if (!frame || !m_selection) return;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    const TxBeanGCPRange range{std::min(ins, ref), std::max(1, std::abs(ins - ref))};
    if (frame->textBodyNeedsDataUpdate(range)) frame->updateTextBodyData(range);
}

}  // namespace drawing::smartart
