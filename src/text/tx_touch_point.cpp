/*
 * Turns touch gestures into caret moves and selection ranges, and draws the handles that show
 * them. Gestures enter through OnTouchGesture, and the getter resolves points to text places and
 * applies the selection. Handle 0 stands for the start and handle 1 for the end; for a caret both
 * hold one place. UpdateSelectorInfo turns each handle's place into stored geometry, which hit
 * tests, repainting and drawing then read, so it must run after a place or the scale changes. Init
 * has to supply a getter before gestures have an effect.
 */
#include "text/tx_touch_point.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "host/command.h"
#include "host/inc_backup.h"
#include "host/painter.h"
#include "host/touch_context.h"
#include "host/zrt.h"

namespace {

constexpr GUID kShapeGroup = GUID::parse("{00040001-0000-4583-A6CE-16D4FC87A9A8}");
constexpr uint32_t kHideHandles = 41145;
constexpr uint32_t kPenColor = 0x0C0C0C;

// Hit codes posted to the getter.
constexpr int32_t kHitHot = 1;
constexpr int32_t kHitTriple = 3;
constexpr int32_t kHitPressOnText = 4;
constexpr int32_t kHitPressOnBall = 5;

// Gesture kinds, phases and tap indices.
constexpr uint32_t kPan = 0, kTap = 1, kPress = 2, kPressDrag = 3, kPressTap = 5;
constexpr uint32_t kBegin = 1, kUpdate = 2, kEnd = 3, kCancel = 4;

// A "touch" setting that replaces its default only when it is a positive number.
int32_t _setting(const char* name, int32_t fallback) {
    QString text;
    if (FAILED(_vux_RegQueryValue(regroot::kUser, "touch", name, &text, 0))) return fallback;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    // A value such as " 24 " gives 24, while "0", "-3" and "2x" all give the fallback.
    return ok && value > 0 ? value : fallback;
}

// For a line along one axis this equals its length.
int32_t _manhattan(const QLine& l) { return std::abs(l.dx()) + std::abs(l.dy()); }

// Sides 0 and 2 put the ball below and above the line, so the touch areas widen in x; the other
// sides put it left or right, and the areas widen in y.
bool _acrossInX(int32_t side) { return side == 0 || side == 2; }

// The rectangle r grown by d on the side away from the text.
QRectF _growAway(QRectF r, int32_t side, double d) {
    switch (side) {
    case 0: r.setBottom(r.bottom() + d); break;
    case 2: r.setTop(r.top() - d); break;
    case 1: r.setLeft(r.left() - d); break;
    default: r.setRight(r.right() + d); break;
    }
    return r;
}

// Rounds outward to the smallest whole rectangle that contains r, so no part of a touch area is
// cut off.
QRect _toRect(const QRectF& r) { return r.toAlignedRect(); }

}  // namespace

// Clears the text place along with the geometry; a caller that still needs the place must copy it
// first.
void TouchSelectorInfo::reset() {
    line = QLine();
    ball = QRect();
    bounds = QRect();
    mappedLine = QLine();
    hot = QRegion();
    hotBall = QRect();
    side = 0;
    gcp = ZTxTouchPointGCP();
}

// The settings are read once here, so a later change to them does not reach an existing helper.
ZTxTouchPointHelper::ZTxTouchPointHelper() {
    m_hotLineWidth = _setting("HotLineWidth", m_hotLineWidth);
    m_hotBallWidth = _setting("HotBallWidth", m_hotBallWidth);
    m_hotBallHeight = _setting("HotBallHeight", m_hotBallHeight);
    m_hotBallLineBreakHeight = _setting("HotBallLineBreakHeight", m_hotBallLineBreakHeight);
    m_showHotBounds = _setting("ShowTouchSelectorBound", 0) == 1;
    m_dpi = int32_t(zrt::logicalDpiX());
    // 96 is the base of both dpi scales, so falling back to it means no scaling.
    if (m_dpi <= 0) m_dpi = 96;
}

