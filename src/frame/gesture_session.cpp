/*
 * Carries one mouse gesture of a tool from press to release, and separately turns touch gestures
 * into mouse events. begin records the entering event through _open, track shifts the current
 * point into the previous one, and finish, cancel and conclude close the gesture through _end,
 * which gives back what m_captures and the workspace pointer say is held. The undo step lives in
 * the owner's transaction: finish commits it itself, while conclude expects settle to have run
 * before it, because _end ends a step still open without commit. replayTouch is static and uses no
 * session state; it walks kRows, where the order of the rows decides the result.
 */
#include "frame/gesture_session.h"

#include <QPointF>
#include <QRect>
#include <iterator>

#include "frame/uil_base.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/workspace.h"

namespace {

// ---- the touch replay table ------------------------------------------------------------

// When a step of a row is sent.
enum class When : uint8_t {
    Always,
    NotDragging,    // the handler's drag has not started
    QueryAccepted,  // the step before was sent and did not refuse the drag (S_FALSE)
    PrevSucceeded,  // the step before was sent and answered 0
    PrevNotFailed,  // the step before was sent and did not fail
    SingleTouch,    // the gesture has one touch point
    OnTarget,       // the tool takes a press at the gesture's point
};

// What a row answers.
enum class Answer : uint8_t {
    Last,        // the answer of the last step sent; 0 when none was
    LastOrNotHandled,  // the answer of the last step sent; 0x20001 when none was
    Zero,
    NotHandled,
};

// A step whose event is 0 closes the list, so a row with fewer than three steps needs no count. A
// row with {} sends nothing and only gives its answer.
struct Step {
    VUX_MouseEvent ev = 0;
    When when = When::Always;
    VUX_ShiftState extra = 0;  // bits added to the replay's shift state
};

// Compared as a whole value in _matches, so it also takes kinds and phases of 8 and above. A mask
// derived from it, such as kAny & ~bit(1) = 0xFD, is an ordinary mask and takes only 0 and 2 to 7.
constexpr uint8_t kAny = 0xFF;
// n must be below 8: bit(8) would be cut to 0 by the cast and match nothing. bit(0) | bit(3) gives
// 0x09.
constexpr uint8_t bit(uint32_t n) { return uint8_t(1u << n); }

// A row with kAny phases must stand after the narrower rows of its replay, or it would swallow
// them. For LocalTool, kind 0 with phase 4 stops at the empty kAny row and answers 0; it does not
// reach the later row that sends a release for phases 3 and 4 of the other kinds.
struct Row {
    TouchReplay how;
    uint8_t kinds;   // bits of the gesture kinds the row takes, kAny for all
    uint8_t phases;  // bits of the phases
    Answer answer;
    Step steps[3];
};

// Rows are tried in order; the first whose kind and phase match is replayed.
constexpr Row kRows[] = {
    // A drag tool of the local-tool base.
    {TouchReplay::LocalTool, bit(0) | bit(3), bit(1), Answer::Last, {{mouse::kLButtonDown}}},
    {TouchReplay::LocalTool, bit(0) | bit(3), bit(2), Answer::Zero,
     {{mouse::kDragQuery, When::NotDragging}, {mouse::kDragStart, When::QueryAccepted}, {mouse::kMove}}},
    {TouchReplay::LocalTool, bit(0) | bit(3), bit(3), Answer::Zero, {{mouse::kDragEnd}, {mouse::kLButtonUp}}},
    {TouchReplay::LocalTool, bit(0) | bit(3), kAny, Answer::Zero, {}},
    {TouchReplay::LocalTool, kAny, bit(3) | bit(4), Answer::Zero, {{mouse::kLButtonUp}}},
    // The move tool.
    {TouchReplay::MoveTool, bit(0) | bit(3), bit(1), Answer::Last, {{mouse::kLButtonDown}}},
    {TouchReplay::MoveTool, bit(0) | bit(3), bit(2), Answer::Zero,
     {{mouse::kDragStart, When::NotDragging}, {mouse::kMove}}},
    {TouchReplay::MoveTool, bit(0) | bit(3), bit(3), Answer::Zero, {{mouse::kDragEnd}, {mouse::kLButtonUp}}},
    {TouchReplay::MoveTool, bit(0) | bit(3), kAny, Answer::Zero, {}},
    {TouchReplay::MoveTool, bit(1), bit(3), Answer::NotHandled, {{mouse::kClickAfterTap}, {mouse::kLButtonUp}}},
    // Creation filters.
    {TouchReplay::Creation, bit(0), bit(1), Answer::Last,
     {{mouse::kLButtonDown}, {mouse::kDragStart, When::PrevSucceeded}}},
    {TouchReplay::Creation, bit(0), bit(2), Answer::Last, {{mouse::kMove}}},
    {TouchReplay::Creation, bit(0), bit(3) | bit(4), Answer::Last, {{mouse::kLButtonUp}}},
    {TouchReplay::Creation, bit(1), bit(1), Answer::Last, {{mouse::kMove}, {mouse::kLButtonDown}}},
    {TouchReplay::Creation, bit(1), bit(2), Answer::Last,
     {{mouse::kLButtonDown, When::SingleTouch, shift::kNoSelect}}},
    {TouchReplay::Creation, bit(1), bit(3) | bit(4), Answer::Last, {{mouse::kLButtonUp}}},
    // Pans.
    {TouchReplay::Pan, kAny, bit(1), Answer::Last, {{mouse::kLButtonDown}}},
    {TouchReplay::Pan, kAny, bit(2), Answer::Last, {{mouse::kDragStart, When::NotDragging}, {mouse::kMove}}},
    {TouchReplay::Pan, kAny, bit(3) | bit(4), Answer::Last, {{mouse::kDragEnd}, {mouse::kLButtonUp}}},
    // Taps.
    {TouchReplay::Tap, kAny, bit(1), Answer::Last, {{mouse::kLButtonDown}}},
    {TouchReplay::Tap, kAny, bit(3) | bit(4), Answer::Last, {{mouse::kLButtonUp}}},
    // Cropping.
    {TouchReplay::Crop, bit(0), bit(1), Answer::Last, {{mouse::kLButtonDown}}},
    {TouchReplay::Crop, bit(0), bit(2), Answer::Zero, {{mouse::kDragStart}, {mouse::kMove}}},
    {TouchReplay::Crop, bit(0), kAny, Answer::Zero, {{mouse::kDragEnd}, {mouse::kLButtonUp}}},
    // The format painter's tap.
    {TouchReplay::PainterTap, bit(1), bit(3), Answer::Zero,
     {{mouse::kLButtonDown}, {mouse::kLButtonUp, When::PrevNotFailed}}},
    // The text box filter's pans.
    {TouchReplay::TextBoxPan, bit(0) | bit(3), bit(1), Answer::Zero, {{mouse::kLButtonDown}}},
    {TouchReplay::TextBoxPan, bit(0) | bit(3), bit(2), Answer::Zero, {{mouse::kMove}}},
    {TouchReplay::TextBoxPan, bit(0) | bit(3), bit(3) | bit(4), Answer::Zero, {{mouse::kLButtonUp}}},
    {TouchReplay::TextBoxPan, bit(0) | bit(3), kAny, Answer::Zero, {}},
    // and its taps: press and release only.
    {TouchReplay::TextBoxPan, bit(1), bit(1), Answer::Last, {{mouse::kLButtonDown}}},
    {TouchReplay::TextBoxPan, bit(1), bit(3) | bit(4), Answer::Last, {{mouse::kLButtonUp}}},
    {TouchReplay::TextBoxPan, bit(1), kAny, Answer::Zero, {}},
    // Picking a colour with a tap.
    {TouchReplay::PickTap, bit(1), bit(1), Answer::Last, {{mouse::kLButtonDown}}},
    {TouchReplay::PickTap, bit(1), bit(3) | bit(4), Answer::Last, {{mouse::kLButtonUp}}},
    // Presses onto a path: a pan's or a tap's start off the path, or a long press off it, is not taken.
    {TouchReplay::PathPress, bit(0) | bit(1), bit(1), Answer::LastOrNotHandled,
     {{mouse::kLButtonDown, When::OnTarget}}},
    {TouchReplay::PathPress, bit(0), bit(2), Answer::Last, {{mouse::kMove}}},
    {TouchReplay::PathPress, bit(0), kAny, Answer::Last, {{mouse::kLButtonUp}}},
    {TouchReplay::PathPress, bit(1), bit(3) | bit(4), Answer::Last, {{mouse::kLButtonUp}}},
    {TouchReplay::PathPress, bit(2), bit(1), Answer::LastOrNotHandled,
     {{mouse::kRButtonDown, When::OnTarget}, {mouse::kRButtonUp, When::PrevNotFailed}}},
    // The chart element tools.
    {TouchReplay::ChartMove, bit(1), bit(1), Answer::Zero, {{mouse::kLButtonDown}}},
    {TouchReplay::ChartMove, bit(1), bit(3), Answer::Zero, {{mouse::kLButtonUp}}},
    {TouchReplay::ChartMove, bit(1), bit(2), Answer::Zero, {{mouse::kLButtonUp, When::SingleTouch}}},
    {TouchReplay::ChartMove, bit(0), bit(2), Answer::Zero,
     {{mouse::kDragStart, When::NotDragging, shift::kTouch}, {mouse::kMove}}},
    {TouchReplay::ChartMove, bit(0), bit(3), Answer::Zero, {{mouse::kDragEnd}, {mouse::kLButtonUp}}},
    {TouchReplay::ChartResize, bit(0) | bit(3), bit(2), Answer::Zero,
     {{mouse::kDragStart, When::NotDragging}, {mouse::kMove}}},
    {TouchReplay::ChartResize, bit(0) | bit(3), bit(3) | bit(4), Answer::Zero,
     {{mouse::kDragEnd}, {mouse::kLButtonUp}}},
    {TouchReplay::ChartResize, bit(1), uint8_t(kAny & ~bit(1)), Answer::Zero, {{mouse::kLButtonUp}}},
};

// What each replay has in common: its shift state, the answer without a
// handler and the answer when no row matches.
struct Replay {
    VUX_ShiftState state;
    HRESULT noHandler;
    HRESULT unmatched;
};

constexpr VUX_ShiftState kTouchState = shift::kTouch | shift::kTouchReplay;

Replay _replay(TouchReplay how) {
    switch (how) {
    case TouchReplay::LocalTool:
    case TouchReplay::MoveTool:
        return {kTouchState, status::kFail, status::kNotHandled};
    case TouchReplay::Creation:
        return {shift::kTouchReplay, status::kFail, status::S_OK_};
    case TouchReplay::Pan:
        // Without a handler a pan counts as not handled, where the other replays report a failure.
        return {shift::kTouchReplay, status::kNotHandled, status::S_OK_};
    case TouchReplay::Tap:
        return {kTouchState, status::kFail, status::S_OK_};
    case TouchReplay::Crop:
        return {shift::kTouchReplay, status::kFail, status::kNotHandled};
    case TouchReplay::PainterTap:
        return {shift::kTouchReplay, status::kFail, status::S_OK_};
    case TouchReplay::TextBoxPan:
    case TouchReplay::PickTap:
    case TouchReplay::PathPress:
    case TouchReplay::ChartResize:
        return {kTouchState, status::kFail, status::kNotHandled};
    case TouchReplay::ChartMove:
        return {shift::kTouchReplay, status::kFail, status::kNotHandled};
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return {0, status::kFail, status::S_OK_};
}

// The n < 8 test comes before bit(n) because a shift by 32 or more is undefined and 8 to 31 would
// be cut to 0. Kind 9 therefore matches kAny and nothing else.
bool _matches(uint8_t mask, uint32_t n) { return mask == kAny || (n < 8 && (mask & bit(n))); }

// The pointer is cleared before Release, so code that runs during the release finds null and
// cannot release it a second time.
template <class T>
void _releaseAndClear(T*& p) {
    if (T* q = p) {
        p = nullptr;
        q->Release();
    }
}

}  // namespace

// Replays the first matching row and returns; later rows are not looked at. dragging is the
// caller's value from before the row and stays fixed while the steps run. Example: a LocalTool pan
// update with no drag sends kDragQuery; if that answers S_FALSE, kDragStart is skipped, kMove is
// still sent and the answer is 0. With the drag under way only kMove is sent.
HRESULT ZGestureSession::replayTouch(IZMsgHandler* handler, TouchReplay how, const tagVUX_TouchGesture& g,
                                     bool dragging, const TouchTarget& target) {
    const Replay replay = _replay(how);
    if (!handler) return replay.noHandler;
    for (const Row& row : kRows) {
        if (row.how != how || !_matches(row.kinds, g.kind) || !_matches(row.phases, g.phase)) continue;
        bool sentBefore = false, sentAny = false;
        HRESULT before = status::S_OK_;
        HRESULT last = status::S_OK_;
        for (const Step& step : row.steps) {
            if (step.ev == 0) break;
            bool send = true;
            switch (step.when) {
            case When::Always: break;
            case When::NotDragging: send = !dragging; break;
            // Only S_FALSE counts as a refusal here, so any other answer to the query lets the
            // drag start.
            case When::QueryAccepted: send = sentBefore && before != status::S_FALSE_; break;
            case When::PrevSucceeded: send = sentBefore && before == status::S_OK_; break;
            // S_FALSE is a success code, so it lets this step through where PrevSucceeded would
            // hold it back.
            case When::PrevNotFailed: send = sentBefore && SUCCEEDED(before); break;
            case When::SingleTouch: send = g.count == 1; break;
            // An empty target is tested first, since calling an empty std::function throws.
            case When::OnTarget: send = target && target(g.x, g.y); break;
            }
            // Set for skipped steps too: a step that depends on the one before is not sent after a
            // skipped one, although before still holds an older answer.
            sentBefore = send;
            if (!send) continue;
            sentAny = true;
            before = last = handler->OnMouse(step.ev, replay.state | step.extra, g.x, g.y);
        }
        switch (row.answer) {
        case Answer::Last: return last;
        // Tells a press off the target from one the handler answered with 0; last alone would be 0
        // in both cases.
        case Answer::LastOrNotHandled: return sentAny ? last : status::kNotHandled;
        case Answer::Zero: return status::S_OK_;
        case Answer::NotHandled: return status::kNotHandled;
        }
    }
    return replay.unmatched;
}

// ---- the gesture ---------------------------------------------------------------------------

ZGestureSession::ZGestureSession(ZUilBase& owner, const StartingModifiers& starting)
    : m_owner(owner), m_modifiers(starting.modifiers), m_keyModifiers(starting.keyModifiers) {
    owner.bindGesture(this);
}

// cancel comes first because it still works through the owner. The workspace is released
// separately since _end leaves it held when it is kept across gestures. The session holds the
// owner by reference, so the owner must outlive it.
ZGestureSession::~ZGestureSession() {
    cancel();
    _releaseAndClear(m_workspace);
    m_owner.bindGesture(nullptr);
}

void ZGestureSession::begin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, IZOpWorkSpace* workspace) {
    if (m_open) cancel();
    // A null workspace drops the held one unless it is kept across gestures. With no gesture open,
    // cancel was not called above, so a step opened ahead by openStep survives into this gesture.
    if (workspace || !m_keepWorkspace) holdWorkspace(workspace);
    _open(ev, ss, pt);
}

