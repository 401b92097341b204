// One press-to-release gesture of a tool: made when the tool enters (or a
// hook filter accepts the press) and ended by exactly one of finish,
// conclude or cancel. It keeps what every gesture has alike — the entering button
// family, the start, previous and current points and modifiers (the
// handler's points are views of them), the workspace and its hand-over, the
// captures it holds and the one undo step of the gesture — and gives all of
// it back when it ends, so a tool adds only what its own gesture does. The
// gesture driver (gesture_driver.h) runs a session for a tool's mouse.
#pragma once
#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>

#include "host/events.h"
#include "host/layer_units.h"
#include "host/msg_handler.h"
#include "host/status.h"
#include "host/transaction.h"

class ZDgTransCaption;
class ZUilBase;
class LayerUilControl;
struct IZOpWorkSpace;

// The host's touch gesture kinds and phases, by name, for a handler that
// takes touch as its own input rather than through a replay row.
namespace touchgesture {
constexpr uint32_t kPan = 0;
constexpr uint32_t kTap = 1;
constexpr uint32_t kBegin = 1;
constexpr uint32_t kUpdate = 2;
}  // namespace touchgesture

// The ways a touch gesture is replayed as mouse events. Each is a set of rows
// of one table (gesture_session.cpp).
enum class TouchReplay : uint8_t {
    LocalTool,  // touch bits; the first move asks for the drag
    MoveTool,   // touch bits; the first move starts the drag unasked; a tap ends as a click
    Creation,   // replay bit only; the press starts the drag at once
    Pan,        // replay bit only; the first move starts the drag unasked
    Tap,        // touch bits; press and release only
    Crop,       // replay bit only; pans: every move starts the drag, any other phase drops it
    PainterTap, // replay bit only; the end of a tap is a click, its release only after an accepted press
    TextBoxPan, // touch bits; pans and kind 3 press, move and release, answered 0; taps as Tap
    PickTap,    // touch bits; a tap's press and release, nothing else taken
    PathPress,  // touch bits; a press only onto the tool's target: pans and taps press, move and
                // release, a long press is a right click
    ChartMove,    // replay bit only; a pan's first move starts the drag (touch bit added), its end
                  // drops; a tap presses and releases
    ChartResize,  // touch bits; pans (kinds 0 and 3) as ChartMove's, a tap only releases
};

// Whether a tool takes a press at a layer point (for example one on the path
// it edits): a replay row's press onto the target is sent only where it does.
using TouchTarget = std::function<bool(int x, int y)>;

// What a drop did: its status and whether the model changed. stands: the
// step is committed even when nothing changed (a tool whose step is kept
// regardless). leftOpen: the step is neither committed nor ended (a host
// answer that hands the open step to its caller). at: where the drop put
// the drag down when the tool's rule moved it from the current point (the
// workspace's adjusted point, the position an insert used): the driver
// keeps it as the current point before the step is ended, failed or not.
struct GestureDrop {
    HRESULT hr = status::S_OK_;
    bool changed = false;
    bool stands = false;
    bool leftOpen = false;
    std::optional<QPoint> at{};

    static GestureDrop unchanged(HRESULT hr = status::S_OK_) { return {hr, false, false, false}; }
    static GestureDrop changedBy(HRESULT hr = status::S_OK_) { return {hr, true, false, false}; }
    static GestureDrop failed(HRESULT hr) { return {hr, false, false, false}; }
    static GestureDrop stepLeftOpen(HRESULT hr) { return {hr, false, false, true}; }
    // A write's status as the drop: 0 made something, a failure failed, any
    // other success made nothing.
    static GestureDrop ofWrite(HRESULT hr) {
        if (hr == status::S_OK_) return changedBy();
        return FAILED(hr) ? failed(hr) : unchanged(hr);
    }
};

class ZGestureSession {
public:
    enum class Outcome : uint8_t { None, Finished, Cancelled };
    // What the session captured, released in this order when it ends.
    // The mouse grab (kMouseGrab) outlives a finished gesture: it is given
    // back at the next cancel, or at the next event that finds no gesture
    // open (releaseKeptGrab), and a release the host refuses stays owed.
    enum CaptureFlag : uint8_t { kMouseCapture = 1, kViewportCapture = 2, kCaptureState = 4, kMouseGrab = 8 };

    // The modifiers the gesture's state holds before the tool's first event:
    // a tool's rule may start them from other values than none.
    struct StartingModifiers {
        VUX_ShiftState modifiers = 0;
        VUX_ShiftState keyModifiers = 0;
    };

