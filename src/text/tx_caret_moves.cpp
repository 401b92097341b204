// The text engine's caret movements: by character, word, line, paragraph,
// line end, page and whole text, moving the caret (a range collapses first)
// or extending the selection from its fixed end, with the notices the text
// host gets when a move ends at the top or bottom or the frame scrolled.
#include <algorithm>

#include "text/math_move_adjuster.h"
#include "text/tx_filter_helper.h"
#include "text/tx_layout_codes.h"

namespace {

using Locate = VuxRenderCache::LocateStruct;
using namespace txcode;

// The caret at a wrapped line's boundary shows at the end of the upper line.
constexpr unsigned kUpperLineEnd = 0x4000;

// What the text host is told after a move.
enum : unsigned {
    kSelectionChanged = 2,
    kReachedTop = 3,
    kReachedBottom = 4,
    kNoRoomBackward = 5,
    kNoRoomForward = 6,
    kScrolledForward = 7,
    kScrolledBackward = 8,
    kScrolledPageUp = 9,
    kScrolledPageDown = 10,
};

}  // namespace

// ---- the shared shape of a movement ----------------------------------------------------

void ZTxFilterHelper::_notify(unsigned code, void* data) {
    // What data holds depends on the code: the text stream for kSelectionChanged, the scroll delta
    // for the kScrolled codes, null for the others. The delta is a local of _scrollCheck, so the
    // host may use it only during the call.
    if (m_host) m_host->TxNotify(code, data);
}

void ZTxFilterHelper::_scrollCheck(int32_t pos, bool backward, unsigned code) {
    if (!_keepsCaretVisible()) return;
    int delta = 0;
    if (_IsScroll(pos, backward ? 1 : 0, 0, &delta)) _notify(code, &delta);
}

void ZTxFilterHelper::_showOrHide(int32_t ins, int32_t ref, TxSelectionType meetKind, bool invalidateOnMeet) {
    // Two ends that differ are a range, which shows no caret. When they meet, the range type no
    // longer fits and meetKind replaces it.
    if (ins != ref) {
        __HideCaret();
        return;
    }
    m_selection->setSelectionType(meetKind);
    __ShowCaret(0);
    if (invalidateOnMeet) _Invalidate(0, nullptr);
}

// Moves the reference end to target while ins stays fixed. The type is set to the move's unit
// first and becomes meetKind if the ends meet: with ins 5, ref 8 and target 5 the result is a
// caret at 5.
void ZTxFilterHelper::_extendTo(int32_t ins, int32_t ref, int32_t target, TxSelectionType unit, bool backward,
                                unsigned scrollCode, TxSelectionType meetKind, bool invalidateOnMeet) {
    // This reads the type the selection had before the move, so it must run before
    // setSelectionType below. A range with no recorded reference (-1) gets its present one
    // recorded before the range is updated.
    if (m_selection->selectionType() > TxSel_CaretLineEnd && m_selection->invertedReference() == -1)
        m_selection->setInvertedReference(ref);
    m_selection->setSelectionType(unit);
    int a = ins, b = target;
    _UpdateTextRange(a, b, 0);
    _scrollCheck(b, backward, scrollCode);
    // The record follows the new end only after the range was updated; _collapseForMove puts it
    // back to -1.
    m_selection->setInvertedReference(b);
    _notify(kSelectionChanged, textStream());
    _showOrHide(a, b, meetKind, invalidateOnMeet);
}

// The reference end cannot move further: it goes to the text's start or end.
// Reached from a caret, the range it makes is one of the move's unit.
void ZTxFilterHelper::_extendToBoundary(int32_t ins, int32_t boundary, unsigned code, TxSelectionType unit) {
    int a = ins, b = boundary;
    _UpdateTextRange(a, b, 0);
    _notify(code, nullptr);
    // Ends that meet here need only the notice. A caret at 3 extended up from the first line gives
    // 3 and 0 instead, which goes on to become a range.
    if (a == b) return;
    if (m_selection->selectionType() <= TxSel_CaretLineEnd) m_selection->setSelectionType(unit);
    __HideCaret();
}

