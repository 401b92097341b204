// The gesture session: which events belong to the open gesture, the touch
// replays, the two ways a gesture ends, and what the driver keeps besides the points.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/dg_trans_caption.h"
#include "frame/gesture_driver.h"
#include "frame/gesture_session.h"
#include "frame/uil_base.h"
#include "host/layer_units.h"
#include "hostsim/hostsim.h"
#include "hostsim/plain_msg_handler.h"

namespace {

// ---- button families ----------------------------------------------------------------

TEST(GestureSession, AcceptsTheEnteringButtonFamilyAndMovesOnly) {
    // One pairing of an open gesture with an incoming event, asked two questions: accepts, whether
    // the event belongs to the gesture, and entersWith, whether a tool entered anew with it would
    // open its gesture.
    struct Case {
        const char* name;
        VUX_MouseEvent entering;  // 0: no gesture open
        VUX_MouseEvent event;
        bool accepted;
        bool enters;  // a tool entered anew with the event opens its gesture
    };
    // The two answers differ on moves. A move carries no button, so an open left or right gesture
    // accepts it, but it can't open a gesture: accepted is true and enters false. Events of the
    // other button get false for both.
    const Case cases[] = {
        {"no gesture, left press", 0, mouse::kLButtonDown, true, true},
        {"no gesture, right press", 0, mouse::kRButtonDown, true, true},
        {"left, its release", mouse::kLButtonDown, mouse::kLButtonUp, true, true},
        {"left, its drag events", mouse::kLButtonDown, mouse::kDragQuery, true, true},
        {"left, a move", mouse::kLButtonDown, mouse::kMove, true, false},
        {"left, right press", mouse::kLButtonDown, mouse::kRButtonDown, false, false},
        {"left, right drag start", mouse::kLButtonDown, mouse::kRDragStart, false, false},
        {"left, right release", mouse::kLButtonDown, mouse::kRButtonUp, false, false},
        {"right, its drag end", mouse::kRButtonDown, mouse::kRDragEnd, true, true},
        {"right, left press", mouse::kRButtonDown, mouse::kLButtonDown, false, false},
        {"right, a move", mouse::kRButtonDown, mouse::kMove, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZLegacyUilBase owner;
        ZGestureSession session(owner);
        // A zero entering event skips begin, so those rows ask a session that has no gesture.
        if (c.entering) session.begin(c.entering, 0, QPoint(10, 20));
        EXPECT_EQ(c.accepted, session.accepts(c.event));
        EXPECT_EQ(c.enters, session.entersWith(c.event));
        // Once the gesture ended every event is welcome again.
        session.cancel();
        EXPECT_TRUE(session.accepts(c.event));
        EXPECT_TRUE(session.entersWith(c.event));
    }
}

// A drag-and-drop loop takes the press: the next button event's sequence becomes the gesture's.
TEST(GestureSession, AfterTheHandOverTheNextButtonEventClaimsTheGesture) {
    // A row sends two events after the optional hand-over. The first may claim the gesture for its
    // button; the second shows which button the gesture answers to from then on.
    struct Case {
        const char* name;
        bool handedOver;
        VUX_MouseEvent claim;  // sent after the hand-over
        bool claimed;
        uint16_t family;           // the gesture's family afterwards
        VUX_MouseEvent afterwards;  // and whether this one is still the gesture's
        bool acceptedAfterwards;
    };
    // The family is the button part of an event code, so a press stands for its release and drag
    // events too.
    const uint16_t left = mouse::button(mouse::kLButtonDown), right = mouse::button(mouse::kRButtonDown);
    // A move is let through but does not settle the claim: the family stays left and the hand-over
    // is still pending, so the right drag end that follows is accepted. After a left release has
    // claimed the gesture again, a right release is refused.
    const Case cases[] = {
        {"no hand-over: the other button stays out", false, mouse::kRButtonUp, false, left, mouse::kLButtonUp, true},
        {"the other button's release claims it", true, mouse::kRButtonUp, true, right, mouse::kLButtonUp, false},
        {"the same button claims it again", true, mouse::kLButtonUp, true, left, mouse::kRButtonUp, false},
        {"a move claims nothing", true, mouse::kMove, true, left, mouse::kRDragEnd, true},
        {"the right drag end claims it", true, mouse::kRDragEnd, true, right, mouse::kRButtonUp, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZLegacyUilBase owner;
        ZGestureSession session(owner);
        session.begin(mouse::kLButtonDown, 0, QPoint(10, 20));
        // Leaves the gesture open but without a button of its own, which is what lets an event of
        // the other button in.
        if (c.handedOver) session.releaseButton();
        // claimButton answers and changes state in one call: after a hand-over, a button event
        // rewrites the family. So the family is read after it, not before.
        EXPECT_EQ(c.claimed, session.claimButton(c.claim));
        EXPECT_EQ(c.family, session.family());
        // The claimed sequence is the gesture's until it ends.
        EXPECT_EQ(c.acceptedAfterwards, session.claimButton(c.afterwards));
        session.cancel();
        // An ended gesture has no button to hand over.
        session.releaseButton();
        // With nothing open the claim is granted but opens nothing; a gesture begins through
        // begin, not through a claim.
        EXPECT_TRUE(session.claimButton(mouse::kRButtonDown));
        EXPECT_FALSE(session.isOpen());
    }
}

TEST(GestureSession, TracksPointsAndModifiers) {
    ZLegacyUilBase owner;
    ZGestureSession session(owner);
    session.begin(mouse::kRButtonDown, shift::kShift, QPoint(100, 200));
    EXPECT_EQ(mouse::button(mouse::kRButtonDown), session.family());
    EXPECT_EQ(QPoint(100, 200), session.start());
    // begin sets the previous point to the start, so a tool that reads prev before the first move
    // gets a usable point.
    EXPECT_EQ(QPoint(100, 200), session.prev());
    // Two moves are needed to tell prev from start: after the first both would still be (100,
    // 200), after the second prev is (150, 260) while start has not moved.
    session.track(shift::kCtrl, QPoint(150, 260));
    session.track(shift::kAlt, QPoint(170, 290));
    EXPECT_EQ(QPoint(100, 200), session.start());
    EXPECT_EQ(QPoint(150, 260), session.prev());
    EXPECT_EQ(QPoint(170, 290), session.cur());
    EXPECT_EQ(shift::kCtrl, session.prevModifiers());
    EXPECT_EQ(shift::kAlt, session.modifiers());
    // Changes modifiers without a point, as a key does: the current Alt becomes the previous
    // value, and the current point stays at (170, 290).
    session.trackModifiers(shift::kShift);
    EXPECT_EQ(shift::kAlt, session.prevModifiers());
    EXPECT_EQ(QPoint(170, 290), session.cur());
}

// ---- touch replays ------------------------------------------------------------------------

struct Sent {
    VUX_MouseEvent ev;
    VUX_ShiftState ss;
};

// Stands in for the tool that receives the replayed mouse events. It records them in order and
// answers by kind of event, so a row can refuse the press or the drag query while the others go
// on.
class Recorder : public hostsim::PlainMsgHandler<> {
public:
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override {
        sent.push_back({ev, ss});
        // Checks each replayed event for the touch gesture's own point, which the table test sets
        // to the same (300, 450).
        EXPECT_EQ(QPoint(300, 450), QPoint(x, y));
        if (ev == mouse::kDragQuery) return queryAnswer;
        if (ev == mouse::kLButtonDown || ev == mouse::kRButtonDown) return pressAnswer;
        return moveAnswer;
    }
    std::vector<Sent> sent;
    HRESULT queryAnswer = status::kAcceptDrag;
    HRESULT pressAnswer = status::S_OK_;
    // 7 differs from the 0 that many replays give themselves, so a row's result shows whether the
    // handler's last answer was handed on or replaced.
    HRESULT moveAnswer = 7;  // any answer the replay may hand on
};

TEST(GestureSession, ReplaysTouchGesturesByItsTable) {
    using E = std::vector<VUX_MouseEvent>;
    // Two markings a replay can put on its events: some say touch as well as replay, others replay
    // alone. Tools can tell them apart, so the table checks which one is sent.
    constexpr VUX_ShiftState kTouch = shift::kTouch | shift::kTouchReplay;
    constexpr VUX_ShiftState kReplay = shift::kTouchReplay;
    constexpr HRESULT kRefused = status::kFail;  // a press the handler refuses
    // One touch gesture given to one kind of replay, with the handler's answers, and the mouse
    // events, their modifiers and the result that must come out.
    struct Case {
        const char* name;
        // Decides the translation. The same tap beginning (kind 1, phase 1) gives a move and a
        // press under Creation, a press alone under Tap, and nothing under MoveTool.
        TouchReplay how;
        // The count matters for Creation's tap update: with one finger it sends a press marked
        // kNoSelect, with two it sends nothing and still answers 0.
        uint32_t kind, phase, count;
        // Whether the caller already has a drag going. The replay is static and keeps no state, so
        // this alone tells Pan's first move, which sends a drag start first, from a later one.
        // Crop sends the drag start even when it is set.
        bool dragging;
        // What the handler answers to a press and to a drag query. A query answer of 2 lets
        // LocalTool go on to the drag start; with 1 it sends the move alone.
        HRESULT press, query;
        VUX_ShiftState state;
        E events;
        // 7 means the handler's own move answer came back, kRefused that a failed press was
        // reported. 0 and kNotHandled are the replay's own words: a TextBoxPan press that fails
        // while panning still gives 0, while one from a tap gives the failure.
        HRESULT result;
        // Left out in most rows, where it stays false. It is set for PathPress, which sends a
        // press when the target says the point is on the path; off the path it sends nothing and
        // answers kNotHandled.
        bool onTarget = false;  // the tool takes a press at the gesture's point
    };
    // First row traced: LocalTool gets kind 0 in phase 2 with no drag going, asks with a drag
    // query, hears 2, and sends the drag start and the move; it answers 0 although the handler
    // said 7. Where a press is followed by more events, a failure cuts the sequence short:
    // Creation sends no drag start and PathPress no right release. A press answered 1 is no
    // failure, so PainterTap still sends its release.
    const Case cases[] = {
        {"local: first move asks", TouchReplay::LocalTool, 0, 2, 1, false, 0, 2, kTouch,
         {mouse::kDragQuery, mouse::kDragStart, mouse::kMove}, 0},
        {"local: refused drag", TouchReplay::LocalTool, 3, 2, 1, false, 0, 1, kTouch,
         {mouse::kDragQuery, mouse::kMove}, 0},
        {"local: other kind ends", TouchReplay::LocalTool, 5, 4, 1, false, 0, 2, kTouch, {mouse::kLButtonUp}, 0},
        {"local: other kind moves", TouchReplay::LocalTool, 5, 2, 1, false, 0, 2, kTouch, {}, status::kNotHandled},
        {"move: first move starts unasked", TouchReplay::MoveTool, 0, 2, 1, false, 0, 2, kTouch,
         {mouse::kDragStart, mouse::kMove}, 0},
        {"move: later move", TouchReplay::MoveTool, 0, 2, 1, true, 0, 2, kTouch, {mouse::kMove}, 0},
        {"move: tap is a click", TouchReplay::MoveTool, 1, 3, 1, false, 0, 2, kTouch,
         {mouse::kClickAfterTap, mouse::kLButtonUp}, status::kNotHandled},
        {"move: tap begins", TouchReplay::MoveTool, 1, 1, 1, false, 0, 2, kTouch, {}, status::kNotHandled},
        {"creation: press starts the drag", TouchReplay::Creation, 0, 1, 1, false, 0, 2, kReplay,
         {mouse::kLButtonDown, mouse::kDragStart}, 7},
        {"creation: refused press", TouchReplay::Creation, 0, 1, 1, false, kRefused, 2, kReplay,
         {mouse::kLButtonDown}, kRefused},
        {"creation: end", TouchReplay::Creation, 0, 4, 1, true, 0, 2, kReplay, {mouse::kLButtonUp}, 7},
        {"creation: tap begins", TouchReplay::Creation, 1, 1, 1, false, 0, 2, kReplay,
         {mouse::kMove, mouse::kLButtonDown}, 0},
        {"creation: one-finger tap update", TouchReplay::Creation, 1, 2, 1, false, 0, 2, kReplay | shift::kNoSelect,
         {mouse::kLButtonDown}, 0},
        {"creation: two-finger tap update", TouchReplay::Creation, 1, 2, 2, false, 0, 2, kReplay, {}, 0},
        {"creation: other kind", TouchReplay::Creation, 2, 1, 1, false, 0, 2, kReplay, {}, 0},
        {"pan: first move", TouchReplay::Pan, 7, 2, 1, false, 0, 2, kReplay, {mouse::kDragStart, mouse::kMove}, 7},
        {"pan: later move", TouchReplay::Pan, 7, 2, 1, true, 0, 2, kReplay, {mouse::kMove}, 7},
        {"pan: end", TouchReplay::Pan, 7, 3, 1, true, 0, 2, kReplay, {mouse::kDragEnd, mouse::kLButtonUp}, 7},
        {"tap: begin", TouchReplay::Tap, 1, 1, 1, false, kRefused, 2, kTouch, {mouse::kLButtonDown}, kRefused},
        {"tap: update", TouchReplay::Tap, 1, 2, 1, false, 0, 2, kTouch, {}, 0},
        {"crop: press", TouchReplay::Crop, 0, 1, 1, false, kRefused, 2, kReplay, {mouse::kLButtonDown}, kRefused},
        {"crop: every move starts the drag", TouchReplay::Crop, 0, 2, 1, true, 0, 2, kReplay,
         {mouse::kDragStart, mouse::kMove}, 0},
        {"crop: end", TouchReplay::Crop, 0, 4, 1, true, 0, 2, kReplay, {mouse::kDragEnd, mouse::kLButtonUp}, 0},
        {"crop: any other phase drops", TouchReplay::Crop, 0, 0, 1, false, 0, 2, kReplay,
         {mouse::kDragEnd, mouse::kLButtonUp}, 0},
        {"crop: a tap", TouchReplay::Crop, 1, 1, 1, false, 0, 2, kReplay, {}, status::kNotHandled},
        {"painter: a tap's end clicks", TouchReplay::PainterTap, 1, 3, 1, false, 0, 2, kReplay,
         {mouse::kLButtonDown, mouse::kLButtonUp}, 0},
        {"painter: a press answered 1 still clicks", TouchReplay::PainterTap, 1, 3, 1, false, 1, 2, kReplay,
         {mouse::kLButtonDown, mouse::kLButtonUp}, 0},
        {"painter: a refused press has no release", TouchReplay::PainterTap, 1, 3, 1, false, kRefused, 2, kReplay,
         {mouse::kLButtonDown}, 0},
        {"painter: a tap's begin", TouchReplay::PainterTap, 1, 1, 1, false, 0, 2, kReplay, {}, 0},
        {"painter: a pan", TouchReplay::PainterTap, 0, 3, 1, false, 0, 2, kReplay, {}, 0},
        {"text box: pan press", TouchReplay::TextBoxPan, 0, 1, 1, false, kRefused, 2, kTouch, {mouse::kLButtonDown},
         0},
        {"text box: kind 3 move", TouchReplay::TextBoxPan, 3, 2, 1, false, 0, 2, kTouch, {mouse::kMove}, 0},
        {"text box: pan end", TouchReplay::TextBoxPan, 0, 4, 1, false, 0, 2, kTouch, {mouse::kLButtonUp}, 0},
        {"text box: other phase", TouchReplay::TextBoxPan, 0, 0, 1, false, 0, 2, kTouch, {}, 0},
        {"text box: long press", TouchReplay::TextBoxPan, 2, 1, 1, false, 0, 2, kTouch, {}, status::kNotHandled},
        {"text box: a tap's press", TouchReplay::TextBoxPan, 1, 1, 1, false, kRefused, 2, kTouch,
         {mouse::kLButtonDown}, kRefused},
        {"text box: a tap's end", TouchReplay::TextBoxPan, 1, 4, 1, false, 0, 2, kTouch, {mouse::kLButtonUp}, 7},
        {"text box: a tap's update", TouchReplay::TextBoxPan, 1, 2, 1, false, 0, 2, kTouch, {}, 0},
        {"pick: a tap's press", TouchReplay::PickTap, 1, 1, 1, false, kRefused, 2, kTouch, {mouse::kLButtonDown},
         kRefused},
        {"pick: a tap's end", TouchReplay::PickTap, 1, 4, 1, false, 0, 2, kTouch, {mouse::kLButtonUp}, 7},
        {"pick: a tap's update", TouchReplay::PickTap, 1, 2, 1, false, 0, 2, kTouch, {}, status::kNotHandled},
        {"pick: a pan", TouchReplay::PickTap, 0, 1, 1, false, 0, 2, kTouch, {}, status::kNotHandled},
        {"path: a pan onto the path", TouchReplay::PathPress, 0, 1, 1, false, kRefused, 2, kTouch,
         {mouse::kLButtonDown}, kRefused, true},
        {"path: a pan off the path", TouchReplay::PathPress, 0, 1, 1, false, 0, 2, kTouch, {}, status::kNotHandled},
        {"path: a tap onto the path", TouchReplay::PathPress, 1, 1, 1, false, 0, 2, kTouch, {mouse::kLButtonDown}, 0,
         true},
        {"path: a pan's move", TouchReplay::PathPress, 0, 2, 1, false, 0, 2, kTouch, {mouse::kMove}, 7},
        {"path: a pan's end", TouchReplay::PathPress, 0, 4, 1, false, 0, 2, kTouch, {mouse::kLButtonUp}, 7},
        {"path: a pan's other phase", TouchReplay::PathPress, 0, 0, 1, false, 0, 2, kTouch, {mouse::kLButtonUp}, 7},
        {"path: a tap's end", TouchReplay::PathPress, 1, 3, 1, false, 0, 2, kTouch, {mouse::kLButtonUp}, 7},
        {"path: a tap's update", TouchReplay::PathPress, 1, 2, 1, false, 0, 2, kTouch, {}, status::kNotHandled},
        {"path: a long press on the path", TouchReplay::PathPress, 2, 1, 1, false, 0, 2, kTouch,
         {mouse::kRButtonDown, mouse::kRButtonUp}, 7, true},
        {"path: a refused long press", TouchReplay::PathPress, 2, 1, 1, false, kRefused, 2, kTouch,
         {mouse::kRButtonDown}, kRefused, true},
        {"path: a long press off the path", TouchReplay::PathPress, 2, 1, 1, false, 0, 2, kTouch, {},
         status::kNotHandled},
        {"path: a long press's end", TouchReplay::PathPress, 2, 3, 1, false, 0, 2, kTouch, {}, status::kNotHandled},
        {"path: another kind", TouchReplay::PathPress, 3, 1, 1, false, 0, 2, kTouch, {}, status::kNotHandled, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, because sent grows with each event and the comparison below
        // takes the whole list.
        Recorder handler;
        handler.pressAnswer = c.press;
        handler.queryAnswer = c.query;
        tagVUX_TouchGesture g;
        g.kind = c.kind;
        g.phase = c.phase;
        g.count = c.count;
        g.x = 300;
        g.y = 450;
        // Passed with each kind of replay. If asked, it must be asked about the gesture's own
        // point, and it answers as the row says.
        const TouchTarget target = [&](int x, int y) {
            EXPECT_EQ(QPoint(300, 450), QPoint(x, y));
            return c.onTarget;
        };
        EXPECT_EQ(c.result, ZGestureSession::replayTouch(&handler, c.how, g, c.dragging, target));
        E got;
        for (const Sent& s : handler.sent) {
            got.push_back(s.ev);
            // The modifiers are checked on each event sent, so a sequence can't carry the touch
            // marking on its first event and lose it on the next.
            EXPECT_EQ(c.state, s.ss);
        }
        EXPECT_EQ(c.events, got);
    }
}

TEST(GestureSession, ReplaysToNoHandlerWithTheReplaysOwnAnswer) {
    // No target is passed here, which the call allows. With a null handler nothing can be sent, so
    // the answer has to come from the replay: a failure where a press would have been passed on,
    // kNotHandled for Pan.
    tagVUX_TouchGesture g;
    g.phase = 1;
    EXPECT_EQ(status::kFail, ZGestureSession::replayTouch(nullptr, TouchReplay::Creation, g, false));
    EXPECT_EQ(status::kFail, ZGestureSession::replayTouch(nullptr, TouchReplay::Tap, g, false));
    EXPECT_EQ(status::kNotHandled, ZGestureSession::replayTouch(nullptr, TouchReplay::Pan, g, false));
}

// ---- finish against cancel ---------------------------------------------------------------------

class GestureEnd : public ::testing::Test {
protected:
    // Connects the owner to the simulated layer, so steps and workspaces of the gesture show up on
    // the host, and adds one shape around the point where the gestures press.
    void SetUp() override {
        owner.InitShapeTreeCtrl(&host.layer);
        hostsim::Shape s;
        s.frame = QRectF(1000, 1000, 2000, 1000);
        id = host.model.add(s).id;
    }

    // A gesture with everything a tool can give it, and a change inside its transaction.
    void openWithChange(ZGestureSession& session) {
        // The workspace arrives with a reference that begin takes over, so the helper doesn't
        // release it. expectAllGivenBack compares the count later.
        IZOpWorkSpace* workspace = nullptr;
        // In a helper an ASSERT returns from the helper and not from the test, which would go on
        // without an open gesture.
        ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(1500, 1500), &workspace));
        // Comes before the captures and the step: a begin cancels a gesture still open and gives
        // back what that one held, so whatever belongs to the new gesture has to be taken
        // afterwards.
        session.begin(mouse::kLButtonDown, 0, QPoint(1500, 1500), workspace);
        session.capture(ZGestureSession::kMouseCapture, 1500, 1500);
        session.enterCaptureState(&host.uil);
        // Opened at the owner and not through the session. Because a gesture is open, the step
        // counts as the gesture's, and its end commits or rolls it back.
        ASSERT_EQ(0, owner.StartTrans(ZDgTransCaption::tr("vux_dguil", "Move Object", "DgUil_MoveObject"),
                                      VuxCommitTrans_Normal));
        host.model.find(id)->frame.moveTo(4000, 4000);
    }

    // The state after either way out. It leaves out the outcome, the shape and the undo stack,
    // which differ between finish, cancel and conclude and are checked by the tests themselves.
    void expectAllGivenBack(const ZGestureSession& session) {
        EXPECT_FALSE(session.isOpen());
        EXPECT_FALSE(session.dragging());
        EXPECT_EQ(nullptr, session.workspace());
        EXPECT_EQ(workspaceRefs, host.workspaceObject.refCount());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_FALSE(owner.hasOpenTrans());
        // Checked at the host as well as at the owner, so a transaction the owner lost track of
        // would still be noticed.
        EXPECT_EQ(0, host.transactions.depth());
    }

    hostsim::Host host;
    ZLegacyUilBase owner;
    int id = 0;
    // Read while the fixture is built, before a test takes a workspace. It uses host, so it has to
    // stay declared after it: members are initialized in the order they are declared.
    int32_t workspaceRefs = host.workspaceObject.refCount();
};

TEST_F(GestureEnd, FinishKeepsTheChangeAsOneStepAndGivesEverythingBack) {
    ZGestureSession session(owner);
    openWithChange(session);
    // Shows that the captures were really taken; without this the checks after the end would pass
    // on a gesture that held nothing.
    EXPECT_TRUE(host.view.viewportCaptured);
    EXPECT_TRUE(host.uil.IsInCaptureState());

    EXPECT_EQ(0, session.finish());
    EXPECT_EQ(ZGestureSession::Outcome::Finished, session.outcome());
    expectAllGivenBack(session);
    EXPECT_EQ(QPointF(4000, 4000), host.model.find(id)->frame.topLeft());
    ASSERT_EQ(1, host.transactions.undoStack().size());

    // Ended once: neither way out does anything more.
    EXPECT_EQ(status::S_FALSE_, session.cancel());
    EXPECT_EQ(status::S_FALSE_, session.finish());
    // The late cancel answers S_FALSE and does not rewrite the outcome, so a tool can still ask
    // afterwards how the gesture ended.
    EXPECT_EQ(ZGestureSession::Outcome::Finished, session.outcome());
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

TEST_F(GestureEnd, ARefusedCommitEndsTheGestureCancelled) {
    ZGestureSession session(owner);
    openWithChange(session);
    // Armed once the step is open and before finish, which is where the commit happens. The fault
    // stays until clear().
    host.faults.fail(QStringLiteral("CommitTrans"));
    EXPECT_TRUE(FAILED(session.finish()));
    // The caller asked for finish, but the change could not be kept, so the outcome says cancelled
    // and the shape is back at (1000, 1000). A tool has to read the outcome or the answer rather
    // than assume that its finish held.
    EXPECT_EQ(ZGestureSession::Outcome::Cancelled, session.outcome());
    host.faults.clear();
    expectAllGivenBack(session);
    EXPECT_EQ(QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

TEST_F(GestureEnd, CancelPutsTheModelBackWithNoStep) {
    ZGestureSession session(owner);
    openWithChange(session);
    EXPECT_EQ(0, session.cancel());
    EXPECT_EQ(ZGestureSession::Outcome::Cancelled, session.outcome());
    expectAllGivenBack(session);
    EXPECT_EQ(QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    // A finish after the cancel finds no gesture and no step, so it can't bring the dropped change
    // back onto the undo stack.
    EXPECT_EQ(status::S_FALSE_, session.finish());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

TEST_F(GestureEnd, AGestureLeftOpenIsCancelledByTheNextOrByTheSessionsEnd) {
    {
        // The block ends the session's life with its gesture still open; the checks after it look
        // at what the destructor did.
        ZGestureSession session(owner);
        openWithChange(session);
        // A new press while the old gesture is open: the old one is cancelled first.
        session.begin(mouse::kLButtonDown, 0, QPoint(0, 0));
        EXPECT_TRUE(session.isOpen());
        EXPECT_EQ(QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
        // The old gesture's capture went with it, and the new one has taken none.
        EXPECT_FALSE(host.view.viewportCaptured);
        // Begins again while the gesture from the bare begin is open, then leaves this one, with
        // its change and captures, for the destructor.
        openWithChange(session);
    }
    // The session went away with its gesture open.
    EXPECT_EQ(QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    // Two workspaces were taken in the block, one given back by the second begin and one by the
    // destructor, so the count is where it started.
    EXPECT_EQ(workspaceRefs, host.workspaceObject.refCount());
    EXPECT_FALSE(host.view.viewportCaptured);
    EXPECT_FALSE(host.uil.IsInCaptureState());
}

// The drop's step is settled in one place: committed only when the drop
// changed something or its step stands, never after a failed drop.
TEST_F(GestureEnd, TheDropsStepIsCommittedOnlyWhenItStands) {
    // A drop's verdict with or without a refused commit, the answer settle must give for it, and
    // whether a step remains on the undo stack.
    struct Case {
        const char* name;
        GestureDrop drop;
        bool refuseCommit;
        HRESULT result;
        bool step;
    };
    // The two rows in braces give a status and two flags by hand. One set flag is enough to commit
    // with S_OK; both set do not save a step whose status is a failure. S_FALSE is a success code,
    // so "answered 1" commits and is handed on unchanged.
    const Case cases[] = {
        {"changed", GestureDrop::changedBy(), false, 0, true},
        {"changed, answered 1", GestureDrop::changedBy(status::S_FALSE_), false, status::S_FALSE_, true},
        {"unchanged", GestureDrop::unchanged(), false, 0, false},
        {"standing regardless", {status::S_OK_, false, true}, false, 0, true},
        {"a failed write", {status::kFail, true, true}, false, status::kFail, false},
        {"a refused commit", GestureDrop::changedBy(), true, status::kFail, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.transactions.clear();
        ZGestureSession session(owner);
        openWithChange(session);
        // The drop itself reports success here, so the failure that settle returns can come from
        // the commit alone.
        if (c.refuseCommit) host.faults.fail(QStringLiteral("CommitTrans"));
        EXPECT_EQ(c.result, session.settle(c.drop));
        // Cleared before the second settle and the cancel, so the refusal touches just the settle
        // under test.
        host.faults.clear();
        EXPECT_EQ(c.step, session.committed());
        EXPECT_FALSE(owner.hasOpenTrans());
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(c.step ? 1 : 0, host.transactions.undoStack().size());
        // The model and the undo stack must agree: a kept step leaves the shape at (4000, 4000), a
        // dropped one puts it back at (1000, 1000).
        EXPECT_EQ(c.step ? QPointF(4000, 4000) : QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
        // The gesture itself goes on until its end; a second settle has no step to end.
        EXPECT_TRUE(session.isOpen());
        // The verdict's own S_FALSE comes back since there is nothing left to end. committed()
        // then turns false even after a case that committed: it speaks of the latest settle, not
        // of the whole gesture.
        EXPECT_EQ(status::S_FALSE_, session.settle(GestureDrop::unchanged(status::S_FALSE_)));
        EXPECT_FALSE(session.committed());
        session.cancel();
        // A committed case leaves the shape moved, and the next case expects to start from (1000,
        // 1000).
        host.model.find(id)->frame.moveTo(1000, 1000);
    }
}

// What a tool gives back before the end is not given back again; the mouse
// is let go on a way out even when this gesture never took it.
TEST_F(GestureEnd, WhatIsGivenBackEarlyIsGivenBackOnce) {
    // How often the host logged a given line; the test counts releases this way because the host's
    // flags can't show a second one.
    auto count = [&](const char* line) { return host.log.lines().count(QString::fromLatin1(line)); };
    struct Case {
        const char* name;
        bool early;     // the capture state left before the end
        bool mouse;     // releaseMouse before the end
        bool finish;    // else cancel
        int stateOff, mouseOff;
    };
    // The counts are 1 in each row, whatever was given back early: giving back before the end
    // takes the place of the one at the end and does not add to it.
    const Case cases[] = {
        {"nothing early", false, false, true, 1, 1},
        {"the capture state before the last write", true, false, true, 1, 1},
        {"the mouse on the way out", false, true, false, 1, 1},
        {"both", true, true, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so it is emptied before the gesture opens and the counts
        // below belong to this case.
        host.log.clear();
        ZGestureSession session(owner);
        openWithChange(session);
        if (c.early) {
            session.leaveCaptureState();
            EXPECT_FALSE(host.uil.IsInCaptureState());
            EXPECT_FALSE(session.holds(ZGestureSession::kCaptureState));
            // The second call finds the capture state no longer held and must not log another
            // "capture off".
            session.leaveCaptureState();
        }
        if (c.mouse) {
            // Lets go of the viewport while the gesture stays open; finish or cancel follows and
            // must not ask the host again.
            EXPECT_EQ(0, session.releaseMouse());
            EXPECT_FALSE(host.view.viewportCaptured);
        }
        if (c.finish) session.finish(); else session.cancel();
        expectAllGivenBack(session);
        EXPECT_EQ(c.stateOff, count("capture off"));
        EXPECT_EQ(c.mouseOff, count("viewport release"));
        host.model.find(id)->frame.moveTo(1000, 1000);
        // Runs after the shape was put back by hand, so the next case starts with an empty undo
        // stack as well as the original place.
        host.transactions.clear();
    }
    // With no gesture the mouse is let go all the same.
    host.log.clear();
    // This session never began a gesture, so it holds no capture, and its one call still reaches
    // the host as one release.
    ZGestureSession idle(owner);
    idle.releaseMouse();
    EXPECT_EQ(1, count("viewport release"));
}

// The grab stays through a finished gesture's follow-up (the tool redraws
// what it made) and goes at the next cancel; a release the host refuses is
// asked for again when the next event finds no gesture open.
TEST_F(GestureEnd, TheMouseGrabGoesAtTheNextCancelAndARefusedReleaseStaysOwed) {
    ZGestureSession session(owner);
    openWithChange(session);
    // The grab comes on top of the viewport capture taken in openWithChange. The two have
    // different lives: finish gives back the capture and leaves the grab.
    ASSERT_EQ(0, session.capture(ZGestureSession::kMouseGrab, 1500, 1500));
    EXPECT_TRUE(host.view.mouseGrabbed);
    EXPECT_TRUE(session.holds(ZGestureSession::kMouseGrab));

    EXPECT_EQ(0, session.finish());
    // Looks at the viewport capture but not at the grab, so it holds while the mouse is still
    // grabbed.
    expectAllGivenBack(session);
    EXPECT_TRUE(host.view.mouseGrabbed);
    // S_FALSE says there was no gesture to end, yet the call has an effect: it releases the grab.
    // The step finished before stays on the undo stack, as the check below shows.
    EXPECT_EQ(status::S_FALSE_, session.cancel());
    EXPECT_FALSE(host.view.mouseGrabbed);
    EXPECT_FALSE(session.holds(ZGestureSession::kMouseGrab));
    EXPECT_EQ(1, host.transactions.undoStack().size());

    // Cancelled with the host refusing the release: owed, not forgotten.
    openWithChange(session);
    ASSERT_EQ(0, session.capture(ZGestureSession::kMouseGrab, 1500, 1500));
    // With no call number given the fault lasts until clear(), so both the cancel and the
    // releaseKeptGrab after it are refused.
    host.faults.fail(QStringLiteral("grabMouse"));
    // The gesture itself is cancelled and the answer is 0: a refused release does not fail the
    // cancel, it leaves the session still holding the grab.
    EXPECT_EQ(0, session.cancel());
    EXPECT_TRUE(host.view.mouseGrabbed);
    session.releaseKeptGrab();
    EXPECT_TRUE(host.view.mouseGrabbed);
    host.faults.clear();
    // An open gesture keeps its grab whatever comes in.
    session.begin(mouse::kLButtonDown, 0, QPoint(0, 0));
    // The host would now agree, but the open gesture keeps the grab, so this call does nothing.
    // The same call after finish succeeds.
    session.releaseKeptGrab();
    EXPECT_TRUE(host.view.mouseGrabbed);
    session.finish();
    session.releaseKeptGrab();
    EXPECT_FALSE(host.view.mouseGrabbed);

    // The session's end gives back a grab still held.
    {
        // A session of its own, whose grab survives finish, so that the destructor is left to
        // release it when the block ends.
        ZGestureSession other(owner);
        other.begin(mouse::kLButtonDown, 0, QPoint(0, 0));
        ASSERT_EQ(0, other.capture(ZGestureSession::kMouseGrab, 0, 0));
        other.finish();
    }
    EXPECT_FALSE(host.view.mouseGrabbed);
}

TEST_F(GestureEnd, AStepLeftOpenIsNeitherCommittedNorEnded) {
    ZGestureSession session(owner);
    openWithChange(session);
    // The status is handed back like any other verdict, but unlike a plain failed drop this one
    // leaves the transaction open and the shape moved.
    EXPECT_EQ(status::kMemberNotFound, session.settle(GestureDrop::stepLeftOpen(status::kMemberNotFound)));
    EXPECT_FALSE(session.committed());
    EXPECT_TRUE(owner.hasOpenTrans());
    EXPECT_EQ(1, host.transactions.depth());
    EXPECT_EQ(QPointF(4000, 4000), host.model.find(id)->frame.topLeft());
    // The step still belongs to the gesture, so cancelling the gesture rolls it back.
    session.cancel();
    EXPECT_EQ(QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
}

TEST_F(GestureEnd, ConcludeGivesEverythingBackAndCommitsNothing) {
    ZGestureSession session(owner);
    openWithChange(session);
    // Unlike finish, which commits the open step, conclude rolls it back; both report Finished. A
    // tool that wants its change kept has to settle it before it concludes.
    EXPECT_EQ(0, session.conclude());
    EXPECT_EQ(ZGestureSession::Outcome::Finished, session.outcome());
    expectAllGivenBack(session);
    // Only a drop's step is kept: the change still open goes.
    EXPECT_EQ(QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_EQ(status::S_FALSE_, session.conclude());
}

// Both cases open a step while no gesture exists. What follows decides its fate: a begin makes it
// the gesture's, a cancel without one ends it.
TEST_F(GestureEnd, AStepOpenedBeforeTheGestureIsItsOnceItBegins) {
    struct Case {
        const char* name;
        bool begins;     // the gesture begins after the step opened
        bool stepStays;  // after a cancel with no gesture open
    };
    const Case cases[] = {
        {"a cancel before the gesture began ends the step", false, false},
        {"once begun the step is the gesture's", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.model.find(id)->frame.moveTo(1000, 1000);
        ZGestureSession session(owner);
        // Opened through the session, which therefore knows the step as its own. That is what
        // allows a cancel with no gesture open to end it.
        ASSERT_EQ(0, session.openStep(ZDgTransCaption::tr("vux_dguil", "Insert Shape", "DgUil_InsertShape"),
                                      VuxCommitTrans_Normal));
        host.model.find(id)->frame.moveTo(4000, 4000);
        if (c.begins) session.begin(mouse::kLButtonDown, 0, QPoint(1500, 1500));
        // A cancel with no gesture open ends the step the gesture was to have.
        if (!c.begins) EXPECT_EQ(status::S_FALSE_, session.cancel());
        EXPECT_EQ(c.stepStays, owner.hasOpenTrans());
        if (c.begins) {
            // The step was opened before begin, and settle commits it just like one opened during
            // the gesture.
            EXPECT_EQ(0, session.settle(GestureDrop::changedBy()));
            EXPECT_TRUE(session.committed());
            EXPECT_EQ(1, host.transactions.undoStack().size());
        } else {
            EXPECT_EQ(QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
            EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        }
        // Ends the gesture of the second case before the session goes; in the first case there is
        // nothing left to cancel.
        session.cancel();
    }
}

TEST_F(GestureEnd, ACancelWithNoGestureLeavesAStepItDidNotOpen) {
    ZGestureSession session(owner);
    // Opened at the owner with no gesture open and not through openStep, so the session has no
    // claim on it and its cancel must leave it alone.
    ASSERT_EQ(0, owner.StartTrans(ZDgTransCaption::tr("vux_dguil", "Move Object", "DgUil_MoveObject"),
                                  VuxCommitTrans_Normal));
    EXPECT_EQ(status::S_FALSE_, session.cancel());
    EXPECT_TRUE(owner.hasOpenTrans());
    // The session won't end this step, so the test that opened it does.
    owner.EndTrans();
}

// ---- the driver with the release as the drop ------------------------------------------

// Which answer each event reached, and the drop's drag flag.
class DropAtRelease : public ZGestureAnswers {
public:
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override {
        calls += "press ";
        // Opens the gesture on the first press and leaves an open one alone, since the driver does
        // not open it for the tool.
        if (!driver.isOpen()) driver.begin(ev, ss, pt);
        return status::S_OK_;
    }
    // The assignment binds tighter than the comma, so the name is appended first and 0 is the
    // answer.
    HRESULT gestureQuery(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return calls += "query ", 0; }
    HRESULT gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return calls += "begin ", 0; }
    HRESULT gestureDrag(VUX_ShiftState, const QPoint&) override { return calls += "drag ", 0; }
    HRESULT gestureHover(VUX_ShiftState, const QPoint&) override { return calls += "hover ", 0; }
    // Records two views of the drag: the argument says whether there was one, while dragging()
    // tells whether the driver still marks it. At a release the first may be true with the second
    // already false.
    GestureDrop gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint&, bool dragged) override {
        calls += dragged ? "drop(dragged) " : "drop ";
        sawDragging = driver.dragging();
        return drop;
    }
    HRESULT gestureRelease(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return calls += "release ", 0; }
    HRESULT gestureOther(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return calls += "other ", 0; }

    explicit DropAtRelease(ZUilBase& owner) : driver(owner, *this, ZGestureDriver::DropAt::Release) {}
    ZGestureDriver driver;
    std::string calls;
    // Differs from the 0 of the other answers, so a release that returns it must have been
    // answered by the drop.
    GestureDrop drop = GestureDrop::unchanged(status::kNotHandled);
    // Starts true so that a drop that was not called fails the test's EXPECT_FALSE.
    bool sawDragging = true;
};

TEST_F(GestureEnd, WithTheReleaseAsTheDropTheDragEndIsJustAnEvent) {
    struct Case {
        const char* name;
        std::vector<VUX_MouseEvent> events;
        const char* calls;
    };
    // In the first row the drag end goes to gestureOther, and the release still reports a dragged
    // drop, so the driver remembers the drag past its end. In the last row the move comes without
    // a drag start and is a hover, and the right release reaches no answer at all.
    const Case cases[] = {
        {"a drag",
         {mouse::kLButtonDown, mouse::kDragQuery, mouse::kDragStart, mouse::kMove, mouse::kDragEnd, mouse::kLButtonUp},
         "press query begin drag other drop(dragged) "},
        {"a click", {mouse::kLButtonDown, mouse::kLButtonUp}, "press drop "},
        {"the other button's release is no drop",
         {mouse::kLButtonDown, mouse::kMove, mouse::kRButtonUp, mouse::kLButtonUp}, "press hover drop "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropAtRelease tool(owner);
        HRESULT last = status::S_OK_;
        // Keeps the answer of the last event, which in each row is the left release.
        for (VUX_MouseEvent ev : c.events) last = tool.driver.route(ev, 0, 1500, 1500);
        EXPECT_EQ(c.calls, tool.calls);
        // The drop's answer is the release's; the drag is marked ended before it.
        EXPECT_EQ(status::kNotHandled, last);
        EXPECT_FALSE(tool.sawDragging);
        EXPECT_FALSE(tool.driver.dragging());
    }
}

// The drop's step is settled at the release, not at the drag end.
TEST_F(GestureEnd, WithTheReleaseAsTheDropTheStepIsSettledAtTheRelease) {
    DropAtRelease tool(owner);
    tool.drop = GestureDrop::changedBy();
    tool.driver.route(mouse::kLButtonDown, 0, 1500, 1500);
    // Started after the press has opened the gesture, so the step is the gesture's and the release
    // can settle it.
    ASSERT_EQ(0, owner.StartTrans(ZDgTransCaption::tr("vux_dguil", "Insert Shape", "DgUil_InsertShape"),
                                  VuxCommitTrans_Normal));
    host.model.find(id)->frame.moveTo(4000, 4000);
    tool.driver.route(mouse::kDragStart, 0, 1500, 1500);
    tool.driver.route(mouse::kDragEnd, 0, 1600, 1600);
    // The drag end has passed and the step is still open; a driver that drops at the drag end
    // would have settled it by now.
    EXPECT_TRUE(owner.hasOpenTrans());
    EXPECT_EQ(0, tool.driver.route(mouse::kLButtonUp, 0, 1600, 1600));
    EXPECT_TRUE(tool.driver.committed());
    EXPECT_FALSE(owner.hasOpenTrans());
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

// ---- what the driver keeps besides the points -------------------------------------------
// The modifiers a release leaves as the drag had them, whether the gesture's
// button is down, where the pointer last was, the state a modifier key left,
// the rename of the open step, a workspace kept across a mode's gestures, and
// the drop's step ended before the tool's after-drop answer (for the mouse's
// drop and a key's alike).


// Notes, in each answer, what the driver offered it.
class Probe : public ZGestureAnswers {
public:
    // What an answer saw when it was called. Kept per answer, because the value after the event
    // can differ from the one the tool was offered.
    struct Seen {
        VUX_ShiftState held;
        bool buttonHeld;
    };

    // Drops at the drag end unless told otherwise; the held-button test asks for the release
    // instead.
    explicit Probe(ZUilBase& owner, ZGestureDriver::DropAt at = ZGestureDriver::DropAt::DragEnd)
        : ownerPtr(&owner), driver(owner, *this, at) {}

    // Notes before it touches the driver, so the entry for a press shows the state left by earlier
    // events. Cancelling after begin makes a press that opens and ends its gesture in one go.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override {
        note();
        if (opensOnPress && !driver.isOpen()) driver.begin(ev, ss, pt);
        if (endsOnPress) driver.cancel();
        return status::S_OK_;
    }
    // note() returns nothing, so the comma runs it and gives 0 as the answer.
    HRESULT gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note(), 0; }
    HRESULT gestureDrag(VUX_ShiftState, const QPoint&) override { return note(), 0; }
    HRESULT gestureHover(VUX_ShiftState, const QPoint&) override { return note(), 0; }
    HRESULT gestureRelease(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note(), 0; }
    HRESULT gestureOther(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note(), 0; }
    // Writes the call down before running write, then returns the verdict. The step opened in
    // write is thus still open when the driver takes over and settles it.
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&, bool dragged) override {
        note();
        calls += ev == ZGestureDriver::kKeyDrop ? "key-drop" : "drop";
        calls += dragged ? "(dragged) " : " ";
        // Empty in the tests that watch modifiers and buttons; an empty std::function must not be
        // called.
        if (write) write();
        return drop;
    }
    // Takes the state as it stands when the driver calls, so a test can prove that the step was
    // ended before and not after. The returned afterDrop is what the routed event should answer.
    HRESULT gestureDropped(VUX_MouseEvent, VUX_ShiftState, const QPoint&, HRESULT settled) override {
        calls += "dropped ";
        stepOpenAfter = owner().hasOpenTrans();
        committedAfter = driver.committed();
        settledSeen = settled;
        return afterDrop;
    }

    ZUilBase& owner() { return *ownerPtr; }
    void note() { seen.push_back({driver.heldModifiers(), driver.buttonHeld()}); }

    ZUilBase* ownerPtr = nullptr;
    ZGestureDriver driver;
    bool opensOnPress = true;
    bool endsOnPress = false;
    std::function<void()> write;
    GestureDrop drop = GestureDrop::unchanged();
    HRESULT afterDrop = status::S_OK_;
    std::vector<Seen> seen;
    std::string calls;
    bool stepOpenAfter = true;
    bool committedAfter = false;
    // Begins at 1, which is neither S_OK nor a failure, so a missing call can't pass for a settled
    // drop.
    HRESULT settledSeen = 1;
};

struct Event {
    VUX_MouseEvent ev;
    VUX_ShiftState ss;
};

// ---- the held modifiers and the held button ------------------------------------------

TEST(GestureDriverState, TheReleaseKeepsTheModifiersTheDragWasMadeWith) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        // Shorter than events where an event reaches no answer: the third case sends four events
        // and expects two entries.
        std::vector<VUX_ShiftState> heldInAnswers;  // heldModifiers as each answer saw it
        VUX_ShiftState heldAfter;
    };
    const VUX_ShiftState S = shift::kShift, A = shift::kAlt, C = shift::kCtrl;
    // The held value follows presses, moves, drag starts and drag ends of the gesture's button. In
    // the second case the press brings Shift and the move Alt; the release comes with Ctrl, sees
    // Alt and leaves Alt, so a key let go just before the button does not change the drop.
    const Case cases[] = {
        {"each answer sees the event before it",
         {{mouse::kLButtonDown, S}, {mouse::kDragStart, A}, {mouse::kMove, C}, {mouse::kDragEnd, A}},
         {0, S, A, C},
         A},
        {"a release is not counted",
         {{mouse::kLButtonDown, S}, {mouse::kMove, A}, {mouse::kLButtonUp, C}},
         {0, S, A},
         A},
        {"the other button's events are swallowed and leave it",
         {{mouse::kLButtonDown, S}, {mouse::kRButtonDown, C}, {mouse::kRButtonUp, C}, {mouse::kMove, A}},
         {0, S},
         A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZLegacyUilBase owner;
        Probe tool(owner);
        for (const Event& e : c.events) tool.driver.route(e.ev, e.ss, 100, 100);
        // Guards the index loop that follows, which runs over seen and reads the expected list at
        // the same positions.
        ASSERT_EQ(c.heldInAnswers.size(), tool.seen.size());
        for (size_t i = 0; i < tool.seen.size(); ++i) EXPECT_EQ(c.heldInAnswers[i], tool.seen[i].held) << i;
        EXPECT_EQ(c.heldAfter, tool.driver.heldModifiers());
    }
}

TEST(GestureDriverState, TheButtonIsHeldFromAPressTheGestureTookToItsRelease) {
    struct Case {
        const char* name;
        bool opensOnPress, endsOnPress;
        std::vector<VUX_MouseEvent> events;
        std::vector<bool> heldInAnswers;
        bool heldAfter;
    };
    // In the first row the release reads false, so the button is already up when the drop is
    // answered. In the second the move before the drag start reads true: the press sets the flag,
    // not the start of a drag. In the third no gesture opened, so the move finds no button held.
    const Case cases[] = {
        {"press, moves, release", true, false,
         {mouse::kLButtonDown, mouse::kMove, mouse::kMove, mouse::kLButtonUp},
         {false, true, true, false},
         false},
        {"held before the host's drag start", true, false, {mouse::kLButtonDown, mouse::kMove, mouse::kDragStart},
         {false, true, true}, true},
        {"a press that opens nothing holds nothing", false, false, {mouse::kLButtonDown, mouse::kMove},
         {false, false}, false},
        {"a press that ends the gesture holds nothing", true, true, {mouse::kLButtonDown, mouse::kMove},
         {false, false}, false},
        {"the right button holds too", true, false, {mouse::kRButtonDown, mouse::kMove, mouse::kRButtonUp},
         {false, true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZLegacyUilBase owner;
        Probe tool(owner, ZGestureDriver::DropAt::Release);
        tool.opensOnPress = c.opensOnPress;
        tool.endsOnPress = c.endsOnPress;
        for (VUX_MouseEvent ev : c.events) tool.driver.route(ev, 0, 100, 100);
        ASSERT_EQ(c.heldInAnswers.size(), tool.seen.size());
        for (size_t i = 0; i < tool.seen.size(); ++i) EXPECT_EQ(c.heldInAnswers[i], tool.seen[i].buttonHeld) << i;
        EXPECT_EQ(c.heldAfter, tool.driver.buttonHeld());
    }
    // The gesture's end lets go of the button.
    ZLegacyUilBase owner;
    Probe tool(owner);
    // Pressed and then cancelled without a release event, so the flag can be cleared by the
    // gesture's end alone.
    tool.driver.route(mouse::kLButtonDown, 0, 100, 100);
    ASSERT_TRUE(tool.driver.buttonHeld());
    tool.driver.cancel();
    EXPECT_FALSE(tool.driver.buttonHeld());
}

TEST(GestureDriverState, ThePointerIsWhereTheLastMoveOrReleaseWas) {
    struct Step {
        VUX_MouseEvent ev;
        QPoint at;
        QPoint pointer;  // afterwards
    };
    // One driver runs through the rows in order, so rows that leave the pointer expect an earlier
    // value: after the release at (180, 120), the double click, the new press and the right
    // release all still give that point.
    const Step steps[] = {
        {mouse::kMove, {50, 60}, {50, 60}},
        {mouse::kLButtonDown, {100, 100}, {50, 60}},
        {mouse::kDragStart, {120, 100}, {50, 60}},
        {mouse::kMove, {150, 110}, {150, 110}},
        {mouse::kDragEnd, {170, 110}, {150, 110}},
        {mouse::kLButtonUp, {180, 120}, {180, 120}},
        {mouse::kLDoubleClick, {190, 130}, {180, 120}},
        // A press leaves it; the other button's release is swallowed.
        {mouse::kLButtonDown, {200, 200}, {180, 120}},
        {mouse::kRButtonUp, {300, 300}, {180, 120}},
    };
    ZLegacyUilBase owner;
    Probe tool(owner);
    for (const Step& s : steps) {
        tool.driver.route(s.ev, 0, s.at.x(), s.at.y());
        // std::hex prints the event code in hexadecimal in the failure message.
        EXPECT_EQ(s.pointer, tool.driver.pointer()) << std::hex << s.ev;
    }
    // A tool's own replay says where; the point stays within the layer range.
    tool.driver.followPointer(QPoint(layerunit::kMax + 500, 10));
    // Only the coordinate that is out of range is changed: kMax + 500 becomes kMax, and 10 stays.
    EXPECT_EQ(QPoint(layerunit::kMax, 10), tool.driver.pointer());
}

// ---- keys ---------------------------------------------------------------------------------

TEST(GestureDriverState, AModifierKeysStateIsKeptApartFromTheMouses) {
    ZLegacyUilBase owner;
    Probe tool(owner);
    tool.driver.trackKeyModifiers(shift::kCtrl);
    tool.driver.route(mouse::kLButtonDown, shift::kShift, 100, 100);
    tool.driver.route(mouse::kMove, 0, 120, 100);
    // Replaces the mouse's modifiers and leaves the key's: the two getters below must give Alt and
    // Ctrl.
    tool.driver.trackModifiers(shift::kAlt);
    EXPECT_EQ(shift::kCtrl, tool.driver.keyModifiers());
    EXPECT_EQ(shift::kAlt, tool.driver.modifiers());
    // It outlives the gesture.
    tool.driver.cancel();
    EXPECT_EQ(shift::kCtrl, tool.driver.keyModifiers());
}

// ---- the step ---------------------------------------------------------------------------

// A drop that opens its step and moves the fixture's shape.
void writesInItsStep(Probe& tool, hostsim::Host& host, int id) {
    // The lambda lives inside the tool it refers to and keeps a reference to the host, so both
    // must outlive its call; the id is copied.
    tool.write = [&host, &tool, id] {
        ASSERT_EQ(0, tool.driver.openStep(ZDgTransCaption::tr("vux_dguil", "Insert Shape", "DgUil_InsertShape"),
                                          VuxCommitTrans_Normal));
        // The move happens inside the step, so rolling the step back also restores the shape.
        host.model.find(id)->frame.moveTo(4000, 4000);
    };
}

TEST_F(GestureEnd, AWorkspaceKeptAcrossGesturesOutlivesThem) {
    // Counted before the workspace is fetched, so it is the number to return to once the session
    // holds nothing.
    const int32_t refs = host.workspaceObject.refCount();
    IZOpWorkSpace* workspace = nullptr;
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(1500, 1500), &workspace));
    {
        ZGestureSession session(owner);
        // Has to be set before the first gesture ends; otherwise the cancel would give the
        // workspace back, as it does for other sessions.
        session.keepWorkspaceAcrossGestures(true);
        session.begin(mouse::kLButtonDown, 0, QPoint(1500, 1500), workspace);
        session.cancel();
        EXPECT_EQ(workspace, session.workspace());
        // A gesture opened without one goes on with it.
        session.begin(mouse::kLButtonDown, 0, QPoint(1600, 1600));
        EXPECT_TRUE(session.finish() >= 0);
        EXPECT_EQ(workspace, session.workspace());
        // Two gestures have come and gone and there is still one reference: the second begin,
        // given no workspace, took no new one.
        EXPECT_EQ(refs + 1, host.workspaceObject.refCount());
        // Let go, it is given back once.
        session.holdWorkspace(nullptr);
        EXPECT_EQ(refs, host.workspaceObject.refCount());
        // Taken afresh, the session's end gives it back.
        ASSERT_EQ(0, session.handOverWorkspace(QPoint(1500, 1500)));
        EXPECT_NE(nullptr, session.workspace());
    }
    EXPECT_EQ(refs, host.workspaceObject.refCount());
}

TEST_F(GestureEnd, TheRenamedStepIsKeptUnderItsNewCaption) {
    Probe tool(owner);
    writesInItsStep(tool, host, id);
    tool.write = [this, &tool] {
        ASSERT_EQ(0, tool.driver.openStep(ZDgTransCaption::tr("vux_dguil", "Insert Shape", "DgUil_InsertShape"),
                                          VuxCommitTrans_Normal));
        // The step is already open under the first caption; the rename changes what the commit
        // will record, and no second step is opened, as the single undo entry shows.
        tool.driver.renameStep(
            ZDgTransCaption::tr("vux_dguil", "Create Content Control", "DgUil_CreateContentControl"));
        host.model.find(id)->frame.moveTo(4000, 4000);
    };
    tool.drop = GestureDrop::changedBy();
    for (VUX_MouseEvent ev : {mouse::kLButtonDown, mouse::kDragStart, mouse::kDragEnd}) tool.driver.route(ev, 0, 1500, 1500);
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_CreateContentControl"), host.transactions.undoStack().front().key);
}

TEST_F(GestureEnd, TheAfterDropAnswerRunsOnceTheStepIsEnded) {
    struct Case {
        const char* name;
        bool byKey;
        GestureDrop drop;
        bool committed;
        HRESULT settled;
        const char* calls;
    };
    // settled is the result of ending the step and committed says whether it was kept, and they
    // don't run together: an unchanged drop settles with S_OK and commits nothing. A key's drop
    // follows the same rules as the mouse's.
    const Case cases[] = {
        {"a changing drop", false, GestureDrop::changedBy(), true, status::S_OK_, "drop(dragged) dropped "},
        {"a drop that changed nothing", false, GestureDrop::unchanged(), false, status::S_OK_,
         "drop(dragged) dropped "},
        {"a failed drop", false, GestureDrop::failed(status::kFail), false, status::kFail, "drop(dragged) dropped "},
        {"the key's changing drop", true, GestureDrop::changedBy(), true, status::S_OK_, "key-drop(dragged) dropped "},
        {"the key's failed drop", true, GestureDrop::failed(status::kFail), false, status::kFail,
         "key-drop(dragged) dropped "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.transactions.clear();
        host.model.find(id)->frame.moveTo(1000, 1000);
        Probe tool(owner);
        writesInItsStep(tool, host, id);
        tool.drop = c.drop;
        // No row settles with this status, so when the event returns it, the answer must have come
        // from gestureDropped and not from settling the step.
        tool.afterDrop = status::kNotHandled;
        tool.driver.route(mouse::kLButtonDown, 0, 1500, 1500);
        tool.driver.route(mouse::kDragStart, 0, 1500, 1500);
        const HRESULT answer = c.byKey ? tool.driver.dropBy(ZGestureDriver::kKeyDrop, 0, QPoint(1600, 1600))
                                       : tool.driver.route(mouse::kDragEnd, 0, 1600, 1600);
        EXPECT_EQ(c.calls, tool.calls);
        // The after-drop answer is the event's, and it sees the step ended.
        EXPECT_EQ(status::kNotHandled, answer);
        EXPECT_EQ(c.settled, tool.settledSeen);
        EXPECT_FALSE(tool.stepOpenAfter);
        EXPECT_EQ(c.committed, tool.committedAfter);
        EXPECT_EQ(c.committed ? 1 : 0, host.transactions.undoStack().size());
        EXPECT_EQ(c.committed ? QPointF(4000, 4000) : QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
        // A key's drop leaves the drag marked; the mouse's drop ends it.
        EXPECT_EQ(c.byKey, tool.driver.dragging());
    }
}

// A host that sends the release without the drag end: the tool drops the
// drag at the release, once, as a drag end would.
TEST_F(GestureEnd, AReleaseWithoutItsDragEndDropsADragStillStarted) {
    // Runs dropUnended for a left release in three situations: a drag still going, a drag already
    // dropped by its drag end, and a plain click.
    struct Case {
        const char* name;
        bool dragStarted;
        bool dragEndFirst;
        HRESULT answer;
        const char* calls;
        int steps;
    };
    // S_FALSE means there was no drag left to drop. In the second row the one "drop(dragged)
    // dropped " comes from the drag end, and a second drop at the release would double it; in the
    // third no answer but the press ran, so calls is empty and no step is made.
    const Case cases[] = {
        {"a drag with no drag end", true, false, status::kNotHandled, "drop(dragged) dropped ", 1},
        {"a drag already dropped", true, true, status::S_FALSE_, "drop(dragged) dropped ", 1},
        {"a click", false, false, status::S_FALSE_, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.transactions.clear();
        host.model.find(id)->frame.moveTo(1000, 1000);
        Probe tool(owner);
        writesInItsStep(tool, host, id);
        tool.drop = GestureDrop::changedBy();
        tool.afterDrop = status::kNotHandled;
        tool.driver.route(mouse::kLButtonDown, 0, 1500, 1500);
        if (c.dragStarted) tool.driver.route(mouse::kDragStart, 0, 1500, 1500);
        if (c.dragEndFirst) tool.driver.route(mouse::kDragEnd, 0, 1600, 1600);
        // Called directly, as a tool would on a release. When it does drop, it returns the
        // after-drop answer, just as a routed drag end does.
        EXPECT_EQ(c.answer, tool.driver.dropUnended(mouse::kLButtonUp, 0, QPoint(1600, 1600)));
        EXPECT_EQ(c.calls, tool.calls);
        EXPECT_FALSE(tool.driver.dragging());
        EXPECT_EQ(c.steps, host.transactions.undoStack().size());
    }
}

TEST_F(GestureEnd, ARefusedCommitReachesTheAfterDropAnswer) {
    Probe tool(owner);
    writesInItsStep(tool, host, id);
    tool.drop = GestureDrop::changedBy();
    tool.driver.route(mouse::kLButtonDown, 0, 1500, 1500);
    tool.driver.route(mouse::kDragStart, 0, 1500, 1500);
    // The number picks the next commit, counted from the calls this host has seen so far, so the
    // drop's own commit is the one refused.
    host.faults.fail(QStringLiteral("CommitTrans"), host.faults.calls(QStringLiteral("CommitTrans")) + 1);
    tool.driver.route(mouse::kDragEnd, 0, 1600, 1600);
    // The drop said it had changed something; the failure seen here is the commit's, handed to the
    // tool so that its follow-up doesn't build on a change that was rolled back.
    EXPECT_TRUE(FAILED(tool.settledSeen));
    EXPECT_FALSE(tool.committedAfter);
    EXPECT_EQ(0, host.transactions.undoStack().size());
    EXPECT_EQ(QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
}

}  // namespace

// ---- a press placed by the tool's rule --------------------------------------------------------

// A filter whose rule moves its press (as snapping does): it takes the
// workspace under the press and opens the gesture at the placed point.
class PlacesItsPress : public ZGestureAnswers {
public:
    PlacesItsPress(ZUilBase& owner, ZGestureDriver::PressPlaces places)
        : driver(owner, *this, ZGestureDriver::DropAt::Release), places(places) {}
    // Passes on neither the event nor the modifiers: beginAt takes both from the press the driver
    // is routing at that moment, so it is to be called from inside a press answer.
    HRESULT gesturePress(VUX_MouseEvent, VUX_ShiftState, const QPoint& pt) override {
        // Looks up the workspace at the real press point, not at the placed one. workspaceAt
        // returns a reference that holdWorkspace takes over, and beginAt then keeps it for the
        // gesture.
        driver.holdWorkspace(driver.workspaceAt(pt));
        driver.beginAt(pt + kPlacedBy, places);
        return status::S_OK_;
    }

    // Different amounts and signs for x and y, so swapped axes or a lost sign would show.
    static constexpr QPoint kPlacedBy{7, -3};
    ZGestureDriver driver;
    ZGestureDriver::PressPlaces places;
};

TEST_F(GestureEnd, APressOpensWhereTheToolsRulePlacedIt) {
    struct Case {
        const char* name;
        ZGestureDriver::PressPlaces places;
        QPoint cur;
    };
    // The press at (1500, 1500) is placed at (1507, 1497).
    const QPoint press(1500, 1500), placed = press + PlacesItsPress::kPlacedBy;
    // The start is the placed point in both cases. With Start alone cur stays at (1500, 1500);
    // with StartAndCurrent it becomes (1507, 1497). The previous point is the real press either
    // way.
    const Case cases[] = {
        {"the start alone: the pointer stays where it is", ZGestureDriver::PressPlaces::Start, press},
        {"the pointer taken there too", ZGestureDriver::PressPlaces::StartAndCurrent, placed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            PlacesItsPress tool(owner, c.places);
            // A right press with Shift, so that a begin falling back on the left button or on no
            // modifiers would be noticed.
            tool.driver.route(mouse::kRButtonDown, shift::kShift, press.x(), press.y());
            ASSERT_TRUE(tool.driver.isOpen());
            EXPECT_EQ(placed, tool.driver.start());
            EXPECT_EQ(c.cur, tool.driver.cur());
            EXPECT_EQ(press, tool.driver.prev());
            // The press it answered gives the gesture its button and modifiers.
            EXPECT_EQ(mouse::kRButtonDown, tool.driver.enteringEvent());
            EXPECT_EQ(shift::kShift, tool.driver.modifiers());
            EXPECT_TRUE(tool.driver.buttonHeld());
            // The gesture belongs to the right button, so a left press is turned away.
            EXPECT_FALSE(tool.driver.accepts(mouse::kLButtonDown));
            // The workspace taken before the gesture opened stays the gesture's.
            EXPECT_NE(nullptr, tool.driver.workspace());
            // One reference more than before: handing the workspace to the driver and opening the
            // gesture did not add a second.
            EXPECT_EQ(workspaceRefs + 1, host.workspaceObject.refCount());
        }
        // The block has destroyed the tool with its gesture open, and the driver gave the
        // workspace back.
        EXPECT_EQ(workspaceRefs, host.workspaceObject.refCount());
    }
}

TEST_F(GestureEnd, AWorkspaceTheHostFailsToFindIsNone) {
    ZGestureSession session(owner);
    host.faults.fail(QStringLiteral("getOpWorkSpace"));
    // A lookup the host refuses gives a null pointer rather than an error code, so callers need to
    // allow for null.
    EXPECT_EQ(nullptr, session.workspaceAt(QPoint(1500, 1500)));
    host.faults.clear();
    IZOpWorkSpace* found = session.workspaceAt(QPoint(1500, 1500));
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(workspaceRefs + 1, host.workspaceObject.refCount());
    // workspaceAt hands its reference to the caller. This one was not passed to holdWorkspace, so
    // the session won't release it and the test must.
    found->Release();
}
