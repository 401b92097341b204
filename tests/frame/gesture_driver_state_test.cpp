// What the gesture driver keeps for a tool besides its points: the modifiers
// a release leaves as the drag had them, whether the gesture's button is down,
// the state a modifier key left, the rename of the open step, and the drop's step ended before the tool's
// after-drop answer (for the mouse's drop and a key's alike).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/dg_trans_caption.h"
#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "host/layer_units.h"
#include "hostsim/hostsim.h"

namespace {

// Notes, in each answer, what the driver offered it.
class Probe : public ZGestureAnswers {
public:
    // One snapshot, taken at the start of an answer, so a test can tell what the driver had
    // updated before it called the tool from what it updates afterwards.
    struct Seen {
        VUX_ShiftState held;
        bool buttonHeld;
    };

    // The driver is handed a probe that is still being built: members declared after it, such as
    // seen and calls, do not exist yet, so no answer may be called while the driver is being
    // constructed.
    explicit Probe(ZUilBase& owner, ZGestureDriver::DropAt at = ZGestureDriver::DropAt::DragEnd)
        : ownerPtr(&owner), driver(owner, *this, at) {}

    // The snapshot comes first, so it shows the driver as the press found it, before begin. With
    // both flags set the gesture is opened and cancelled inside one press; with opensOnPress off,
    // later moves arrive with no gesture open.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override {
        note();
        if (opensOnPress && !driver.isOpen()) driver.begin(ev, ss, pt);
        if (endsOnPress) driver.cancel();
        return status::S_OK_;
    }
    HRESULT gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note(), 0; }
    HRESULT gestureDrag(VUX_ShiftState, const QPoint&) override { return note(), 0; }
    HRESULT gestureHover(VUX_ShiftState, const QPoint&) override { return note(), 0; }
    HRESULT gestureRelease(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note(), 0; }
    HRESULT gestureOther(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note(), 0; }
    // write runs before the verdict is returned, so a step it opens is still open when the driver
    // receives drop and has to settle it.
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&, bool dragged) override {
        note();
        calls += ev == ZGestureDriver::kKeyDrop ? "key-drop" : "drop";
        calls += dragged ? "(dragged) " : " ";
        // Tests without a write leave the function empty, and calling an empty std::function
        // throws.
        if (write) write();
        return drop;
    }
    // Reads the owner and the driver at this moment rather than after the event, because the tests
    // are about what is already settled when this answer runs.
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
    // Starts on the value the tests don't want, so an after-drop answer that did not run fails the
    // EXPECT_FALSE.
    bool stepOpenAfter = true;
    bool committedAfter = false;
    // 1 is neither S_OK nor a failure code, so a test expecting either one fails when the
    // after-drop answer was not called.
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
        // One entry per answer that ran, not per event: in the third case four events reach two
        // answers, because both right-button events are swallowed.
        std::vector<VUX_ShiftState> heldInAnswers;  // heldModifiers as each answer saw it
        VUX_ShiftState heldAfter;
    };
    const VUX_ShiftState S = shift::kShift, A = shift::kAlt, C = shift::kCtrl;
    // First case traced: the press answer sees 0 and Shift is held afterwards; the drag start sees
    // Shift, the move sees Alt, the drag end sees Ctrl, and the drag end's own Alt is what
    // remains. In the second case the button-up brings Ctrl, yet Alt from the move stays.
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
        // The loop below indexes both vectors by the length of one, so a mismatch has to stop the
        // test here.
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
    // The press reads false in each row, since the probe notes before it opens the gesture. The
    // release reads false as well: the driver lets go of the button before it calls the release's
    // answer.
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
    // The steps run on one driver, so an expected value may come from an earlier row: the drag
    // start at (120, 100) still expects (50, 60) from the first move, and the drag end at (170,
    // 110) expects (150, 110) from the move before it.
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
        EXPECT_EQ(s.pointer, tool.driver.pointer()) << std::hex << s.ev;
    }
    // A tool's own replay says where; the point stays within the layer range.
    tool.driver.followPointer(QPoint(layerunit::kMax + 500, 10));
    // The x lies 500 past the limit and comes back as kMax; the y of 10 is in range and is kept.
    EXPECT_EQ(QPoint(layerunit::kMax, 10), tool.driver.pointer());
}

// ---- keys ---------------------------------------------------------------------------------

TEST(GestureDriverState, AModifierKeysStateIsKeptApartFromTheMouses) {
    ZLegacyUilBase owner;
    Probe tool(owner);
    // Set before the press, so the press with Shift, the move with no modifiers and the later Alt
    // each get a chance to overwrite it.
    tool.driver.trackKeyModifiers(shift::kCtrl);
    tool.driver.route(mouse::kLButtonDown, shift::kShift, 100, 100);
    tool.driver.route(mouse::kMove, 0, 120, 100);
    tool.driver.trackModifiers(shift::kAlt);
    EXPECT_EQ(shift::kCtrl, tool.driver.keyModifiers());
    EXPECT_EQ(shift::kAlt, tool.driver.modifiers());
    // It outlives the gesture.
    tool.driver.cancel();
    EXPECT_EQ(shift::kCtrl, tool.driver.keyModifiers());
}

// ---- the step ---------------------------------------------------------------------------

