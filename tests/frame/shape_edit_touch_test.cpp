// The selection handler's touch gestures on a brought-up drawing layer,
// delivered through the layer control as the host sends gesture records.
#include <gtest/gtest.h>

#include <QStringList>

#include "frame/shape_edit.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"

namespace {

using hostsim::Shape;

// These fill the kind and phase fields of a gesture record. The tests also send bare numbers
// beyond them, such as phase 4 or kinds 5 and 8, to check what the handler answers to records it
// does not act on.
constexpr uint32_t kPan = 0, kTap = 1, kLongPress = 2, kDragStart = 3, kRotate = 7;
constexpr uint32_t kBegin = 1, kUpdate = 2, kEnd = 3;

// Records the context menus the handler opens and the double clicks it gets.
class MenuRecordingEdit : public ZShapeEdit {
public:
    // The base is not called, so no real menu opens; the long press test reads the recorded
    // arguments instead.
    HRESULT OnRButtonUp(VUX_ShiftState ss, int x, int y, int menuFlag) override {
        menus.push_back({ss, x, y, menuFlag});
        return status::S_OK_;
    }
    HRESULT OnLButtonDblClk(VUX_ShiftState ss, int x, int y, uint32_t, oldapi::VuxShape*) override {
        doubleClicks.push_back({ss, x, y, 0});
        return doubleClickAnswer;
    }
    struct Menu { VUX_ShiftState ss; int x, y, flag; };
    std::vector<Menu> menus, doubleClicks;
    // The default lets a test see what the gesture answers when the double click is declined. A
    // test that needs to see the answer passed through sets its own value first.
    HRESULT doubleClickAnswer = status::kNotHandled;
};

// Shape a covers x 1500 to 4500 and y 1500 to 3000, so its centre is 3000,2250; b covers x 6000 to
// 7500 and y 4500 to 6000. The default touch point 3000,2000 therefore lies in a, and 12000,10000
// lies off both. Changing either frame breaks the coordinates expected throughout the tests.
class ShapeEditTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs on a layer that is
        // only half up.
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        a = add("a", QRectF(1500, 1500, 3000, 1500));
        b = add("b", QRectF(6000, 4500, 1500, 1500));
        // Drops the lines logged during set-up, since several tests compare the whole log exactly.
        host.log.take();
    }

    int add(const char* name, QRectF frame) {
        Shape s;
        s.name = QString::fromLatin1(name);
        s.frame = frame;
        return host.model.add(s).id;
    }
    // Writes the model directly, without a press, so no tool is entered and the gesture under test
    // starts from an idle layer.
    void select(std::initializer_list<int> ids) { host.model.selection = QVector<int>(ids); }
    // The value travels in the count field, which carries the number of taps for a tap and the
    // signed step in degrees for a rotation. A step of -10 is sent as 4294967286, so the handler
    // has to read the field back as signed to reach the expected 330 after three of them.
    HRESULT touch(uint32_t kind, uint32_t phase, int x = 3000, int y = 2000, int32_t value = 0) {
        tagVUX_TouchGesture g;
        g.kind = kind;
        g.phase = phase;
        g.x = x;
        g.y = y;
        g.count = uint32_t(value);
        return host.uil.OnTouchGesture(g);
    }
    // The id must be one that add returned, because the result of find is dereferenced unchecked.
    double rot(int id) { return host.model.find(id)->rot; }
    void prop(int id, const char* key, QVariant value) { host.model.find(id)->props.insert(QString::fromLatin1(key), value); }
    IVuxShapeEx* shapeEx(int id) { return host.shapeRef(id)->shapeEx(); }
    // Taking the log empties it, so lines without the prefix are lost too. Two prefixes cannot be
    // checked by two calls after one gesture; use a shared prefix or compare the whole log.
    QStringList logLines(const char* prefix) {
        QStringList out;
        for (const QString& l : host.log.take())
            if (l.startsWith(QLatin1String(prefix))) out << l;
        return out;
    }
    // Call this before the first gesture, so that the recording handler gets it. The check is an
    // EXPECT because gtest's ASSERT macros only work in functions returning void; a failed install
    // therefore still returns its null pointer to the caller.
    MenuRecordingEdit* installMenuRecording() {
        MenuRecordingEdit* e = support::installSelectionHandler<MenuRecordingEdit>(host);
        EXPECT_TRUE(e);
        return e;
    }
    // Asks the host each time, so it follows a replaced handler; the cast gives null if the
    // installed handler is not a ZShapeEdit.
    ZShapeEdit* edit() { return dynamic_cast<ZShapeEdit*>(host.uil.selectionHandler()); }

    hostsim::Host host;
    int a = 0, b = 0;
};

