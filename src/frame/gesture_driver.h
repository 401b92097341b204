// The gesture driver: runs a drag tool's press-to-release gesture so that the
// tool only answers what its own gesture does.
//
// How a tool answers the driver
// -----------------------------
// 1. Derive from ZGestureAnswers and hold a driver made with the tool's
//    handler base, its answers and, when it draws, its own identity (the
//    IUnknown the host's rubber service holds while the band is drawn):
//    `ZGestureDriver m_session{*this, *this, this};`.
// 2. Hand the mouse to it: OnMouse is `return m_session.route(ev, ss, x, y);`
//    (after what the tool does with every event, such as its cursor; a tool
//    whose table passes some events on answers those itself and routes the
//    rest), and a touch gesture is
//    `return m_session.routeTouch(this, TouchReplay::Row, g);`
//    (a row that presses only onto the tool's target, such as PathPress, also
//    takes the tool's test of where it takes a press).
//    The driver keeps the points inside the layer range, swallows the events
//    of another button than the gesture's (answering S_OK), tracks the start,
//    previous and current points and modifiers (read them from the driver;
//    the tool keeps none of its own) and calls the answer of the event:
//      press                  gesturePress    (default S_OK)
//      drag query             gestureQuery    (default: the drag is taken)
//      drag start             gestureBegin    (the driver marks the drag started first)
//      move while dragging    gestureDrag
//      move otherwise         gestureHover    (default S_OK)
//      drag end               gestureDrop     (the driver marks the drag ended first;
//                                              default: nothing changed)
//      release                gestureRelease  (default S_OK; gestureDrop with DropAt::Release)
//      anything else          gestureOther    (default S_OK)
//    A tool whose band runs from its press (not from the host's drag start)
//    opens the gesture and marks the drag itself in gesturePress; one whose
//    press is passed on to the host but whose band goes on lets the button
//    go (releaseButton), so that the next button event claims the gesture.
// 3. The step: the drop opens the step with openStep at the point where the
//    tool's first write needs it (its caption and mode), writes, and answers
//    a GestureDrop: whether it changed something and the status of the
//    writes. The driver then ends the step exactly once: committed when the
//    drop changed something (or the drop says the step stands regardless),
//    otherwise ended without commit, which leaves the model as it was. A
//    failed drop never commits. What the tool does once the step is ended
//    (give back what the drag held, tell an observer of the commit) is its
//    gestureDropped answer. A key that puts the drag down (Enter, Space),
//    or the tool's own data dropped back into its view, calls dropBy: the
//    same drop, step and after-drop answers run.
// 4. Captures, the mouse grab, the workspace and its hand-over: take them
//    through the driver (capture, enterCaptureState, holdWorkspace,
//    handOverWorkspace); the driver gives everything back when the gesture
//    ends (conclude or cancel; the owner's kept painter too; the grab at the
//    next cancel, or at the next event once the gesture is over: a tool that
//    grabs calls releaseKeptGrab first thing in its event entries). A tool
//    calls no SetCapture, ReleaseCapture, CaptureMouse or ReleaseMouse of its own.
// 5. The painter: a tool that draws its band answers gesturePaint and calls
//    beginPaint where the band starts and endPaint where it goes; in between
//    the host's rubber service paints it through the driver, whose drawer is
//    also the tool's answer to a query for its rubber drawer
//    (answersDrawer). The drawing lasts from beginPaint to endPaint, not to
//    the gesture's end: a mode may draw across its gestures.
// 6. Leaving: the tool's way out calls conclude (once its drop's step is
//    ended: nothing more is committed) or cancel; a gesture still open when
//    the driver goes is cancelled. A tool never opens a step of its own
//    (StartTrans) nor commits one (finish): the driver's drop does both.
// 7. The creation filters are driven with DropAt::Release: their gesture
//    has no drag end of its own (a click or a touch makes a shape too), so
//    the release is the drop, with whether a drag had started; the drag end
//    goes to gestureOther and leaves the drag marked started. The move tool
//    and the diagram-node drag put their drag down at the release too. A
//    filter whose rule snaps its press opens the gesture with beginAt at
//    the snapped point, once its press has taken what the snapping needs.
// 8. A tool whose rule puts the current point elsewhere than the event's
//    calls placesPointsItself: the driver then tracks only the modifiers
//    and stores the places the tool answers, so that no tool writes a point
//    of the driver's itself (setStart, setPrev, setCur: the rules check
//    below names such a line):
//      a move while dragging   gesturePlace answers where the move puts
//                              the drag (a point bound to an axis, the
//                              workspace's tracked point; none: the points
//                              stay); the driver makes it the current and
//                              the previous point, then calls gestureDrag
//      a drop                  the GestureDrop's at (the workspace's
//                              adjusted point, where an insert put the
//                              data) becomes the current point
//      the tool's own data     dropBy(kDataDrop, ss, pt): pt is the current
//        dropped back          point before the drop answer runs
//      a scroll under a        rebaseOnScroll(device point): the point's
//        resting pointer       layer point becomes current and previous
//    A tool that may still decline the press it is entered with gives it to
//    entering first (its point the current one, its modifiers tracked), so
//    that a way out before the gesture opens starts from the press. A drag
//    measured from where it started (not from the press) calls reanchor in
//    its gestureBegin.
// 9. What else a tool's rule may ask of the gesture is the driver's too:
//    heldModifiers (the state the drag was made with, a release not
//    counted), buttonHeld (from a press the gesture took to its release),
//    pointer (where the last move or release was), keyModifiers (what a
//    modifier key's own event left, apart from the mouse's), entersWith
//    (whether an enter opens the gesture while another button's runs),
//    renameStep, and a workspace kept across a mode's gestures
//    (keepWorkspaceAcrossGestures). scripts/check_gesture_rules.cmake, run
//    as a test, fails on a tool that keeps such state of its own.
#pragma once
#include <QPoint>
#include <cstdint>
#include <optional>

