// The mouse in the edited text: a press places the caret (Shift extends, Ctrl
// starts a sub-selection), a drag extends by characters or, after a double
// click, by words, a triple click takes the paragraph, a press on a list
// marker drags outline levels, and selected text dragged and released
// elsewhere in the frame moves or is copied there in one step. Also the
// cursor over the text and the context menu at the pointer or the caret.
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "host/events.h"
#include "host/text_transaction.h"
#include "host/zrt.h"
#include "text/text_math_edit_filter.h"
#include "text/tx_filter_helper.h"
#include "text/tx_layout_codes.h"

namespace {

using Locate = VuxRenderCache::LocateStruct;
using Hit = VuxRenderCache::HitStruct;

using txcode::kHitPlaceholder;
// A press counts as inside a zone only with this bit set and the boundary bit clear: flags 0x8
// pass 1 to the math filter, flags 0x18 pass 0.
constexpr uint32_t kHitInZone = 0x8;
constexpr uint32_t kHitZoneBoundary = 0x10;
constexpr VUX_ShiftState kExtend = shift::kShift;
constexpr VUX_ShiftState kAddOrCopy = shift::kCtrl;

constexpr int kCursorMarker = 2;
using txcode::kCursorOnSelection;
constexpr int kCursorTextTurned = 25;
constexpr int kCursorText = -4;
constexpr int kCursorMoveText = 26;
constexpr int kCursorCopyText = 27;

constexpr unsigned kCaretAtBoundary = 0x4000;

}  // namespace

// Direction and orientation come from the visual when there is one, else from m_env; rotation and
// flip are taken from m_env in both cases.
int ZTxFilterHelper::_textAngle() const {
    const int32_t direction = m_visual ? m_visual->direction() : m_env.direction;
    const int32_t orientation = m_visual ? m_visual->getTextOrientation() : m_env.orientation;
    return int(calcTextAngle(m_env.rotation, direction, m_env.flip, orientation));
}

void ZTxFilterHelper::_setTextCursor() {
    if (m_host) m_host->SetCursor(_IsVerticalCursor(_textAngle()) ? kCursorTextTurned : kCursorText);
}

void ZTxFilterHelper::_clearSubSelections() {
    if (m_selHelper) m_selHelper->clearAllSubSelection();
}

// The capture mark makes this safe to repeat: the host is told once, and a second call returns at
// the top.
void ZTxFilterHelper::_releaseSelectionCapture() {
    if (!m_selection || !m_selection->isCapture()) return;
    if (m_host) m_host->TxSetCapture(0);
    m_selection->setCapture(false);
}

// A missing selection counts as not pitched, so a false result also proves that m_selection is
// set.
bool ZTxFilterHelper::isNotPitched() const { return !m_selection || !m_selection->isPitch(); }

// Prepares the state, maps the host's point into layout coordinates and hands it to one handler
// per event. The handlers take their points in layout units, so a new caller must map them first.
HRESULT ZTxFilterHelper::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    drawing::AbstractTextStream* stream = textStream();
    if (!stream || stream->length() == 0) return status::S_OK_;
    if (ev != mouse::kMove) {
        EndCacheTrans();
        // Ending the cached transaction can leave the host destroyed, so this is asked before
        // anything else is touched.
        if (m_host && m_host->IsDestroyed()) return status::S_OK_;
        if (m_selection) m_selection->releaseTempFont();
        _CleanTabState();
        if (m_selection) m_selection->setXPos(-1);
    }
    // A press of the mouse itself, not one a touch replays, hides the touch handles.
    if ((ev == mouse::kLButtonDown || ev == mouse::kRButtonDown) && !(ss & shift::kTouch)) _DeactiveTouchPoint();
    // The render comes before the matrix is read and before the handlers hit-test, so keep it
    // ahead of both.
    _DoRender(0, 0);
    bool invertible = false;
    const QTransform toLayout = _renderMatrix().inverted(&invertible);
    QPointF p = invertible ? toLayout.map(QPointF(x, y)) : QPointF(x, y);
    // Layout kind 3 has its y moved by the text rectangle's width: left 10 and right 110 add 100.
    if (m_visual && m_visual->layoutKind() == 3) p.ry() += m_env.textRect.right - m_env.textRect.left;
    if (!checkMouseState(ev)) return status::S_OK_;
    const int lx = int(p.x()), ly = int(p.y());
    switch (ev) {
    case mouse::kLButtonDown:
    case mouse::kRButtonDown: OnMouseDown(ss, lx, ly, ev == mouse::kLButtonDown ? 1 : 0); return status::S_OK_;
    case mouse::kLButtonUp:
    case mouse::kRButtonUp: OnMouseUp(ss, lx, ly, ev == mouse::kLButtonUp ? 1 : 0); return status::S_OK_;
    case mouse::kLDoubleClick:
    case mouse::kRDoubleClick: OnMouseDBClk(lx, ly); return status::S_OK_;
    case mouse::kDragQuery:
    // S_FALSE is returned whatever OnMouseDrag gave back, so the result of an OLE drag ends here.
    case mouse::kRDragQuery: OnMouseDrag(); return status::S_FALSE_;
    case mouse::kLTripleClick: OnMouseTriClick(lx, ly); return status::S_OK_;
    case mouse::kMove: OnMouseMove(ss, lx, ly); return status::S_OK_;
    default: return status::S_OK_;
    }
}