void ZGestureSession::_open(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    m_open = true;
    m_outcome = Outcome::None;
    m_dragging = false;
    m_buttonFree = false;
    m_entering = ev;
    m_committed = false;
    // From here the step opened ahead belongs to the open gesture, and _end takes care of it.
    m_stepAhead = false;
    m_start = m_prev = m_cur = layerunit::clamp(pt);
    m_prevModifiers = m_modifiers = ss;
}

// The commit is marked before the transaction is ended, and its status is taken before _end runs.
// _end runs whether or not the commit was refused, so captures and workspace are given back either
// way; a refused commit's status wins over that of the release.
HRESULT ZGestureSession::finish() {
    if (!m_open) return status::S_FALSE_;
    m_owner.CommitTrans();
    // A refused commit rolls the change back: the gesture ends cancelled.
    const HRESULT committed = m_owner.EndTransChecked();
    const HRESULT released = _end(SUCCEEDED(committed) ? Outcome::Finished : Outcome::Cancelled);
    return FAILED(committed) ? committed : released;
}

HRESULT ZGestureSession::cancel() {
    _releaseGrab();
    if (!m_open) {
        // No _end runs without an open gesture, so a step opened ahead must be ended here or it
        // would stay open.
        if (m_stepAhead) {
            m_stepAhead = false;
            m_owner.EndTrans();
        }
        return status::S_FALSE_;
    }
    return _end(Outcome::Cancelled);
}