#include "frame/gesture_session.h"
#include "host/events.h"
#include "host/rubber.h"
#include "host/status.h"

struct IZMouseLocalUil;

// The answers a tool gives its driver (see the top of this header).
class ZGestureAnswers {
public:
    virtual ~ZGestureAnswers() = default;

    virtual HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt);
    virtual HRESULT gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt);
    virtual HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt);
    virtual HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt);
    virtual HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt);
    // A tool that places its points (8 at the top of this header): where the
    // move while dragging puts the drag; none leaves the points where they
    // are (default).
    virtual std::optional<QPoint> gesturePlace(VUX_ShiftState ss, const QPoint& pt);
    // dragged: the drag had started (the driver has already marked it ended).
    virtual GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged);
    // After the driver ended the drop's step (settled: what ending it
    // answered): what the tool does once its step is kept or gone, such as
    // giving back what the drag held or telling an observer of the commit.
    // Its answer is the drop's event's (default: settled).
    virtual HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled);
    virtual HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt);
    // Double clicks and the other events of the gesture's button (default S_OK).
    virtual HRESULT gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt);
    // The band, each time the host draws it between beginPaint and endPaint
    // (default: nothing drawn, 0x20001).
    virtual HRESULT gesturePaint(zpt::PainterExt* painter);
};

class ZGestureDriver : public ZGestureSession {
public:
    // Which event is the drop: the host's drag end, or the release.
    enum class DropAt : uint8_t { DragEnd, Release };

    // The gesture opens with begin: from the tool's enter (the local tools)
    // or from its gesturePress answer (the filters).
    // identity: the tool's own, which the host's hold on the drawer keeps
    // alive; a driver made without it draws nothing.
    ZGestureDriver(ZUilBase& owner, ZGestureAnswers& answers, DropAt dropAt = DropAt::DragEnd)
        : ZGestureDriver(owner, answers, nullptr, dropAt) {}
    ZGestureDriver(ZUilBase& owner, ZGestureAnswers& answers, IUnknown* identity, DropAt dropAt = DropAt::DragEnd)
        : ZGestureDriver(owner, answers, identity, dropAt, StartingModifiers()) {}
    // starting: the modifiers the tool's rule gives its gesture state before
    // its first event (see 9 at the top of this header).
    ZGestureDriver(ZUilBase& owner, ZGestureAnswers& answers, IUnknown* identity, DropAt dropAt,
                   const StartingModifiers& starting)
        : ZGestureSession(owner, starting), m_answers(answers), m_dropAt(dropAt), m_drawer(*this, identity) {}

    // The layer control's local tool becomes tool (the registry's tools make
    // themselves the layer's tool when they enter): the one place a tool is
    // entered.
    static HRESULT enterLocalTool(LayerUilControl* uil, IZMouseLocalUil* tool);