// Decides in a fixed order: list marker, placeholder, right button on the selection, Shift, press
// on draggable text, Ctrl, and last a plain caret. The first case that applies ends the press, so
// moving one changes what the later ones see.
HRESULT ZTxFilterHelper::OnMouseDown(VUX_ShiftState ss, int x, int y, int leftButton) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !stream) return status::S_OK_;
    // _endPress clears these marks too, but it runs only on a release, so a new press cannot rely
    // on it.
    m_selection->setDrag(false);
    m_selection->setShieldMove(false);
    m_selection->setDbClick(false);
    m_wordDrag = 0;
    _releaseSelectionCapture();

    const bool extend = (ss & kExtend) != 0;
    const bool exact = !extend || _OmitLastPara() != 0;
    Hit hit;
    Locate locate;
    const HRESULT hr = exact ? _Render_Hit(x, y, &hit, &locate, 1, 1, 2) : _Render_Hit(x, y, &hit, &locate, 0, 0, 2);
    if (FAILED(hr)) return hr;
    const int pos = hit.pos;
    // The filter hears of the press before the marker and selection cases, which may return early.
    if (m_mathFilter) {
        const int inZone = (hit.flags & kHitInZone) && !(hit.flags & kHitZoneBoundary) ? 1 : 0;
        m_mathFilter->OnSelectionMouseDown(ss, x, y, leftButton, inZone, pos);
    }
    m_selection->setInvertedReference(-1);
    // A zero from _Deal_Hit_Autonum lets the press go on as an ordinary one, even though it hit a
    // marker.
    if (_Hit_Autonum(hit, locate) && _Deal_Hit_Autonum(pos, 0, ss)) return status::S_OK_;
    // Pitch is taken while the old selection still stands; the drag and the release read it later
    // to tell whether the press began on selected text.
    m_selection->setPitch(_IsPitch(pos, x, y, 1, 0) != 0);
    if ((hit.flags & kHitPlaceholder) && _Deal_Hit_Placeholder(pos)) return status::S_OK_;
    if (!leftButton && m_selection->isPitch()) return status::S_OK_;  // kept for the context menu

    if (m_selection->selectionType() == TxSel_None) m_selection->setSelectionType(TxSel_Caret);
    const int i = m_selection->insertionPoint(), r = m_selection->referencePoint();
    if (extend) {
        // The insertion point is the fixed end. With it at 5, a press at 9 asks for 5 to 9, while
        // a press at 5 asks for an empty range and turns a range type back into a caret.
        int a = i, b = pos;
        _UpdateTextRange(a, b, 0);
        if (m_selection->insertionPoint() != pos) {
            if (m_selection->selectionType() < TxSel_Range) m_selection->setSelectionType(TxSel_Range);
            m_selection->setInvertedReference(r);
            m_selection->setInvertedReference(pos);
        } else if (m_selection->selectionType() >= TxSel_Range) {
            m_selection->setSelectionType(TxSel_Caret);
            m_selection->setInvertedReference(-1);
        }
        m_selection->setPitch(false);
        _clearSubSelections();
        _Invalidate(0, nullptr);
        return status::S_OK_;
    }
    // On the selection a press waits for the drag or the release.
    if (!isNotPitched() && _CanDragText()) return status::S_OK_;
    if (m_selection->selectionType() > TxSel_CaretLineEnd) _Invalidate(0, nullptr);
    if (ss & kAddOrCopy) {
        bool created = false;
        // Only a press outside the range, its ends included, starts a new main selection. With 3
        // to 8 selected, 8 does so and 5 does not. When none is created, the host is still
        // notified but the range stays untouched, and after a failed attempt the moves are
        // shielded.
        const int lo = std::min(i, r), hi = std::max(i, r);
        if (lo != hi && !(lo < pos && pos < hi)) {
            created = m_selHelper && m_selHelper->createNewMainSelection();
            if (!created) {
                _LocateParagraph(pos);
                m_selection->setShieldMove(true);
            }
        }
        if (m_host) m_host->TxNotify(2, stream);
        if (!created) return status::S_OK_;
    } else {
        _clearSubSelections();
        // One text position can be drawn at the end of a line or at the start of the next. The
        // type keeps which one was pressed, and _AppsKey reads it to locate the caret.
        m_selection->setSelectionType(locate.lineEnd == locate.layoutPos ? TxSel_CaretLineEnd : TxSel_Caret);
    }
    int a = pos, b = pos;
    _UpdateTextRange(a, b, locate.boundary == 0 ? kCaretAtBoundary : 0);
    return status::S_OK_;
}

