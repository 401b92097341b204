// The adjustment-handle drag, driven as the host drives it: a press on an
// adjustment handle of a selected shape (or on a control point of its text
// frame), the mouse sequence of a drag, the release or a key, and the
// stand-in's adjustments, undo stack and logs afterwards.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "tools/control_handle_drag.h"

using hostsim::Host;
using hostsim::Shape;

namespace {

// The 3000 by 1500 frame carries the arithmetic of the expected values below. An adjustment counts
// 21600 across the full width, so adj0 at 5400 puts handle 0 at x = 1500 + 3000 * 5400 / 21600 =
// 2250, and a drag of 750 along the width adds another 5400.
const QRectF kFrame(1500, 1500, 3000, 1500);

struct ControlHandleDragTest : ::testing::Test {
    Host host;
    support::Gesture gesture{host};

    // A failed ASSERT in SetUp keeps the test body from running, so no test drives a layer that
    // did not come up.
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers)); }

    // Adds a rectangle and makes it the sole selection, which the drag needs because it starts on
    // a handle of a selected shape. It returns the id rather than a reference, so each test looks
    // the shape up again after a change or an undo.
    int add(const QVariantMap& props, double rot = 0) {
        Shape s;
        s.type = hostsim::shapetype::kRect;
        s.frame = kFrame;
        s.rot = rot;
        s.props = props;
        s.name = QStringLiteral("a");
        const int id = host.model.add(s).id;
        host.model.selection = {id};
        return id;
    }
    // The id must be in the model, since the lookup is dereferenced unchecked. Looking it up on
    // each call lets a test read the properties as they stand after a drag.
    const Shape& shape(int id) const { return *host.model.find(id); }
    // A point of the shape's own frame in the layer.
    QPointF layerPoint(int id, QPointF own) const { return hostsim::shapeToLayer(shape(id)).map(own); }
    // The point follows the current adjustment value, so take it before the drag that moves the
    // handle.
    QPointF adjustPoint(int id, int index) const {
        return layerPoint(id, hostsim::adjustHandlePoint(shape(id), index));
    }
    // Gives null when no tool is registered for the code or when it is of another type. While a
    // drag runs, this is the same object as the host's local tool, so tests can call its
    // notifications directly.
    ZControlHandleDrag* tool(uint32_t code = 0x50005) {
        IZMouseLocalUil* t = host.uil.localUils()->toolFor(code);
        return t ? dynamic_cast<ZControlHandleDrag*>(t) : nullptr;
    }
    // Joining the keys lets one comparison check the number of undo steps, their keys and their
    // order.
    QString undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
        return out.join(QLatin1Char(';'));
    }
    // The state that a finished drag must leave, however it ended: no local tool, no open
    // transaction, the viewport capture given back and no drawer left on the rubber. A way out
    // that skips one of these would disturb the next gesture.
    void expectLeft() {
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_TRUE(host.rubber.drawers().empty());
    }
};

// ---- what a drag writes ---------------------------------------------------------------------