// Finds where a plain move starts and tells whether a range was given up. It does not change the
// selection's ends, so the caller must still place the caret. Types up to TxSel_CaretLineEnd are
// carets, those above are ranges. With ins 9 and ref 4, toStart gives 4, otherwise 9.
bool ZTxFilterHelper::_collapseForMove(bool toStart, int32_t* pos) {
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    if (m_selection->selectionType() <= TxSel_CaretLineEnd) {
        *pos = ins;
        return false;
    }
    // The invalidation comes while the selection still holds the range that is to disappear.
    _Invalidate(0, nullptr);
    _GetRenderCache_();
    m_selection->setInvertedReference(-1);
    *pos = toStart ? std::min(ins, ref) : std::max(ins, ref);
    return true;
}

// Ends a plain move by setting both ends to pos. The type goes in before the range is updated, and
// the scroll check follows the update. A caret that came from a range is reported with
// kSelectionChanged; one that merely moved is shown here without that notice.
void ZTxFilterHelper::_placeCaret(int32_t pos, TxSelectionType kind, unsigned flags, bool collapsed, bool backward,
                                  unsigned scrollCode) {
    m_selection->setSelectionType(kind);
    int a = pos, b = pos;
    _UpdateTextRange(a, b, flags);
    _scrollCheck(a, backward, scrollCode);
    if (collapsed)
        _notify(kSelectionChanged, textStream());
    else
        __ShowCaret(flags);
}

// Fails with kNotFound when there is no render cache. The line, Home and End moves call it before
// they collapse or place anything, so a failure leaves the selection as it was.
HRESULT ZTxFilterHelper::_locateForMove(int32_t pos, unsigned flags, Locate& locate) {
    VuxRenderCache* cache = _GetRenderCache_();
    if (!cache) return txstatus::kNotFound;
    return locateTextPosition(cache, pos, flags, &locate, 0);
}

// ---- left and right ---------------------------------------------------------------------