// The first branch serves a running drag: marker, selected text, or extension by characters.
// Everything else falls to the lower half, which sets the hover cursor and grows a word drag
// around its anchor.
HRESULT ZTxFilterHelper::OnMouseMove(VUX_ShiftState ss, int x, int y) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !stream) return status::S_OK_;
    Hit hit;
    Locate locate;
    // After a double click on a word the host's drag start leaves the word
    // drag on: the moves extend by words as they do before it.
    const bool wordDrag = m_selection->isDbClick() && m_wordDrag;
    if (m_selection->isDrag() && !m_selection->isShieldMove() && !wordDrag) {
        // A double click on a word sets m_wordDrag as well, so this mark without it leaves the
        // marker case.
        if (m_selection->isDbClick()) {
            // A marker pressed and dragged: outline levels by the indent under the pointer.
            if (stream->isReadOnly()) return status::S_OK_;
            if (FAILED(_Render_Hit(x, y, &hit, &locate, 0, 1, 2))) return status::S_OK_;
            if (m_host) m_host->SetCursor(kCursorMarker);
            // Over a marker no level changes; only off it does x choose the level.
            if (_Hit_Autonum(hit, locate)) return status::S_OK_;
            return _Move_Demote_Promote(x, y);
        }
        if (!isNotPitched() && _CanDragText()) {
            // The drag of the selected text ended in the host's drag loop.
            if (stream->isReadOnly()) return status::S_OK_;
            if (m_host) m_host->SetCursor((ss & kAddOrCopy) ? kCursorCopyText : kCursorMoveText);
            _clearSubSelections();
            __ShowCaret(0);
            m_selection->setSelectionType(TxSel_Caret);
            m_selection->setInvertedReference(-1);
            // Without the drag mark later moves take the hover path, and _endPress reports no
            // drag, so a release does not drop the text a second time.
            m_selection->setDrag(false);
            return status::S_OK_;
        }
        _setTextCursor();
        if (FAILED(_Render_Hit(x, y, &hit, nullptr, 0, _OmitLastPara() != 0, 2))) return status::S_OK_;
        const int i = m_selection->insertionPoint(), r = m_selection->referencePoint();
        // The moving end is already there, so nothing needs a redraw.
        if (hit.pos == r) return status::S_OK_;
        const int n = stream->length();
        m_selection->setInvertedReference(hit.pos);
        int a = i, b = hit.pos;
        // Away from the anchor the type becomes a range. Back on it the type falls to a caret,
        // except at the last two positions, where the type stays: with n = 12, anchor 12 notes 11
        // and anchor 11 notes 12 before the update.
        if (hit.pos != i) {
            if (m_host) m_host->ShowCaret(0);
            m_selection->setSelectionType(TxSel_Range);
            _SelectCarryReturn(a, b, n);
        } else if (i == n) {
            m_selection->setInvertedReference(hit.pos - 1);
        } else if (i == n - 1) {
            m_selection->setInvertedReference(hit.pos + 1);
        } else {
            m_selection->setSelectionType(TxSel_Caret);
        }
        _UpdateTextRange(a, b, 0);
        m_selection->setInvertedReference(b);
        return _Invalidate(0, nullptr);
    }

    if (FAILED(_Render_Hit(x, y, &hit, &locate, 0, 1, 2))) return status::S_OK_;
    if (_Hit_Autonum(hit, locate)) {
        if (m_host) m_host->SetCursor(kCursorMarker);
        return status::S_OK_;
    }
    const int anchorEnd = m_wordAnchorStart + m_wordAnchorLength;
    const int i = m_selection->insertionPoint(), r = m_selection->referencePoint();
    // During a word drag _IsPitch tests the anchor word alone, not the grown selection, so
    // returning to that word shrinks the range to it.
    if (_IsPitch(hit.pos, x, y, 1, m_wordDrag)) {
        if (m_host) m_host->SetCursor(kCursorOnSelection);
        if (!m_wordDrag) return status::S_OK_;
        if (i == m_wordAnchorStart && r == anchorEnd) return status::S_OK_;
        int a = m_wordAnchorStart, b = anchorEnd;
        _UpdateTextRange(a, b, 0);
        return _Invalidate(0, nullptr);
    }
    _setTextCursor();
    if (!m_wordDrag) return status::S_OK_;
    // Both ends start at the hit, so a boundary call that writes nothing yields an empty word
    // there.
    int32_t s = hit.pos, e = hit.pos;
    stream->wordBoundary(hit.pos, 0, &s, 0);
    stream->wordBoundary(hit.pos, 1, &e, 0);
    if (s == m_wordAnchorStart && e - s == m_wordAnchorLength) return status::S_OK_;
    // The anchored word stays selected: the range grows from it to the word under the pointer.
    int a = m_wordAnchorStart, b = e;
    if (s < m_wordAnchorStart) {
        a = s;
        b = anchorEnd;
    } else if (s == m_wordAnchorStart && e < anchorEnd) {
        a = s;
        b = anchorEnd;
    }
    if (a == i && b == r) return status::S_OK_;
    _UpdateTextRange(a, b, 0);
    return _Invalidate(0, nullptr);
}

