// The selection handler's keyboard on a brought-up drawing layer, driven
// through the layer control as the host delivers keys and characters.
#include <gtest/gtest.h>

#include <QStringList>
#include <cctype>
#include <string>

#include "frame/shape_edit.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

using hostsim::Shape;

// Function key codes run on without gaps from F1, so a key's offset is its number minus one: F5 is
// kF1 + 4.
constexpr uint32_t kF2 = vk::kF1 + 1;
constexpr uint32_t kF4 = vk::kF1 + 3;
constexpr uint32_t kF5 = vk::kF1 + 4;

// Records where the context-menu keys put the menu.
class MenuRecordingEdit : public ZShapeEdit {
public:
    // Replaces the real menu and does not call the base class, so a test can check the position
    // without a menu opening.
    HRESULT OnRButtonUp(VUX_ShiftState ss, int x, int y, int menuFlag) override {
        menus.push_back({ss, x, y, menuFlag});
        return status::S_OK_;
    }
    struct Menu { VUX_ShiftState ss; int x, y, flag; };
    // In the order of the calls.
    std::vector<Menu> menus;
};

// Feeds keys, characters and mouse moves to the layer control and checks what the selection
// handler made of them. Tests set up shapes, selection and host switches in the simulated host,
// press a key, then compare the returned status, the model, the undo stack and the log. Time comes
// from a simulated clock that moves only through wait(), so the grouping of nudges can be tested
// exactly. A status of kNotHandled means the key is passed on to the host.
class ShapeEditKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application name and the clock are process-wide; each test starts from the defaults.
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        // Bring-up writes to the log too; without this the first logLines() could return lines
        // that no key caused.
        host.log.take();
    }

    // Shapes added with the default frame lie exactly on top of each other, so tests that depend
    // on position pass their own frame. A parent of 0 makes a top-level shape.
    int add(const char* name, QRectF frame = QRectF(1500, 1500, 3000, 1500), int parent = 0) {
        Shape s;
        s.name = QString::fromLatin1(name);
        s.frame = frame;
        const int id = host.model.add(s).id;
        if (parent) {
            // The link is kept in both directions and both halves must be set. Members join the
            // group's list in the order they are added, which is the order Tab visits them.
            host.model.find(id)->parent = parent;
            host.model.find(parent)->children.append(id);
        }
        return id;
    }
    // The group starts empty, and its frame stays as given when add() puts members into it.
    int addGroup(const char* name) {
        Shape g;
        g.name = QString::fromLatin1(name);
        g.type = hostsim::shapetype::kGroup;
        g.frame = QRectF(0, 0, 6000, 6000);
        return host.model.add(g).id;
    }
    // Leaves the sub-selection untouched; tests that choose a member of a group set both lists
    // themselves.
    void select(std::initializer_list<int> ids) { host.model.selection = QVector<int>(ids); }

    // Key down then up, as the host delivers a key; the answer to the down.
    HRESULT key(uint32_t code, VUX_ShiftState ss = 0) {
        const HRESULT hr = host.uil.OnKeyboard(keyev::kKeyDown, code, ss);
        host.uil.OnKeyboard(keyev::kKeyUp, code, ss);
        return hr;
    }
    // Oldest step first, so the last key belongs to the newest step.
    QStringList undoKeys() const {
        QStringList keys;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) keys << e.key;
        return keys;
    }
    // Empties the log, including lines that do not match. Some tests call it just to discard what
    // came before.
    QStringList logLines(const char* prefix) {
        QStringList out;
        for (const QString& l : host.log.take())
            if (l.startsWith(QLatin1String(prefix))) out << l;
        return out;
    }
    QPointF topLeft(int id) { return host.model.find(id)->frame.topLeft(); }
    // Advances the simulated clock without sleeping. The clock is shared by the whole process,
    // which is why SetUp resets it.
    void wait(double seconds) { hostsim::Runtime::instance().clock += seconds; }
    // Call it before pressing the menu keys, since calls to an earlier handler are not recorded. A
    // failed install is noted as a test failure but still returns null.
    MenuRecordingEdit* installMenuRecording() {
        MenuRecordingEdit* e = support::installSelectionHandler<MenuRecordingEdit>(host);
        EXPECT_TRUE(e);
        return e;
    }
    // Used where a test calls a handler method directly instead of going through the layer
    // control. Null if another kind of handler is installed.
    ZShapeEdit* edit() { return dynamic_cast<ZShapeEdit*>(host.uil.selectionHandler()); }

    hostsim::Host host;
};

// ---- dispatch --------------------------------------------------------------------------

