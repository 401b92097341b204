// The text-box creation filter: a click makes a one-inch box that takes the
// extent its workspace offers, a drag its frame (at least 241 x 330), Enter or
// Space typed mid-drag the frame as drawn; each one undo step. Esc, commands
// and a failing host end the tool as its lock says.
#include <gtest/gtest.h>

#include "commands/cmd_create_shape.h"
#include "create/text_box_create_share_info.h"
#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

// Arms the tool with host commands, feeds it mouse, key and character input, and reads the outcome
// from the simulated model, undo stack and frame-write log. The command arms the filter manager's
// text-box record, whose active and lock flags tell whether the tool outlives a gesture. A gesture
// can hold a transaction, a capture and rubber-band drawing, so the tests check that these have
// ended apart from whether the tool is still armed.
constexpr int32_t kExtent = 5000;

struct BoxRow {
    const char* name;
    uint32_t command;
    QPointF from, to;  // equal: a click
    uint32_t mods;
    QRectF frame;
    int frameKind;  // the last frame write's kind; 0: none after the set-up
};

// 1440 units are the click's inch; the workspace's 5000 replaces the width of a horizontal box and
// the height of a vertical one. Of the drags, 150 x 150 is raised to 241 x 330; going left from x
// 4000 to 1000 gives a left edge of 1000 and a width of 3000; Shift takes the longer side, 3000,
// for both; Ctrl takes the press as the centre, so half sizes 1000 and 500 around (3000, 3000)
// give an origin of (2000, 2500).
const BoxRow kBoxes[] = {
    {"ClickHorizontal", cmdid::kInsertTextboxHorizontal, {1000, 1000}, {1000, 1000}, 0, {1000, 1000, kExtent, 1440}, 2},
    {"ClickVertical", cmdid::kInsertTextboxVertical, {1000, 1000}, {1000, 1000}, 0, {1000, 1000, 1440, kExtent}, 4},
    {"ShortDrag", cmdid::kInsertTextboxHorizontal, {1000, 1000}, {1150, 1150}, 0, {1000, 1000, 241, 330}, 0},
    {"Drag", cmdid::kInsertTextboxVertical, {4000, 1000}, {1000, 3000}, 0, {1000, 1000, 3000, 2000}, 0},
    {"ShiftSquare", cmdid::kInsertTextboxHorizontal, {1000, 1000}, {4000, 2000}, shift::kShift,
     {1000, 1000, 3000, 3000}, 0},
    {"CtrlFromTheCentre", cmdid::kInsertTextboxHorizontal, {3000, 3000}, {4000, 3500}, shift::kCtrl,
     {2000, 2500, 2000, 1000}, 0},
};

void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

class TextboxFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        host.workspaceObject.textboxExtent = kExtent;
    }
    // The command object is reached through a free function, not the host, so its context is
    // cleared here, before the fixture's host is destroyed.
    void TearDown() override { getCmdCreateShape().SetContext(nullptr); }

    TextBoxCreateShareInfo* record() {
        void* out = nullptr;
        host.filterMgr.getShareInfo(TextBoxCreateShareInfo::kType)->QueryInterface(TextBoxCreateShareInfo::kIid, &out);
        return static_cast<TextBoxCreateShareInfo*>(out);
    }
    void key(uint32_t vk, VUX_KeyEvent ev = keyev::kKeyUp) { host.uil.OnKeyboard(ev, vk, 0); }
    // Passes while the tool is still armed: after the first Esc on a locked tool nothing is open,
    // yet the record is active.
    void expectNothingOpen() {
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_FALSE(host.view.mouseGrabbed);
        EXPECT_TRUE(host.rubber.drawers().empty());
    }
    QStringList undoKeys() {
        QStringList keys;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) keys << e.key;
        return keys;
    }

    hostsim::Host host;
    support::Gesture gesture{host};
};

class TextboxGestures : public TextboxFilterTest, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(TextboxGestures, MakeOneBox) {
    const BoxRow& row = GetParam();
    ASSERT_EQ(0, host.exec(row.command));
    // A click row's mods are not sent, so modifiers belong in rows with two different points.
    if (row.from == row.to)
        gesture.click(row.from);
    else
        gesture.drag(row.from, row.to, row.mods, 4);

    ASSERT_EQ(1, host.model.shapes.size());
    const hostsim::Shape& box = host.model.shapes.first();
    EXPECT_EQ(hostsim::shapetype::kTextbox, box.type);
    EXPECT_EQ(row.frame, box.frame);
    const bool click = row.from == row.to;
    // Only a click's box grows with its text.
    EXPECT_EQ(click ? 1 : 0, box.props.value(QStringLiteral("autosize"), 0).toInt());
    EXPECT_EQ(row.command == cmdid::kInsertTextboxVertical ? 4 : 1, box.props.value(QStringLiteral("orientation")).toInt());
    EXPECT_EQ(row.frameKind, host.shapeFactory.frameWrites.isEmpty() ? 0 : host.shapeFactory.frameWrites.last().kind);
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_AddTextbox"}, undoKeys());
    EXPECT_FALSE(record()->isActive());
    expectNothingOpen();
}

