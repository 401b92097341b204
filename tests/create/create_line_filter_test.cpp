// The line and arrow creation filter in a compatibility-mode document: a drag
// makes one line in its box, flipped into the drag's direction, with the
// arrowheads of its command, as one undo step; a press and release at one
// point, Esc and a failing host leave nothing behind.
#include <gtest/gtest.h>

#include "create/create_line_filter.h"
#include "create/line_create_share_info.h"
#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gallery_source.h"
#include "support/gesture.h"

namespace {

struct DragRow {
    const char* name;
    uint32_t command;
    QPointF from, to;
    uint32_t mods;
    QRectF frame;
    // The frame holds no direction, so the flips carry it: flipH when the drag ends left of its
    // start, flipV when it ends above it.
    bool flipH, flipV;
    const char* undoKey;
};

// A side without extent becomes 1, so the level drag from 2000 to 500 is 1500 by 1. With Shift,
// 300 down over 1000 across is about 17 degrees and goes to 15, where the fall is 1000 * tan 15 =
// 268. With Ctrl the press point is the middle, so the end 1500,1200 is mirrored to 500,800. With
// both, the end is 3000,2268 and the start 1000,1732, which gives 2000 by 536.
const DragRow kDrags[] = {
    {"RightToLeft", cmdid::kInsertLine, {2000, 1000}, {500, 1000}, 0, {500, 1000, 1500, 1}, true, false,
     "DgUil_InsertLine"},
    {"BottomToTop", cmdid::kInsertLine, {1000, 3000}, {1000, 1000}, 0, {1000, 1000, 1, 2000}, false, true,
     "DgUil_InsertLine"},
    {"UpAndLeft", cmdid::kInsertArrow, {3000, 3000}, {1000, 2000}, 0, {1000, 2000, 2000, 1000}, true, true,
     "DgUil_InsertArrow"},
    {"ShiftFifteenDegrees", cmdid::kInsertLine, {1000, 1000}, {2000, 1300}, shift::kShift, {1000, 1000, 1000, 268},
     false, false, "DgUil_InsertLine"},
    {"CtrlFromTheMiddle", cmdid::kInsertLine, {1000, 1000}, {1500, 1200}, shift::kCtrl, {500, 800, 1000, 400}, false,
     false, "DgUil_InsertLine"},
    // The end constrained first, then the start mirrored through the press point.
    {"ShiftAndCtrl", cmdid::kInsertLine, {2000, 2000}, {3000, 2300}, shift::kShift | shift::kCtrl,
     {1000, 1732, 2000, 536}, false, false, "DgUil_InsertLine"},
};

// gtest finds this function through the namespace of the row and prints the name with a failure;
// without it the row would show as raw bytes.
void PrintTo(const DragRow& row, std::ostream* os) { *os << row.name; }

// A gallery whose items are lines it adds to the host's model itself.
class LineSource final : public support::GallerySource {
public:
    explicit LineSource(hostsim::Host& host) : m_host(host) { type = 4116; }
    HRESULT CreateShape(int32_t, int32_t, int32_t, IZShapeContainer*, int32_t, IUnknown** out) override {
        hostsim::Shape line;
        line.type = hostsim::shapetype::kLine;
        hostsim::ShapeRef* ref = m_host.shapeRef(m_host.model.add(line).id);
        // The caller owns the reference it receives through out, as is usual in COM, so one is
        // added before the pointer is handed over.
        ref->AddRef();
        *out = ref->unknown();
        return 0;
    }

private:
    // Refers to the fixture's host, so a source must not outlive the test that made it.
    hostsim::Host& m_host;
};

class LineFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        host.document.compatibilityMode = true;
    }

    LineCreateShareInfo* record() {
        void* out = nullptr;
        host.filterMgr.getShareInfo(LineCreateShareInfo::kType)->QueryInterface(LineCreateShareInfo::kIid, &out);
        // The cast from void* relies on QueryInterface writing a LineCreateShareInfo pointer for
        // this kIid.
        return static_cast<LineCreateShareInfo*>(out);
    }
    // Sends one half of a key stroke, key up by default, so that a test can show on which half the
    // tool acts.
    void key(uint32_t vk, VUX_KeyEvent ev = keyev::kKeyUp, VUX_ShiftState ss = 0) { host.uil.OnKeyboard(ev, vk, ss); }
    void expectNothingOpen() {
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_TRUE(host.rubber.drawers().empty());
    }
    // Gives -1 for a property that was never written, which keeps it apart from a written value
    // such as 1.
    int prop(const hostsim::Shape& s, const char* key) { return s.props.value(QLatin1String(key), -1).toInt(); }

    hostsim::Host host;
    support::Gesture gesture{host};
};

// Each row runs as a test of its own on a new host, so nothing has to be cleared between rows.
class LineDrags : public LineFilterTest, public ::testing::WithParamInterface<DragRow> {};