// A null getter is accepted and leaves the two scale settings as they were.
void ZTxTouchPointHelper::Init(IZTouchContext* shell, ZTxTouchPointInfoGetter* getter) {
    m_shell = shell;
    m_getter = getter;
    if (m_getter) {
        m_scaleWithDpi = m_getter->scaleWithDpi();
        m_scaleBallWithDpi = m_getter->scaleBallWithDpi();
    }
}

// Refreshes the factor behind every handle size. With a pixel scale of 15 and m_scaleWithDpi set,
// 144 dpi gives 15 * 1.5 = 22.5.
void ZTxTouchPointHelper::UpdatePixelWidth() {
    if (!m_getter) return;
    m_pixelWidth = m_getter->getPixelScale();
    if (m_scaleWithDpi) m_pixelWidth *= double(m_dpi) / 96.0;
}

// Rebuilds one handle's line, ball and touch areas from the text place in its gcp. If there is no
// layout, no geometry or a line of zero length, the rectangles end up empty, so the handle is
// neither drawn, hit nor repainted until a later update succeeds.
void ZTxTouchPointHelper::UpdateSelectorInfo(int32_t i) {
    TouchSelectorInfo& h = m_handles[i];
    const double pw = m_pixelWidth;
    const double half = m_ballSize * pw * 0.5;
    QPoint top, bottom;
    int32_t side = 0;
    if (!m_getter || !m_getter->hasLayout() || !m_getter->getSelectorGeometry(h.gcp, i == 1, &top, &bottom, &side) ||
        top == bottom) {
        // Copied first because reset() replaces h.gcp as well.
        const ZTxTouchPointGCP keep = h.gcp;
        h.reset();
        h.gcp.pos = keep.pos;  // the place stays known; only its geometry is gone
        h.gcp.hitInfo = keep.hitInfo;
        return;
    }
    h.gcp.top = top;
    h.gcp.bottom = bottom;
    h.side = side;
    h.line = QLine(top, bottom);
    // The ball and touch areas are built from the mapped line, since gesture points are compared
    // with them directly.
    h.mappedLine = m_getter->getLayoutTransform().map(h.line);
    // The start handle's ball hangs from the line's first point and the end handle's from its
    // second.
    QPointF anchor = i == 0 ? QPointF(h.mappedLine.p1()) : QPointF(h.mappedLine.p2());
    // The ball's centre lies half a ball plus a tenth of the line beyond the line's end. With half
    // 10 and a line from (100,200) to (100,220), the offset is 12: on side 0 the end handle's
    // centre is (100,232) and the ball spans y 222 to 242, a gap of 2.
    const double offset = _manhattan(h.mappedLine) * 0.1 + half;
    switch (side) {
    case 0: anchor.ry() += offset; break;
    case 2: anchor.ry() -= offset; break;
    case 1: anchor.rx() -= offset; break;
    default: anchor.rx() += offset; break;
    }
    const QRectF ball(anchor.x() - half, anchor.y() - half, 2 * half, 2 * half);
    h.ball = _toRect(ball);
    // Mapping can swap the line's ends, and normalizing keeps the width and height from going
    // negative before the rectangle is widened.
    QRectF hotLine = QRectF(QPointF(h.mappedLine.p1()), QPointF(h.mappedLine.p2())).normalized();
    const double acrossLine = m_hotLineWidth * pw * 0.5;
    const double acrossBall = m_hotBallWidth * pw * 0.5;
    if (_acrossInX(side)) {
        // An upright line has no width of its own, so this widening is what gives it an area to
        // touch.
        hotLine.adjust(-acrossLine, 0, acrossLine, 0);
    } else {
        hotLine.adjust(0, -acrossLine, 0, acrossLine);
    }
    QRectF hotBall = _acrossInX(side) ? ball.adjusted(-acrossBall, 0, acrossBall, 0)
                                      : ball.adjusted(0, -acrossBall, 0, acrossBall);
    // The extra height goes on the far side alone, so the touch area does not spread further over
    // the text.
    hotBall = _growAway(hotBall, side, m_hotBallHeight * pw);
    h.hotBall = _toRect(hotBall);
    h.hot = QRegion(_toRect(hotLine)).united(QRegion(h.hotBall));
    // The touch area contains the whole drawn ball, which lets these bounds serve for repainting
    // too.
    h.bounds = h.hot.boundingRect();
    m_getter->selectorChanged(i);
}