class GestureDriverStep : public ::testing::Test {
protected:
    void SetUp() override {
        owner.InitShapeTreeCtrl(&host.layer);
        hostsim::Shape s;
        s.frame = QRectF(1000, 1000, 2000, 1000);
        // The shape covers x 1000 to 3000 and y 1000 to 2000, so the presses at (1500, 1500) fall
        // on it. Its id is kept and the shape looked up again where needed.
        id = host.model.add(s).id;
    }
    // A drop that opens its step and moves the shape.
    void writesInItsStep(Probe& tool) {
        // An ASSERT in a lambda leaves the lambda, not the test: if the step can't be opened the
        // shape stays put, and the drop still returns its verdict.
        tool.write = [this, &tool] {
            ASSERT_EQ(0, tool.driver.openStep(ZDgTransCaption::tr("vux_dguil", "Insert Shape", "DgUil_InsertShape"),
                                              VuxCommitTrans_Normal));
            // Moved inside the step, so the shape's corner tells later whether the step was kept
            // (4000, 4000) or rolled back (1000, 1000).
            host.model.find(id)->frame.moveTo(4000, 4000);
        };
    }

    hostsim::Host host;
    ZLegacyUilBase owner;
    int id = 0;
};

// A mode that paints with its workspace between its gestures keeps it from one to the next.
TEST_F(GestureDriverStep, AWorkspaceKeptAcrossGesturesOutlivesThem) {
    const int32_t refs = host.workspaceObject.refCount();
    IZOpWorkSpace* workspace = nullptr;
    // The call adds a reference, and begin below takes that one over; the count of refs + 1
    // further down shows the session adds none of its own.
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(1500, 1500), &workspace));
    {
        // The inner scope destroys the session before the last count, which checks what its
        // destructor gives back.
        ZGestureSession session(owner);
        session.keepWorkspaceAcrossGestures(true);
        session.begin(mouse::kLButtonDown, 0, QPoint(1500, 1500), workspace);
        session.cancel();
        EXPECT_EQ(workspace, session.workspace());
        // A gesture opened without one goes on with it.
        session.begin(mouse::kLButtonDown, 0, QPoint(1600, 1600));
        EXPECT_TRUE(session.finish() >= 0);
        EXPECT_EQ(workspace, session.workspace());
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

TEST_F(GestureDriverStep, TheRenamedStepIsKeptUnderItsNewCaption) {
    Probe tool(owner);
    writesInItsStep(tool);
    tool.write = [this, &tool] {
        ASSERT_EQ(0, tool.driver.openStep(ZDgTransCaption::tr("vux_dguil", "Insert Shape", "DgUil_InsertShape"),
                                          VuxCommitTrans_Normal));
        // The rename has to come while the step is open, between openStep and the drop's verdict,
        // because the driver commits the step as soon as the drop returns.
        tool.driver.renameStep(
            ZDgTransCaption::tr("vux_dguil", "Create Content Control", "DgUil_CreateContentControl"));
        host.model.find(id)->frame.moveTo(4000, 4000);
    };
    tool.drop = GestureDrop::changedBy();
    for (VUX_MouseEvent ev : {mouse::kLButtonDown, mouse::kDragStart, mouse::kDragEnd}) tool.driver.route(ev, 0, 1500, 1500);
    // Stops here on an empty stack, since front() below needs an entry.
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_CreateContentControl"), host.transactions.undoStack().front().key);
}

TEST_F(GestureDriverStep, TheAfterDropAnswerRunsOnceTheStepIsEnded) {
    struct Case {
        const char* name;
        bool byKey;
        GestureDrop drop;
        bool committed;
        HRESULT settled;
        const char* calls;
    };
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
        // The host is shared by the cases, so the undo stack and the shape's place are reset
        // before a new one starts.
        host.transactions.clear();
        host.model.find(id)->frame.moveTo(1000, 1000);
        Probe tool(owner);
        writesInItsStep(tool);
        tool.drop = c.drop;
        tool.afterDrop = status::kNotHandled;
        tool.driver.route(mouse::kLButtonDown, 0, 1500, 1500);
        tool.driver.route(mouse::kDragStart, 0, 1500, 1500);
        // The key's drop has no mouse event behind it and is asked for directly; the probe
        // recognises it by kKeyDrop and writes "key-drop". The mouse's drop comes from routing the
        // drag end.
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

TEST_F(GestureDriverStep, ARefusedCommitReachesTheAfterDropAnswer) {
    Probe tool(owner);
    writesInItsStep(tool);
    tool.drop = GestureDrop::changedBy();
    tool.driver.route(mouse::kLButtonDown, 0, 1500, 1500);
    tool.driver.route(mouse::kDragStart, 0, 1500, 1500);
    // Fails the next commit: the calls counted so far plus one. It is armed after the press and
    // drag start, just before the event that drops.
    host.faults.fail(QStringLiteral("CommitTrans"), host.faults.calls(QStringLiteral("CommitTrans")) + 1);
    tool.driver.route(mouse::kDragEnd, 0, 1600, 1600);
    EXPECT_TRUE(FAILED(tool.settledSeen));
    EXPECT_FALSE(tool.committedAfter);
    EXPECT_EQ(0, host.transactions.undoStack().size());
    // The drop reported a change, but with its commit refused the step is rolled back and the
    // shape returns to its first place.
    EXPECT_EQ(QPointF(1000, 1000), host.model.find(id)->frame.topLeft());
}

}  // namespace