HRESULT ZTxFilterHelper::_MoveLeft(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState) {
    // Each step is a full move with its own notices: on a range, the first step collapses it and
    // the later ones go on from the caret. A count of zero or less does nothing. The result of
    // _moveAcross can be dropped because it returns S_OK_ on every path.
    for (long i = 0; i < count; ++i) _moveAcross(true, unit, type);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_MoveRight(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState) {
    for (long i = 0; i < count; ++i) _moveAcross(false, unit, type);
    return status::S_OK_;
}

// Moves one character or word. Extending works from the reference end and ends early at a
// boundary. A plain move first collapses a range, then offers the move to an equation, and only if
// that declines steps and places the caret.
HRESULT ZTxFilterHelper::_moveAcross(bool left, TxSelectionType unit, TxMovementType type) {
    if (!m_selection) return status::S_OK_;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    const bool words = unit == TxSel_Words;
    const unsigned scrollCode = left ? kScrolledBackward : kScrolledForward;
    auto step = [&](int32_t from) {
        if (words) return left ? _Render_MoveLeftWord(unsigned(from)) : _Render_MoveRightWord(unsigned(from));
        VuxRenderCache* cache = _GetRenderCache_();
        return left ? prevCaretPosition(cache, unsigned(from)) : nextCaretPosition(cache, unsigned(from));
    };
    if (type == TxMove_Extend) {
        // Extending stops at _endBoundary(), a plain move further down at __GetLength(); keep the
        // two limits apart.
        const int32_t bound = left ? 0 : _endBoundary();
        if (left ? ref <= bound : ref >= bound) {
            _extendToBoundary(ins, bound, left ? kNoRoomBackward : kNoRoomForward, unit);
            return status::S_OK_;
        }
        // The step's result is clamped, so the new end cannot leave the text whatever the layout
        // returned.
        const int32_t target = std::clamp(step(ref), 0, _endBoundary());
        _extendTo(ins, ref, target, unit, left, scrollCode, TxSel_Caret, true);
        return status::S_OK_;
    }
    int32_t p = ins;
    const bool collapsed = _collapseForMove(left, &p);
    // Only a move to the left asks for the upper line's end when it lands on a wrap.
    const unsigned flags = left ? kUpperLineEnd : 0;
    // A range collapses to its end and no further by characters.
    if (collapsed && unit == TxSel_Range) {
        // With the ends at 3 and 8, Left gives a caret at 3 and Right one at 8, without a further
        // step. A move by words goes on from there.
        _placeCaret(p, TxSel_Caret, flags, true, left, scrollCode);
        return status::S_OK_;
    }
    // An equation at the caret may take the move: the caret enters or leaves it in place.
    IZMathMovementAdjuster* adjuster = getMathMoveAdjuster(_textFrame(), left ? 1 : 0);
    const int unitCode = int(unit);
    const int32_t bound = left ? 0 : __GetLength();
    if (left ? p <= bound : p >= bound) {
        m_selection->setSelectionType(TxSel_Caret);
        int a = bound, b = bound;
        _UpdateTextRange(a, b, flags);
        // The adjuster hears of the move even at the text's edge, but its answer is not used:
        // there is no step left to replace.
        if (adjuster) adjuster->BeforeMove(bound, unitCode);
        _notify(left ? kNoRoomBackward : kNoRoomForward, nullptr);
        __ShowCaret(flags);
        return status::S_OK_;
    }
    // S_OK_ means the equation took the move, so neither the step nor AfterMove may follow.
    if (adjuster && adjuster->BeforeMove(p, unitCode) == status::S_OK_) {
        // The adjuster may have left a range instead of a caret; its type and the hidden caret are
        // then brought into line with it.
        if (m_selection->insertionPoint() != m_selection->referencePoint()) {
            m_selection->setSelectionType(TxSel_Range);
            __HideCaret();
        }
        return status::S_OK_;
    }
    const int32_t target = std::clamp(step(p), 0, __GetLength());
    _placeCaret(target, TxSel_Caret, flags, collapsed, left, scrollCode);
    if (adjuster) adjuster->AfterMove(target, unitCode);
    return status::S_OK_;
}

// ---- up and down ------------------------------------------------------------------------

HRESULT ZTxFilterHelper::_MoveUp(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState) {
    for (long i = 0; i < count; ++i) {
        // Only TxSel_Paragraphs is told apart; any other unit moves by lines. A failure ends the
        // loop, and the steps already made stay.
        const HRESULT hr = unit == TxSel_Paragraphs ? _moveParagraphs(true, type) : _moveLines(true, type);
        if (FAILED(hr)) return hr;
    }
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_MoveDown(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState) {
    for (long i = 0; i < count; ++i) {
        const HRESULT hr = unit == TxSel_Paragraphs ? _moveParagraphs(false, type) : _moveLines(false, type);
        if (FAILED(hr)) return hr;
    }
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_moveLines(bool up, TxMovementType type) {
    if (!m_selection) return status::S_OK_;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    const bool extend = type == TxMove_Extend;
    // The start is worked out without collapsing, so that a failed lookup below changes nothing.
    // It is the same position _collapseForMove later gives.
    const int32_t from = extend ? ref : (m_selection->selectionType() > TxSel_CaretLineEnd
                                             ? (up ? std::min(ins, ref) : std::max(ins, ref))
                                             : ins);
    Locate locate;
    const HRESULT hr = _locateForMove(from, __GetLocFlag(), locate);
    if (FAILED(hr)) return hr;
    int32_t pos = from;
    const bool collapsed = !extend && _collapseForMove(up, &pos);
    // The column is held across short lines until another key clears it.
    if (m_selection->xPos() == -1) m_selection->setXPos(locate.x);
    const int x = m_selection->xPos();
    const int adjust = extend ? 0 : 1;
    int32_t target = up ? _Render_MoveUp(unsigned(pos), x, locate, adjust)
                        : _Render_MoveDown(unsigned(pos), x, locate, adjust);
    target = std::min(target, __GetLength());
    // No change means there is no line further on. Extending then goes to the very start or end of
    // the text: with ins 20 and ref 12 on the first line, Up takes the reference to 0.
    if (target == pos) {
        if (extend) {
            _extendToBoundary(ins, up ? 0 : _endBoundary(), up ? kNoRoomBackward : kNoRoomForward, TxSel_Lines);
            return status::S_OK_;
        }
        // _collapseForMove did not touch the ends, so a range on the outermost line still has to
        // become a caret here.
        if (collapsed) _placeCaret(pos, TxSel_Caret, 0, true, up, up ? kScrolledBackward : kScrolledForward);
        _mathVerticalAdjust(pos, TxSel_Lines);
        _notify(up ? kReachedTop : kReachedBottom, nullptr);
        return status::S_OK_;
    }
    const unsigned scrollCode = up ? kScrolledBackward : kScrolledForward;
    if (extend) {
        _extendTo(ins, ref, target, TxSel_Lines, up, scrollCode, TxSel_CaretLineEnd, false);
        return status::S_OK_;
    }
    VuxRenderCache* cache = GetRenderCache();
    bool lineEnd = false;
    if (cache && locate.para < cache->paragraphs.size()) {
        const VuxRenderCache::Paragraph& para = cache->paragraphs[locate.para];
        // This looks at the line the caret left, not the one it reaches. For a line with a count
        // of 10, offset 10 means the caret stood at its end and the new one gets
        // TxSel_CaretLineEnd; offset 9 gives TxSel_Caret. The index checks keep a position outside
        // the cache from being read.
        lineEnd = locate.line < para.lines.size() && locate.offset >= para.lines[locate.line].count;
    }
    _placeCaret(target, lineEnd ? TxSel_CaretLineEnd : TxSel_Caret, 0, collapsed, up, scrollCode);
    _mathVerticalAdjust(target, TxSel_Lines);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_moveParagraphs(bool up, TxMovementType type) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !stream || stream->length() == 0) return status::S_OK_;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    const bool extend = type == TxMove_Extend;
    int32_t pos = ref;
    const bool collapsed = !extend && _collapseForMove(up, &pos);
    int32_t start = 0, length = 0;
    // The position after the last character has no character of its own, so it is pulled back by
    // one to find the last paragraph. The empty text, where this would give -1, has already
    // returned.
    if (!stream->paragraphRange(std::clamp(pos, 0, stream->length() - 1), &start, &length)) return status::kFail;
    int32_t target = start;
    bool last = false;
    if (up) {
        // Up goes to the start of the paragraph, and only from that start to the one before. With
        // paragraphs at 0 and 12, 15 goes to 12 and 12 goes to 0.
        if (pos == start && start > 0 && stream->paragraphRange(start - 1, &start, &length)) target = start;
    } else {
        last = start + length >= stream->length();
        // Down goes to the next paragraph's start: from 5 in a paragraph of 12 characters at 0,
        // that is 12. In the last paragraph there is none, so the caret goes to the text's end.
        target = extend ? std::min(start + length, _endBoundary()) : (last ? __GetLength() : start + length);
    }
    const unsigned scrollCode = up ? kScrolledBackward : kScrolledForward;
    if (extend) {
        if (target == pos) {
            _extendToBoundary(ins, target, up ? kNoRoomBackward : kNoRoomForward, TxSel_Paragraphs);
            return status::S_OK_;
        }
        _extendTo(ins, ref, target, TxSel_Paragraphs, up, scrollCode, TxSel_CaretLineEnd, false);
        return status::S_OK_;
    }
    _placeCaret(target, TxSel_Caret, 0, collapsed, up, scrollCode);
    // pos is where the move began, so going from 5 to 0 sends nothing and only a further Up at 0
    // does. Down differs: it tells the host on any move that began in the last paragraph.
    if (up && pos == 0) _notify(kNoRoomBackward, nullptr);
    if (!up && last) _notify(kNoRoomForward, nullptr);
    return status::S_OK_;
}

// ---- Home and End -----------------------------------------------------------------------

HRESULT ZTxFilterHelper::_HomeKey(TxSelectionType unit, TxMovementType type) {
    if (!m_selection) return status::S_OK_;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    const bool range = m_selection->selectionType() > TxSel_CaretLineEnd;
    if (type == TxMove_Extend) {
        // The reference is already at the text's start: the range is set again as it is, with no
        // scroll check or notice.
        if (ref == 0) {
            int a = ins, b = ref;
            return _UpdateTextRange(a, b, 0);
        }
        int32_t target = 0;
        // Only TxSel_Lines asks the layout for a line's start; any other unit keeps target 0, the
        // start of the text.
        if (unit == TxSel_Lines) {
            Locate locate;
            const HRESULT hr = _locateForMove(ref, __GetLocFlag(), locate);
            if (FAILED(hr)) return hr;
            target = _Render_HomeKey(unsigned(ref), locate, 0);
        }
        _extendTo(ins, ref, target, unit, true, kScrolledBackward, TxSel_Caret, false);
        return status::S_OK_;
    }
    if (!range && ins == 0) {
        int a = 0, b = 0;
        return _UpdateTextRange(a, b, 0);
    }
    int32_t from = range ? std::min(ins, ref) : ins, target = 0;
    if (unit == TxSel_Lines) {
        Locate locate;
        const HRESULT hr = _locateForMove(from, __GetLocFlag(), locate);
        if (FAILED(hr)) return hr;
        target = _Render_HomeKey(unsigned(from), locate, 0);
    }
    // The collapse waits until the target is known, because the line lookup above can still fail.
    const bool collapsed = _collapseForMove(true, &from);
    _placeCaret(target, TxSel_Caret, 0, collapsed, true, kScrolledBackward);
    if (_keepsCaretVisible() && target == 0) _notify(kReachedTop, nullptr);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_EndKey(TxSelectionType unit, TxMovementType type) {
    if (!m_selection) return status::S_OK_;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    if (type == TxMove_Extend) {
        int32_t target = _endBoundary();
        if (unit == TxSel_Lines) {
            Locate locate;
            const HRESULT hr = _locateForMove(ref, __GetLocFlag(), locate);
            if (FAILED(hr)) return hr;
            // Extending passes _OmitLastPara() to the layout where the plain move below passes 1,
            // so the two can end at different places on the same line.
            target = _Render_EndKey(unsigned(ref), locate, 0, _OmitLastPara());
        }
        _extendTo(ins, ref, target, unit, false, kScrolledForward, TxSel_CaretLineEnd, false);
        return status::S_OK_;
    }
    const TxSelectionType kind = m_selection->selectionType();
    int32_t from = kind > TxSel_CaretLineEnd ? std::max(ins, ref) : ins, target = __GetLength();
    if (unit == TxSel_Lines) {
        // A caret before a line's closing break or mark belongs to that line.
        drawing::AbstractTextStream* stream = textStream();
        const char16_t c = stream ? stream->charAt(from) : 0;
        // With a mark at 7 and the caret before it, position 8 is located from its front side,
        // which gives the line the mark closes and not the next one.
        const bool beforeMark = c == kLineBreak || c == kParagraphMark;
        Locate locate;
        const HRESULT hr = beforeMark ? _locateForMove(from + 1, kLocateBefore, locate)
                                      : _locateForMove(from, kind == TxSel_CaretLineEnd ? kLocateBefore : kLocateAt,
                                                       locate);
        if (FAILED(hr)) return hr;
        target = _Render_EndKey(unsigned(from), locate, 1, 1);
    }
    const bool collapsed = _collapseForMove(false, &from);
    // This type matters for the next End: at a wrap, the caret is then located with kLocateBefore
    // and stays on the upper line instead of running on to the end of the next.
    _placeCaret(target, TxSel_CaretLineEnd, 0, collapsed, false, kScrolledForward);
    if (_keepsCaretVisible() && target == __GetLength()) _notify(kReachedBottom, nullptr);
    return status::S_OK_;
}

// ---- Page Up and Page Down ----------------------------------------------------------------

HRESULT ZTxFilterHelper::_PageUpKey(TxSelectionType unit, TxMovementType type) { return _movePage(true, unit, type); }

HRESULT ZTxFilterHelper::_PageDownKey(TxSelectionType unit, TxMovementType type) {
    return _movePage(false, unit, type);
}

// Both page keys come here, with the layout finding the target. Extending moves the reference end;
// a plain move collapses a range first and pages from its upper end for Page Up, its lower end for
// Page Down.
HRESULT ZTxFilterHelper::_movePage(bool up, TxSelectionType unit, TxMovementType type) {
    if (!m_selection) return status::S_OK_;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    const unsigned scrollCode = up ? kScrolledPageUp : kScrolledPageDown;
    if (type == TxMove_Extend) {
        const int32_t target = up ? _Render_PageUpKey(unsigned(ref), 0, 0, nullptr)
                                  : _Render_PageDownKey(unsigned(ref), 0, 0, nullptr);
        _extendTo(ins, ref, target, unit, up, scrollCode, up ? TxSel_Caret : TxSel_CaretLineEnd, false);
        return status::S_OK_;
    }
    // A bare caret at 0 has nowhere to go and sends no notice. A range that starts at 0 must pass
    // on, since it still has to collapse.
    if (up && m_selection->selectionType() <= TxSel_CaretLineEnd && ins == 0) {
        int a = 0, b = 0;
        return _UpdateTextRange(a, b, 0);
    }
    int32_t from = ins;
    const bool collapsed = _collapseForMove(up, &from);
    int lineStart = 0;
    const int32_t target = up ? _Render_PageUpKey(unsigned(from), 1, 1, &lineStart)
                              : _Render_PageDownKey(unsigned(from), 1, 1, &lineStart);
    // The layout reports through lineStart whether the target begins a line; if not, the caret is
    // shown as one at a line's end.
    _placeCaret(target, lineStart ? TxSel_Caret : TxSel_CaretLineEnd, 0, collapsed, up, scrollCode);
    if (_keepsCaretVisible() && target == (up ? 0 : __GetLength())) _notify(up ? kReachedTop : kReachedBottom, nullptr);
    return status::S_OK_;
}
