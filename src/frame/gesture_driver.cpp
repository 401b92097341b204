/*
 * Sorts each mouse event of a drag tool into a phase, brings the session's points, modifiers and
 * button state up to date, and only then calls the tool's answer for that phase. The answers read
 * this shared state back from the driver, so the order of the updates matters. Every drop, whether
 * by mouse, key or returned data, runs the tool's writes, then ends their step, then lets the tool
 * clean up. The rest replays touch gestures as mouse events and lends the host a drawer that lives
 * as long as the tool.
 */
#include "frame/gesture_driver.h"

#include <QPointF>
#include <QRect>

#include "frame/uil_base.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/workspace.h"

// Opens nothing: after this default, route holds the button only if the gesture was already open.
HRESULT ZGestureAnswers::gesturePress(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::S_OK_; }

HRESULT ZGestureAnswers::gestureQuery(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::kAcceptDrag; }

HRESULT ZGestureAnswers::gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::S_OK_; }

HRESULT ZGestureAnswers::gestureDrag(VUX_ShiftState, const QPoint&) { return status::S_OK_; }

GestureDrop ZGestureAnswers::gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint&, bool) {
    return GestureDrop::unchanged();
}

HRESULT ZGestureAnswers::gestureDropped(VUX_MouseEvent, VUX_ShiftState, const QPoint&, HRESULT settled) {
    return settled;
}

HRESULT ZGestureAnswers::gestureHover(VUX_ShiftState, const QPoint&) { return status::S_OK_; }

std::optional<QPoint> ZGestureAnswers::gesturePlace(VUX_ShiftState, const QPoint&) { return std::nullopt; }

HRESULT ZGestureAnswers::gestureRelease(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::S_OK_; }

HRESULT ZGestureAnswers::gestureOther(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::S_OK_; }

HRESULT ZGestureAnswers::gesturePaint(zpt::PainterExt*) { return status::kNotHandled; }


namespace {

using Phase = ZGestureDriver::Phase;

// The move is compared whole, before the mask. The other phases go by the low 16 bits alone, so
// flags in the high half do not change them.
Phase _phase(VUX_MouseEvent ev) {
    if (ev == mouse::kMove) return Phase::Move;
    switch (ev & 0xFFFFu) {
    case mouse::kLButtonDown: return Phase::Press;
    case mouse::kDragQuery: return Phase::Query;
    case mouse::kDragStart: return Phase::Start;
    case mouse::kDragEnd: return Phase::End;
    case mouse::kLButtonUp: return Phase::Release;
    default: return Phase::Other;
    }
}

}  // namespace

// S_FALSE still passes SUCCEEDED, so a caller that must know whether the tool was entered has to
// compare the status itself.
HRESULT ZGestureDriver::enterLocalTool(LayerUilControl* uil, IZMouseLocalUil* tool) {
    return uil ? uil->EnterLocalUil(tool) : status::S_FALSE_;
}

HRESULT ZGestureDriver::route(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    layerunit::clampInPlace(x, y);
    const QPoint pt(x, y);
    const Phase phase = _phase(ev);
    // One button sequence at a time: the other button's events change nothing.
    if (!claimButton(ev)) return status::S_OK_;
    if (m_ownPoints)
        trackModifiers(ss);
    else
        track(ss, pt);
    // Cleared before the answer, so a release answer already sees the button as up. A press is
    // marked only after its answer, which decides whether the gesture opens.
    if (phase == Phase::Release) setButtonHeld(false);
    if (phase == Phase::Move || phase == Phase::Release) m_pointer = pt;
    // Recorded before the answer runs, because beginAt and reanchor take the event from here when
    // an answer calls them.
    m_routedEvent = ev;
    m_routedModifiers = ss;
    m_routedPoint = pt;
    const HRESULT hr = _answer(phase, ev, ss, pt);
    // A press the gesture took holds the button until its release.
    if (phase == Phase::Press) setButtonHeld(isOpen());
    // The release keeps the state the drag was made with.
    if (phase != Phase::Release) m_heldModifiers = ss;
    return hr;
}

HRESULT ZGestureDriver::_answer(Phase phase, VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    switch (phase) {
    case Phase::Press: return m_answers.gesturePress(ev, ss, pt);
    case Phase::Query: return m_answers.gestureQuery(ev, ss, pt);
    case Phase::Start:
        setDragging(true);
        return m_answers.gestureBegin(ev, ss, pt);
    case Phase::Move:
        if (!dragging()) return m_answers.gestureHover(ss, pt);
        // Placed first, so gestureDrag reads the new point. Current and previous are then equal,
        // and their difference no longer gives the distance moved.
        if (m_ownPoints) _place(m_answers.gesturePlace(ss, pt));
        return m_answers.gestureDrag(ss, pt);
    case Phase::End:
        // The drag mark is left set here, so the drop at the release still learns that a drag took
        // place.
        if (m_dropAt == DropAt::Release) break;
        return _drop(ev, ss, pt);
    case Phase::Release:
        if (m_dropAt == DropAt::Release) return _drop(ev, ss, pt);
        return m_answers.gestureRelease(ev, ss, pt);
    case Phase::Other: break;
    }
    return m_answers.gestureOther(ev, ss, pt);
}