    // The owner's points become views of this session's.
    explicit ZGestureSession(ZUilBase& owner) : ZGestureSession(owner, StartingModifiers()) {}
    ZGestureSession(ZUilBase& owner, const StartingModifiers& starting);
    ZGestureSession(const ZGestureSession&) = delete;
    ZGestureSession& operator=(const ZGestureSession&) = delete;
    // An open gesture is cancelled.
    ~ZGestureSession();

    // Opens a gesture with the entering event: its button family, its point
    // as start, previous and current point, its modifiers as previous and
    // current ones. workspace (may be null) is adopted. A gesture still open
    // is cancelled first.
    void begin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, IZOpWorkSpace* workspace = nullptr);

    // The gesture's change stands: the owner's open transaction is committed.
    // Then everything is given back. S_FALSE and nothing done when no gesture
    // is open; a refused commit (the change rolled back, the gesture ended
    // cancelled); else the status of releasing the last capture.
    HRESULT finish();
    // The model as it was: the owner's open transaction ends without commit.
    // The mouse grab is given back first (also with no gesture open), then
    // everything else, as finish does. With no gesture open, a step opened
    // for the gesture to come (openStep before begin) is ended too.
    HRESULT cancel();
    // The gesture is over once its drop's step was ended (settle): everything
    // is given back as finish does, but nothing is committed; a step still
    // open ends without commit (only a drop's step is ever kept). The mouse
    // grab stays as finish leaves it. S_FALSE and nothing when no gesture is
    // open; else the status of releasing the last capture.
    HRESULT conclude();

    bool isOpen() const { return m_open; }
    Outcome outcome() const { return m_outcome; }

    // ---- one button sequence at a time -------------------------------------------

    // Moves, which carry no button, the events of the entering button and,
    // with no gesture open, every event.
    bool accepts(VUX_MouseEvent ev) const;
    // The event's button is the entering event's (kMove before any gesture).
    bool isSameFamily(VUX_MouseEvent ev) const { return mouse::button(ev) == mouse::button(m_entering); }
    // A tool entered anew with ev opens its gesture unless another button's gesture runs.
    bool entersWith(VUX_MouseEvent ev) const { return !m_open || isSameFamily(ev); }
    VUX_MouseEvent enteringEvent() const { return m_entering; }
    uint16_t family() const { return mouse::button(m_entering); }
    // No button sequence owns the open gesture any more (a drag-and-drop took
    // its press): the next button event's sequence becomes the gesture's.
    void releaseButton() { m_buttonFree = m_open; }
    // accepts; with the button released, the event's button is taken as the gesture's.
    bool claimButton(VUX_MouseEvent ev);

    // ---- points and modifiers ------------------------------------------------------

    // The current point and modifiers become the previous ones.
    void track(VUX_ShiftState ss, const QPoint& pt);
    // Modifiers that change without a move of the mouse.
    void trackModifiers(VUX_ShiftState ss);
    QPoint start() const { return m_start; }
    QPoint prev() const { return m_prev; }
    QPoint cur() const { return m_cur; }
    // Points are kept within the host's layer range.
    void setStart(const QPoint& pt) { m_start = layerunit::clamp(pt); }
    void setPrev(const QPoint& pt) { m_prev = layerunit::clamp(pt); }
    void setCur(const QPoint& pt) { m_cur = layerunit::clamp(pt); }
    VUX_ShiftState prevModifiers() const { return m_prevModifiers; }
    VUX_ShiftState modifiers() const { return m_modifiers; }
    // The state a modifier key's own event left, kept apart from the mouse's
    // (a tool that acts only when a key changes it, not when a move carries it).
    void trackKeyModifiers(VUX_ShiftState ss) { m_keyModifiers = ss; }
    VUX_ShiftState keyModifiers() const { return m_keyModifiers; }
    // The gesture's button is down: from a press after which the gesture is
    // open to its release, or to the gesture's end.
    bool buttonHeld() const { return m_buttonHeld; }
    // The current point goes back to the layer's origin (a drag's end that
    // forgets where the pointer was).
    void resetCurrent() { m_cur = QPoint(0, 0); }

    // ---- what the gesture holds --------------------------------------------------------

    IZOpWorkSpace* workspace() const { return m_workspace; }
    // The workspace under pt, with a reference for the gesture to take
    // (begin, holdWorkspace); null where the host finds none or fails to look.
    IZOpWorkSpace* workspaceAt(const QPoint& pt) const;
    // Adopts workspace (may be null), releasing the one held.
    void holdWorkspace(IZOpWorkSpace* workspace);
    // The workspace held stays from gesture to gesture (a begin without one
    // keeps it too) until the owner takes another or lets it go: for a mode
    // that paints with it between its gestures.
    void keepWorkspaceAcrossGestures(bool on) { m_keepWorkspace = on; }
    // The owner's mouse capture (SetCapture) or viewport capture; each taken once.
    HRESULT capture(CaptureFlag what, int x, int y);
    // The layer control's capture state, left when the gesture ends.
    void enterCaptureState(LayerUilControl* uil);
    bool holds(CaptureFlag what) const { return ((m_captures | (m_grabbed ? kMouseGrab : 0)) & what) != 0; }
    // With no gesture open, a grab still held is given back (see kMouseGrab).
    void releaseKeptGrab();
    // The capture state left now, for a tool whose release leaves it before
    // its last write; the end then leaves it alone.
    void leaveCaptureState();
    // The owner's mouse capture given back now, taken by the gesture or not:
    // a way out that lets the mouse go whatever came before it.
    HRESULT releaseMouse();
    // The same for the owner's viewport capture.
    HRESULT releaseViewport();

    // The drag proper has started (the host's drag start, or a tool's own rule).
    bool dragging() const { return m_dragging; }
    void setDragging(bool on) { m_dragging = on; }
    // The handle the press hit (-1 for none).
    int32_t hitHandle() const { return m_hitHandle; }
    void setHitHandle(int32_t handle) { m_hitHandle = handle; }

    // ---- the step -------------------------------------------------------------------

    // Opens the owner's transaction; the status of opening it (a failure: no step).
    // Opened before the gesture (a press whose step must exist before the
    // rule places the press), the step is the gesture's once it begins, and
    // a cancel before that ends it.
    HRESULT openStep(const ZDgTransCaption& caption, VuxCommitTransMode mode);
    // The open step takes the caption of what the gesture turned out to make.
    void renameStep(const ZDgTransCaption& caption);
    // Ends the step as the drop says: committed when it changed something or
    // stands, else ended without commit. Returns the drop's failure, else a
    // refused commit, else the drop's status. Nothing to end: the drop's status.
    // The drop's point (at), when it gives one, is the current point first.
    HRESULT settle(const GestureDrop& drop);
    // The last settle committed its step.
    bool committed() const { return m_committed; }

    // ---- the workspace hand-over ----------------------------------------------------

    // The pointer left the held workspace's rectangle: the workspace under it
    // is taken and the mouse captured afresh at it. Without a held workspace
    // the one under the pointer is taken (no capture); the status of asking
    // for it. Inside the held one: S_OK and nothing done.
    HRESULT handOverWorkspace(const QPoint& pt);

    // ---- touch -----------------------------------------------------------------------------

    // Replays a touch gesture as the mouse events its row says. dragging: the
    // handler's drag has started (the first move of a drag starts it).
    // target: where a press onto the target is taken (none: nowhere).
    static HRESULT replayTouch(IZMsgHandler* handler, TouchReplay how, const tagVUX_TouchGesture& gesture,
                               bool dragging, const TouchTarget& target = TouchTarget());

protected:
    void setButtonHeld(bool on) { m_buttonHeld = on; }
    // begin's opening, the workspace held left as it is.
    void _open(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt);

    ZUilBase& m_owner;

private:
    HRESULT _end(Outcome outcome);
    void _releaseGrab();

    bool m_open = false;
    bool m_dragging = false;
    bool m_buttonFree = false;
    bool m_grabbed = false;
    Outcome m_outcome = Outcome::None;
    uint8_t m_captures = 0;
    VUX_MouseEvent m_entering = mouse::kMove;
    QPoint m_start, m_prev, m_cur;
    VUX_ShiftState m_prevModifiers = 0, m_modifiers = 0;
    VUX_ShiftState m_keyModifiers = 0;
    bool m_keepWorkspace = false;
    bool m_buttonHeld = false;
    IZOpWorkSpace* m_workspace = nullptr;  // held
    LayerUilControl* m_captureStateUil = nullptr;
    int32_t m_hitHandle = -1;
    bool m_committed = false;
    bool m_stepAhead = false;  // a step opened before the gesture began
};