TEST_P(LineDrags, MakeOneLineInItsBoxFlippedIntoTheDrag) {
    const DragRow& row = GetParam();
    ASSERT_EQ(0, host.exec(row.command));
    gesture.drag(row.from, row.to, row.mods, 4);

    ASSERT_EQ(1, host.model.shapes.size());
    const hostsim::Shape& line = host.model.shapes.first();
    EXPECT_EQ(hostsim::shapetype::kLine, line.type);
    EXPECT_EQ(row.frame, line.frame);
    EXPECT_EQ(row.flipH, line.flipH);
    EXPECT_EQ(row.flipV, line.flipV);
    EXPECT_EQ(QVector<int>{line.id}, host.model.selection);
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QLatin1String(row.undoKey), host.transactions.undoStack().first().key);
    EXPECT_EQ(7, host.shapeFactory.frameWrites.last().kind);
    EXPECT_FALSE(record()->isActive());
    expectNothingOpen();
}

// gtest builds the test names from these strings, so the row names must be unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Drags, LineDrags, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragRow>& info) { return std::string(info.param.name); });

TEST_F(LineFilterTest, TheLineHasNoArrowheadsAndTheArrowAnEndArrowhead) {
    host.exec(cmdid::kInsertLine);
    gesture.drag({1000, 1000}, {3000, 1000});
    host.exec(cmdid::kInsertArrow);
    gesture.drag({1000, 3000}, {3000, 3000});
    ASSERT_EQ(2, host.model.shapes.size());
    const hostsim::Shape& line = host.model.shapes[0];
    const hostsim::Shape& arrow = host.model.shapes[1];
    // An end without an arrowhead is written as 1 and not left out, in which case prop would give
    // -1.
    EXPECT_EQ(1, prop(line, "beginArrow"));
    EXPECT_EQ(1, prop(line, "endArrow"));
    EXPECT_EQ(1, prop(arrow, "beginArrow"));
    EXPECT_EQ(2, prop(arrow, "endArrow"));
    EXPECT_EQ(2, prop(arrow, "endArrowLength"));
    EXPECT_EQ(2, prop(arrow, "endArrowWidth"));
}

TEST_F(LineFilterTest, TheArrowKeepsAnEndArrowheadTheHostGivesLines) {
    // Here the host gives new lines a head at both ends. The arrow command sets the start to 1 but
    // keeps the 3 at the end, and then writes no length for it either.
    host.shapeFactory.newLineProps = {{"endArrow", 3}, {"beginArrow", 4}};
    host.exec(cmdid::kInsertArrow);
    gesture.drag({1000, 3000}, {3000, 3000});
    ASSERT_EQ(1, host.model.shapes.size());
    const hostsim::Shape& arrow = host.model.shapes.first();
    EXPECT_EQ(1, prop(arrow, "beginArrow"));
    EXPECT_EQ(3, prop(arrow, "endArrow"));
    EXPECT_EQ(-1, prop(arrow, "endArrowLength"));
}

TEST_F(LineFilterTest, AGalleryLineIsMadeByItsSourceInTheBox) {
    LineSource source(host);
    // Arms the tool through its record and not through a command. The source is a local of the
    // test and stays alive until the drag is done.
    record()->init(0, cmdid::kDynamicShape, 3, 4, true, &source);
    gesture.drag({3000, 3000}, {1000, 2000});
    ASSERT_EQ(1, host.model.shapes.size());
    const hostsim::Shape& line = host.model.shapes.first();
    EXPECT_EQ(QRectF(1000, 2000, 2000, 1000), line.frame);
    EXPECT_TRUE(line.flipH && line.flipV);
    // The gallery's line keeps its own arrowheads.
    EXPECT_EQ(-1, prop(line, "endArrow"));
    // The line is filed under the arrow's undo key although no arrowhead is written on it.
    EXPECT_EQ(QLatin1String("DgUil_InsertArrow"), host.transactions.undoStack().first().key);
}

TEST_F(LineFilterTest, APressAndReleaseAtOnePointMakeNothingAfterALine) {
    host.exec(cmdid::kInsertLine, QVariant(), cmdopt::kKeepArmed);
    gesture.drag({1000, 1000}, {3000, 2000});
    ASSERT_EQ(1, host.model.shapes.size());
    // The locked tool has just drawn a line, so an end point kept from it would show here as a
    // second line.
    gesture.click({6000, 6000});
    EXPECT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(1, host.transactions.undoStack().size());
    // Locked, the tool draws on: a press and a release elsewhere without a move join those two points.
    host.mouse.press({5000, 5000}, false, 0);
    // No move comes between press and release, so the release point itself has to serve as the
    // end: 5000,5000 to 6000,5500 is 1000 by 500.
    host.mouse.release({6000, 5500}, false, 0);
    ASSERT_EQ(2, host.model.shapes.size());
    EXPECT_EQ(QRectF(5000, 5000, 1000, 500), host.model.shapes.last().frame);
    expectNothingOpen();
}