void ZTxTouchPointHelper::_invalidateHandle(int32_t i) {
    const QRect& b = m_handles[i].bounds;
    if (!m_getter || b.isEmpty()) return;
    // The outline pen is two pixel widths thick, so half of it falls outside the ball. A pixel
    // width of 1.5 grows the repainted area by 2 on each side.
    const int grow = int(std::ceil(m_pixelWidth));
    m_getter->invalidateRect(b.adjusted(-grow, -grow, grow, grow));
}

// Places both handles from two text places given in either order. The old areas are invalidated
// before the update overwrites their bounds and the new ones after it, so no trace of the old
// handles remains on screen.
void ZTxTouchPointHelper::InitRangeSelector(ZTxTouchPointGCP start, ZTxTouchPointGCP end, bool forceRange) {
    _invalidateHandle(0);
    _invalidateHandle(1);
    UpdatePixelWidth();
    if (end.pos < start.pos) std::swap(start, end);
    // Equal positions mean a caret unless forceRange is set; a press that has just begun a
    // selection relies on it to show two handles on an empty range.
    if (start.pos == end.pos && !forceRange) {
        start.hitInfo = end.hitInfo = ZTxTouchPointGCP::Hit_Caret;
    } else {
        start.hitInfo = ZTxTouchPointGCP::Hit_RangeStart;
        end.hitInfo = ZTxTouchPointGCP::Hit_RangeEnd;
    }
    m_handles[0].gcp = start;
    m_handles[1].gcp = end;
    UpdateSelectorInfo(0);
    UpdateSelectorInfo(1);
    _invalidateHandle(0);
    _invalidateHandle(1);
}

// Places the handles from the current selection; when the getter cannot supply its ends, they stay
// where they are.
void ZTxTouchPointHelper::ReInitSelection() {
    ZTxTouchPointGCP a, b;
    if (m_getter && m_getter->getSelectionEnds(&a, &b, false)) InitRangeSelector(a, b, false);
}

void ZTxTouchPointHelper::ReInitSelection(ZTxTouchPointGCP::HitInfo start, ZTxTouchPointGCP::HitInfo end) {
    ZTxTouchPointGCP a, b;
    if (!m_getter || !m_getter->getSelectionEnds(&a, &b, true)) return;
    a.hitInfo = start;
    b.hitInfo = end;
    // Any start kind other than the two caret kinds forces a range, even when both ends share one
    // position.
    InitRangeSelector(a, b, start != ZTxTouchPointGCP::Hit_Caret && start != ZTxTouchPointGCP::Hit_CaretLineEnd);
}

void ZTxTouchPointHelper::_takeSelection(bool rangeInfo) {
    ZTxTouchPointGCP a, b;
    if (m_getter && m_getter->getSelectionEnds(&a, &b, rangeInfo)) InitRangeSelector(a, b, false);
}

// Moves one handle to the place the caller has already stored in its gcp. If the helper is
// inactive or the getter refuses, the old geometry stays.
void ZTxTouchPointHelper::MoveTouchSelector(int32_t i) {
    if (!m_active || !m_getter || !m_getter->acceptsHandleMove(i)) return;
    _invalidateHandle(i);
    UpdatePixelWidth();
    UpdateSelectorInfo(i);
    _invalidateHandle(i);
}

void ZTxTouchPointHelper::SetInsertPointSelector(const QPoint& pt, bool dragging) {
    (void)dragging;
    ZTxTouchPointGCP at;
    // The handles follow only after the getter has accepted the caret, so a refused point leaves
    // them unchanged.
    if (!m_getter || !m_getter->hitTestPoint(pt, &at) || !m_getter->setCaret(at)) return;
    at.hitInfo = at.lineEnd ? ZTxTouchPointGCP::Hit_CaretLineEnd : ZTxTouchPointGCP::Hit_Caret;
    at.insertPoint = true;
    m_handles[0].gcp = at;
    m_handles[1].gcp = at;
    MoveTouchSelector(0);
    MoveTouchSelector(1);
    // The ball picture is turned to suit its side; dropping it makes the next drawing build a new
    // one.
    if (m_handles[0].side != m_lastBallSide) m_ballPixmap = QImage();
}