HRESULT ZGestureSession::conclude() {
    if (!m_open) return status::S_FALSE_;
    // The outcome is Finished even when settle took the drop back; committed() tells whether the
    // step was kept.
    return _end(Outcome::Finished);
}

void ZGestureSession::_releaseGrab() {
    // A release the host refuses stays owed.
    if (m_grabbed && SUCCEEDED(m_owner.ReleaseMouse())) m_grabbed = false;
}

void ZGestureSession::releaseKeptGrab() {
    if (!m_open) _releaseGrab();
}

// The state is reset before the first call to the owner, so a finish or conclude made from inside
// those calls finds no open gesture and returns S_FALSE. The mouse grab is left alone: it is kept
// in m_grabbed, not in m_captures, and only _releaseGrab clears it.
HRESULT ZGestureSession::_end(Outcome outcome) {
    m_open = false;
    m_stepAhead = false;
    m_outcome = outcome;
    m_dragging = false;
    m_buttonFree = false;
    m_buttonHeld = false;
    m_hitHandle = -1;
    // Committed only when finish marked it.
    m_owner.EndTrans();
    m_owner.ReturnKeptPainter();
    if (!m_keepWorkspace) holdWorkspace(nullptr);
    HRESULT hr = status::S_OK_;
    if (m_captures & kMouseCapture) hr = m_owner.ReleaseCapture();
    // Overwrites the status of the mouse release: with both captures held, the caller gets the
    // viewport's status.
    if (m_captures & kViewportCapture) hr = m_owner.ReleaseViewportCapture();
    if ((m_captures & kCaptureState) && m_captureStateUil) m_captureStateUil->LeaveCaptureState();
    m_captureStateUil = nullptr;
    m_captures = 0;
    return hr;
}