// ---- rotation ---------------------------------------------------------------------------

struct RotationCase {
    const char* name;
    // Degrees per update, in order; an empty list sends the end alone.
    std::vector<int32_t> steps;
    HRESULT status;  // of the end
    double rot;      // of every selected shape afterwards
};
// gtest finds this by argument lookup and prints the case name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }


class ShapeEditTouchRotationTest : public ShapeEditTouchTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(ShapeEditTouchRotationTest, TheEndTurnsTheSelectionOnceByTheSum) {
    const RotationCase& c = GetParam();
    select({a, b});
    for (int32_t step : c.steps) EXPECT_EQ(status::S_OK_, touch(kRotate, kUpdate, 3000, 2000, step));
    // This also empties the log before the end is sent.
    EXPECT_TRUE(logLines("rotate").isEmpty()) << "nothing turns before the end";
    EXPECT_EQ(c.status, touch(kRotate, kEnd));
    EXPECT_DOUBLE_EQ(c.rot, rot(a));
    EXPECT_DOUBLE_EQ(c.rot, rot(b));
    // The turn is one undo step, or none when nothing turned.
    if (c.rot == 0) {
        // A sum of zero must not leave an empty step for the user to undo, and with no step the
        // undo checks below do not apply.
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        return;
    }
    ASSERT_EQ(1, host.transactions.undoStack().size());
    ASSERT_TRUE(host.transactions.undo());
    // One undo has to bring both shapes back, which shows that the whole selection was turned
    // inside a single transaction.
    EXPECT_DOUBLE_EQ(0, rot(a));
    EXPECT_DOUBLE_EQ(0, rot(b));
}