INSTANTIATE_TEST_SUITE_P(Boxes, TextboxGestures, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<BoxRow>& info) { return std::string(info.param.name); });

TEST_F(TextboxFilterTest, WithoutAnExtentAClickKeepsItsInch) {
    // A refused extent does not fail the creation: the click's 1440 square stands and is still one
    // undo step.
    host.faults.fail(QStringLiteral("GetTextboxExtent"));
    host.exec(cmdid::kInsertTextboxHorizontal);
    gesture.click({1000, 1000});
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(QRectF(1000, 1000, 1440, 1440), host.model.shapes.first().frame);
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

TEST_F(TextboxFilterTest, EnterTypedMidDragMakesTheFrameAsDrawn) {
    host.exec(cmdid::kInsertTextboxHorizontal);
    gesture.press({1000, 1000});
    gesture.moveTo({1000, 1000}, {3000, 2500});
    // Other characters are swallowed mid-drag.
    EXPECT_EQ(0, host.uil.OnWideChar('a'));
    EXPECT_TRUE(host.model.shapes.isEmpty());
    host.uil.OnWideChar(13);
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(QRectF(1000, 1000, 2000, 1500), host.model.shapes.first().frame);
    // The box was made with the button still down, so the release has to find no gesture left and
    // add no second box.
    gesture.release({3000, 2500});
    EXPECT_EQ(1, host.model.shapes.size());
    expectNothingOpen();
}

TEST_F(TextboxFilterTest, SpaceBeforeAnyMoveMakesTheSmallestFrameAtThePress) {
    host.exec(cmdid::kInsertTextboxHorizontal);
    gesture.press({2000, 2000});
    host.uil.OnWideChar(32);
    ASSERT_EQ(1, host.model.shapes.size());
    // Without a move the frame is 119 square: neither the released drag's minimum of 241 x 330 nor
    // the click's inch applies.
    EXPECT_EQ(QRectF(2000, 2000, 119, 119), host.model.shapes.first().frame);
    gesture.release({2000, 2000});
    expectNothingOpen();
}

TEST_F(TextboxFilterTest, EscMidDragKeepsALockedToolArmedAndEscThenDisarms) {
    host.exec(cmdid::kInsertTextboxHorizontal, QVariant(), cmdopt::kKeepArmed);
    gesture.press({1000, 1000});
    gesture.moveTo({1000, 1000}, {3000, 2500});
    // Cancels the drag but not the tool, because the lock keeps it armed; the second Esc finds no
    // drag and disarms.
    key(vk::kEscape);
    gesture.release({3000, 2500});
    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    expectNothingOpen();
    EXPECT_TRUE(record()->isActive());
    key(vk::kEscape);
    EXPECT_FALSE(record()->isActive());
}

TEST_F(TextboxFilterTest, TheArmedCommandAgainTurnsTheToolOffAndKeepArmedLocksIt) {
    host.exec(cmdid::kInsertTextboxHorizontal);
    // The same command with kKeepArmed locks an armed tool instead of switching it off; repeated
    // without the option it switches off even a locked one.
    EXPECT_EQ(0, host.exec(cmdid::kInsertTextboxHorizontal, QVariant(), cmdopt::kKeepArmed));
    EXPECT_TRUE(record()->isLock());
    EXPECT_EQ(0, host.exec(cmdid::kInsertTextboxHorizontal));
    EXPECT_FALSE(record()->isActive());
}

TEST_F(TextboxFilterTest, AGalleryItemMakesItsShapeAsAVerticalBox) {
    ASSERT_EQ(0, host.exec(cmdid::kDynamicShape, int((2u << 16) | 1u)));
    gesture.drag({1000, 1000}, {3000, 3000});
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(QRectF(1000, 1000, 2000, 2000), host.model.shapes.first().frame);
    EXPECT_EQ(4, host.model.shapes.first().props.value(QStringLiteral("orientation")).toInt());
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_AddTextbox"}, undoKeys());
}

TEST_F(TextboxFilterTest, AFailingHostCallKeepsNoBox) {
    static const char* const kOps[] = {"AddConnector", "SetupTextbox", "setSizingOption", "SetRect", "CommitTrans"};
    for (const char* op : kOps) {
        SCOPED_TRACE(op);
        // One operation fails per round; a fault left from the round before could stop the click
        // earlier and hide the one under test.
        host.faults.clear();
        host.faults.fail(QLatin1String(op));
        host.exec(cmdid::kInsertTextboxHorizontal);
        gesture.click({1000, 1000});
        EXPECT_TRUE(host.model.shapes.isEmpty());
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        expectNothingOpen();
    }
}

}  // namespace