HRESULT ZGestureDriver::_drop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // Read before the mark is cleared: a plain click that drops at its release passes false, a
    // real drag true.
    const bool dragged = dragging();
    setDragging(false);
    const HRESULT settled = settle(m_answers.gestureDrop(ev, ss, pt, dragged));
    return m_answers.gestureDropped(ev, ss, pt, settled);
}

void ZGestureDriver::beginAt(const QPoint& press, PressPlaces places) {
    if (isOpen()) cancel();
    // Opened at the unsnapped point, then the start is overwritten. A press at (103, 48) snapped
    // to (100, 50) starts at (100, 50) while its previous point stays (103, 48).
    _open(m_routedEvent, m_routedModifiers, m_routedPoint);
    setStart(press);
    if (places == PressPlaces::StartAndCurrent) setCur(press);
}

void ZGestureDriver::_place(const std::optional<QPoint>& at) {
    if (!at) return;
    setCur(*at);
    setPrev(cur());
}

void ZGestureDriver::entering(VUX_ShiftState ss, const QPoint& pt) {
    setCur(pt);
    trackModifiers(ss);
}

bool ZGestureDriver::rebaseOnScroll(int64_t deviceX, int64_t deviceY) {
    drawing::ShapeTreeControl* ctl = m_owner.getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    if (!ctx) return false;
    // The device point comes from outside: one off the layer's range is ignored.
    const QPointF p = ctx->deviceToLayer(QPointF(double(deviceX), double(deviceY)));
    // Checked before rounding, while the point is still floating point, so a far-off value never
    // reaches the integer conversion.
    if (!layerunit::contains(p)) return false;
    _place(layerunit::round(p));
    return true;
}

HRESULT ZGestureDriver::dropBy(VUX_MouseEvent how, VUX_ShiftState ss, const QPoint& pt) {
    if (how == kDataDrop) setCur(pt);
    // Unlike _drop, this passes the drag mark on without clearing it.
    const HRESULT settled = settle(m_answers.gestureDrop(how, ss, pt, dragging()));
    return m_answers.gestureDropped(how, ss, pt, settled);
}

HRESULT ZGestureDriver::dropUnended(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // _drop clears the mark, so a second call for the same drag, or one after a normal drag end,
    // stops here.
    if (!dragging()) return status::S_FALSE_;
    return _drop(ev, ss, pt);
}

HRESULT ZGestureDriver::routeTouch(IZMsgHandler* handler, TouchReplay how, const tagVUX_TouchGesture& g) {
    return replayTouch(handler, how, g, dragging());
}

HRESULT ZGestureDriver::routeTouch(IZMsgHandler* handler, TouchReplay how, const tagVUX_TouchGesture& g,
                                   bool started) {
    return replayTouch(handler, how, g, started);
}

HRESULT ZGestureDriver::routeTouch(IZMsgHandler* handler, TouchReplay how, const tagVUX_TouchGesture& g,
                                   const TouchTarget& target) {
    return replayTouch(handler, how, g, dragging(), target);
}

// ---- the painter ------------------------------------------------------------------------

HRESULT ZGestureDriver::Drawer::QueryInterface(const GUID& iid, void** out) {
    // Queries go to the tool, so the drawer and the tool count as one object to the host, in line
    // with the shared reference count.
    if (m_identity) return m_identity->QueryInterface(iid, out);
    if (out) *out = nullptr;
    return status::kNoInterface;
}

HRESULT ZGestureDriver::beginPaint() {
    // Without the tool's identity the host could hold a drawer that outlives it.
    if (!m_drawer.hasIdentity()) return status::kUnexpected;
    if (m_painting) return status::S_FALSE_;
    const HRESULT hr = m_owner.beginRubber(&m_drawer);
    // Set only once the host has accepted the drawer. After a failure endPaint does nothing and
    // beginPaint can be tried again.
    m_painting = SUCCEEDED(hr);
    return hr;
}

void ZGestureDriver::endPaint() {
    if (!m_painting) return;
    // Cleared before the host is called, so an endPaint reached from within that call returns at
    // once.
    m_painting = false;
    m_owner.endRubber(&m_drawer);
}

bool ZGestureDriver::answersDrawer(const GUID& iid, void** out) {
    // On false, out is left untouched and the tool can go on with its own lookup.
    if (!out || iid != iids::IRubberDrawer) return false;
    *out = static_cast<IRubberDrawer*>(&m_drawer);
    return true;
}
