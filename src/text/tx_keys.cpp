// The text engine's key dispatch: which keys move the caret, which reach the
// deletion, Tab and Enter work, which switch between the text and its frame,
// and which go back to the host; and select all.
#include "text/tx_filter_helper.h"

namespace {

// Bits of the shift word, combined by addition: Ctrl with Shift arrives as 0x5. A test with &
// accepts further modifiers, while a test with == demands exactly that one.
constexpr VUX_ShiftState kShift = 0x1, kThird = 0x2, kCtrl = 0x4;
constexpr uint32_t kCapsLock = 20, kLeftWin = 91, kRightWin = 92;
constexpr uint32_t kKeyA = 65, kKeyALower = 97, kKeyC = 67, kKeyCLower = 99, kKeyT = 84, kKeyV = 86,
                   kKeyVLower = 118;
constexpr uint32_t kF3 = 114, kF6 = 117, kF8 = 119, kF9 = 120, kF10 = 121, kF11 = 122;

}  // namespace

// Counts the text without its final mark: a stream of 6 characters gives 5, and an empty or absent
// stream gives 0 rather than -1. _SelectAll adds the 1 back when the mark is to be included.
int32_t ZTxFilterHelper::__GetLength() const {
    drawing::AbstractTextStream* stream = textStream();
    const int32_t length = stream ? stream->length() : 0;
    return length > 0 ? length - 1 : 0;
}

// Writes unit only for the keys listed; for any other key the caller's value stays, so unit must
// be initialised before the call. Ctrl widens the step, for example from lines to paragraphs on
// Up.
void ZTxFilterHelper::__ParseUnit(unsigned long key, VUX_ShiftState ss, TxSelectionType& unit) {
    const bool ctrl = (ss & kCtrl) != 0;
    switch (key) {
    case vk::kBack:
    case vk::kLeft:
    case vk::kRight:
    case vk::kDelete: unit = ctrl ? TxSel_Words : TxSel_Range; break;
    case vk::kUp:
    case vk::kDown: unit = ctrl ? TxSel_Paragraphs : TxSel_Lines; break;
    case vk::kHome:
    case vk::kEnd: unit = ctrl ? TxSel_All : TxSel_Lines; break;
    case vk::kPrior:
    case vk::kNext: unit = TxSel_All; break;
    default: break;
    }
}

void ZTxFilterHelper::__ParseMovement(VUX_ShiftState ss, TxMovementType& type) {
    type = (ss & kShift) != 0 ? TxMove_Extend : TxMove_Move;
}

// The argument is evaluated before the call, so in _finishKey(_Delete(...)) the deletion is over
// before the temporary font is released and the Tab state cleared.
HRESULT ZTxFilterHelper::_finishKey(HRESULT result) {
    if (m_selection) m_selection->releaseTempFont();
    _CleanTabState();
    return result;
}

// Unlike _finishKey this leaves the temporary font alone, so a key handed to the host does not
// drop formatting chosen for the next character.
HRESULT ZTxFilterHelper::_passKey() {
    _CleanTabState();
    return status::kNotHandled;
}