    // The tool's OnMouse.
    HRESULT route(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    // The tool's OnTouchGesture: the row's mouse events, each routed as the mouse's would be.
    // started: the tool's drag counts as started (by default: the driver's drag has started).
    HRESULT routeTouch(IZMsgHandler* handler, TouchReplay how, const tagVUX_TouchGesture& g);
    HRESULT routeTouch(IZMsgHandler* handler, TouchReplay how, const tagVUX_TouchGesture& g, bool started);
    // target: where the tool takes the row's presses onto its target.
    HRESULT routeTouch(IZMsgHandler* handler, TouchReplay how, const tagVUX_TouchGesture& g,
                       const TouchTarget& target);

    // See 8 at the top of this header.
    void placesPointsItself(bool on) { m_ownPoints = on; }

    // The press a tool is entered with, before the tool decides whether its
    // gesture opens: its point is the current point and its modifiers are
    // tracked (see 8 at the top of this header).
    void entering(VUX_ShiftState ss, const QPoint& pt);

    // The view scrolled under a resting pointer, whose device point the
    // host's notice carries: its layer point becomes the current and the
    // previous point. A point off the layer's range, or no view to ask,
    // leaves them; false then.
    bool rebaseOnScroll(int64_t deviceX, int64_t deviceY);

    // From an answer: the gesture goes on from the event being answered, its
    // point the start and the previous point (a drag whose rule measures
    // from where the drag started rather than from the press).
    void reanchor() {
        setStart(m_routedPoint);
        setPrev(m_routedPoint);
    }

    // Where the press is put when the tool's rule moves it (snapped to the
    // grid, the shapes' edges and the guides): its start point alone, or its
    // current point too.
    enum class PressPlaces : uint8_t { Start, StartAndCurrent };
    // From a press answer: the gesture opens with the press being answered
    // (its button family and modifiers, its point as the previous point), at
    // press as the rule placed it. The workspace held, and a step opened
    // for the gesture before it (openStep), stay and are the gesture's. A
    // gesture still open is cancelled first.
    void beginAt(const QPoint& press, PressPlaces places);

    // The events of the drops that are no mouse event of the gesture (no
    // mouse event is 0, 1 or 2): a key puts the drag down (Enter or Space
    // where a tool's drop is), the data the tool dragged out comes back into
    // its own view, or the tool's rule ends a gesture of many clicks
    // elsewhere than at a release (a press outside the drawing, the host's
    // notice, a click that closes the drawing).
    static constexpr VUX_MouseEvent kKeyDrop = 0;
    static constexpr VUX_MouseEvent kDataDrop = 1;
    static constexpr VUX_MouseEvent kOwnDrop = 2;
    // Such a drop (how: kKeyDrop, kDataDrop or kOwnDrop): the drop answer with how at
    // pt, its step ended as a mouse drop's, then gestureDropped; their
    // answer. The drag stays marked as it was. The data came back at pt: pt
    // is the current point before the drop answer runs.
    HRESULT dropBy(VUX_MouseEvent how, VUX_ShiftState ss, const QPoint& pt);
    // A release (ev) of a drag the host sent no drag end for: the drop of a
    // drag end, as if it had come first; S_FALSE and nothing when no drag is
    // marked started.
    HRESULT dropUnended(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt);
    // A write made at once, with no drag to drop (a click that paints a
    // format onto a shape, a picked colour): write opens the step where its
    // first write needs it and answers a GestureDrop as a drop does; the
    // step is ended as a drop's. Its answer is what ending the step answered.
    template <class Write>
    HRESULT writeAtOnce(Write&& write) {
        return settle(write());
    }

    // The modifiers of the last event routed before the one being answered,
    // a release not counted (it keeps the state the drag was made with);
    // once the event is answered, its own. Unlike the gesture's modifiers
    // they outlive the gesture: a tool entered anew starts from them.
    VUX_ShiftState heldModifiers() const { return m_heldModifiers; }

    // The point of the last move or release routed (a press, a drag start or
    // end or a double click leaves it): where a tool that follows the pointer
    // between its presses last saw it. A tool that replays a move or a
    // release itself tells the driver where with followPointer.
    QPoint pointer() const { return m_pointer; }
    void followPointer(const QPoint& pt) { m_pointer = layerunit::clamp(pt); }

    // Which part of a button sequence an event is.
    enum class Phase : uint8_t { Press, Query, Start, Move, End, Release, Other };

    // ---- the painter -------------------------------------------------------------------

    // The host's rubber service paints the band through gesturePaint from
    // now on: its answer (S_FALSE when already painting). 0x8000FFFF for a
    // driver made without the tool's identity.
    HRESULT beginPaint();
    // The band is no longer painted; nothing when it is not.
    void endPaint();
    bool painting() const { return m_painting; }
    // The tool's answer to a query for its rubber drawer: the driver's, without
    // a reference of its own (it lives in the tool). False for any other query.
    bool answersDrawer(const GUID& iid, void** out);
    IRubberDrawer* drawer() { return &m_drawer; }

private:
    // Reference counting and queries go to the tool, drawing to its answer.
    class Drawer final : public IRubberDrawer {
    public:
        Drawer(ZGestureDriver& driver, IUnknown* identity) : m_driver(driver), m_identity(identity) {}
        Drawer(const Drawer&) = delete;
        Drawer& operator=(const Drawer&) = delete;
        HRESULT QueryInterface(const GUID& iid, void** out) override;
        uint32_t AddRef() override { return m_identity ? m_identity->AddRef() : 1; }
        uint32_t Release() override { return m_identity ? m_identity->Release() : 1; }
        HRESULT drawRubber(zpt::PainterExt* painter) override { return m_driver.m_answers.gesturePaint(painter); }
        bool hasIdentity() const { return m_identity != nullptr; }

    private:
        ZGestureDriver& m_driver;
        IUnknown* m_identity;  // the tool
    };

    HRESULT _answer(Phase phase, VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt);
    HRESULT _drop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt);
    // A place the tool answered becomes the current and the previous point.
    void _place(const std::optional<QPoint>& at);

    ZGestureAnswers& m_answers;
    DropAt m_dropAt;
    // The event being answered.
    VUX_MouseEvent m_routedEvent = mouse::kMove;
    VUX_ShiftState m_routedModifiers = 0;
    QPoint m_routedPoint;
    bool m_ownPoints = false;
    VUX_ShiftState m_heldModifiers = 0;
    QPoint m_pointer;
    Drawer m_drawer;
    bool m_painting = false;
};
