// The text engine's layout, caret and repaint work: when the view hit object
// lays the text out again, where a stream position lies in the layout, the
// caret's rectangle and the areas to repaint.
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "host/zrt.h"
#include "text/tx_filter_helper.h"

namespace {

using Locate = VuxRenderCache::LocateStruct;

constexpr unsigned kLocateAt = 0x1000;
// Asks for the place at the end of the character before the position, which differs from the
// ordinary place where a line wraps. locateTextPosition tests this bit alone; kLocateAt stands for
// its absence.
constexpr unsigned kLocateBefore = 0x2000;
constexpr uint32_t kPlaceholderHit = 0x4;
constexpr uint32_t kSpecialFrameMode = 0x10000000u;
constexpr int32_t kCaretWidth = 2;
constexpr char16_t kParagraphMark = 13;
constexpr uint32_t kKeepCaretVisible = 0x1;

// Rounds outward, so that fractional edges stay covered: 10.2 to 20.1 becomes 10 to 21.
tagRECT _boundingRect(const QRectF& r) {
    return tagRECT{int32_t(std::floor(r.left())), int32_t(std::floor(r.top())), int32_t(std::ceil(r.right())),
                   int32_t(std::ceil(r.bottom()))};
}

QRectF _toRectF(const tagRECT& r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

// ---- layout -----------------------------------------------------------------------------

QTransform ZTxFilterHelper::_renderMatrix() const { return _CalcMargin2RenderMatrix(m_visual, m_env.margins); }

// Makes sure a layout exists, or with relayout set builds a new one. An absent or empty stream
// answers S_OK_ without laying anything out, so success does not promise a render cache and
// callers still have to check for null.
HRESULT ZTxFilterHelper::_DoRender(int relayout, int notify) {
    drawing::AbstractTextStream* stream = textStream();
    if (!stream || stream->length() == 0 || !m_viewHit) return status::S_OK_;
    if (!relayout) {
        // An ordinary event only refreshes the scroll offset; the layout stays.
        if (m_viewHit->renderCache() && m_visual && m_visual->hitTestObject()) return _GetOffset();
    } else {
        _ClearRender();
    }
    int32_t width = m_editRect.right - m_editRect.left, height = m_editRect.bottom - m_editRect.top;
    // Text that runs across the frame is laid out with the sides exchanged: a frame of 300 by 100
    // gives lines in an area of 100 by 300.
    if (m_visual && m_visual->isTextAcross()) std::swap(width, height);
    const HRESULT hr = m_viewHit->layoutText(stream, QRect(0, 0, width, height));
    if (FAILED(hr)) return hr;
    if (notify && m_host) m_host->TxNotify(1, static_cast<IZTextEdit*>(this));
    return status::S_OK_;
}

// The remembered run places point into the render cache, so they must be dropped along with it; a
// later _runAt would otherwise start from a place in a layout that is gone.
HRESULT ZTxFilterHelper::_ClearRender() {
    if (m_viewHit) m_viewHit->dropRenderCache();
    m_runPlaces.clear();
    m_runPlacesSerial = 0;
    return status::S_OK_;
}

// Lays out only when there is no cache yet. The answer can still be null, for instance for an
// empty stream.
VuxRenderCache* ZTxFilterHelper::_GetRenderCache_() {
    if (!GetRenderCache()) _DoRender(0, 0);
    return GetRenderCache();
}

// Runs can be reached only by stepping from one to the next, so places already found are
// remembered by index and a search starts from the nearest one. The returned pointer refers into
// the cache and holds only as long as that layout does. An index out of range answers null.
const VuxRenderCache::Run* ZTxFilterHelper::_runAt(const VuxRenderCache& cache, int32_t index) {
    if (index < 0 || index >= cache.runs.count()) return nullptr;
    // A different serial means another layout, in which the remembered places have no meaning.
    if (cache.serial != m_runPlacesSerial) {
        m_runPlaces.clear();
        m_runPlacesSerial = cache.serial;
    }
    int32_t at = 0;
    VuxRenderCache::Runs::Place place = cache.runs.first();
    // upper_bound gives the first known index above the wanted one, so the entry before it is the
    // closest start. With 0 and 40 known, index 45 starts at 40 and takes five steps, and index 40
    // takes none.
    auto known = m_runPlaces.upper_bound(index);
    if (known != m_runPlaces.begin()) {
        --known;
        at = known->first;
        place = known->second;
    }
    for (; at < index; ++at) place = cache.runs.next(place);
    if (!cache.runs.valid(place)) return nullptr;
    m_runPlaces.emplace(index, place);
    return &cache.runs.at(place);
}

// ---- locating a stream position ------------------------------------------------------------

HRESULT ZTxFilterHelper::locateTextPosition(VuxRenderCache* cache, int pos, unsigned flags, Locate* locate,
                                            int mapped) {
    if (!cache || !locate || cache->paragraphs.isEmpty()) return txstatus::kNotFound;
    if (!mapped) {
        if (cache->positionMap.isEmpty() || pos < 0) return txstatus::kNotFound;
        // Turns a stream position into a layout position by walking pairs of lengths. With the
        // pairs 4 to 4 and 1 to 3, position 5 leaves 1 after the first pair and lands at 4 + 3 =
        // 7. A position equal to a pair's length stays in that pair, so 4 gives 4.
        int64_t rest = pos, acc = 0;
        bool fits = false;
        for (const VuxRenderCache::PositionPair& pair : cache->positionMap) {
            if (rest > pair.source) {
                rest -= pair.source;
                acc += pair.target;
                continue;
            }
            // A pair of no stream characters holds only its start.
            if (pair.source > 0) acc += int64_t(pair.target / pair.source) * rest;
            fits = true;
            break;
        }
        // A position beyond the last pair, or a sum too large for 32 bits, has no place in the
        // layout.
        if (!fits || acc > INT32_MAX) return txstatus::kNotFound;
        pos = int32_t(acc);
    }
    *locate = Locate();
    locate->layoutPos = pos;
    // The search runs for the character before, and the 1 is added back to the offset at the end.
    // If the first line holds 10 characters, position 10 is normally offset 0 of the second line;
    // with kLocateBefore the search uses 9 and gives offset 10 of the first.
    const int added = (flags & kLocateBefore) && pos > 0 ? 1 : 0;
    int32_t rest = pos - added;

    int32_t para = 0;
    const int32_t paraCount = int32_t(cache->paragraphs.size());
    while (para < paraCount && rest >= cache->paragraphs[para].count) rest -= cache->paragraphs[para++].count;
    // A position past all paragraphs falls back to the last one: exactly at the end it keeps the
    // full count, further out it takes the last character.
    if (para == paraCount) {
        para = paraCount - 1;
        rest = cache->paragraphs[para].count - (rest == 0 ? 0 : 1);
    }
    const VuxRenderCache::Paragraph& p = cache->paragraphs[para];
    if (p.lines.isEmpty()) return txstatus::kNotFound;
    int32_t lineTop = p.position + p.leading;
    int32_t line = 0;
    const int32_t lineCount = int32_t(p.lines.size());
    // The last line is never stepped over, so whatever remains belongs to it. lineTop gathers the
    // heights of the lines passed.
    while (line < lineCount - 1 && rest >= p.lines[line].count) {
        rest -= p.lines[line].count;
        lineTop += p.lines[line++].height;
    }
    if (rest > p.lines[line].count) rest = p.lines[line].count - 1;
    locate->para = para;
    locate->line = line;
    locate->lineTop = lineTop;
    locate->offset = std::max(rest, 0) + added;
    // Position minus offset is the line's first position, so this is the position after its last
    // character: 10 - 10 + 10 = 10 in the wrap example above.
    locate->lineEnd = locate->layoutPos - locate->offset + p.lines[line].count;
    locateInLineByPosition(cache, locate->offset, *locate);
    return status::S_OK_;
}

// ---- the caret ---------------------------------------------------------------------------

HRESULT ZTxFilterHelper::_GetCaretRect(int pos, unsigned flags, Locate* locate, tagRECT& out) {
    VuxRenderCache* cache = GetRenderCache();
    // The record may come from an earlier layout, so its paragraph and line are checked against
    // the current one before they are used.
    if (!locate || !cache || locate->para >= cache->paragraphs.size()) return status::kFail;
    const VuxRenderCache::Paragraph& para = cache->paragraphs[locate->para];
    if (locate->line >= para.lines.size()) return status::kFail;
    const VuxRenderCache::Line& line = para.lines[locate->line];
    // The caret takes the font of the character before it, when that one is
    // on the caret's own line: a caret at a line's start keeps to that line.
    Locate prev;
    if (FAILED(_GetPrevLocate(pos, prev, flags)) || prev.para != locate->para || prev.line != locate->line)
        prev = *locate;
    // The whole line's height is the fallback, kept when no run is known or the layout kind is not
    // 0.
    int32_t y = locate->lineTop;
    int32_t h = line.height;
    const VuxRenderCache::Run* run = prev.font ? prev.font : locate->font;
    if ((!m_visual || m_visual->layoutKind() == 0) && run) {
        h = run->height;
        const bool vertical = _IsTextViewVertical();
        int32_t offset = 0;
        // Places the run's height within the line. With line height 40, ascent 30, run height 20
        // and descent 5, case 3 gives 20 (bottom), case 2 gives 10 (middle) and case 4 gives 15,
        // which puts the caret's foot at 35, the descent below the baseline. Case 0 centres in
        // vertical text and follows the baseline otherwise; other values leave the caret at the
        // top.
        switch (para.fontAlign) {
        case 3: offset = line.height - h; break;
        case 2: offset = (line.height - h) >> 1; break;
        case 4: offset = line.ascent - h + run->descent; break;
        case 0: offset = vertical ? (line.height - h) >> 1 : line.ascent - h + run->descent; break;
        default: break;
        }
        y = line.top + locate->lineTop + offset;
        // A place with a box of its own replaces both the alignment and the font's height.
        if (locate->ownBox) {
            y = locate->ownTop + locate->lineTop;
            h = locate->ownHeight;
        }
        // y grows downward, so a negative script offset lowers the caret and a positive one raises
        // it, by the amount computed from the font size.
        if (run->scriptOffset != 0) {
            const int32_t size = dgtext::CheckScriptPos(run->size, std::abs(run->scriptOffset));
            y += run->scriptOffset < 0 ? size : -size;
        }
    }
    out = tagRECT{locate->x, y, locate->x + kCaretWidth, y + h};
    return status::S_OK_;
}

// Answers the caret's rectangle after the render matrix. With a null locate it lays out if needed
// and finds the place itself; a caller that passes one must have taken it from the current layout.
HRESULT ZTxFilterHelper::_GetCaretPos(Locate* locate, int pos, unsigned flags, int withMark, int shown,
                                      tagRECT& out) {
    Locate own;
    if (!locate) {
        _DoRender(0, 0);
        const HRESULT hr = locateTextPosition(GetRenderCache(), pos, flags, &own, 0);
        if (FAILED(hr)) return hr;
        locate = &own;
    }
    tagRECT layout;
    const HRESULT hr = _GetCaretRect(pos, flags, locate, layout);
    if (FAILED(hr)) return hr;
    out = _boundingRect(_renderMatrix().mapRect(_toRectF(layout)));
    // This layout kind mirrors the caret horizontally, which exchanges its edges. With width 300,
    // a text area from 0 to 100 and edges 50 and 52, the results are 150 and 148, and min and max
    // put them back in order.
    if (m_visual && m_visual->layoutKind() == 3) {
        const int32_t w = int32_t(m_visual->rect().width());
        const int32_t d = m_env.textRect.left - m_env.textRect.right;
        const int32_t left = w - out.left + d, right = w - out.right + d;
        out.left = std::min(left, right);
        out.right = std::max(left, right);
    }
    if (withMark && shown) {
        const VuxRenderCache::Run* run = locate->font;
        const bool onMark = run && locate->runOffset >= 0 && locate->runOffset < run->count() &&
                            run->chars[locate->runOffset].unicode() == kParagraphMark;
        // A caret in front of a paragraph mark records its position for the line drawing;
        // elsewhere -1 clears it.
        _SetLineDraw(onMark ? pos : -1);
    }
    return status::S_OK_;
}

void ZTxFilterHelper::__UpdateCaretPos(Locate* locate, int show, unsigned extra) {
    if (!m_selection) return;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    unsigned flags;
    // A shown caret goes to the end of the upper line only for TxSel_CaretLineEnd. A hidden one
    // chooses its side from the direction of the selection.
    if (show)
        flags = m_selection->selectionType() == TxSel_CaretLineEnd ? kLocateBefore : kLocateAt;
    else
        flags = ins > ref ? kLocateAt : kLocateBefore;
    tagRECT r;
    // On failure the host's caret stays where it was.
    if (FAILED(_GetCaretPos(locate, ins, flags | extra, 1, show, r))) return;
    if (m_host) m_host->SetCaretPos(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void ZTxFilterHelper::__ShowCaret(unsigned flags) { __ShowCaret(nullptr, 1, flags); }

void ZTxFilterHelper::__ShowCaret(Locate* locate, int show, unsigned flags) {
    // With sub-selections the host's caret is not switched on or off, but its position is still
    // brought up to date.
    if (m_host && !_hasSubSelection()) m_host->ShowCaret(show);
    __UpdateCaretPos(locate, show, flags);
}

void ZTxFilterHelper::__HideCaret() {
    if (m_host && !_hasSubSelection()) m_host->ShowCaret(0);
    __UpdateCaretPos(nullptr, 0, 0);
    _Invalidate(0, nullptr);
}

// The answer is a text position or, when negative, a failure code. The point is first taken back
// through the render matrix, because the hit test works in layout coordinates. Without both output
// points only the hit test runs.
HRESULT ZTxFilterHelper::GetCaretPos(int x, int y, int rotated, QPoint* top, QPoint* bottom) {
    _DoRender(0, 0);
    bool invertible = false;
    const QPointF at = _renderMatrix().inverted(&invertible).map(QPointF(x, y));
    if (!invertible) return status::kFail;
    VuxRenderCache::HitStruct hit;
    if (!top || !bottom) {
        const HRESULT hr = _Render_Hit(int(at.x()), int(at.y()), &hit, nullptr, 1, 1, 2);
        return FAILED(hr) ? hr : hit.pos;
    }
    Locate locate;
    HRESULT hr = _Render_Hit(int(at.x()), int(at.y()), &hit, &locate, 1, 1, 2);
    if (FAILED(hr)) return hr;
    // For a placeholder the hit's own place is not used; the position is looked up again, so the
    // caret is measured at the position that is returned.
    if (hit.flags & kPlaceholderHit) {
        hr = locateTextPosition(GetRenderCache(), hit.pos, kLocateAt, &locate, 0);
        if (FAILED(hr)) return hr;
    }
    tagRECT r;
    hr = _GetCaretPos(&locate, hit.pos, kLocateAt, rotated, 0, r);
    if (FAILED(hr)) return hr;
    const float turn = rotated ? m_env.rotation : m_env.rotation2;
    // A caret turned by half a turn covers the same line, so only the angle within 0 to 179
    // matters: 270 becomes 90, and -45 becomes 135 after the correction below, since % keeps the
    // sign.
    int a = int(float(int(calcTextAngle(0, m_env.direction, m_env.flip, m_env.orientation))) + turn) % 180;
    if (a < 0) a += 180;
    // r is the upright box around a turned caret, so the caret is one of its edges or diagonals:
    // the top edge at 90, the left edge at 0, the diagonal from top right to bottom left below 90,
    // and the other diagonal above it.
    if (a == 90) {
        *top = QPoint(r.left, r.top);
        *bottom = QPoint(r.right, r.top);
    } else if (a == 0) {
        *top = QPoint(r.left, r.top);
        *bottom = QPoint(r.left, r.bottom);
    } else if (a < 90) {
        *top = QPoint(r.right, r.top);
        *bottom = QPoint(r.left, r.bottom);
    } else {
        *top = QPoint(r.left, r.top);
        *bottom = QPoint(r.right, r.bottom);
    }
    return hit.pos;
}

// Both points are in and out: the selection may settle on other values than those asked for, and
// callers read them back. The caret is shown only when the two coincide; the host is notified
// either way.
HRESULT ZTxFilterHelper::_UpdateTextRange(int& insertion, int& reference, unsigned flags) {
    if (!m_selection) return status::S_OK_;
    m_selection->setRange(insertion, reference);
    insertion = m_selection->insertionPoint();
    reference = m_selection->referencePoint();
    if (insertion == reference && m_selection->selectionType() != TxSel_None) __ShowCaret(flags);
    if (m_host) m_host->TxNotify(2, textStream());
    return status::S_OK_;
}

// ---- saving and restoring the selection ------------------------------------------------------

HRESULT ZTxFilterHelper::SaveSelectionData(TextSelectionState* state) {
    if (!m_selection) return status::kFail;
    const HRESULT hr = m_selection->saveSelectionData(state);
    if (FAILED(hr)) return hr;
    // The selection saves its own data and the kind is added here, after the save succeeded;
    // RestoreSelectionData reads both. state must not be null.
    state->kind = m_selection->selectionType();
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::RestoreSelectionData(const TextSelectionState* state) {
    if (!m_selection) return status::kFail;
    const HRESULT hr = m_selection->restoreSelectionData(state);
    // Anything but S_OK_ ends the restore, even another success code, and leaves the selection
    // kind untouched.
    if (hr != status::S_OK_) return hr;
    m_selection->setSelectionType(state->kind);
    if ((m_env.options & kKeepCaretVisible) && m_host) {
        int offset = 0;
        // The lower of the two points is brought into view, so a restored range shows its
        // beginning.
        const int start = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
        if (_IsScroll(start, 1, 0, &offset)) m_host->TxNotify(8, &offset);
    }
    return _Invalidate(0, nullptr);
}

// ---- painting and repaint areas ----------------------------------------------------------------

HRESULT ZTxFilterHelper::_OnPaint(int force, zpt::PainterExt* painter) {
    const TxSelectionType kind = m_selection ? m_selection->selectionType() : TxSel_None;
    // A range draws no caret. With no selection kind at all, the caret is shown only when force is
    // 0. The touch points are drawn in every case.
    if (kind == TxSel_Caret || kind == TxSel_CaretLineEnd || (kind == TxSel_None && force == 0)) {
        if (m_host && !_hasSubSelection()) m_host->ShowCaret(1);
        __UpdateCaretPos(nullptr, 1, 0);
    }
    _drawTouchPoints(painter);
    return status::S_OK_;
}

void ZTxFilterHelper::_SetLineDraw(int pos) {
    if (!m_viewHit) return;
    VuxLineDrawState* state = m_viewHit->lineDrawState();
    if (!state) state = m_viewHit->createLineDrawState(pos);
    if (!state) return;
    // Repaints only on a real change. Painting itself comes through here by way of
    // __UpdateCaretPos, so an unconditional repaint request would call for another paint each
    // time.
    if ((pos >= 0 && pos != state->pos) || (pos == -1 && state->pos >= 0)) {
        state->pos = pos;
        state->stream = textStream();
        _Invalidate(0, nullptr);
    }
}

// Asks the host to repaint the current text bounds joined with rect, which usually holds the
// bounds from before an edit. rect may be null. Without a layout there are no bounds and rect is
// passed on as it came. With no host the answer is 1.
HRESULT ZTxFilterHelper::_Invalidate(int flags, const tagRECT* rect) {
    if (!m_host) return 1;
    tagRECT bound;
    const tagRECT* sent = rect;
    if (SUCCEEDED(_GetInvalidRect(&bound))) {
        if (rect) _MergeInvalidRect(*rect, bound);
        sent = &bound;
    }
    return m_host->TxInvalidateRect(sent, flags);
}

HRESULT ZTxFilterHelper::_GetInvalidRect(tagRECT* out) {
    if (!out || !m_viewHit || !m_viewHit->renderCache()) return status::kFail;
    tagRECT r;
    GetBoundRect(&r, 0, 1, 1);
    *out = _boundingRect(_toRectF(r));
    return status::S_OK_;
}

// Leaves the union in b: {0,0,10,10} and {5,5,20,8} give {0,0,20,10}. An empty rectangle is not
// treated specially and its corners still stretch the result.
HRESULT ZTxFilterHelper::_MergeInvalidRect(const tagRECT& a, tagRECT& b) {
    b = tagRECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_AdjustInvalidRect(tagRECT& r) {
    if (m_env.mode >= kSpecialFrameMode || !m_selection || m_selection->selectionType() == TxSel_None)
        return status::S_OK_;
    const QPointF offset = m_visual ? m_visual->getOffset() : QPointF();
    const int32_t span = m_env.orientation == 2 ? m_editRect.bottom - m_editRect.top : m_editRect.right - m_editRect.left;
    // Only the horizontal edges change, to span the full visible width at the current scroll
    // offset. With offset -3.5 and width 200, left becomes 3 and right 203.
    r.left = int32_t(std::trunc(-offset.x()));
    r.right = int32_t(std::trunc(span - offset.x()));
    return status::S_OK_;
}

// Copies the environment's values at this moment, so a later change to m_env calls for filling the
// record again. The angle is stored negated, beside the plain rotation.
HRESULT ZTxFilterHelper::_GetDrawContent(DrawContent& content) {
    content.flags = m_env.orientation == 2 ? 0x4u : 0u;
    content.negAngle = -calcTextAngle(m_env.rotation, m_env.direction, m_env.flip, m_env.orientation);
    content.textRect = m_env.textRect;
    content.margins = m_env.margins;
    content.display1 = m_env.display1;
    content.display2 = m_env.display2;
    content.orientation = m_env.orientation;
    content.direction = m_env.direction;
    content.flip = m_env.flip;
    content.rotation = m_env.rotation;
    content.paint1 = m_env.paint1;
    content.paint2 = m_env.paint2;
    content.paintContext = m_visual ? m_visual->paintContext() : nullptr;
    content.visual = m_visual;
    content.ready = 1;
    return status::S_OK_;
}

// ---- small queries ----------------------------------------------------------------------------

bool ZTxFilterHelper::_GetCurrentZoom(int& zoom) const {
    int32_t z = 0;
    // zoom is left untouched on failure, so a caller's starting value survives.
    if (!m_visual || !m_visual->zoomPercent(&z)) return false;
    zoom = z;
    return true;
}

// Asking also stores the new zoom, so a change is reported once and the next call answers false.
// An unknown zoom counts as no change.
bool ZTxFilterHelper::_IsZoomChanged() {
    int zoom = 0;
    if (!_GetCurrentZoom(zoom) || zoom == m_lastZoom) return false;
    m_lastZoom = zoom;
    return true;
}

bool ZTxFilterHelper::_IsInTransaction() const {
    const drawing::AbstractTextStream* stream = textStream();
    return stream && stream->isTransactionExecuting();
}

bool ZTxFilterHelper::_IsShellMobile() { return zrt::isMobileMode(); }