// Selects the word between the two boundaries and leaves it as the anchor for a word drag. A hit
// on a marker goes to _Deal_Hit_Autonum first, with mode 1.
HRESULT ZTxFilterHelper::OnMouseDBClk(int x, int y) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !stream) return status::S_OK_;
    m_selection->setInvertedReference(-1);
    Hit hit;
    Locate locate;
    if (FAILED(_Render_Hit(x, y, &hit, &locate, 1, 1, 1))) return status::S_OK_;
    if (_Hit_Autonum(hit, locate) && _Deal_Hit_Autonum(hit.pos, 1, 0)) return status::S_OK_;
    int32_t s = hit.pos, e = hit.pos;
    stream->wordBoundary(hit.pos, 0, &s, 0);
    stream->wordBoundary(hit.pos, 1, &e, 0);
    // With more than a caret selected, only the type changes. No anchor is recorded and m_wordDrag
    // stays off, so the moves that follow do not extend by words.
    if (m_selection->selectionType() > TxSel_CaretLineEnd) {
        m_selection->setSelectionType(e > s ? TxSel_Words : TxSel_Caret);
        if (m_host) m_host->TxNotify(2, stream);
        return _Invalidate(0, nullptr);
    }
    m_selection->setDbClick(true);
    m_selection->setSelectionType(e > s ? TxSel_Words : TxSel_Caret);
    // The start moves past the last position: with length 12, s = 11 and e = 12, the anchor
    // becomes 12 with length 0.
    if (s == stream->length() - 1) {
        m_selection->setSelectionType(TxSel_Range);
        m_selection->setInvertedReference(s + 1);
        ++s;
    }
    m_wordAnchorStart = s;
    m_wordAnchorLength = e - s;
    m_wordDrag = 1;
    int a = s, b = e;
    _UpdateTextRange(a, b, 0);
    _Invalidate(0, nullptr);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::OnMouseTriClick(int x, int y) {
    if (m_selection) m_selection->setInvertedReference(-1);
    Hit hit;
    Locate locate;
    if (FAILED(_Render_Hit(x, y, &hit, &locate, 1, 1, 2))) return status::kFail;
    if (_Hit_Autonum(hit, locate)) return status::S_OK_;
    _SelectPara(hit.pos, 0, 0, 0);
    return status::S_OK_;
}