// Shows or hides the handles. While m_busy is set, a call coming back from one of the getter's
// callbacks is ignored unless it is forced.
void ZTxTouchPointHelper::SetActived(bool active, bool force) {
    if (m_busy && !force) return;
    m_busy = true;
    if (active) {
        const bool was = m_active;
        m_active = true;
        if (m_getter) m_getter->onActivated(true);
        // The usage event marks the change from hidden to shown, so activating handles that
        // already show sends nothing.
        if (!was) _sendUsage(m_getter ? m_getter->showEventName() : QStringLiteral("touch_cursor_show"), QString());
    } else {
        m_active = false;
        if (m_getter) m_getter->onActivated(false);
        // Must precede the resets, which empty the bounds that say where to repaint.
        _invalidateHandle(0);
        _invalidateHandle(1);
        m_handles[0].reset();
        m_handles[1].reset();
        if (m_getter) m_getter->showStateChange(0);
    }
    // Both directions end a running drag, so code that starts one has to activate first and set
    // the state afterwards.
    m_state = State_Idle;
    m_busy = false;
}

// A point the getter refuses also hides handles that were showing.
bool ZTxTouchPointHelper::TrySetActived(const QPoint& pt) {
    if (m_getter && !m_getter->canActivateAt(pt)) {
        SetActived(false, false);
        return false;
    }
    SetActived(true, false);
    return true;
}

// Recomputes the geometry from the stored text places, for a changed layout or scale; unlike
// ReInitSelection it does not read the selection again.
void ZTxTouchPointHelper::ForceUpdateSelector(int32_t code) {
    (void)code;
    UpdatePixelWidth();
    _invalidateHandle(0);
    _invalidateHandle(1);
    UpdateSelectorInfo(0);
    UpdateSelectorInfo(1);
    _invalidateHandle(0);
    _invalidateHandle(1);
}

void ZTxTouchPointHelper::InvalidateOldSelector() {
    _invalidateHandle(0);
    _invalidateHandle(1);
}

// Tests the drawn ball's rectangle without the wider touch margins, and returns 0 for the start, 1
// for the end or -1 for neither.
int32_t ZTxTouchPointHelper::HitTestTouchBall(const QPoint& pt) const {
    for (int32_t i = 0; i < 2; ++i)
        if (!m_handles[i].ball.isEmpty() && m_handles[i].ball.contains(pt)) return i;
    return -1;
}

int32_t ZTxTouchPointHelper::HitTestTouchSelector(const QPoint& pt) const {
    // For a caret both handles stand on one place: the drawn one (the end handle) answers.
    if (isInsertPointType()) return m_handles[1].hot.contains(pt) ? 1 : -1;
    // Where the two touch areas overlap, the start handle wins.
    for (int32_t i = 0; i < 2; ++i)
        if (m_handles[i].hot.contains(pt)) return i;
    return -1;
}

void ZTxTouchPointHelper::_sendUsage(const QString& name, const QString& status) {
    if (!m_shell) return;
    QHash<QString, QString> fields;
    fields.insert(QStringLiteral("showon"), m_getter ? m_getter->contextName() : QString());
    fields.insert(QStringLiteral("component"), QCoreApplication::applicationName());
    if (!status.isEmpty()) fields.insert(QStringLiteral("status"), status);
    m_shell->sendEvent(name, fields, 1);
}