struct Row {
    const char* name;
    QVariantMap props;
    double rot;
    QPointF press;  // in the shape's own frame
    QPointF by;     // the drag, in the layer
    // Properties expected afterwards. Those a drag must leave alone are listed too, because a
    // property missing here is not compared.
    QVariantMap after;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of Row. It makes a
// failure show the row's name instead of its raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The x values follow from the frame. Handle 4 at 16200 sits at 1500 + 2250 = 3750, and -750 takes
// it to 10800. For the shape turned by 90 degrees, 750 down the layer is 750 along the shape's own
// width. A text frame point is stored as plain coordinates, so 2000,2500 moved by 500,200 becomes
// 2500,2700.
const Row kRows[] = {
    {"Handle0", {{"adj0", 5400}}, 0, {2250, 1500}, {750, 300}, {{"adj0", 10800.0}}},
    {"Handle4IsWrittenToIndex4", {{"adj0", 5400}, {"adj4", 16200}}, 0, {3750, 1500}, {-750, 0},
     {{"adj0", 5400}, {"adj4", 10800.0}}},
    // The drag in the layer is taken back into the turned shape's own frame.
    {"TurnedShape", {{"adj0", 5400}}, 90, {2250, 1500}, {0, 750}, {{"adj0", 10800.0}}},
    {"TextFramePoint", {{"adj0", 5400}, {"tfpoints", "2000,2500 4000,2500"}}, 0, {2000, 2500}, {500, 200},
     {{"adj0", 5400}, {"tfpoints", "2500,2700 4000,2500"}}},
    // Handle 1 pressed where the text frame has a point, but the frame has no point 1.
    {"IndexOutsideTheTextFrameIsTheShapes", {{"adj1", 10800}, {"tfpoints", "3000,1500"}}, 0, {3000, 1500},
     {750, 0}, {{"adj1", 16200.0}, {"tfpoints", "3000,1500"}}},
};

struct ControlHandleDragRows : ControlHandleDragTest, ::testing::WithParamInterface<Row> {};

TEST_P(ControlHandleDragRows, WritesTheHandleInOneStep) {
    const Row& row = GetParam();
    const int id = add(row.props, row.rot);
    // Copied after the shape is added, so that the undo at the end can be compared with the exact
    // state before the drag.
    const hostsim::Model before = host.model;
    const QPointF from = layerPoint(id, row.press);
    // Empties the log of what adding the shape wrote, so the cursor counts below cover the drag
    // alone.
    host.log.take();

    gesture.drag(from, from + row.by, 0, 4);

    // Values are compared as text because a drag writes a double where the row may hold an int:
    // 10800.0 and 10800 both read "10800".
    for (auto it = row.after.begin(); it != row.after.end(); ++it)
        EXPECT_EQ(it.value().toString(), shape(id).props.value(it.key()).toString()) << it.key().toStdString();
    // Has to be an ASSERT, since first() on an empty stack below would be invalid.
    ASSERT_EQ(QStringLiteral("DgUil_AdjustObject"), undoKeys());
    EXPECT_EQ(QStringLiteral("Adjust Object"), host.transactions.undoStack().first().text);
    expectLeft();
    // Every event the tool had set the adjustment cursor, and no other was set.
    const QStringList log = host.log.take();
    EXPECT_GE(log.count(QStringLiteral("cursor 10")), 8);
    // filter() matches any entry containing "cursor " while count() matches whole entries, so
    // equal numbers mean that no cursor other than 10 was set.
    EXPECT_EQ(log.filter(QStringLiteral("cursor ")).size(), log.count(QStringLiteral("cursor 10")));
    EXPECT_TRUE(log.contains(QStringLiteral("change-complete a")));
    // One undo must bring back all shapes, which shows that the drag left nothing outside its
    // single step.
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model.shapes == before.shapes);
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Drags, ControlHandleDragRows, ::testing::ValuesIn(kRows), rowName);

// ---- the rubber ---------------------------------------------------------------------------------

TEST_F(ControlHandleDragTest, TheRubberIsDrawnAtHalfOpacityWithoutRenderHints) {
    const int plain = add({{"adj0", 5400}});
    const QPointF from = adjustPoint(plain, 0);
    gesture.press(from);
    // Stops short of the release, so the recorded calls are those of a rubber still being drawn.
    gesture.moveTo(from, from + QPointF(600, 0), 0, 3);
    const QStringList calls = host.rubber.lastCalls;
    EXPECT_TRUE(calls.contains(QStringLiteral("setRenderHints 0xffffffff off")));
    EXPECT_TRUE(calls.contains(QStringLiteral("setOpacity 0.5")));
    // The shape's own figure, filled.
    EXPECT_TRUE(calls.contains(QStringLiteral("drawRect 1500,1500,3000,1500")));
    // The dotted pen belongs to the text effect outline and must not appear while a handle of the
    // shape itself is dragged.
    EXPECT_FALSE(calls.contains(QStringLiteral("setPen #282828 1.5 style=3")));
    // During the drag just the rubber moves; no undo step exists before the release.
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    // Ends the first drag, so that the next press starts a new one on the text frame's point.
    gesture.release(from + QPointF(600, 0));

    // A text frame's point shows the text effect's dotted outline.
    host.model.find(plain)->props.insert(QStringLiteral("tfpoints"), QStringLiteral("2000,2500"));
    gesture.press({2000, 2500});
    gesture.moveTo({2000, 2500}, {2600, 2500}, 0, 3);
    EXPECT_TRUE(host.rubber.lastCalls.contains(QStringLiteral("setPen #282828 1.5 style=3")))
        << host.rubber.lastCalls.join('\n').toStdString();
    gesture.release({2600, 2500});
}