// The drag mark set here is what turns moves into extension. A double click stops before the OLE
// part, because word and marker drags are carried on by the moves.
HRESULT ZTxFilterHelper::OnMouseDrag() {
    if (!m_selection) return status::S_OK_;
    if (!m_selection->isCapture()) {
        if (m_host) m_host->TxSetCapture(1);
        m_selection->setCapture(true);
    }
    m_selection->setDrag(true);
    if (m_selection->isDbClick()) return status::S_OK_;
    m_dragStart = m_selection->insertionPoint();
    if (isNotPitched() || !m_transTool) return status::S_OK_;
    return _BeginTextOleDrag();
}

// The marks are copied before they are cleared, so the release can still decide by them. Pitch is
// not cleared, since OnMouseUp reads it next. The caller must have checked m_selection.
ZTxFilterHelper::PressMarks ZTxFilterHelper::_endPress() {
    _releaseSelectionCapture();
    m_selection->setInvertedReference(-1);
    const PressMarks marks{m_selection->isDrag(), m_selection->isShieldMove(), m_selection->isDbClick(),
                           m_selection->isTripleClick()};
    m_selection->setDrag(false);
    m_selection->setShieldMove(false);
    m_selection->setDbClick(false);
    m_selection->setTripleClick(false);
    m_wordDrag = 0;
    return marks;
}

// Finishes what the press put off: the menu, the level steps of a marker drag, the collapse of a
// clicked selection, or the drop of dragged text.
HRESULT ZTxFilterHelper::OnMouseUp(VUX_ShiftState ss, int x, int y, int leftButton) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !stream) return status::S_OK_;
    const PressMarks marks = _endPress();
    if (!leftButton && m_selection->isPitch()) return _ShowContextMenuWithOrient(x, y);
    if (marks.shielded || marks.afterTriple) return status::S_OK_;
    // This also runs after a double click on a word; no steps were counted then, so the call only
    // resets the outline state.
    if (marks.afterDouble) {
        const HRESULT r = _Deal_Demote_Promote(0);
        if (!leftButton) _ShowContextMenuWithOrient(x, y);
        return r;
    }
    if (!(m_selection->isPitch() && _CanDragText())) {
        _setTextCursor();
        if (!leftButton) _ShowContextMenuWithOrient(x, y);
        return status::S_OK_;
    }
    if (!needsHandleDrag()) return status::S_OK_;
    Hit hit;
    Locate locate;
    if (FAILED(_Render_Hit(x, y, &hit, &locate, 1, 1, 2))) return status::S_OK_;
    const int pos = hit.pos;
    // Without Ctrl the edge characters count as part of the selection. With Ctrl only positions
    // strictly inside do, so with 3 to 8 selected a copy can be dropped right at 8.
    if (_IsPitch(pos, x, y, (ss & kAddOrCopy) ? 0 : 1, 0)) {
        if (_IsPitchFieldMath(pos)) return status::S_OK_;
        // A plain click on the selection.
        m_selection->setSelectionType(TxSel_Caret);
        int a = pos, b = pos;
        _UpdateTextRange(a, b, 0);
        _clearSubSelections();
        if (m_host) m_host->TxNotify(2, stream);
        return _Invalidate(0, nullptr);
    }
    if (!marks.dragged) return status::S_OK_;
    return _dropSelectedText(pos, (ss & kAddOrCopy) != 0);
}