HRESULT ZTxFilterHelper::_KeyDown(unsigned long key, VUX_ShiftState ss, int extra) {
    // Up and Down keep the stored x, so a run of vertical moves can share one column. Shift and
    // Ctrl are spared as well, because pressing them for Shift+Down arrives here as a key of its
    // own.
    if (m_selection && key != vk::kShift && key != vk::kControl && key != vk::kUp && key != vk::kDown)
        m_selection->setXPos(-1);
    if (filterKeyCode(key, ss)) return status::kNotHandled;
    drawing::AbstractTextStream* stream = textStream();
    const bool readOnly = stream && stream->isReadOnly();
    const bool active = _IsActive();
    const bool ctrl = (ss & kCtrl) != 0, shift = (ss & kShift) != 0;
    switch (key) {
    case vk::kBack:
    case vk::kDelete:
        // Read-only text swallows the key as handled. The test stands before the Shift+Delete
        // case, so the host gets no cut request from such text.
        if (readOnly) return _finishKey(status::S_OK_);
        // Shift+Delete is the host's cut.
        if (key == vk::kDelete && shift) return _finishKey(status::kNotHandled);
        return _finishKey(_Delete(key, ss, extra));
    case vk::kTab: {
        // Tab returns without _finishKey on each of its paths, so neither the temporary font nor
        // the Tab state is cleared here.
        if (readOnly) return status::S_OK_;
        if (shift) return _TypeShiftTab(extra);
        const HRESULT r = _TypeTab(extra);
        if (r == status::S_OK_) recorderTabEvent();
        return r;
    }
    case vk::kReturn: {
        if (readOnly) return _finishKey(status::S_OK_);
        const HRESULT r = _TypeEnter(key, ss, extra);
        // A result of 1 clears the Tab state but keeps the temporary font; other results end
        // through _finishKey.
        if (r == 1) {
            _CleanTabState();
            return 1;
        }
        return _finishKey(r);
    }
    // A modifier pressed alone cleans up nothing, so the Shift of a Shift+Tab leaves the Tab state
    // as it was.
    case vk::kShift:
    case vk::kControl:
    case vk::kMenu:
    case kCapsLock:
    case kLeftWin:
    case kRightWin: return status::kNotHandled;
    case vk::kEscape:
        // Esc first ends a gesture on the selection or a double click in progress.
        if (m_selection && (m_selection->isPitch() || m_selection->isDbClick())) {
            if (m_selection->isDbClick()) {
                _Deal_Demote_Promote(1);
                _Invalidate(0, nullptr);
            }
            if (m_selection->isDrag()) m_selection->setShieldMove(true);
            m_selection->setDbClick(true);
            if (m_host) m_host->ShowCaret(0);
        }
        // The gesture branch above does not return, so the same Esc can also leave the text when
        // it is being edited and extra is 0.
        if (extra == 0 && active) {
            if (m_visual) m_visual->deactivateTextEdit();
            _Invalidate(0, nullptr);
            return _finishKey(status::S_OK_);
        }
        return _finishKey(status::kNotHandled);
    case vk::kPrior:
    case vk::kNext: return _finishKey(_Deal_PageDown_PageUp(key, ss));
    case vk::kEnd:
    case vk::kHome: {
        // Tested before EndCacheTrans, so a key that only passes through does not end the cached
        // transaction.
        if (ss & kThird) return _passKey();
        EndCacheTrans();
        const HRESULT r = _Deal_Home_End(key, ss);
        // Without Shift the move starts afresh and the sub-selections go; with Shift they stay,
        // since the selection is being extended.
        if (!shift && m_selHelper) m_selHelper->clearAllSubSelection();
        return _finishKey(r);
    }
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown: {
        // With the frame selected, the arrows belong to the host and the caret must not move.
        if (extra != 0 || !active) return _finishKey(status::kNotHandled);
        if (ss & kThird) return _passKey();
        EndCacheTrans();
        const HRESULT r = _Deal_CommonMove(key, ss);
        if (!shift && m_selHelper) m_selHelper->clearAllSubSelection();
        return _finishKey(r);
    }
    case kKeyA:
    case kKeyALower:
        // Exactly Ctrl: Ctrl+Shift+A (0x5) leaves the switch and is treated like any other key
        // below.
        if (ss != kCtrl) break;
        EndCacheTrans();
        return _finishKey(_SelectAll(true));
    case kKeyC:
    case kKeyCLower:
    case kKeyV:
    case kKeyVLower:
        // Without Ctrl this is a letter to be typed. Ctrl alone leaves the clipboard to the host,
        // and Ctrl+Shift copies or pastes formatting here.
        if (!ctrl) break;
        if (!shift) return _finishKey(status::kNotHandled);
        return _finishKey(key == kKeyC || key == kKeyCLower ? _FormatCopy() : _FormatPaste());
    case kKeyT:
        return _finishKey((ss & kThird) && ctrl ? _TypeTab(extra) : status::kNotHandled);
    case vk::kApps: return _finishKey(_AppsKey());
    case vk::kF2:
        // F2 toggles: from the text back to the frame, or from the frame into the text with
        // everything but the final mark selected.
        if (extra == 0 && active) {
            if (m_visual) m_visual->deactivateTextEdit();
            _Invalidate(0, nullptr);
            return status::S_OK_;
        }
        if (m_visual) m_visual->activateTextEdit();
        return _finishKey(_SelectAll(false));
    case kF3:
    case kF3 + 1:
    case kF3 + 2:
    case kF6:
    case kF8:
    case kF9:
    case kF11: return _passKey();
    case kF10: return ss == kShift ? _finishKey(_AppsKey()) : _passKey();
    default: break;
    }
    // Any other key: typed while the frame is selected, it enters the text
    // first, so that its character lands at the insertion point.
    if (extra == 0 && !active) {
        if (m_visual) m_visual->activateTextEdit();
        if (m_selection) {
            // Both ends are the insertion point, so the range is empty and the character replaces
            // no text.
            int ins = m_selection->insertionPoint(), at = ins;
            _UpdateTextRange(ins, at, 0);
        }
    }
    _CleanTabState();
    return status::kNotHandled;
}

