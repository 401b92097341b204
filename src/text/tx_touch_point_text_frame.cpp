/*
 * Answers the touch handles' questions about a text frame by asking the text engine, its render
 * cache and its selection. Points from a finger pass through _unmirrored and then, for hit tests
 * and the context menu, through the inverse render matrix into layout units; caret lines go back
 * out in layout units. Gestures that select text are replayed to the engine as mouse events, while
 * dragged handles set the selection directly through setCaret and setRange. No text state is kept
 * here, so each answer reflects the engine at the time of the call.
 */
#include "text/tx_touch_point_text_frame.h"

#include <algorithm>
#include <cmath>

#include "host/layer.h"
#include "host/text_frame.h"
#include "host/touch_context.h"
#include "host/zrt.h"
#include "text/tx_filter_helper.h"

namespace {

using Locate = VuxRenderCache::LocateStruct;
using Hit = VuxRenderCache::HitStruct;

constexpr GUID kTouchGroup = GUID::parse("{00040009-0000-4583-A6CE-16D4FC87A9A8}");
constexpr VUX_ShiftState kTouchTapShift = shift::kTouch | shift::kTouchReplay;
constexpr unsigned kLineEndFlag = 0x4000;
// These two choose which line a position at a line wrap resolves to, since it is both the end of
// one line and the start of the next.
constexpr unsigned kLocateAt = 0x1000;
constexpr unsigned kLocateBefore = 0x2000;
constexpr int32_t kMirroredLayout = 3;

}  // namespace

int32_t ZTxTextFrameTouchInfoGetter::lineHeight(const VuxRenderCache& cache, int32_t para, int32_t line) {
    if (para < 0 || para >= cache.paragraphs.size()) return 0;
    const VuxRenderCache::Paragraph& p = cache.paragraphs[para];
    if (line < 0 || line >= p.lines.size()) return 0;
    return p.lines[line].height + (line == 0 ? p.leading : 0);
}

// Null when the engine has no host or the host has no view, so callers must check the result.
IZTouchContext* ZTxTextFrameTouchInfoGetter::_context() const {
    IZTextHost* host = m_engine->textHost();
    IZView* view = host ? host->TxGetView() : nullptr;
    return view ? view->touchContext() : nullptr;
}

// Flips x within the visual's width for the mirrored layout, so with width 200 an x of 30 becomes
// 170. Other layouts get the point back unchanged, which lets every gesture call this without
// checking the layout first.
QPoint ZTxTextFrameTouchInfoGetter::_unmirrored(const QPoint& p) const {
    drawing::AbstractTextframeVisual* visual = m_engine->textframeVisual();
    if (!visual || visual->layoutKind() != kMirroredLayout) return p;
    const TxEditEnv& env = m_engine->editEnv();
    const double w = int32_t(visual->rect().width());
    const int32_t d = env.textRect.left - env.textRect.right;
    return QPoint(int32_t(std::trunc(w - p.x())), int32_t(std::trunc(double(p.y()) - d)));
}

// Not a pure query: it renders when there is no cache yet. Callers rely on this and use
// GetRenderCache() without a null check once it has returned true.
bool ZTxTextFrameTouchInfoGetter::hasLayout() {
    if (!m_engine->GetRenderCache()) m_engine->_DoRender(0, 0);
    return m_engine->GetRenderCache() != nullptr;
}

bool ZTxTextFrameTouchInfoGetter::getSelectorGeometry(const ZTxTouchPointGCP& gcp, bool endHandle, QPoint* top,
                                                      QPoint* bottom, int32_t* side) {
    if (!top || !bottom || !side || gcp.pos < 0 || !hasLayout()) return false;
    VuxRenderCache* cache = m_engine->GetRenderCache();
    // A caret carries the line end in its hit info, but a range end needs the separate lineEnd
    // flag as well. A range start is always located at the start of the following line.
    const bool lineEnd = gcp.hitInfo == ZTxTouchPointGCP::Hit_CaretLineEnd ||
                         (gcp.hitInfo == ZTxTouchPointGCP::Hit_RangeEnd && gcp.lineEnd);
    Locate locate;
    if (FAILED(m_engine->locateTextPosition(cache, gcp.pos, lineEnd ? kLocateBefore : kLocateAt, &locate, 0)))
        return false;
    const int32_t height = lineHeight(*cache, locate.para, locate.line);
    if (height <= 0) return false;
    QPoint t(locate.x, locate.lineTop), b(locate.x, locate.lineTop + height);
    drawing::AbstractTextframeVisual* visual = m_engine->textframeVisual();
    if (visual && visual->layoutKind() == kMirroredLayout) {
        // The mirroring is done in view coordinates and the result mapped back, because the caller
        // expects layout units. With a matrix that can't be inverted the line stays unmirrored.
        const QTransform toView = m_engine->_renderMatrix();
        bool invertible = false;
        const QTransform back = toView.inverted(&invertible);
        if (invertible) {
            const TxEditEnv& env = m_engine->editEnv();
            const int32_t w = int32_t(visual->rect().width());
            const int32_t d = env.textRect.left - env.textRect.right;
            const auto mirror = [&](QPoint p) {
                QPoint v = toView.map(p);
                v.setX(w - v.x() + d);
                return back.map(v);
            };
            t = mirror(t);
            b = mirror(b);
        }
    }
    *top = t;
    *bottom = b;
    // Across the lines of vertical text the ball hangs to the side; else the
    // start handle's ball above the line, the end handle's (and the caret's) below.
    const bool vertical = t.y() == b.y();
    *side = vertical ? (endHandle ? 1 : 3) : (endHandle ? 0 : 2);
    return true;
}