// ---- ways out ----------------------------------------------------------------------------------

TEST_F(ControlHandleDragTest, EscCommitsNothingAndRepaintsTheShape) {
    const int id = add({{"adj0", 5400}});
    const QPointF from = adjustPoint(id, 0);
    gesture.press(from);
    gesture.moveTo(from, from + QPointF(900, 0), 0, 3);
    // Cleared after the moves, so that the last rectangle found below comes from the Esc key.
    host.view.invalidated.clear();

    host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);

    expectLeft();
    ASSERT_FALSE(host.view.invalidated.isEmpty());
    EXPECT_EQ(kFrame.toRect(), host.view.invalidated.last());
    // The button is still down when Esc ends the drag, so a release follows with no tool to take
    // it. It must not write the 11880 that this position would stand for.
    gesture.release(from + QPointF(900, 0));
    EXPECT_EQ(5400, shape(id).props.value(QStringLiteral("adj0")).toInt());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

// Enter commits without a release. The last move was 1500 of the 3000 width, half of 21600, so
// adj0 goes from 5400 to 16200.
TEST_F(ControlHandleDragTest, EnterCommitsAtTheLastPointerPosition) {
    const int id = add({{"adj0", 5400}});
    const QPointF from = adjustPoint(id, 0);
    gesture.press(from);
    gesture.moveTo(from, from + QPointF(1500, 0), 0, 3);

    host.uil.OnKeyboard(keyev::kKeyDown, vk::kReturn, 0);

    expectLeft();
    EXPECT_EQ(16200, shape(id).props.value(QStringLiteral("adj0")).toInt());
    EXPECT_EQ(QStringLiteral("DgUil_AdjustObject"), undoKeys());
}

// The margin around the repainted frame is counted in layer units and halves when the zoom
// doubles: 540 at 100 percent, 270 at 200 percent. It thus keeps its size on the screen.
TEST_F(ControlHandleDragTest, TheRepaintedMarginShrinksWithZoom) {
    struct Case {
        int zoom;
        int margin;
    };
    for (const Case c : {Case{100, 540}, Case{200, 270}}) {
        SCOPED_TRACE(c.zoom);
        host.view.zoomPercent = c.zoom;
        // Each zoom gets a fresh shape, because the drag of the previous pass has changed the
        // adjustment.
        host.model.shapes.clear();
        const int id = add({{"adj0", 5400}});
        const QPointF from = adjustPoint(id, 0);
        // Without this, a rectangle from the previous zoom could still be in the list.
        host.view.invalidated.clear();
        gesture.drag(from, from + QPointF(300, 0), 0, 3);
        const QRect want = kFrame.toRect().adjusted(-c.margin, -c.margin, c.margin, c.margin);
        EXPECT_TRUE(host.view.invalidated.toList().contains(want));
    }
}