HRESULT ZTxFilterHelper::_Deal_CommonMove(unsigned long key, VUX_ShiftState ss) {
    TxSelectionType unit = TxSel_Range;
    TxMovementType type = TxMove_Move;
    __ParseUnit(key, ss, unit);
    __ParseMovement(ss, type);
    // Left and Right follow the screen: in a right-to-left paragraph Left calls _MoveRight with
    // the same unit. The direction is read before the move, at the insertion point.
    const bool rtl = m_selection && _isRightToLeftAt(m_selection->insertionPoint());
    switch (key) {
    case vk::kLeft: rtl ? _MoveRight(unit, 1, type, ss) : _MoveLeft(unit, 1, type, ss); break;
    case vk::kRight: rtl ? _MoveLeft(unit, 1, type, ss) : _MoveRight(unit, 1, type, ss); break;
    case vk::kUp: _MoveUp(unit, 1, type, ss); break;
    case vk::kDown: _MoveDown(unit, 1, type, ss); break;
    default: break;
    }
    _notify(2, &ss);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_Deal_Home_End(unsigned long key, VUX_ShiftState ss) {
    TxSelectionType unit = TxSel_Lines;
    TxMovementType type = TxMove_Move;
    __ParseUnit(key, ss, unit);
    __ParseMovement(ss, type);
    if (key == vk::kHome)
        _HomeKey(unit, type);
    else
        _EndKey(unit, type);
    return status::S_OK_;
}

// A frame that cannot scroll has no pages.
HRESULT ZTxFilterHelper::_Deal_PageDown_PageUp(unsigned long key, VUX_ShiftState ss) {
    if (!_keepsCaretVisible()) return status::kNotHandled;
    const TxMovementType type = (ss & kShift) ? TxMove_Extend : TxMove_Move;
    if (key == vk::kPrior)
        _PageUpKey(TxSel_All, type);
    else
        _PageDownKey(TxSel_All, type);
    return status::S_OK_;
}

// A missing source, a failed lookup or an unset property all read as left to right. The paragraph
// object is released once its value has been read.
bool ZTxFilterHelper::_isRightToLeftAt(int32_t pos) {
    IZTextParaSource* source = m_env.paraSource;
    IZTextParaProps* para = nullptr;
    if (!source || FAILED(source->paragraphAt(pos, &para)) || !para) return false;
    int32_t value = 0;
    const bool rtl = SUCCEEDED(para->getProperty(0xE0000019u, &value)) && value != 0;
    para->Release();
    return rtl;
}

HRESULT ZTxFilterHelper::_SelectAll(bool withFinalMark) {
    if (!m_selection) return status::S_OK_;
    // For a stream of 6 characters the end is 6 with the final mark and 5 without it.
    const int32_t end = __GetLength() + (withFinalMark && !_OmitLastPara() ? 1 : 0);
    // Read before the range is updated, because the choice below depends on the type the selection
    // had on entry.
    const TxSelectionType before = m_selection->selectionType();
    if (m_selHelper) m_selHelper->clearAllSubSelection();
    int start = 0, stop = end;
    _UpdateTextRange(start, stop, 0);
    _scrollCheck(end, false, 7);
    m_selection->setInvertedReference(stop);
    // Over empty text the range is a caret, and stays visible as one.
    const bool empty = start == stop;
    m_selection->setSelectionType(empty && before < TxSel_Range ? TxSel_Caret : TxSel_All);
    if (empty && before < TxSel_Range) {
        __ShowCaret(0);
    } else {
        if (m_host && !_hasSubSelection()) m_host->ShowCaret(0);
        __UpdateCaretPos(nullptr, 0, 0);
    }
    _Invalidate(0, nullptr);
    return _Invalidate(0, nullptr);
}

// ---- slots of later work --------------------------------------------------------------