// Begins a drag if the point is on a handle, and records how the finger holds it. A miss sets the
// state back to idle.
bool ZTxTouchPointHelper::TryStartDragTouchSelector(const QPoint& pt) {
    if (!m_active) return false;
    const bool inStart = m_handles[0].hot.contains(pt), inEnd = m_handles[1].hot.contains(pt);
    if (!inStart && !inEnd) {
        m_state = State_Idle;
        return false;
    }
    const bool caret = isInsertPointType();
    m_state = caret ? State_DragCaret : State_DragRange;
    // A caret is dragged by handle 1; for a range whose areas overlap, the start handle is taken.
    m_dragged = caret ? 1 : (inStart ? 0 : 1);
    const TouchSelectorInfo& h = m_handles[m_dragged];
    const QPoint lineEnd = m_dragged == 0 ? h.mappedLine.p1() : h.mappedLine.p2();
    // Measures how far the finger is past the line's end, toward the ball. On side 0 with the line
    // ending at y 220, a touch at y 235 gives 15, so m_beyondLine is set and m_dragOffset is 15.
    int32_t along = 0;
    switch (h.side) {
    case 0: along = pt.y() - lineEnd.y(); break;
    case 2: along = lineEnd.y() - pt.y(); break;
    case 1: along = lineEnd.x() - pt.x(); break;
    default: along = pt.x() - lineEnd.x(); break;
    }
    m_beyondLine = along > 0;
    m_dragOffset = std::abs(along);
    _sendUsage(m_getter ? m_getter->dragEventName() : QStringLiteral("touch_cursor_drag"),
               m_state == State_DragRange ? QStringLiteral("selected") : QStringLiteral("input"));
    return true;
}

// Moves the dragged handle to the text under the finger, and returns true only when the caret or
// the range changed.
bool ZTxTouchPointHelper::DoDragTouchSelector(QPoint pt) {
    if (!m_active || m_state == State_Idle || !m_getter) return false;
    const TouchSelectorInfo& h = m_handles[m_dragged];
    // The point is shifted back by the grip distance plus a quarter of the line. With a 20 high
    // line and an offset of 15 that is 5 + 15 = 20, so a touch at y 235 aims at y 215, within a
    // line from 200 to 220.
    if (m_beyondLine) {
        // The finger holds the ball, below the line's end: aim at the text the line stands on.
        const int32_t back = _manhattan(h.mappedLine) / 4 + m_dragOffset;
        const QRect extent = QRect(h.mappedLine.p1(), h.mappedLine.p2()).normalized();
        switch (h.side) {
        case 0: pt.ry() = std::max(extent.top(), pt.y() - back); break;
        case 2: pt.ry() = std::min(extent.bottom(), pt.y() + back); break;
        case 1: pt.rx() = std::min(extent.right(), pt.x() + back); break;
        default: pt.rx() = std::max(extent.left(), pt.x() - back); break;
        }
    }
    if (m_state == State_DragCaret) {
        const int32_t before = m_handles[1].gcp.pos;
        SetInsertPointSelector(pt, true);
        return m_handles[1].gcp.pos != before;
    }
    ZTxTouchPointGCP at;
    if (!m_getter->hitTestPoint(pt, &at)) return false;
    const int32_t other = 1 - m_dragged;
    if (at.pos == m_handles[m_dragged].gcp.pos) return false;
    if (at.pos == m_handles[other].gcp.pos) return false;  // a range never closes to a caret by a drag
    ZTxTouchPointGCP start = m_dragged == 0 ? at : m_handles[0].gcp;
    ZTxTouchPointGCP end = m_dragged == 0 ? m_handles[1].gcp : at;
    // Dragging one end past the other swaps their roles: with a range of 10 to 20, moving the
    // start to 25 gives 20 to 25, and the finger now holds the end handle.
    const bool crossed = end.pos < start.pos;
    if (crossed) {
        std::swap(start, end);
        m_dragged = other;  // the dragged end takes the other role
    }
    if (!m_getter->setRange(start, end)) return false;
    if (crossed) {
        // A crossing changes the place of both handles, so both are rebuilt; otherwise moving the
        // dragged one is enough.
        InitRangeSelector(start, end, true);
    } else {
        at.hitInfo = m_dragged == 0 ? ZTxTouchPointGCP::Hit_RangeStart : ZTxTouchPointGCP::Hit_RangeEnd;
        m_handles[m_dragged].gcp = at;
        MoveTouchSelector(m_dragged);
    }
    return true;
}