bool ZGestureSession::claimButton(VUX_MouseEvent ev) {
    const uint16_t button = mouse::button(ev);
    if (m_buttonFree && button != mouse::kNoButton) {
        // The entering event, now of the claiming button.
        m_entering = (m_entering & 0xFFFFu) | (VUX_MouseEvent(button) << 16);
        m_buttonFree = false;
        return true;
    }
    return accepts(ev);
}

bool ZGestureSession::accepts(VUX_MouseEvent ev) const {
    const uint16_t button = mouse::button(ev);
    return !m_open || button == mouse::kNoButton || button == family();
}

void ZGestureSession::track(VUX_ShiftState ss, const QPoint& pt) {
    // Saved before the new point is stored. After moves to x = 10, 20 and 30 the previous point is
    // at 20 and the current one at 30, which makes their difference the last move only.
    m_prev = m_cur;
    m_cur = layerunit::clamp(pt);
    trackModifiers(ss);
}

void ZGestureSession::trackModifiers(VUX_ShiftState ss) {
    m_prevModifiers = m_modifiers;
    m_modifiers = ss;
}

// Takes over the caller's reference without adding one, so the caller must own the reference it
// passes. The new pointer is stored before the old one is released.
void ZGestureSession::holdWorkspace(IZOpWorkSpace* workspace) {
    IZOpWorkSpace* old = m_workspace;
    m_workspace = workspace;
    if (old) old->Release();
}