double ZTxTextFrameTouchInfoGetter::getPixelScale() {
    IZTextHost* host = m_engine->textHost();
    IZView* view = host ? host->TxGetView() : nullptr;
    if (!view) return 1.0;
    // Measures how long a one-unit step becomes after conversion. Taking the hypotenuse keeps the
    // result right in a rotated view.
    QPointF pts[2] = {QPointF(0, 0), QPointF(1, 0)};
    if (FAILED(view->convertPoints(pts, 2, 1))) return 1.0;
    const double len = std::hypot(pts[1].x() - pts[0].x(), pts[1].y() - pts[0].y());
    // A step that comes out 2 long gives a scale of 0.5. A zero or non-finite length falls back to
    // 1.0 rather than dividing by it.
    return len > 1e-9 && std::isfinite(len) ? 1.0 / len : 1.0;
}

QTransform ZTxTextFrameTouchInfoGetter::getLayoutTransform() { return m_engine->_renderMatrix(); }

void ZTxTextFrameTouchInfoGetter::invalidateRect(const QRect& rect) {
    IZTextHost* host = m_engine->textHost();
    if (!host || rect.isEmpty()) return;
    // QRect's right() and bottom() are the last pixels inside, while tagRECT's edges lie just
    // outside. Left 10 with width 5 has right() 14 and so becomes 15 here.
    tagRECT r{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    tagRECT text;
    if (SUCCEEDED(m_engine->_GetInvalidRect(&text))) m_engine->_MergeInvalidRect(text, r);
    host->TxInvalidateRect(&r, 0);
}

// The insertion point may lie before or after the reference point, so the two are sorted:
// insertion 9 and reference 4 give start 4 and end 9.
bool ZTxTextFrameTouchInfoGetter::getSelectionEnds(ZTxTouchPointGCP* start, ZTxTouchPointGCP* end, bool rangeInfo) {
    drawing::TextSelection* selection = m_engine->textSelection();
    if (!selection || !start || !end) return false;
    const int32_t a = selection->insertionPoint(), b = selection->referencePoint();
    *start = ZTxTouchPointGCP();
    *end = ZTxTouchPointGCP();
    start->pos = std::min(a, b);
    end->pos = std::max(a, b);
    const int32_t kind = selection->selectionType();
    // With rangeInfo even an empty selection gets range hit infos, so both handles can share one
    // position and still count as start and end.
    if (rangeInfo || start->pos != end->pos) {
        start->hitInfo = ZTxTouchPointGCP::Hit_RangeStart;
        end->hitInfo = ZTxTouchPointGCP::Hit_RangeEnd;
    } else {
        start->hitInfo = end->hitInfo =
            kind == TxSel_CaretLineEnd ? ZTxTouchPointGCP::Hit_CaretLineEnd : ZTxTouchPointGCP::Hit_Caret;
        start->lineEnd = end->lineEnd = kind == TxSel_CaretLineEnd;
    }
    return true;
}

// Leaves *out untouched on failure. Only S_OK_ from the engine counts as a hit; other success
// codes are treated as a miss.
bool ZTxTextFrameTouchInfoGetter::hitTestPoint(const QPoint& viewPoint, ZTxTouchPointGCP* out) {
    if (!out || !hasLayout()) return false;
    bool invertible = false;
    const QTransform toLayout = m_engine->_renderMatrix().inverted(&invertible);
    if (!invertible) return false;
    const QPointF at = toLayout.map(QPointF(_unmirrored(viewPoint)));
    Hit hit;
    Locate locate;
    if (m_engine->_Render_Hit(int(at.x()), int(at.y()), &hit, &locate, 1, 1, 2) != status::S_OK_) return false;
    *out = ZTxTouchPointGCP();
    out->pos = hit.pos;
    const VuxRenderCache* cache = m_engine->GetRenderCache();
    const bool wrapped = cache && locate.para < cache->paragraphs.size() &&
                         locate.line + 1 < cache->paragraphs[locate.para].lines.size();
    out->lineEnd = wrapped && locate.layoutPos >= locate.lineEnd;
    out->hitInfo = out->lineEnd ? ZTxTouchPointGCP::Hit_CaretLineEnd : ZTxTouchPointGCP::Hit_Caret;
    return true;
}

// Returns true even when the caret was already there, unlike setRange, which reports an unchanged
// selection as false.
bool ZTxTextFrameTouchInfoGetter::setCaret(const ZTxTouchPointGCP& at) {
    drawing::TextSelection* selection = m_engine->textSelection();
    if (!selection || at.pos < 0) return false;
    selection->setSelectionType(at.lineEnd ? TxSel_CaretLineEnd : TxSel_Caret);
    int a = at.pos, b = at.pos;
    m_engine->_UpdateTextRange(a, b, at.lineEnd ? kLineEndFlag : 0);
    m_engine->_Invalidate(0, nullptr);
    return true;
}

bool ZTxTextFrameTouchInfoGetter::setRange(const ZTxTouchPointGCP& start, const ZTxTouchPointGCP& end) {
    drawing::TextSelection* selection = m_engine->textSelection();
    if (!selection || start.pos < 0 || end.pos < 0) return false;
    // Handles dragged onto each other collapse to a caret, which takes its line end flag from
    // start.
    if (start.pos == end.pos) return setCaret(start);
    const int32_t lo = std::min(start.pos, end.pos), hi = std::max(start.pos, end.pos);
    const int32_t a = selection->insertionPoint(), b = selection->referencePoint();
    // Compares the ends without regard to direction, so a drag that stays on the same positions
    // causes no update or repaint.
    if (std::min(a, b) == lo && std::max(a, b) == hi && selection->selectionType() >= TxSel_Range) return false;
    selection->setSelectionType(TxSel_Range);
    // The insertion point goes to the later position whichever way the ends were passed: 9 and 4
    // give insertion 9 and reference 4.
    int ins = hi, ref = lo;
    m_engine->_UpdateTextRange(ins, ref, 0);
    m_engine->_Invalidate(0, nullptr);
    return true;
}

// The button-up completes the replayed click. The toolbar comes last because its menu depends on
// whether the double click left text selected.
bool ZTxTextFrameTouchInfoGetter::onDoubleTap(const QPoint& viewPoint) {
    const QPoint p = _unmirrored(viewPoint);
    m_engine->OnMouse(mouse::kLDoubleClick, kTouchTapShift, p.x(), p.y());
    m_engine->OnMouse(mouse::kLButtonUp, kTouchTapShift, p.x(), p.y());
    showTouchMiniToolBar(1);
    return true;
}

// Replayed like a double tap, but without opening the toolbar.
bool ZTxTextFrameTouchInfoGetter::onTripleTap(const QPoint& viewPoint) {
    const QPoint p = _unmirrored(viewPoint);
    m_engine->OnMouse(mouse::kLTripleClick, kTouchTapShift, p.x(), p.y());
    m_engine->OnMouse(mouse::kLButtonUp, kTouchTapShift, p.x(), p.y());
    return true;
}

// Outside mobile mode this opens the context menu at the layout point and returns false even
// though the menu was shown. In mobile mode it replays a click and returns true only if text is
// selected afterwards.
bool ZTxTextFrameTouchInfoGetter::onPressAndHold(const QPoint& viewPoint) {
    const QPoint p = _unmirrored(viewPoint);
    if (!zrt::isMobileMode()) {
        bool invertible = false;
        const QPointF at = m_engine->_renderMatrix().inverted(&invertible).map(QPointF(p));
        if (invertible) m_engine->_ShowContextMenuWithOrient(int(at.x()), int(at.y()));
        return false;
    }
    m_engine->OnMouse(mouse::kLButtonDown, kTouchTapShift, p.x(), p.y());
    m_engine->OnMouse(mouse::kLButtonUp, kTouchTapShift, p.x(), p.y());
    m_engine->OnEnterEditUpdateTouchpoint();
    drawing::TextSelection* selection = m_engine->textSelection();
    return selection && selection->insertionPoint() != selection->referencePoint();
}

bool ZTxTextFrameTouchInfoGetter::applyFormatPainter() { return m_engine->_touchApplyFormatPainter(); }

bool ZTxTextFrameTouchInfoGetter::isHandledCommandGroup(const GUID& group) { return group == kTouchGroup; }

// Ignores the handle number. The menu is chosen by whether the selection is empty and placed at
// the last touch point, or at the origin if the engine has no touch helper.
void ZTxTextFrameTouchInfoGetter::showTouchMiniToolBar(int32_t) {
    IZTextHost* host = m_engine->textHost();
    drawing::TextSelection* selection = m_engine->textSelection();
    if (!host || !selection) return;
    const bool selected = selection->insertionPoint() != selection->referencePoint();
    const QPoint at = m_engine->touchPoints() ? m_engine->touchPoints()->GetLastTouchPoint() : QPoint();
    host->TxShowMiniToolBar(selected ? QStringLiteral("_Selection Text Edit Popup Menu")
                                     : QStringLiteral("Text Edit Popup Menu"),
                            at);
}

void ZTxTextFrameTouchInfoGetter::postHitNotification(int32_t code) {
    if (IZTouchContext* context = _context()) context->postNotification(touchnotify::kHit, code);
}

// Without a touch context the answer is no, and so is any result other than S_OK_.
bool ZTxTextFrameTouchInfoGetter::queryNotification() {
    IZTouchContext* context = _context();
    return context && context->postNotification(touchnotify::kQueryEnd, 0) == status::S_OK_;
}