// Finishes a drag and returns whether one was running, which callers use to decide if the gesture
// counts as handled.
bool ZTxTouchPointHelper::EndDragTouchSelector() {
    const bool running = m_state != State_Idle;
    if (m_state == State_DragRange && m_getter) {
        m_getter->finalEnd(m_handles[m_dragged].gcp);
        m_getter->showStateChange(2);
    }
    m_state = State_Idle;
    m_dragFromPress = false;
    ZTxTouchPointGCP a, b;
    // The handles are read back from the selection without forcing a range, so a press that
    // selected nothing ends as a caret.
    if (m_getter && m_getter->getSelectionEnds(&a, &b, false)) InitRangeSelector(a, b, false);
    return running;
}

// Handles single, double and triple taps, which arrive as count 0, 1 and 2. A single tap acts when
// it begins, the others on their update phase, and the end phases merely close the touch.
HRESULT ZTxTouchPointHelper::_tap(const tagVUX_TouchGesture& g, bool* endedItself) {
    const QPoint pt(g.x, g.y);
    if (g.count == 0 && g.phase == kBegin) {
        const int32_t ball = HitTestTouchBall(pt);
        if (ball < 0 && !m_active && !m_getter->keepsActiveOnTap()) {
            SetActived(false, false);
            return status::kNotHandled;
        }
        if (!TrySetActived(pt)) return status::kNotHandled;
        if (HitTestTouchSelector(pt) >= 0) m_getter->postHitNotification(kHitHot);
        // A tap away from the balls moves the caret, while one on a ball leaves it in place and
        // opens the mini toolbar.
        if (ball < 0)
            SetInsertPointSelector(pt, false);
        else
            m_getter->showTouchMiniToolBar(ball);
        return status::S_OK_;
    }
    if (g.count == 0 && (g.phase == kEnd || g.phase == kCancel)) {
        m_getter->endTouch();
        return status::S_OK_;
    }
    if ((g.count == 1 || g.count == 2) && g.phase == kUpdate) {
        TrySetActived(pt);
        const bool done = g.count == 1 ? m_getter->onDoubleTap(pt) : m_getter->onTripleTap(pt);
        if (!done) {
            SetActived(false, false);
            return status::kNotHandled;
        }
        // The getter has changed the selection by now, so the handles are fetched from it.
        _takeSelection(false);
        if (g.count == 2) {
            m_getter->showTouchMiniToolBar(0);
            m_getter->postHitNotification(kHitTriple);
        }
        return status::S_OK_;
    }
    // Setting endedItself keeps OnTouchGesture from asking the shell for an update afterwards.
    if ((g.count == 1 || g.count == 2) && (g.phase == kEnd || g.phase == kCancel)) {
        m_getter->endTouch();
        m_getter->applyFormatPainter();
        *endedItself = true;
        return m_getter->queryNotification() ? status::S_OK_ : status::kNotHandled;
    }
    return status::kNotHandled;
}