// Needs a non-null stream and selection, both checked by OnMouseUp. The source is taken as start
// and length, so a selection made backwards works the same.
HRESULT ZTxFilterHelper::_dropSelectedText(int pos, bool copy) {
    drawing::AbstractTextStream* stream = textStream();
    if (stream->isReadOnly()) return txstatus::kReadOnly;
    const int i = m_selection->insertionPoint(), r = m_selection->referencePoint();
    const int n = std::abs(r - i);
    if (n == 0) return status::S_OK_;
    const int s = std::min(i, r);
    {
        // The scope ends the step before the render below, and st receives the result of the copy
        // or move while the step is still open.
        long st = 0;
        const QString key = copy ? QStringLiteral("DRAWING2_DUPLICATE") : QStringLiteral("DRAWING2_DRAG_DROP");
        const QString text = copy ? zrt::kCachedTr("vux_drawing", "Duplicate", "DRAWING2_DUPLICATE")
                                  : zrt::kCachedTr("vux_drawing", "Drag-and-Drop", "DRAWING2_DRAG_DROP");
        ZTransactionToolHelper step(m_transTool, &st, key, text);
        if (SUCCEEDED(st)) st = copy ? stream->copyText(s, n, pos) : stream->moveText(s, n, pos);
    }
    _DoRender(1, 1);
    // A move to a later place loses n characters before the target: s = 2, n = 3, pos = 10 selects
    // 7 to 10. A copy there selects 10 to 13, and a move back from 10 to 4 selects 4 to 7.
    int a = !copy && s < pos ? pos - n : pos;
    int b = a + n;
    _UpdateTextRange(a, b, 0);
    m_selection->setSelectionType(TxSel_Range);
    if (m_host) m_host->TxNotify(2, stream);
    return _Invalidate(0, nullptr);
}

// Answers whether the position lies on selected text. Strictly inside a range is enough; at an end
// it is so only with geometric set and the point on the drawn edge character.
int ZTxFilterHelper::_IsPitch(int pos, int x, int y, int geometric, int wordMode) {
    if (!m_selection || m_selection->selectionType() < TxSel_Range) return 0;
    QVector<TxDrawSelection> ranges;
    if (wordMode == 1)
        ranges.append({m_wordAnchorStart, m_wordAnchorStart + m_wordAnchorLength, 0});
    else
        ranges = m_selection->getDrawSelectionData();
    for (const TxDrawSelection& range : ranges) {
        int lo = std::min(range.first, range.second), hi = std::max(range.first, range.second);
        if (lo < pos && pos < hi) return 1;
        // An end position does not tell on which side of it the pointer is, so the one character
        // inside is tested: for 3 to 8, position 3 tests 3 to 4 and position 8 tests 7 to 8.
        if (!geometric || (pos != lo && pos != hi)) continue;
        if (pos == lo)
            hi = lo + 1;
        else
            lo = hi - 1;
        if (_pointOnDrawnRange(lo, hi, x, y)) return 1;
    }
    return 0;
}