IZOpWorkSpace* ZGestureSession::workspaceAt(const QPoint& pt) const {
    drawing::ShapeTreeControl* ctl = m_owner.getShapeTreeControl();
    IZOpWorkSpace* found = nullptr;
    // A failed lookup may still have filled the pointer; its reference is released here so that
    // the caller gets either null or a workspace it owns.
    if (ctl && FAILED(ctl->getOpWorkSpace(QPointF(pt), &found)) && found) {
        found->Release();
        found = nullptr;
    }
    return found;
}

HRESULT ZGestureSession::capture(CaptureFlag what, int x, int y) {
    // A capture already held is not asked for again, which keeps one release in _end matched to
    // one capture.
    if (m_captures & what) return status::S_OK_;
    HRESULT hr = status::S_OK_;
    switch (what) {
    case kMouseCapture: hr = m_owner.SetCapture(x, y); break;
    case kViewportCapture: hr = m_owner.SetViewportCapture(x, y); break;
    case kCaptureState: return status::kInvalidArg;  // enterCaptureState takes it
    // Recorded in m_grabbed instead of m_captures, because _end clears m_captures while the grab
    // has to last beyond the gesture.
    case kMouseGrab:
        if (m_grabbed) return status::S_OK_;
        hr = m_owner.CaptureMouse();
        if (SUCCEEDED(hr)) m_grabbed = true;
        return hr;
    }
    // Only a capture taken is given back.
    if (SUCCEEDED(hr)) m_captures |= what;
    return hr;
}