// Runs in two modes: a press on a handle drags that handle, and a press elsewhere starts a new
// selection from that point. m_dragFromPress tells the later phases which mode is running.
HRESULT ZTxTouchPointHelper::_pressAndDrag(const tagVUX_TouchGesture& g) {
    const QPoint pt(g.x, g.y);
    if (g.phase == kBegin) {
        if (HitTestTouchSelector(pt) >= 0 && TryStartDragTouchSelector(pt)) return status::S_OK_;
        if (!TrySetActived(pt)) return status::kNotHandled;
        ZTxTouchPointGCP at;
        if (!m_getter->hitTestPoint(pt, &at)) return status::kNotHandled;
        m_pressAnchor = at;
        m_getter->setRange(at, at);
        // Forced, because both ends are still at one position and would otherwise turn into a
        // caret.
        InitRangeSelector(at, at, true);
        // Set after TrySetActived, which puts the state back to idle.
        m_state = State_DragRange;
        m_dragged = 1;
        m_dragFromPress = true;
        _sendUsage(m_getter->dragEventName(), QStringLiteral("selected"));
        return status::S_OK_;
    }
    if (g.phase == kUpdate) {
        if (!m_dragFromPress) return DoDragTouchSelector(pt) ? status::S_OK_ : status::kNotHandled;
        ZTxTouchPointGCP at;
        if (!m_getter->hitTestPoint(pt, &at)) return status::kNotHandled;
        // The range is always rebuilt from the fixed anchor: with the anchor at 30, a finger at 12
        // selects 12 to 30, and moving it on to 45 selects 30 to 45.
        ZTxTouchPointGCP start = m_pressAnchor, end = at;
        if (end.pos < start.pos) std::swap(start, end);
        if (!m_getter->setRange(start, end)) return status::kNotHandled;
        InitRangeSelector(start, end, true);
        return status::S_OK_;
    }
    if (g.phase == kEnd || g.phase == kCancel) {
        // Read before EndDragTouchSelector clears the state.
        const bool wasRange = m_state == State_DragRange;
        const bool ran = EndDragTouchSelector();
        if (ran) m_getter->dragEnded();
        if (wasRange) m_getter->applyFormatPainter();
        return ran ? status::S_OK_ : status::kNotHandled;
    }
    return status::kNotHandled;
}

// Sends a gesture to the code for its kind and returns whether it was used. Without a getter
// nothing is handled, and the helpers called from here rely on that check.
HRESULT ZTxTouchPointHelper::OnTouchGesture(const tagVUX_TouchGesture& g) {
    if (!m_getter) return status::kNotHandled;
    m_onGesture = true;
    m_getter->setPressPending(false);
    const QPoint pt(g.x, g.y);
    m_lastPoint = pt;
    HRESULT r = status::kNotHandled;
    bool endedItself = false;
    switch (g.kind) {
    case kPan:
        if (g.phase == kBegin) {
            const bool was = m_active;
            if (TrySetActived(pt)) {
                // Handles that were hidden have no touch areas, so they are placed from the
                // selection first; otherwise the drag test on the next line could not hit them.
                if (!was && m_getter->takesSelectionOnPan()) _takeSelection(false);
                if (TryStartDragTouchSelector(pt)) r = status::S_OK_;
            }
        } else if (g.phase == kUpdate) {
            if (DoDragTouchSelector(pt)) r = status::S_OK_;
        } else if (g.phase == kEnd || g.phase == kCancel) {
            if (EndDragTouchSelector()) {
                m_getter->dragEnded();
                r = status::S_OK_;
            }
        }
        break;
    case kTap:
        r = _tap(g, &endedItself);
        break;
    case kPress:
        if (g.phase == kBegin) {
            if (HitTestTouchBall(pt) >= 0) m_getter->postHitNotification(kHitPressOnBall);
            if (m_getter->canActivateByTap() && TrySetActived(pt)) {
                const bool selected = m_getter->onPressAndHold(pt);
                // m_active is read again after the getter's call, so handles hidden during it are
                // not placed anew.
                if (m_active) _takeSelection(false);
                if (selected) {
                    r = status::S_OK_;
                    endedItself = true;
                }
            }
        }
        break;
    case kPressDrag:
        r = _pressAndDrag(g);
        break;
    case kPressTap:
        if (g.phase == kBegin && g.count == 2) {
            if (HitTestTouchBall(pt) >= 0) {
                m_getter->postHitNotification(kHitPressOnText);
                r = status::S_OK_;
            } else if (m_active && m_getter->allowsPressOnText()) {
                SetInsertPointSelector(pt, false);
                m_getter->postHitNotification(kHitPressOnText);
                r = status::S_OK_;
            }
        } else if (g.phase == kBegin && g.count == 1) {
            r = status::S_OK_;
        }
        break;
    default:
        break;
    }
    // Visible handles bring an update even for a gesture that was not handled, unless the branch
    // above set endedItself.
    if (m_active && !endedItself && m_shell) m_shell->update(1);
    m_onGesture = false;
    return r;
}