TEST_F(ShapeEditKeyboardTest, KeyUpAndOtherEventsPassOn) {
    const int a = add("a");
    select({a});
    EXPECT_EQ(status::kNotHandled, host.uil.OnKeyboard(keyev::kKeyUp, vk::kDelete, 0));
    EXPECT_TRUE(host.model.find(a));
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

// Failing to get the selection is an error, kFail, and differs from an empty selection, which
// passes the key on.
TEST_F(ShapeEditKeyboardTest, WithoutASelectionObjectAKeyFailsAndDeletesNothing) {
    const int a = add("a");
    select({a});
    host.faults.fail(QStringLiteral("getSelection"));
    EXPECT_EQ(status::kFail, key(vk::kDelete));
    EXPECT_TRUE(host.model.find(a));
}

// Q has no action of its own, yet with a shape selected the answer is S_OK_ and not kNotHandled.
// Later tests see the same answer for plain F4 and for Ctrl+C.
TEST_F(ShapeEditKeyboardTest, AnUnhandledKeyAnswersTheRangeStatus) {
    select({add("a")});
    EXPECT_EQ(status::S_OK_, key('Q'));
}

TEST_F(ShapeEditKeyboardTest, CtrlChangesTheHoverCursorAtTheLastHoverPoint) {
    select({add("a")});
    // The point is the middle of the default frame, which spans 1500 to 4500 across and 1500 to
    // 3000 down. Pressing and releasing Ctrl then changes the cursor with no further mouse move,
    // so the handler must remember this point.
    host.uil.OnMouse(mouse::kMove, 0, 3000, 2250);
    EXPECT_EQ(QStringList{QStringLiteral("cursor 1")}, logLines("cursor"));
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kControl, shift::kCtrl);
    host.uil.OnKeyboard(keyev::kKeyUp, vk::kControl, 0);
    EXPECT_EQ((QStringList{QStringLiteral("cursor 4"), QStringLiteral("cursor 1")}), logLines("cursor"));
}

// With a cursor source the hover cursor follows the pointer as it is now: the
// last hover was over empty page, the pointer is over the shape.
TEST_F(ShapeEditKeyboardTest, CtrlAsksTheCursorSourceWhereThePointerIs) {
    select({add("a")});
    host.uil.OnMouse(mouse::kMove, 0, 13000, 10000);
    // Throws away anything the move itself logged.
    logLines("cursor");
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kControl, shift::kCtrl);
    EXPECT_EQ(QStringList{}, logLines("cursor")) << "over nothing no cursor changes";
    // No mouse move follows, so cursor 4 can only come from the reported pointer position and not
    // from the remembered hover point.
    host.keys.hasCursorPos = true;
    host.keys.cursorPos = QPoint(200, 150);  // device pixels over the shape
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kControl, shift::kCtrl);
    EXPECT_EQ(QStringList{QStringLiteral("cursor 4")}, logLines("cursor"));
}

// ---- delete ----------------------------------------------------------------------------

TEST_F(ShapeEditKeyboardTest, DeleteRemovesTheSelectionInOneStepThatUndoRestores) {
    const int a = add("a"), b = add("b"), c = add("c");
    select({a, b});
    // A copy of the whole model, so the comparison after undo also catches side effects on shapes
    // that were not deleted.
    const hostsim::Model before = host.model;
    EXPECT_EQ(status::S_OK_, key(vk::kDelete));
    EXPECT_FALSE(host.model.find(a));
    EXPECT_FALSE(host.model.find(b));
    EXPECT_TRUE(host.model.find(c));
    EXPECT_EQ(QStringList{QStringLiteral("DgUil_Clear")}, undoKeys());
    EXPECT_EQ(QStringLiteral("Clear"), host.transactions.undoStack().last().text);
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(before, host.model);
}

TEST_F(ShapeEditKeyboardTest, BackspaceDeletesToo) {
    const int a = add("a");
    select({a});
    EXPECT_EQ(status::S_OK_, key(vk::kBack));
    EXPECT_FALSE(host.model.find(a));
}