// The sum is brought into the range from 0 up to 360: three steps of -10 give -30, which becomes
// 330, while 40 and 5 give 45. A sum of 0, whether from 10 and -10 or from no steps, makes the end
// fail. The names become part of the test names, so gtest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, ShapeEditTouchRotationTest,
    ::testing::Values(RotationCase{"MinusThirtyIsThreeThirty", {-10, -10, -10}, status::S_OK_, 330},
                      RotationCase{"StepsThatCancelRotateNothing", {10, -10}, status::kFail, 0},
                      RotationCase{"PositiveSteps", {40, 5}, status::S_OK_, 45},
                      RotationCase{"AnEndWithoutUpdates", {}, status::kFail, 0}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

// The whole log is compared, so order and number both count. The band begins with the first update
// only and is drawn at each one; the end makes one rotate call for both shapes, with -20 given as
// 340, then calls each shape, resets the cursor and removes the band last.
TEST_F(ShapeEditTouchTest, RotationRunsTheHostsBandKeepsTheCursorAndCallsEachShapeAfter) {
    select({a, b});
    touch(kRotate, kUpdate, 3000, 2000, -10);
    touch(kRotate, kUpdate, 3000, 2000, -10);
    touch(kRotate, kEnd);
    EXPECT_EQ(QStringList({"rubber begin", "rubber draw 1", "rubber draw 1", "rotate a b by 340", "after-rotation a",
                           "after-rotation b", "cursor 0", "rubber end"}),
              host.log.take());
}

// The first gesture sums to 0 and its end fails; the second must still turn by exactly its own 20,
// so a failed end may not block or alter the next gesture.
TEST_F(ShapeEditTouchTest, TheAccumulatorsStartAgainAfterAnEnd) {
    select({a});
    touch(kRotate, kUpdate, 3000, 2000, 10);
    touch(kRotate, kUpdate, 3000, 2000, -10);
    EXPECT_EQ(status::kFail, touch(kRotate, kEnd));
    touch(kRotate, kUpdate, 3000, 2000, 20);
    EXPECT_EQ(status::S_OK_, touch(kRotate, kEnd));
    EXPECT_DOUBLE_EQ(20, rot(a));
}

// The band starts with an update, so an end that had none before it has nothing to take down and
// must log nothing at all.
TEST_F(ShapeEditTouchTest, AnEndWithoutABeginLeavesTheCursorAndBandAlone) {
    select({a});
    EXPECT_EQ(status::kFail, touch(kRotate, kEnd));
    EXPECT_TRUE(host.log.take().isEmpty());
}

// The first end has no shape to turn, yet it must put the cursor back and drop its 30 degrees.
// Were they kept, the second gesture would turn a by 35 instead of 5.
TEST_F(ShapeEditTouchTest, WithoutASelectionTheRotationFailsAndStillResets) {
    touch(kRotate, kUpdate, 3000, 2000, 30);
    EXPECT_EQ(status::kFail, touch(kRotate, kEnd));
    EXPECT_EQ(QStringList({"cursor 0"}), logLines("cursor"));
    select({a});
    touch(kRotate, kUpdate, 3000, 2000, 5);
    EXPECT_EQ(status::S_OK_, touch(kRotate, kEnd));
    EXPECT_DOUBLE_EQ(5, rot(a));
}

// The injected fault makes the host's rotation call fail after a valid sum of 30, so the failure
// seen here comes from that call and not from an empty selection or a zero sum.
TEST_F(ShapeEditTouchTest, AFailingRangeRotationIsTheAnswer) {
    select({a});
    host.faults.fail(QStringLiteral("RangeIncrementRotation"));
    touch(kRotate, kUpdate, 3000, 2000, 30);
    EXPECT_EQ(status::kFail, touch(kRotate, kEnd));
    EXPECT_DOUBLE_EQ(0, rot(a));
}

// In this mode the handler answers success without acting: the angle stays 0, and the empty log
// shows that neither band nor cursor was touched.
TEST_F(ShapeEditTouchTest, TheHostsInputModeTwoKeepsTheRotation) {
    select({a});
    host.layer.inputMode = 2;
    EXPECT_EQ(status::S_OK_, touch(kRotate, kUpdate, 3000, 2000, 30));
    EXPECT_EQ(status::S_OK_, touch(kRotate, kEnd));
    EXPECT_DOUBLE_EQ(0, rot(a));
    EXPECT_TRUE(host.log.take().isEmpty());
}

// The begin phase of a rotation is declined as well; the gesture starts with its first update.
// Declining, rather than failing, tells the caller that the handler did not deal with the record.
TEST_F(ShapeEditTouchTest, OtherRotationPhasesAndKindsPassOn) {
    select({a});
    EXPECT_EQ(status::kNotHandled, touch(kRotate, kBegin));
    EXPECT_EQ(status::kNotHandled, touch(kRotate, 4));
    EXPECT_EQ(status::kNotHandled, touch(5, kBegin));
    EXPECT_EQ(status::kNotHandled, touch(8, kEnd));
}

// 1e-7 is not equal to 0, so an exact comparison would let it through as a turn; the handler has
// to treat so small an angle as none.
TEST_F(ShapeEditTouchTest, AFloatNoiseAngleRotatesNothing) {
    select({a});
    EXPECT_EQ(status::kFail, edit()->OnShapeRotate(1e-7f));
    EXPECT_DOUBLE_EQ(0, rot(a));
}

struct SnapCase {
    const char* name;
    int32_t step;
    double rot;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }


class ShapeEditTouchSnapTest : public ShapeEditTouchTest, public ::testing::WithParamInterface<SnapCase> {};

// The snap takes the step it is given back out: the update that follows adds it.
TEST_P(ShapeEditTouchSnapTest, ANearRightAngleIsPulledToIt) {
    const SnapCase& c = GetParam();
    select({a});
    touch(kRotate, kUpdate, 3000, 2000, c.step);
    // Passing 0 means there is no pending step to take out, so the snap works on the accumulated
    // sum itself: 88 becomes 90 before the end applies it.
    edit()->_AdjustIncrementAngle(0);
    // The status is left unchecked because the case that snaps to 0 has nothing to turn.
    touch(kRotate, kEnd);
    EXPECT_DOUBLE_EQ(c.rot, rot(a));
}

// Angles 2 degrees to either side of a right angle are pulled to it, and 358 goes to 0 rather than
// 360. 45 is as far from a right angle as possible and stays.
INSTANTIATE_TEST_SUITE_P(Angles, ShapeEditTouchSnapTest,
                         ::testing::Values(SnapCase{"EightyEightToNinety", 88, 90}, SnapCase{"FortyFiveStays", 45, 45},
                                           SnapCase{"OneEightyTwoToOneEighty", 182, 180},
                                           SnapCase{"ThreeFiftyEightToZero", 358, 0}),
                         [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

// ---- taps, long presses and drag starts -------------------------------------------------

TEST_F(ShapeEditTouchTest, ATapOnAShapeSelectsItAndTheReleaseGoesToTheToolThePressEntered) {
    // The replayed press enters a tool and the release must reach that same tool; otherwise it
    // would stay active and take the next input. The undo stack and the frame show that the tap
    // did not count as a move.
    EXPECT_EQ(status::S_OK_, touch(kTap, kBegin, 3000, 2000, 1));
    EXPECT_EQ(QVector<int>({a}), host.model.selection);
    EXPECT_EQ(nullptr, host.uil.localTool()) << "the tool had its release";
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_EQ(host.model.find(a)->frame, QRectF(1500, 1500, 3000, 1500));
}

// The tap is answered as not handled although it did clear the selection, so the status alone does
// not tell whether anything changed.
TEST_F(ShapeEditTouchTest, ATapOnEmptyPageClearsTheSelection) {
    select({a, b});
    EXPECT_EQ(status::kNotHandled, touch(kTap, kBegin, 12000, 10000, 1));
    EXPECT_TRUE(host.model.selection.isEmpty());
    EXPECT_EQ(nullptr, host.uil.localTool());
}

// The completed tap is sent with a count of 3 here, since counts of 1 and 2 lead to the actions
// tested further down.
TEST_F(ShapeEditTouchTest, OtherTapPhasesAnswerZero) {
    EXPECT_EQ(status::S_OK_, touch(kTap, kUpdate, 3000, 2000, 1));
    EXPECT_EQ(status::S_OK_, touch(kTap, 4, 3000, 2000, 1));
    EXPECT_EQ(status::S_OK_, touch(kTap, kEnd, 3000, 2000, 3));
    EXPECT_TRUE(host.model.selection.isEmpty());
}

TEST_F(ShapeEditTouchTest, ALongPressShowsTheRightClickMenu) {
    MenuRecordingEdit* e = installMenuRecording();
    select({a});
    EXPECT_EQ(status::S_OK_, touch(kLongPress, kBegin, 3000, 2000));
    ASSERT_EQ(1u, e->menus.size());
    EXPECT_EQ(shift::kLongPressReplay, e->menus[0].ss);
    EXPECT_EQ(3000, e->menus[0].x);
    EXPECT_EQ(2000, e->menus[0].y);
    EXPECT_EQ(1, e->menus[0].flag);
    EXPECT_EQ(nullptr, host.uil.localTool());
    // The menu belongs to the begin phase; lifting the finger is declined and must not open a
    // second one.
    EXPECT_EQ(status::kNotHandled, touch(kLongPress, kEnd, 3000, 2000));
    EXPECT_EQ(1u, e->menus.size());
}

// The point lies in a, so the selection shrinks from both shapes to a. Unlike a tap, the gesture
// leaves the move tool active, because the drag that follows needs it.
TEST_F(ShapeEditTouchTest, ADragStartInsideTheSelectionSelectsTheShapeUnderTheFingerAlone) {
    for (uint32_t kind : {kPan, kDragStart}) {
        select({a, b});
        EXPECT_EQ(status::S_OK_, touch(kind, kBegin, 3000, 2000)) << kind;
        EXPECT_EQ(QVector<int>({a}), host.model.selection) << kind;
        EXPECT_NE(nullptr, host.uil.localTool()) << "the press entered the move tool";
        // Leaves the tool so that the second kind also starts without one; otherwise its check for
        // an active tool would pass on the first kind's leftover.
        host.uil.LeaveLocalUil(0);
    }
}

// The finger is on a, but only b is selected: the gesture is answered with success while selection
// and tool stay as they were.
TEST_F(ShapeEditTouchTest, ADragStartOutsideTheSelectionReplaysNothing) {
    select({b});
    EXPECT_EQ(status::S_OK_, touch(kDragStart, kBegin, 3000, 2000));
    EXPECT_EQ(QVector<int>({b}), host.model.selection);
    EXPECT_EQ(nullptr, host.uil.localTool());
}

TEST_F(ShapeEditTouchTest, ADragStartOnAShapeWhoseVisualStateIsSetPressesItOutsideTheSelection) {
    select({b});
    // This property is the only difference from the test before, and it is enough to have the
    // press replayed on an unselected shape.
    host.model.find(a)->props.insert(QStringLiteral("vstate"), 1);
    EXPECT_EQ(status::S_OK_, touch(kDragStart, kBegin, 3000, 2000));
    EXPECT_EQ(QVector<int>({a}), host.model.selection) << "the replayed press selected it";
    EXPECT_NE(nullptr, host.uil.localTool());
    host.uil.LeaveLocalUil(0);
}

TEST_F(ShapeEditTouchTest, ADragStartOffEveryShapeFailsAndLaterPhasesReplayNothing) {
    select({a});
    // The base's hit test fails off every shape.
    EXPECT_EQ(status::kFail, touch(kDragStart, kBegin, 12000, 10000));
    // This point lies inside the selected shape and would enter the tool in the begin phase, so
    // the missing tool shows that an update never replays the press.
    EXPECT_EQ(status::S_OK_, touch(kDragStart, kUpdate, 3000, 2000));
    EXPECT_EQ(QVector<int>({a}), host.model.selection);
    EXPECT_EQ(nullptr, host.uil.localTool());
}

// ---- completed taps -----------------------------------------------------------------------

TEST_F(ShapeEditTouchTest, ACompletedTapOnAnEmptyAutoShapeStartsTextEditingAndShowsTheTouchPoint) {
    select({a});
    prop(a, "textframe", 1);
    prop(a, "editing", 1);
    // The tap is at 3000,2000 but the point shown is 3000,2250, the centre of a's frame, so the
    // finger's position is not what the filter gets.
    EXPECT_EQ(status::S_OK_, touch(kTap, kEnd, 3000, 2000, 1));
    // The prefix "t" catches both kinds of line in one take of the log and so also checks that
    // editing starts before the point is shown.
    EXPECT_EQ(QStringList({"text-edit a ch=13", "touch-point 3000,2250"}), logLines("t"));
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_VUX_Cmd_AddText"), host.transactions.undoStack().first().key);
}

TEST_F(ShapeEditTouchTest, ACompletedTapOnATextFrameThatTakesItIsADoubleClick) {
    MenuRecordingEdit* e = installMenuRecording();
    select({a});
    host.model.find(a)->text = QStringLiteral("hello");
    prop(a, "tapedit", 1);
    // The recorder declines the double click by default, yet the gesture still answers success and
    // does not fall back to starting text editing.
    EXPECT_EQ(status::S_OK_, touch(kTap, kEnd, 3000, 2000, 2));
    ASSERT_EQ(1u, e->doubleClicks.size());
    EXPECT_EQ(shift::kTouch | shift::kTouchReplay, e->doubleClicks[0].ss);
    EXPECT_TRUE(logLines("text-edit").isEmpty());
}

TEST_F(ShapeEditTouchTest, ACompletedTapOnAnOleObjectArmsAndRunsItsVerbAtOnce) {
    MenuRecordingEdit* e = installMenuRecording();
    prop(a, "kind", QStringLiteral("ole"));
    EXPECT_EQ(status::S_OK_, touch(kTap, kEnd, 3000, 2000, 1));
    ASSERT_EQ(1u, e->doubleClicks.size());
    // The extra no-select flag sets this double click apart from the one on a text frame. Nothing
    // is selected beforehand, so the empty selection below shows that the replayed press honoured
    // it.
    EXPECT_EQ(shift::kTouch | shift::kTouchReplay | shift::kNoSelect, e->doubleClicks[0].ss);
    EXPECT_TRUE(host.model.selection.isEmpty()) << "the press selects nothing";
    EXPECT_EQ(nullptr, host.uil.localTool());
}

TEST_F(ShapeEditTouchTest, InMobileModeACompletedTapOnAPictureAnswersAsItsDoubleClick) {
    MenuRecordingEdit* e = installMenuRecording();
    host.model.find(a)->type = hostsim::shapetype::kPicture;
    host.model.find(a)->text = QStringLiteral("caption");
    // A value distinct from the success the tap gives outside mobile mode, so seeing it come back
    // proves that the double click's own answer is returned.
    e->doubleClickAnswer = 7;
    EXPECT_EQ(status::S_OK_, touch(kTap, kEnd, 3000, 2000, 1));
    EXPECT_TRUE(e->doubleClicks.empty());
    // The runtime is a shared instance that outlives this fixture, so the flag must be cleared
    // again below or later tests would run in mobile mode. The checks between are EXPECTs, which
    // do not leave the test early.
    hostsim::Runtime::instance().mobile = true;
    EXPECT_EQ(7, touch(kTap, kEnd, 3000, 2000, 1));
    EXPECT_EQ(1u, e->doubleClicks.size());
    hostsim::Runtime::instance().mobile = false;
}

// The selected shape a must not stand in for a missed one: the failed hit test ends the gesture
// before any double click or text editing.
TEST_F(ShapeEditTouchTest, ACompletedTapOffEveryShapeAnswersTheFailedHitTest) {
    MenuRecordingEdit* e = installMenuRecording();
    select({a});
    const HRESULT hr = touch(kTap, kEnd, 12000, 10000, 1);
    EXPECT_TRUE(e->doubleClicks.empty());
    EXPECT_TRUE(logLines("text-edit").isEmpty());
    EXPECT_EQ(status::kFail, hr);
}

// ---- the touch point ----------------------------------------------------------------------

TEST_F(ShapeEditTouchTest, F2ShowsTheTouchPointOnlyForTouchInput) {
    select({a});
    prop(a, "textframe", 1);
    prop(a, "editing", 1);
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kF1 + 1, 0);
    EXPECT_TRUE(logLines("touch-point").isEmpty());
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kF1 + 1, shift::kTouch);
    EXPECT_EQ(QStringList({"touch-point 3000,2250"}), logLines("touch-point"));
}

TEST_F(ShapeEditTouchTest, AGivenPointIsMappedIntoTheTurnedTextFrame) {
    prop(a, "textframe", 1);
    prop(a, "editing", 1);
    host.model.find(a)->rot = 90;
    // The point is 0,100 away from the centre 3000,2250. Turning that offset back by the shape's
    // 90 degrees gives 100,0, hence 3100,2250 in the unturned frame.
    edit()->showTouchPoint(shapeEx(a), true, 3000, 2350);
    EXPECT_EQ(QStringList({"touch-point 3100,2250"}), logLines("touch-point"));
}

// Each flag stands for one condition of showing the point, and all four have to hold.
struct TouchPointCase {
    const char* name;
    bool show, textFrame, editing, filter;
};
void PrintTo(const TouchPointCase& c, std::ostream* os) { *os << c.name; }


class ShapeEditTouchPointTest : public ShapeEditTouchTest, public ::testing::WithParamInterface<TouchPointCase> {};

TEST_P(ShapeEditTouchPointTest, NothingIsShownWithoutEveryPart) {
    const TouchPointCase& c = GetParam();
    if (c.textFrame) prop(a, "textframe", 1);
    if (c.editing) prop(a, "editing", 1);
    host.touch.hasTextEditFilter = c.filter;
    edit()->showTouchPoint(shapeEx(a), c.show);
    // A null shape must be accepted and show nothing, even when showing is asked for.
    edit()->showTouchPoint(nullptr, true);
    EXPECT_TRUE(logLines("touch-point").isEmpty());
}

// Each case drops exactly one condition and keeps the other three, so a failing name points at the
// check that is missing.
INSTANTIATE_TEST_SUITE_P(
    Parts, ShapeEditTouchPointTest,
    ::testing::Values(TouchPointCase{"NotShown", false, true, true, true},
                      TouchPointCase{"NoTextFrame", true, false, true, true},
                      TouchPointCase{"NotEditing", true, true, false, true},
                      TouchPointCase{"NoFilter", true, true, true, false}),
    [](const ::testing::TestParamInfo<TouchPointCase>& info) { return std::string(info.param.name); });

// A completed tap opens the format dialog: on a shape that takes text only when
// the tap fell outside the selection, on any other shape always.
TEST_F(ShapeEditTouchTest, ACompletedTapOpensTheFormatPaneUnlessItLandsInTheSelectedTextShape) {
    struct Case {
        const char* name;
        int type;
        // The tap always lands on a; this picks whether a or b is selected when it does.
        bool selectedUnderTap;
        bool opens;
    };
    const Case cases[] = {
        {"picture, selected", 13, true, true},
        {"text box, selected", 17, true, false},
        {"text box, tap beside the selection", 17, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prop(a, "omtype", c.type);  // the object-model type
        host.model.find(a)->text = QStringLiteral("text");
        select({c.selectedUnderTap ? a : b});
        // The cases share one host, so lines from set-up and from the case before are dropped; a
        // leftover pane line would hide a pane that failed to open.
        host.log.take();
        touch(kTap, 3, 3000, 2000, 1);
        // The pane is made once and shown each time it opens.
        EXPECT_EQ(c.opens, !logLines("pane ").isEmpty());
    }
}

// A double click by touch on a shape whose text is being edited shows the
// text edit filter's touch point; by mouse it shows none.
TEST_F(ShapeEditTouchTest, ATouchDoubleClickOnEditedTextShowsTheTouchPoint) {
    select({a});
    prop(a, "textframe", 1);
    prop(a, "editing", 1);
    for (const VUX_ShiftState ss : {shift::kTouch | shift::kTouchReplay, VUX_ShiftState(0)}) {
        SCOPED_TRACE(ss);
        // Without this, lines still in the log from before the click would count towards this
        // pass.
        host.log.take();
        host.uil.OnMouse(mouse::kLDoubleClick, ss, 3000, 2000);
        EXPECT_EQ(ss != 0, !logLines("touch-point").isEmpty());
    }
}

// A double click on a text frame: a shape that takes text gets its frame in one
// "Add Text" step; inside an editable frame, clear of its edge, the text edit
// filter is given the point in the frame's coordinates (the shape's own, here
// those of the layer).
TEST_F(ShapeEditTouchTest, ATextFrameDoubleClickAddsTheFrameAndGivesTheFilterThePoint) {
    prop(a, "holdtext", 1);
    // Adding the frame does not count as handling the click: the answer stays not handled, here
    // and for each point below.
    EXPECT_EQ(status::kNotHandled, edit()->_onTextFrameDoubleClick(shapeEx(a), QPoint(3000, 2250)));
    EXPECT_EQ(QStringList{QStringLiteral("text-frame added a")}, logLines("text-frame"));
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_VUX_Cmd_AddText"), host.transactions.undoStack().first().key);

    prop(a, "tapedit", 1);  // the frame is editable
    struct Case {
        const char* name;
        QPoint pt;
        const char* shown;  // null: no point given
    };
    // The left edge of a is at x 1500. A point 40 inside it is still in the margin and gives the
    // filter nothing, while one 70 inside is passed on, so the margin's limit lies between the
    // two.
    const Case cases[] = {
        {"the middle", {3000, 2250}, "touch-point 3000,2250"},
        {"within the margin of the left edge", {1540, 2250}, nullptr},
        {"just inside the margin", {1570, 2250}, "touch-point 1570,2250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(status::kNotHandled, edit()->_onTextFrameDoubleClick(shapeEx(a), c.pt));
        const QStringList shown = logLines("touch-point");
        EXPECT_EQ(c.shown ? QStringList{QString::fromLatin1(c.shown)} : QStringList{}, shown);
    }
    // The count is still the one from the first call, although three more double clicks followed.
    EXPECT_EQ(1, host.transactions.undoStack().size()) << "a frame that exists is not added again";
    EXPECT_EQ(status::kNotHandled, edit()->_onTextFrameDoubleClick(nullptr, QPoint(3000, 2250)));
}

}  // namespace