// Hides the handles for certain commands but returns kNotHandled on every path, so the command
// itself is not claimed.
HRESULT ZTxTouchPointHelper::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT, IDataPump*) {
    if (!m_active) return status::kNotHandled;
    if ((group == kShapeGroup && id == kHideHandles) || (m_getter && m_getter->isHandledCommandGroup(group)))
        SetActived(false, false);
    return status::kNotHandled;
}

void ZTxTouchPointHelper::UpdateTouchBallPixmap() {
    int size = m_ballSize;
    // A ball size of 20 at 144 dpi gives a picture of 20 * 144 / 96 = 30 pixels.
    if (m_scaleBallWithDpi) size = m_ballSize * m_dpi / 96;
    if (size <= 0) return;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":icons_svg/16x16/touchpoint.svg"));
    QPainter p(&image);
    const int32_t side = m_handles[0].side;
    // The picture is used as it is for side 0 and turned about its centre for the others, so it
    // points the same way relative to the line.
    const double turn = side == 1 ? 90.0 : side == 3 ? -90.0 : side == 2 ? 180.0 : 0.0;
    p.translate(size / 2.0, size / 2.0);
    p.rotate(turn);
    p.translate(-size / 2.0, -size / 2.0);
    // If the icon cannot be loaded, the image stays transparent but not null, so it is not built
    // again at every drawing and the plain ellipse shows through.
    if (renderer.isValid()) renderer.render(&p, QRectF(0, 0, size, size));
    p.end();
    m_ballPixmap = image;
    m_lastBallSide = side;
}

// Outside mobile mode the getter must allow drawing on the desktop as well as report itself
// visible.
void ZTxTouchPointHelper::Draw(zpt::PainterExt* painter) {
    if (!painter || !m_getter || !m_getter->isVisible()) return;
    if (!zrt::isMobileMode() && !m_getter->isVisibleOnDesktop()) return;
    DrawTouchSelector(painter);
}

void ZTxTouchPointHelper::DrawTouchSelector(zpt::PainterExt* painter) {
    painter->save();
    UpdatePixelWidth();
    // The picture is built on first use and again after SetInsertPointSelector has dropped it.
    if (m_ballPixmap.isNull()) UpdateTouchBallPixmap();
    painter->setRenderHints(QPainter::Antialiasing, true);
    painter->setOpacity(1.0);
    const bool caret = isInsertPointType();
    // Shows the touch areas in blue, with the dragged handle's ball area in red over it, when the
    // ShowTouchSelectorBound setting is 1.
    if (m_showHotBounds) {
        for (int32_t i = caret ? 1 : 0; i < 2; ++i) {
            if (m_handles[i].ball.isEmpty()) continue;
            painter->setOpacity(0.25);
            for (const QRect& r : m_handles[i].hot) painter->fillRect(r, QColor(Qt::blue));
            if (m_state != State_Idle && i == m_dragged) {
                painter->setOpacity(0.7);
                painter->fillRect(m_handles[i].hotBall, QColor(Qt::red));
            }
        }
        painter->setOpacity(1.0);
    }
    // QColor ignores the alpha byte of a QRgb, so the pen is opaque although that byte is zero in
    // kPenColor.
    QPen pen{QColor(QRgb(kPenColor))};
    pen.setWidthF(2 * m_pixelWidth);
    painter->setPen(pen);
    painter->setBrush(QBrush(QColor(Qt::white)));
    for (int32_t i = 0; i < 2; ++i) {
        const TouchSelectorInfo& h = m_handles[i];
        if (h.ball.isEmpty()) continue;
        if (i == 0 && caret) continue;
        // As a caret never draws handle 0, this leaves no handle on screen while the caret is
        // being dragged.
        if (i == 1 && m_state == State_DragCaret) continue;
        painter->setRenderHints(QPainter::Antialiasing, true);
        painter->drawEllipse(h.ball);
        if (!m_ballPixmap.isNull()) painter->drawImage(h.ball, m_ballPixmap);
        // Smoothing is switched off for the straight line so its edges stay sharp, and on again
        // for the next ball.
        painter->setRenderHints(QPainter::Antialiasing, false);
        painter->drawLine(h.mappedLine);
    }
    painter->restore();
}