TEST_F(LineFilterTest, ModifierKeysRedrawTheLineAtOnce) {
    host.exec(cmdid::kInsertLine);
    gesture.press({1000, 1000});
    gesture.moveTo({1000, 1000}, {1500, 1200}, 0, 2);
    ZCreateLineFilter* filter = nullptr;
    for (IZMsgHandler* h : host.uil.hookFilters())
        if (auto* f = dynamic_cast<ZCreateLineFilter*>(h)) filter = f;
    ASSERT_NE(nullptr, filter);
    EXPECT_EQ(QPoint(1000, 1000), filter->lineStart());
    // No mouse move follows, so the key message itself must work out the new start: 2 * 1000 -
    // 1500 = 500 and 2 * 1000 - 1200 = 800.
    key(vk::kControl, keyev::kKeyDown, shift::kCtrl);
    EXPECT_EQ(QPoint(500, 800), filter->lineStart());
    key(vk::kControl, keyev::kKeyUp, 0);
    EXPECT_EQ(QPoint(1000, 1000), filter->lineStart());
    // Enter acts on key up: the line as drawn.
    key(vk::kReturn, keyev::kKeyDown);
    // The model stays empty until the line is finished; up to then the line exists only as a
    // rubber drawing.
    EXPECT_TRUE(host.model.shapes.isEmpty());
    key(vk::kReturn);
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(QRectF(1000, 1000, 500, 200), host.model.shapes.first().frame);
    // Enter has ended the drawing with the button still down, so this release must add no second
    // line.
    gesture.release({1500, 1200});
    EXPECT_EQ(1, host.model.shapes.size());
    expectNothingOpen();
}

TEST_F(LineFilterTest, TheRubberIsClippedToTheWorkspaceAndTheClipGivenBack) {
    host.workspaceRect = QRectF(0, 0, 9000, 9000);
    host.exec(cmdid::kInsertLine);
    gesture.press({1000, 1000});
    gesture.moveTo({1000, 1000}, {1500, 1200}, 0, 2);
    const QStringList& calls = host.rubber.lastCalls;
    // The order of the calls is what counts: the clip is set before the line is drawn, and the
    // very last call replaces it again.
    const int clip = calls.indexOf("setClipRect 0,0,9000,9000 intersect");
    ASSERT_GE(clip, 0);
    EXPECT_GT(calls.indexOf("drawLine 1000,1000,1500,1200"), clip);
    EXPECT_EQ("setClipPath 0 0,0,0,0 replace", calls.last());
    gesture.release({1500, 1200});
}

TEST_F(LineFilterTest, EscMidDragMakesNothingAndDisarmsALockedTool) {
    host.exec(cmdid::kInsertLine);
    // The armed command again with the keep-armed option locks the tool.
    EXPECT_EQ(0, host.exec(cmdid::kInsertLine, QVariant(), cmdopt::kKeepArmed));
    EXPECT_TRUE(record()->isLock());
    gesture.press({1000, 1000});
    gesture.moveTo({1000, 1000}, {2000, 2000});
    // Esc acts on key down, while Enter waits for key up. The release that follows finds no
    // drawing to finish.
    key(vk::kEscape, keyev::kKeyDown);
    gesture.release({2000, 2000});
    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_FALSE(record()->isActive());
    expectNothingOpen();
}

TEST_F(LineFilterTest, ButtonStatesShowTheArmedCommand) {
    host.exec(cmdid::kInsertArrow);
    hostsim::CommandItem item;
    host.state(cmdid::kInsertArrow, 0x204, &item);
    // Line and arrow share one tool, yet only the button of the command that armed it gets 1.
    EXPECT_EQ(1u, host.lastStateSlot);
    host.state(cmdid::kInsertLine, 0x204, &item);
    EXPECT_EQ(0u, host.lastStateSlot);
}

TEST_F(LineFilterTest, AFailingHostCallKeepsNoHalfMadeLine) {
    // The operations reach from making the line to closing the transaction, so a failure can
    // strike when the line is already in the model, even at the commit itself.
    static const char* const kOps[] = {"AddLine", "get_Line", "put_EndArrowheadStyle", "Flip", "SetRect",
                                       "SelectShape", "CommitTrans"};
    for (const char* op : kOps) {
        SCOPED_TRACE(op);
        // Lifts the failure of the row before, so that one operation fails at a time.
        host.faults.clear();
        host.faults.fail(QLatin1String(op));
        host.exec(cmdid::kInsertLine);
        // A drag up and to the left needs both flips; one down and to the right would leave
        // nothing to flip.
        gesture.drag({3000, 3000}, {1000, 2000});
        EXPECT_TRUE(host.model.shapes.isEmpty());
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        expectNothingOpen();
    }
}

}  // namespace