void ZGestureSession::enterCaptureState(LayerUilControl* uil) {
    // While one control is in its capture state, a second one is ignored. The control is borrowed
    // without a reference, so it must live until leaveCaptureState or _end has used it.
    if (!uil || (m_captures & kCaptureState)) return;
    uil->EnterCaptureState();
    m_captureStateUil = uil;
    m_captures |= kCaptureState;
}

void ZGestureSession::leaveCaptureState() {
    LayerUilControl* uil = m_captureStateUil;
    if (!(m_captures & kCaptureState) || !uil) return;
    // Flag and pointer are cleared before the call, so _end will not leave the capture state a
    // second time.
    m_captures = uint8_t(m_captures & ~kCaptureState);
    m_captureStateUil = nullptr;
    uil->LeaveCaptureState();
}

HRESULT ZGestureSession::releaseMouse() {
    // Cleared even if the release then fails: _end does not try again, and the status returned
    // here is the caller's only word of it.
    m_captures = uint8_t(m_captures & ~kMouseCapture);
    return m_owner.ReleaseCapture();
}

HRESULT ZGestureSession::releaseViewport() {
    m_captures = uint8_t(m_captures & ~kViewportCapture);
    return m_owner.ReleaseViewportCapture();
}

// ---- the step ----------------------------------------------------------------------------

HRESULT ZGestureSession::openStep(const ZDgTransCaption& caption, VuxCommitTransMode mode) {
    m_committed = false;
    const HRESULT hr = m_owner.StartTrans(caption, mode);
    // Marked only when no gesture is open, for cancel to end the step later. Within an open
    // gesture _end does that, and a failed start leaves nothing to end.
    m_stepAhead = !m_open && SUCCEEDED(hr);
    return hr;
}

void ZGestureSession::renameStep(const ZDgTransCaption& caption) { m_owner.RenameTrans(caption); }

HRESULT ZGestureSession::settle(const GestureDrop& drop) {
    m_committed = false;
    // Done before the early returns, so the point is kept for a failed drop or one left open too.
    if (drop.at) setCur(*drop.at);
    // A step left open ahead of its gesture keeps the mark, so a later cancel can still end it.
    if (!drop.leftOpen) m_stepAhead = false;
    if (!m_owner.hasOpenTrans() || drop.leftOpen) return drop.hr;
    // A failure outweighs both flags: a failed drop with stands set is taken back. A success with
    // nothing changed, such as ofWrite(S_FALSE), also ends uncommitted and returns S_FALSE, while
    // S_OK with only stands set is committed.
    if (FAILED(drop.hr) || !(drop.changed || drop.stands)) {
        // Ended without commit: what the drop wrote is taken back.
        m_owner.EndTrans();
        return drop.hr;
    }
    m_owner.CommitTrans();
    const HRESULT committed = m_owner.EndTransChecked();
    if (FAILED(committed)) return committed;
    // Set only after the commit went through, so a refused one leaves committed() false.
    m_committed = true;
    return drop.hr;
}

HRESULT ZGestureSession::handOverWorkspace(const QPoint& pt) {
    drawing::ShapeTreeControl* ctl = m_owner.getShapeTreeControl();
    if (!ctl) return status::kFail;
    const QPointF at(pt);
    IZOpWorkSpace* held = workspace();
    if (!held) {
        IZOpWorkSpace* found = nullptr;
        const HRESULT hr = ctl->getOpWorkSpace(at, &found);
        holdWorkspace(found);
        return hr;
    }
    QRect area;
    // A workspace that cannot give its rectangle is treated as left. QRect::contains counts the
    // edges: a rectangle at 0,0 of 100 by 50 holds 99,49 but not 100,50.
    if (SUCCEEDED(held->GetWorkSpaceRect(area)) && area.contains(pt)) return status::S_OK_;
    IZOpWorkSpace* other = nullptr;
    ctl->getOpWorkSpace(at, &other);
    // With no workspace under the pointer the held one stays, yet the capture below is still taken
    // afresh at pt.
    if (other) holdWorkspace(other);
    // The capture follows the pointer into the other workspace.
    m_owner.ReleaseCapture();
    return m_owner.SetCapture(pt.x(), pt.y());
}