// The rectangles the host fills for [lo, hi): from the start's caret to the
// end's (or the line's end), then whole lines down to the end's line; a
// paragraph's first line reaches up over its space before, its last line
// down to the next paragraph.
bool ZTxFilterHelper::_pointOnDrawnRange(int lo, int hi, int x, int y) {
    VuxRenderCache* cache = _GetRenderCache_();
    if (!cache) return false;
    Locate a, b;
    // The end uses kLocateBefore, as _AppsKey does for a caret at a line end, so a range ending at
    // a line break stays on the line it closes.
    if (FAILED(locateTextPosition(cache, lo, txcode::kLocateAt, &a, 0)) ||
        FAILED(locateTextPosition(cache, hi, txcode::kLocateBefore, &b, 0)))
        return false;
    const auto lineOf = [&](int para, int line) -> const VuxRenderCache::Line* {
        if (para < 0 || para >= cache->paragraphs.size()) return nullptr;
        const VuxRenderCache::Paragraph& p = cache->paragraphs[para];
        return line >= 0 && line < p.lines.size() ? &p.lines[line] : nullptr;
    };
    const auto extended = [&](int para, int line, QRect r) {
        const VuxRenderCache::Paragraph& p = cache->paragraphs[para];
        if (line == 0) r.setTop(r.top() - p.leading);
        if (line == p.lines.size() - 1) {
            // Without a next paragraph the bottom stays as it is. With bottom 39 and the next
            // paragraph at 50 it becomes 49, and the max keeps it from moving up.
            const int next = para + 1 < cache->paragraphs.size() ? cache->paragraphs[para + 1].position : r.bottom() + 1;
            r.setBottom(std::max(r.bottom(), next - 1));
        }
        return r;
    };
    const bool oneLine = a.para == b.para && a.line == b.line;
    const VuxRenderCache::Line* first = lineOf(a.para, a.line);
    if (!first) return false;
    int right = oneLine ? b.x : first->startX + first->width;
    // In these modes a range ending in a space or break loses its own width: a.x = 40, b.x = 60
    // and a line end of 100 give 60 - 20 = 40, leaving no width.
    if (oneLine && m_env.mode >= txcode::kSpecialFrameMode && hi > 0) {
        drawing::AbstractTextStream* stream = textStream();
        const int32_t c = stream ? stream->charClass(hi - 1) : 0;
        if (c == drawing::AbstractTextStream::kCharSpace || c == drawing::AbstractTextStream::kCharBreak)
            right = std::min(right, first->startX + first->width) - (b.x - a.x);
    }
    // QRect corners are inclusive, hence the - 1: from 40 to a right of 60 it covers 40 to 59.
    if (extended(a.para, a.line, QRect(QPoint(a.x, a.lineTop), QPoint(right - 1, a.lineTop + first->height - 1)))
            .contains(x, y))
        return true;
    if (oneLine) return false;
    // The top is summed line by line and starts afresh at each paragraph from its position plus
    // leading, so gaps between paragraphs do not add up as errors.
    int para = a.para, line = a.line, top = a.lineTop + first->height;
    for (;;) {
        if (++line >= cache->paragraphs[para].lines.size()) {
            if (++para >= cache->paragraphs.size()) return false;
            line = 0;
            top = cache->paragraphs[para].position + cache->paragraphs[para].leading;
        }
        const VuxRenderCache::Line* l = lineOf(para, line);
        if (!l) return false;
        const bool last = para == b.para && line == b.line;
        const int end = last ? b.x : l->startX + l->width;
        if (extended(para, line, QRect(QPoint(l->startX, top), QPoint(end - 1, top + l->height - 1))).contains(x, y))
            return true;
        if (last || para > b.para) return false;
        top += l->height;
    }
}

HRESULT ZTxFilterHelper::_ShowContextMenuWithOrient(int x, int y) {
    const QPointF o = m_visual ? m_visual->getOffset() : QPointF();
    int X = 0, Y = 0;
    // In vertical text x runs down and y runs left from the right edge: with right 200, top 50 and
    // no offset, the point (30, 10) opens the menu at (190, 80).
    if (m_env.orientation == 2) {
        X = int(m_editRect.right - o.y() - y);
        Y = int(m_editRect.top + x + o.x());
    } else {
        X = int(m_editRect.left + o.x()) + x;
        Y = int(m_editRect.top + o.y()) + y;
    }
    if (m_host) m_host->TxPopMenu(0, X, Y, 1);
    return status::S_OK_;
}

// Opens the menu at the caret, mapped from layout to host coordinates after a render. If the caret
// cannot be located, the point stays (0, 0).
HRESULT ZTxFilterHelper::_AppsKey() {
    if (!m_selection) return status::kNotHandled;
    const int pos = m_selection->insertionPoint();
    _DoRender(0, 0);
    Locate locate;
    QPoint at;
    VuxRenderCache* cache = GetRenderCache();
    const unsigned flags = m_selection->selectionType() == TxSel_CaretLineEnd ? txcode::kLocateBefore : txcode::kLocateAt;
    if (cache && SUCCEEDED(locateTextPosition(cache, pos, flags, &locate, 0)))
        at = _renderMatrix().mapRect(QRectF(locate.x, locate.lineTop, 1, 1)).toAlignedRect().topLeft();
    return m_host ? m_host->TxPopMenu(0, at.x(), at.y(), 0) : status::kNotHandled;
}