// The marked shape b protects the unmarked a as well: the deletion is refused as a whole, not
// shape by shape.
TEST_F(ShapeEditKeyboardTest, AMarkedShapeInAMarkedDocumentIsNotDeleted) {
    const int a = add("a"), b = add("b");
    host.model.find(b)->props.insert(QStringLiteral("marked"), 1);
    host.securityInfo.xqMarked = true;
    select({a, b});
    EXPECT_EQ(status::kFail, key(vk::kDelete));
    EXPECT_TRUE(host.model.find(a));
    EXPECT_TRUE(host.model.find(b));
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

// Each refusal leaves every shape and the undo stack as they were.
struct DeleteRefusal {
    // Also supplies the test name, once everything but letters and digits is stripped.
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must reach
    // all state through the host.
    void (*prepare)(hostsim::Host&);
    bool selectNothing;
    // kNotHandled where the key is turned away before a deletion is tried, kFail where the attempt
    // itself breaks. S_OK_ marks a row in which the shape really is deleted.
    HRESULT answer;
};

// The last row is the counterpart to the marked-shape test: the document flag alone blocks
// nothing. A locked document passes Delete on, whereas the arrow keys under the same lock answer
// S_OK_ and do nothing.
const DeleteRefusal kDeleteRefusals[] = {
    {"nothing selected", [](hostsim::Host&) {}, true, status::kNotHandled},
    {"the host refuses the deletion", [](hostsim::Host& h) { h.keys.deleteAllowed = false; }, false,
     status::kNotHandled},
    {"an open preview", [](hostsim::Host& h) { h.previewOpen = true; }, false, status::kNotHandled},
    {"the document is locked", [](hostsim::Host& h) { h.keys.editLocked = true; }, false, status::kNotHandled},
    {"the delete fails", [](hostsim::Host& h) { h.faults.fail(QStringLiteral("DeleteRange")); }, false,
     status::kFail},
    {"no transaction opens", [](hostsim::Host& h) { h.faults.fail(QStringLiteral("StartTrans")); }, false,
     status::kFail},
    {"a marked document without a marked shape still deletes", [](hostsim::Host& h) { h.securityInfo.xqMarked = true; },
     false, status::S_OK_},
};

class DeleteRefusalTest : public ShapeEditKeyboardTest, public ::testing::WithParamInterface<DeleteRefusal> {};

TEST_P(DeleteRefusalTest, LeavesTheModelAsItWas) {
    const DeleteRefusal& c = GetParam();
    const int a = add("a");
    if (!c.selectNothing) select({a});
    c.prepare(host);
    // Taken after prepare() has run, so the comparison covers the key press alone.
    const hostsim::Model before = host.model;
    EXPECT_EQ(c.answer, key(vk::kDelete));
    // The row that does delete ends here, because the checks below expect an untouched model.
    if (c.answer == status::S_OK_) {
        EXPECT_FALSE(host.model.find(a));
        return;
    }
    EXPECT_EQ(before, host.model);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_FALSE(host.transactions.IsInTrans());
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteRefusalTest, ::testing::ValuesIn(kDeleteRefusals),
                         [](const ::testing::TestParamInfo<DeleteRefusal>& info) {
                             // Test names may not contain spaces or punctuation, so "an open
                             // preview" becomes "anopenpreview". Two rows that differ in
                             // punctuation alone would collide.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// ---- Esc, page keys, F4, F5 ------------------------------------------------------------

TEST_F(ShapeEditKeyboardTest, EscClearsTheSelection) {
    const int a = add("a");
    select({a});
    EXPECT_EQ(status::S_OK_, key(vk::kEscape));
    EXPECT_TRUE(host.model.selection.isEmpty());
    EXPECT_TRUE(host.model.find(a));
}

// If the selection cannot be cleared, the key counts as unused and goes on to the host with the
// selection intact.
TEST_F(ShapeEditKeyboardTest, EscThatCannotClearPassesOn) {
    const int a = add("a");
    select({a});
    host.faults.fail(QStringLiteral("clearSelection"));
    EXPECT_EQ(status::kNotHandled, key(vk::kEscape));
    EXPECT_EQ(QVector<int>{a}, host.model.selection);
}

// Plain F5 changes nothing here. With Shift the handler does its part and still answers
// kNotHandled, so that the host receives the key as well.
TEST_F(ShapeEditKeyboardTest, ShiftF5ClearsTheSelectionAndPassesOn) {
    const int a = add("a");
    select({a});
    EXPECT_EQ(status::S_OK_, key(kF5));
    EXPECT_EQ(QVector<int>{a}, host.model.selection);
    EXPECT_EQ(status::kNotHandled, key(kF5, shift::kShift));
    EXPECT_TRUE(host.model.selection.isEmpty());
}

// The answer runs opposite to what one might expect: when the host takes the page key the handler
// reports kNotHandled, and when it does not, S_OK_. The host is told the direction and whether
// Ctrl was down.
TEST_F(ShapeEditKeyboardTest, PageKeysGoToTheHostAndPassOnWhenItTakesThem) {
    select({add("a")});
    EXPECT_EQ(status::S_OK_, key(vk::kNext));
    EXPECT_EQ(QStringList{QStringLiteral("page-key down")}, logLines("page-key"));
    host.keys.pageKeyTaken = true;
    EXPECT_EQ(status::kNotHandled, key(vk::kPrior, shift::kCtrl));
    EXPECT_EQ(QStringList{QStringLiteral("page-key up ctrl")}, logLines("page-key"));
}

// The application name decides, and even in that application Ctrl+F4 is not passed on. The changed
// name is process-wide and lasts until the next SetUp resets it.
TEST_F(ShapeEditKeyboardTest, F4PassesOnOnlyInTheApplicationThatHandlesIt) {
    select({add("a")});
    EXPECT_EQ(status::S_OK_, key(kF4));
    hostsim::Runtime::instance().appName = QStringLiteral("hoz");
    EXPECT_EQ(status::kNotHandled, key(kF4));
    EXPECT_EQ(status::S_OK_, key(kF4, shift::kCtrl));
}

// ---- nudge -----------------------------------------------------------------------------

TEST_F(ShapeEditKeyboardTest, QuickRightPressesMakeOneNudgeStep) {
    const int a = add("a");
    select({a});
    const QPointF start = topLeft(a);
    for (int i = 0; i < 3; ++i) {
        // The presses fall at 0, 0.6 and 1.2 seconds. The third is more than a second after the
        // first but still joins, so the pause is measured from the latest nudge and not from the
        // start of the step.
        if (i) wait(0.6);
        EXPECT_EQ(status::S_OK_, key(vk::kRight));
        EXPECT_FALSE(host.transactions.IsInTrans()) << "no level stays open between nudges";
    }
    EXPECT_EQ(start + QPointF(3 * host.nudgeStep, 0), topLeft(a));
    ASSERT_EQ(QStringList{QStringLiteral("DgUil_VUX_Cmd_NudgeRight")}, undoKeys());
    EXPECT_EQ(QStringLiteral("Nudge Object"), host.transactions.undoStack().last().text);
    // A single undo must take back all three moves.
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(start, topLeft(a));
}

struct NudgeGap {
    const char* what;
    // Seconds on the simulated clock between the two presses.
    double gap;
    // Undo steps expected after two nudges: 1 if they joined, 2 if not.
    int steps;
};

// The limit of one second is inclusive: 1.0 still joins and 1.01 starts a new step.
const NudgeGap kNudgeGaps[] = {
    {"exactly one second joins", 1.0, 1},
    {"a hundredth more splits", 1.01, 2},
    {"no pause joins", 0.0, 1},
};

class NudgeGapTest : public ShapeEditKeyboardTest, public ::testing::WithParamInterface<NudgeGap> {};

TEST_P(NudgeGapTest, DecidesWhetherTheNextNudgeJoins) {
    const int a = add("a");
    select({a});
    wait(0.3);  // off the whole seconds, below 1024 s
    key(vk::kRight);
    wait(GetParam().gap);
    key(vk::kRight);
    EXPECT_EQ(GetParam().steps, host.transactions.undoStack().size());
    // The shape moves two steps in all rows; the pause affects how the moves are grouped for undo,
    // not the moves themselves.
    EXPECT_EQ(QPointF(1500 + 2 * host.nudgeStep, 1500), topLeft(a));
}

INSTANTIATE_TEST_SUITE_P(Gaps, NudgeGapTest, ::testing::ValuesIn(kNudgeGaps),
                         [](const ::testing::TestParamInfo<NudgeGap>& info) {
                             // Builds the name from the description, so "no pause joins" runs as
                             // "nopausejoins". The cast matters because isalnum is undefined for
                             // negative values.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// The third nudge comes 0.4 seconds after the first and moves the same shape, but the nudge of b
// in between has closed that step. Joining it would put the moves out of order in the undo list.
TEST_F(ShapeEditKeyboardTest, OtherShapesBetweenEndTheStep) {
    const int a = add("a"), b = add("b", QRectF(6000, 1500, 1500, 1500));
    select({a});
    key(vk::kRight);
    select({b});
    wait(0.2);
    key(vk::kRight);
    select({a});
    wait(0.2);
    key(vk::kRight);
    EXPECT_EQ(3, host.transactions.undoStack().size());
}

// No time passes between the presses, so the pause cannot be what splits them. The selections are
// compared in order, and a, b is not the same as b, a.
TEST_F(ShapeEditKeyboardTest, TheSameShapesInAnotherOrderEndTheStep) {
    const int a = add("a"), b = add("b", QRectF(6000, 1500, 1500, 1500));
    select({a, b});
    key(vk::kDown);
    select({b, a});
    key(vk::kDown);
    EXPECT_EQ(2, host.transactions.undoStack().size());
}

// The joined step keeps the caption of its first nudge: after right and then up it is still called
// NudgeRight, and undo takes back both directions.
TEST_F(ShapeEditKeyboardTest, AnotherDirectionContinuesTheStep) {
    const int a = add("a");
    select({a});
    key(vk::kRight);
    wait(0.5);
    key(vk::kUp);
    EXPECT_EQ(QStringList{QStringLiteral("DgUil_VUX_Cmd_NudgeRight")}, undoKeys());
    EXPECT_EQ(QPointF(1500 + host.nudgeStep, 1500 - host.nudgeStep), topLeft(a));
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(QPointF(1500, 1500), topLeft(a));
}

TEST_F(ShapeEditKeyboardTest, EachArrowMovesItsWayCtrlByTheFineStep) {
    struct Case { uint32_t key; VUX_ShiftState ss; QPointF d; const char* captionKey; };
    // Vertical positions grow downwards, so Up subtracts from y. With Ctrl the distance is the
    // host's fine step instead of the normal one.
    const double n = host.nudgeStep, f = host.nudgeFineStep;
    const Case cases[] = {
        {vk::kUp, 0, {0, -n}, "DgUil_VUX_Cmd_NudgeUp"},
        {vk::kDown, 0, {0, n}, "DgUil_VUX_Cmd_NudgeDown"},
        {vk::kLeft, 0, {-n, 0}, "DgUil_VUX_Cmd_NudgeLeft"},
        {vk::kRight, shift::kCtrl, {f, 0}, "DgUil_VUX_Cmd_NudgeRight"},
    };
    const int a = add("a");
    select({a});
    for (const Case& c : cases) {
        // Two seconds is past the joining limit. Without the pause the presses would merge into
        // the first step and its caption would hide the later ones.
        wait(2.0);  // each its own step
        const QPointF before = topLeft(a);
        EXPECT_EQ(status::S_OK_, key(c.key, c.ss));
        EXPECT_EQ(before + c.d, topLeft(a)) << c.captionKey;
        EXPECT_EQ(QString::fromLatin1(c.captionKey), host.transactions.undoStack().last().key);
    }
}

// Two presses with no pause would normally make one step. Without the cached transaction tool
// there is nothing to join, but the nudges themselves must still work.
TEST_F(ShapeEditKeyboardTest, WithoutTheCachedToolEachNudgeIsAStep) {
    host.hasCachedTrans = false;
    const int a = add("a");
    select({a});
    key(vk::kLeft);
    key(vk::kLeft);
    EXPECT_EQ((QStringList{QStringLiteral("DgUil_VUX_Cmd_NudgeLeft"), QStringLiteral("DgUil_VUX_Cmd_NudgeLeft")}),
              undoKeys());
    EXPECT_EQ(QPointF(1500 - 2 * host.nudgeStep, 1500), topLeft(a));
}

// The second nudge would have joined the first one's step. Its rollback must stop at the state
// after the first nudge, leaving that step on the stack and no transaction open.
TEST_F(ShapeEditKeyboardTest, AFailedNudgeTakesOnlyItselfBack) {
    const int a = add("a");
    select({a});
    key(vk::kRight);
    const hostsim::Model afterFirst = host.model;
    host.faults.fail(QStringLiteral("Nudge"));
    EXPECT_EQ(status::kFail, key(vk::kRight));
    EXPECT_EQ(afterFirst, host.model);
    EXPECT_FALSE(host.transactions.IsInTrans());
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

// The step has to be open before the shape moves; otherwise this failure would leave a move that
// undo cannot reach.
TEST_F(ShapeEditKeyboardTest, ANudgeThatCannotOpenItsStepMovesNothing) {
    const int a = add("a");
    select({a});
    host.faults.fail(QStringLiteral("TextTransMode"));
    EXPECT_EQ(status::kFail, key(vk::kRight));
    EXPECT_EQ(QPointF(1500, 1500), topLeft(a));
}

// With nothing selected the arrow is passed on, but with a shape selected it is swallowed even
// though it cannot move anything.
TEST_F(ShapeEditKeyboardTest, ArrowsDoNothingWhileLockedOrWithNothingSelected) {
    const int a = add("a");
    EXPECT_EQ(status::kNotHandled, key(vk::kRight));
    select({a});
    host.keys.editLocked = true;
    EXPECT_EQ(status::S_OK_, key(vk::kRight));
    // Unlocked again so that the next press is stopped by the preview alone. That press is used up
    // closing the preview and does not nudge.
    host.keys.editLocked = false;
    host.previewOpen = true;
    EXPECT_EQ(status::S_OK_, key(vk::kRight));
    EXPECT_FALSE(host.previewOpen);
    EXPECT_EQ(QPointF(1500, 1500), topLeft(a));
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

// ---- Tab order ---------------------------------------------------------------------------

// The layer: a, then the group g of g1 and g2, then b (bottom first).
struct TabCase {
    const char* what;
    const char* selected;     // top-level shape selected ("" none)
    const char* subSelected;  // member chosen inside it ("" none)
    const char* unselectable; // a shape the user cannot select ("" none)
    bool shiftTab;
    // For a chosen member this stays the group, and the member itself appears in wantSub.
    const char* wantSelected;
    const char* wantSub;
};

// Going forward from the group the order is g, g1, g2, then b, and after b it wraps to a.
// Shift+Tab enters the group at g2 but leaves from g1 to a. In the last row b wraps to a, which is
// skipped, and the result is g itself and not its first member, since a group is entered from the
// group alone.
const TabCase kTabCases[] = {
    {"nothing selected takes the first", "", "", "", false, "a", ""},
    {"nothing selected, Shift takes the last", "", "", "", true, "b", ""},
    {"a shape goes to the next", "a", "", "", false, "g", ""},
    {"a top-level group goes to its first leaf", "g", "", "", false, "g", "g1"},
    {"Shift on a top-level group goes to its last leaf", "g", "", "", true, "g", "g2"},
    {"a member goes to the next member", "g", "g1", "", false, "g", "g2"},
    {"the last member goes past the group", "g", "g2", "", false, "b", ""},
    {"the last member wraps past unselectable shapes", "g", "g2", "b", false, "a", ""},
    {"the last shape wraps to the first", "b", "", "", false, "a", ""},
    {"Shift on the first shape wraps to the last", "a", "", "", true, "b", ""},
    {"Shift on the first member goes before the group", "g", "g1", "", true, "a", ""},
    {"an unselectable shape is stepped over", "b", "", "a", false, "g", ""},
};

class TabOrderTest : public ShapeEditKeyboardTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrderTest, SelectsTheShapeThatComesNext) {
    const TabCase& c = GetParam();
    // The order of these calls is the stacking order, bottom first, and so the order Tab follows.
    add("a");
    const int g = addGroup("g");
    add("g1", QRectF(1500, 4500, 1500, 1500), g);
    add("g2", QRectF(4500, 4500, 1500, 1500), g);
    add("b", QRectF(9000, 1500, 1500, 1500));
    // The name must exist, because the lookup result is used unchecked. An empty name is filtered
    // out before this by ids().
    auto idOf = [&](const char* name) { return host.model.findByName(QString::fromLatin1(name))->id; };
    auto ids = [&](const char* name) { return *name ? QVector<int>{idOf(name)} : QVector<int>(); };
    if (*c.unselectable) host.model.find(idOf(c.unselectable))->props.insert(QStringLiteral("unselectable"), 1);
    host.model.selection = ids(c.selected);
    host.model.subSelection = ids(c.subSelected);
    EXPECT_EQ(status::S_OK_, key(vk::kTab, c.shiftTab ? shift::kShift : 0));
    EXPECT_EQ(ids(c.wantSelected), host.model.selection);
    EXPECT_EQ(ids(c.wantSub), host.model.subSelection);
    // Moving the selection is not a change to the document, so it must not show up in undo.
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TabOrderTest, ::testing::ValuesIn(kTabCases),
                         [](const ::testing::TestParamInfo<TabCase>& info) {
                             // Commas and spaces are dropped, so rows need descriptions that still
                             // differ in their letters and digits.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// With other shapes on the layer Shift+Tab on a group chooses its last member. When the group is
// the only top-level shape, it stays selected as a whole and g2 is not chosen.
TEST_F(ShapeEditKeyboardTest, ShiftTabOnTheOnlyTopLevelGroupKeepsIt) {
    const int g = addGroup("g");
    add("g1", QRectF(1500, 4500, 1500, 1500), g);
    add("g2", QRectF(4500, 4500, 1500, 1500), g);
    select({g});
    EXPECT_EQ(status::S_OK_, key(vk::kTab, shift::kShift));
    EXPECT_EQ(QVector<int>{g}, host.model.selection);
    EXPECT_TRUE(host.model.subSelection.isEmpty());
}

// With no shape to go to, Tab is left to the host instead of being swallowed.
TEST_F(ShapeEditKeyboardTest, TabOnAnEmptyLayerPassesOn) {
    EXPECT_EQ(status::kNotHandled, key(vk::kTab));
}

// ---- text editing ----------------------------------------------------------------------

TEST_F(ShapeEditKeyboardTest, EnterStartsTextEditingInOneAddTextStep) {
    select({add("a")});
    EXPECT_EQ(status::S_OK_, key(vk::kReturn));
    EXPECT_EQ(QStringList{QStringLiteral("text-edit a ch=13")}, logLines("text-edit"));
    EXPECT_EQ(QStringList{QStringLiteral("DgUil_VUX_Cmd_AddText")}, undoKeys());
    EXPECT_EQ(QStringLiteral("Add Text"), host.transactions.undoStack().last().text);
}

TEST_F(ShapeEditKeyboardTest, CtrlEnterPassesOn) {
    select({add("a")});
    EXPECT_EQ(status::kNotHandled, key(vk::kReturn, shift::kCtrl));
    EXPECT_TRUE(logLines("text-edit").isEmpty());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

// F2 edits the first selected shape, a, where typing a letter with two shapes selected does
// nothing. It passes on 13 just as Enter does.
TEST_F(ShapeEditKeyboardTest, F2EditsTheFirstShapeEvenOfSeveral) {
    const int a = add("a"), b = add("b");
    select({a, b});
    EXPECT_EQ(status::S_OK_, key(kF2));
    EXPECT_EQ(QStringList{QStringLiteral("text-edit a ch=13")}, logLines("text-edit"));
    EXPECT_EQ(QStringList{QStringLiteral("DgUil_VUX_Cmd_AddText")}, undoKeys());
}

// Both ways into text editing, the key and the typed character, must close the step they opened
// when the shape refuses. Otherwise an empty step or an open transaction would remain.
TEST_F(ShapeEditKeyboardTest, ARefusedTextEditLeavesNoStep) {
    const int a = add("a");
    host.model.find(a)->props.insert(QStringLiteral("noedit"), 1);
    select({a});
    EXPECT_EQ(status::kFail, key(kF2));
    EXPECT_EQ(status::kFail, host.uil.OnWideChar('x'));
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_FALSE(host.transactions.IsInTrans());
}

struct CharCase {
    const char* what;
    // From 0 to 2: how many of a and b, in that order, are selected.
    int selected;  // shapes selected
    uint32_t ch;
    HRESULT answer;
    bool edits;
};

// Backspace, Tab and Escape also arrive as the characters 8, 9 and 27. They are answered as taken
// but start no edit, so pressing Esc does not open the text of a shape. With nothing selected a
// letter is passed on.
const CharCase kCharCases[] = {
    {"a letter edits the one shape", 1, 'x', status::S_OK_, true},
    {"two shapes take the letter and do nothing", 2, 'x', status::S_OK_, false},
    {"nothing selected passes on", 0, 'x', status::kNotHandled, false},
    {"backspace is taken", 1, 8, status::S_OK_, false},
    {"tab is taken", 1, 9, status::S_OK_, false},
    {"escape is taken", 1, 27, status::S_OK_, false},
};

class WideCharTest : public ShapeEditKeyboardTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(WideCharTest, StartsTextEditingOnlyOfOneShape) {
    const CharCase& c = GetParam();
    const int a = add("a"), b = add("b");
    // Takes the first ids of the pair, so 1 selects a alone and 0 gives an empty selection.
    host.model.selection = QVector<int>{a, b}.mid(0, c.selected);
    EXPECT_EQ(c.answer, host.uil.OnWideChar(c.ch));
    const QStringList edits = logLines("text-edit");
    // The code is logged in decimal, so the letter x is expected as ch=120.
    EXPECT_EQ(c.edits ? QStringList{QStringLiteral("text-edit a ch=%1").arg(c.ch)} : QStringList(), edits);
    EXPECT_EQ(c.edits ? 1 : 0, host.transactions.undoStack().size());
}

INSTANTIATE_TEST_SUITE_P(Cases, WideCharTest, ::testing::ValuesIn(kCharCases),
                         [](const ::testing::TestParamInfo<CharCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// Goes through the control's notification entry, where the next tests call the handler directly.
// Unlike a typed letter, which two selected shapes swallow, the start of a composition is answered
// with S_FALSE_.
TEST_F(ShapeEditKeyboardTest, ImeStartWithTwoShapesIsLeftToTheHost) {
    select({add("a"), add("b")});
    EXPECT_EQ(status::S_FALSE_, host.uil.OnNotify(810, 0, 0));
    EXPECT_TRUE(logLines("text-edit").isEmpty());
}

// The answer here is S_OK_, not the S_FALSE_ given for two shapes or a busy layer, although no
// text edit begins in any of the three.
TEST_F(ShapeEditKeyboardTest, ImeStartOnATableStartsNothing) {
    const int t = add("t");
    host.model.find(t)->props.insert(QStringLiteral("omtype"), 19);
    select({t});
    EXPECT_EQ(status::S_OK_, edit()->OnIMEStartComposition());
    EXPECT_TRUE(logLines("text-edit").isEmpty());
}

// One editable shape is selected, so the busy flag alone is what prevents the edit.
TEST_F(ShapeEditKeyboardTest, ImeStartWhileTheLayerIsBusyIsLeftToTheHost) {
    select({add("a")});
    host.keys.busy = 1;
    EXPECT_EQ(status::S_FALSE_, edit()->OnIMEStartComposition());
    EXPECT_TRUE(logLines("text-edit").isEmpty());
}

// The log holds exactly two entries, one from this call and one from the resent start. A handler
// that sent it on again each time would never finish.
TEST_F(ShapeEditKeyboardTest, ImeStartEntersTextEditingAndSendsTheStartOnOnce) {
    select({add("a")});
    EXPECT_EQ(status::kNotHandled, edit()->OnIMEStartComposition());
    // The resent start reaches the handler once more, which does not send it again.
    EXPECT_EQ((QStringList{QStringLiteral("text-edit a ch=0"), QStringLiteral("text-edit a ch=0")}),
              logLines("text-edit"));
}

// ---- formats ---------------------------------------------------------------------------

TEST_F(ShapeEditKeyboardTest, CtrlShiftCAndVCopyTheFormatInOneStep) {
    const int a = add("a"), b = add("b");
    host.model.find(a)->props.insert(QStringLiteral("fillColor"), QStringLiteral("red"));
    host.model.find(a)->props.insert(QStringLiteral("lineWeight"), 3);
    host.model.find(b)->props.insert(QStringLiteral("fillColor"), QStringLiteral("blue"));
    host.model.find(b)->props.insert(QStringLiteral("fillTransparency"), 50);
    select({a});
    EXPECT_EQ(status::S_OK_, key('C', shift::kCtrl | shift::kShift));
    // Picking up a format leaves the document unchanged and therefore makes no undo step.
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    select({b});
    const hostsim::Model before = host.model;
    EXPECT_EQ(status::S_OK_, key('V', shift::kCtrl | shift::kShift));
    // Refers into the model, so it is read before the undo further down changes the model again.
    const QVariantMap& props = host.model.find(b)->props;
    EXPECT_EQ(QStringLiteral("red"), props.value(QStringLiteral("fillColor")).toString());
    EXPECT_EQ(3, props.value(QStringLiteral("lineWeight")).toInt());
    // Pasting replaces the format instead of merging it: a has no transparency, so the 50 that b
    // had is removed.
    EXPECT_FALSE(props.contains(QStringLiteral("fillTransparency")));
    EXPECT_EQ(QStringList{QStringLiteral("DgUil_FormatPainter")}, undoKeys());
    EXPECT_EQ(QStringLiteral("Paste Format"), host.transactions.undoStack().last().text);
    // Stops the test here if no event came, since the next line reads the last one.
    ASSERT_FALSE(host.eventSink.events.isEmpty());
    EXPECT_EQ(25, host.eventSink.events.last().event);
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(before, host.model);
}

// The lower-case letter works like the upper-case one. With no format picked up the paste fails,
// and neither an undo step nor an event may result.
TEST_F(ShapeEditKeyboardTest, PastingBeforeAnyPickUpFailsWithoutAStep) {
    select({add("a")});
    EXPECT_EQ(status::kFail, key('v', shift::kCtrl | shift::kShift));
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_TRUE(host.eventSink.events.isEmpty());
}

// Both Ctrl and Shift are required; the other combinations answer S_OK_ without touching the
// picked format.
TEST_F(ShapeEditKeyboardTest, CAndVWithoutCtrlShiftDoNothingAndAPreviewIsClosedFirst) {
    select({add("a")});
    EXPECT_EQ(status::S_OK_, key('C', shift::kCtrl));
    EXPECT_EQ(status::S_OK_, key('v'));
    EXPECT_FALSE(host.keys.hasPickedFormat);
    // With a preview open the full shortcut closes the preview and stops there, so the format is
    // still not picked up.
    host.previewOpen = true;
    EXPECT_EQ(status::S_OK_, key('c', shift::kCtrl | shift::kShift));
    EXPECT_FALSE(host.previewOpen);
    EXPECT_FALSE(host.keys.hasPickedFormat);
}

// ---- context-menu keys -----------------------------------------------------------------

TEST_F(ShapeEditKeyboardTest, AppsAndShiftF10OpenTheMenuAtTheSelection) {
    MenuRecordingEdit* e = installMenuRecording();
    // Neither frame starts at the expected point. The left edge 1500 comes from b and the top edge
    // 1500 from a, so the menu stands at the corner of the rectangle around both.
    const int a = add("a", QRectF(3000, 1500, 1500, 1500)), b = add("b", QRectF(1500, 4500, 1500, 1500));
    select({a, b});
    EXPECT_EQ(status::S_OK_, key(vk::kApps));
    EXPECT_EQ(status::S_OK_, key(vk::kF1 + 9, shift::kShift));
    ASSERT_EQ(2u, e->menus.size());
    for (const MenuRecordingEdit::Menu& m : e->menus) {
        // The handler receives the marker for a menu opened by keyboard, not the Shift that was
        // held for F10.
        EXPECT_EQ(shift::kKeyboardContextMenu, m.ss);
        EXPECT_EQ(1500, m.x);
        EXPECT_EQ(1500, m.y);
        EXPECT_EQ(0, m.flag);
    }
    key(vk::kApps, shift::kCtrl);
    key(vk::kF1 + 9);
    // Apps with Ctrl and F10 without Shift open no menu, so the count stays at two.
    EXPECT_EQ(2u, e->menus.size());
}

TEST_F(ShapeEditKeyboardTest, TheMenuOfAChosenMemberStandsAtItsTopLevelGroup) {
    MenuRecordingEdit* e = installMenuRecording();
    const int g = addGroup("g");
    // Moved away from the default so that the group's corner, 600 and 900, cannot be mistaken for
    // the member's at 1500 and 4500.
    host.model.find(g)->frame = QRectF(600, 900, 6000, 6000);
    const int g1 = add("g1", QRectF(1500, 4500, 1500, 1500), g);
    host.model.selection = {g};
    host.model.subSelection = {g1};
    EXPECT_EQ(status::S_OK_, key(vk::kApps));
    ASSERT_EQ(1u, e->menus.size());
    EXPECT_EQ(600, e->menus[0].x);
    EXPECT_EQ(900, e->menus[0].y);
}

}  // namespace