// The wsrefuse property makes the model refuse the change. The delegate then gets exactly one Run,
// since it says it takes over, while the adjustment, the undo stack and the tool state look as if
// nothing had been dragged.
TEST_F(ControlHandleDragTest, ARefusedChangeWritesNothingAndMayBeTakenOver) {
    struct Delegate : IZOperationDelegate {
        bool TakesOver() override { return true; }
        HRESULT Run() override {
            ++runs;
            return 0;
        }
        void NotifyObserver(int32_t) override {}
        int runs = 0;
    } delegate;
    host.resize.operationDelegate = &delegate;
    const int id = add({{"adj0", 5400}, {"wsrefuse", 1}});
    const QPointF from = adjustPoint(id, 0);

    gesture.drag(from, from + QPointF(900, 0), 0, 3);

    EXPECT_EQ(1, delegate.runs);
    EXPECT_EQ(5400, shape(id).props.value(QStringLiteral("adj0")).toInt());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    expectLeft();
}

TEST_F(ControlHandleDragTest, TheModelRemovedEndsTheDragWithoutAStep) {
    const int id = add({{"adj0", 5400}});
    const QPointF from = adjustPoint(id, 0);
    gesture.press(from);
    gesture.moveTo(from, from + QPointF(900, 0), 0, 3);

    // Sent in the middle of a drag. The tool has to leave without touching the shape again, and it
    // invalidates an empty rectangle instead of the shape's bounds.
    tool()->OnModelRemoved(nullptr);

    expectLeft();
    EXPECT_TRUE(host.view.invalidated.toList().contains(QRect()));
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

// ---- entry -------------------------------------------------------------------------------------

TEST_F(ControlHandleDragTest, AToolThatCannotEnterStaysIdle) {
    const int id = add({{"adj0", 5400}});
    VUX_HitTest hit;
    hit.code = 0x50005;
    hit.object = host.shapeRef(id)->unknown();
    ZControlHandleDrag* t = tool();
    ASSERT_NE(nullptr, t);

    // No workspace at the press.
    host.faults.fail(QStringLiteral("getOpWorkSpace"));
    EXPECT_EQ(status::kFail, t->OnEnterUil(hit, mouse::kLButtonDown, 0, 2250, 1500));
    // The injected failure is lifted so that the checks after it show the tool's own state, not
    // the missing workspace.
    host.faults.clear();
    EXPECT_EQ(nullptr, host.uil.localTool());
    EXPECT_EQ(nullptr, t->heldShape());
    EXPECT_EQ(status::kFail, t->commitAdjust(0, 0, 0));
    EXPECT_EQ(0, host.transactions.depth());

    // A code that names no adjustment handle.
    hit.code = 0x50004;
    EXPECT_EQ(status::kInvalidArg, t->OnEnterUil(hit, mouse::kLButtonDown, 0, 2250, 1500));
    EXPECT_EQ(nullptr, host.uil.localTool());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

TEST_F(ControlHandleDragTest, CommandsAndModifiersChangeNothing) {
    const int id = add({{"adj0", 5400}});
    const QPointF from = adjustPoint(id, 0);
    gesture.press(from);
    gesture.moveTo(from, from + QPointF(900, 0), 0, 3);
    // The count of rubbers drawn so far; an unchanged count after the command and the modifier
    // keys shows that none of them caused a redraw.
    const int drawn = host.rubber.rubberCount;

    EXPECT_EQ(0, tool()->OnCommand(GUID(), 41016, 0, nullptr));
    for (uint32_t key : {vk::kShift, vk::kControl, vk::kMenu}) host.uil.OnKeyboard(keyev::kKeyDown, key, 0);

    EXPECT_EQ(drawn, host.rubber.rubberCount);
    EXPECT_EQ(tool(), host.uil.localTool());
    // Modifiers held at the release do not constrain or scale the drag: 900 of 3000 is 6480 of
    // 21600, and 5400 + 6480 = 11880.
    gesture.release(from + QPointF(900, 0), shift::kShift | shift::kCtrl | shift::kAlt);
    EXPECT_EQ(11880, shape(id).props.value(QStringLiteral("adj0")).toInt());
}

}  // namespace
