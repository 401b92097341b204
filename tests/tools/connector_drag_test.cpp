// The drag of a selected connector's end handle: the end goes to the nearest
// site within reach of the shape under the drop, or stays free, as one
// "Resize Object" step; the other end stays, and Esc leaves all as it was.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "tools/connector_drag.h"

namespace {

// A's right site (4500, 2250) to B's left one (7500, 5250); C's left site is (7500, 1250).
const QRectF kA(1500, 1500, 3000, 1500);
const QRectF kB(7500, 4500, 1500, 1500);
const QRectF kC(7500, 500, 1500, 1500);

// Puts up three rectangles and a selected connector glued from A to B. The tests compare the model
// with before, a copy taken once the page is complete.
class ConnectorDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        a = addRect(kA, "A");
        b = addRect(kB, "B");
        c = addRect(kC, "C");
        hostsim::Shape k;
        k.type = hostsim::shapetype::kConnector;
        k.name = "k";
        // The frame runs from A's right site to B's left one: 4500 + 3000 = 7500 and 2250 + 3000 =
        // 5250. An unflipped connector starts at its top left, so the ends agree with the sites
        // glued below.
        k.frame = QRectF(4500, 2250, 3000, 3000);
        k.beginShape = a;
        // Sites count from 0 in the model, so 3 is the fourth, A's right one, and 1 below is B's
        // left one; the table of drags counts from 1.
        k.beginSite = 3;
        k.endShape = b;
        k.endSite = 1;
        connector = host.model.add(k).id;
        host.model.selection = {connector};
        before = host.model.shapes;
    }
    int addRect(const QRectF& frame, const char* name) {
        hostsim::Shape s;
        s.frame = frame;
        s.name = name;
        return host.model.add(s).id;
    }
    const hostsim::Shape& k() const { return *host.model.find(connector); }
    ZConnectorDrag* tool() const {
        for (const auto& row : host.uil.localUils()->tools())
            if (row.hitCode == 0x50004) return dynamic_cast<ZConnectorDrag*>(row.tool);
        return nullptr;
    }
    // What a finished, cancelled or failed drag must leave alike: no open transaction, no active
    // tool, no viewport capture, no rubber drawer and no targets kept from the drag.
    void expectNothingOpen() {
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_TRUE(host.rubber.drawers().empty());
        ASSERT_NE(nullptr, tool());
        EXPECT_TRUE(tool()->targets().empty());
    }

    hostsim::Host host;
    support::Gesture gesture{host};
    int a = 0, b = 0, c = 0, connector = 0;
    QVector<hostsim::Shape> before;
};

struct EndDrag {
    const char* name;
    QPointF from, to;
    uint32_t mods;
    QRectF frame;        // the connector's, start unmoved
    bool flipV;
    const char* endShape;  // empty: free
    int endSite;           // from 1
};

// The start stays at (4500, 2250), so each frame follows from the end. A drop at (7550, 1300) is
// about 71 from C's site (7500, 1250) and lands on it, above the start: height 2250 - 1250 = 1000,
// and flipV. With Alt the same drop is snapped to (7560, 1320), which gives 3060 by 930.
const EndDrag kDrags[] = {
    {"the end onto C's left site", {7500, 5250}, {7550, 1300}, 0, {4500, 1250, 3000, 1000}, true, "C", 2},
    {"the end near C's site with Alt stays free, snapped", {7500, 5250}, {7550, 1300}, shift::kAlt,
     {4500, 1320, 3060, 930}, true, "", 0},
    {"the end out of reach of any site", {7500, 5250}, {6000, 4000}, 0, {4500, 2250, 1500, 1750}, false, "", 0},
};

TEST_F(ConnectorDragTest, TheDraggedEndReconnectsOrGoesFreeInOneStep) {
    for (const EndDrag& d : kDrags) {
        SCOPED_TRACE(d.name);
        gesture.drag(d.from, d.to, d.mods, 5);
        EXPECT_EQ(d.frame, k().frame);
        EXPECT_EQ(d.flipV, k().flipV);
        const hostsim::Shape* end = host.model.find(k().endShape);
        EXPECT_EQ(QString::fromLatin1(d.endShape), end ? end->name : QString());
        EXPECT_EQ(d.endSite, end ? k().endSite + 1 : 0);
        // The start stays on A's right site.
        EXPECT_EQ(a, k().beginShape);
        EXPECT_EQ(3, k().beginSite);
        ASSERT_EQ(1, host.transactions.undoStack().size());
        EXPECT_EQ("DgUil_ResizeObject", host.transactions.undoStack().first().key);
        EXPECT_EQ("Resize Object", host.transactions.undoStack().first().text);
        expectNothingOpen();
        // The undo must restore the page in one go, and it also puts the end back on B for the
        // next row.
        ASSERT_TRUE(host.transactions.undo());
        EXPECT_TRUE(host.model.shapes == before);
        host.transactions.clear();
    }
}

TEST_F(ConnectorDragTest, TheRepaintCoversTheConnectorAndTheShapesOfBothConnections) {
    host.view.invalidated.clear();
    gesture.drag({7500, 5250}, {7550, 1300}, 0, 5);
    QRect painted;
    // Uniting QRects gives the box around them, and the shapes are tested against that box. The
    // last one, y 1250 to 5250, spans the connector's frames before and after the drag.
    for (const QRect& r : host.view.invalidated) painted |= r;
    // B was the end's shape before the drop, C is after it, A holds the start.
    for (const QRectF& shape : {kA, kB, kC, QRectF(4500, 1250, 3000, 4000)})
        EXPECT_TRUE(painted.contains(shape.toRect())) << shape.x() << "," << shape.y();
}

TEST_F(ConnectorDragTest, TheStartHandleMovesTheStartOnly) {
    // Start and end then share x = 7500, on the left sites of C and B, so the frame has no width
    // and runs from y 1250 to 5250.
    gesture.drag({4500, 2250}, {7550, 1300}, 0, 5);
    EXPECT_EQ(c, k().beginShape);
    EXPECT_EQ(1, k().beginSite);
    EXPECT_EQ(b, k().endShape);
    EXPECT_EQ(QRectF(7500, 1250, 0, 4000), k().frame);
}

TEST_F(ConnectorDragTest, ShiftKeepsTheDirectionOfAVerticalOrHorizontalConnector) {
    struct Row { const char* name; QRectF frame; QPointF to; QRectF after; };
    const Row rows[] = {
        {"vertical: only y changes", {12000, 1000, 0, 3000}, {12500, 5000}, {12000, 1000, 0, 4000}},
        {"horizontal: only x changes", {11000, 8000, 2000, 0}, {14000, 8600}, {11000, 8000, 3000, 0}},
    };
    // These connectors are glued to nothing and lie clear of the three shapes, so no site alters
    // the result. Vertical: the end (12000, 4000) dropped at (12500, 5000) keeps x = 12000, and
    // the height grows from 3000 to 4000.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        hostsim::Shape free;
        free.type = hostsim::shapetype::kConnector;
        free.frame = row.frame;
        const int id = host.model.add(free).id;
        host.model.selection = {id};
        gesture.drag(row.frame.bottomRight(), row.to, shift::kShift, 5);
        EXPECT_EQ(row.after, host.model.find(id)->frame);
    }
}

TEST_F(ConnectorDragTest, EscDuringTheDragLeavesTheConnectorAsItWas) {
    gesture.press({7500, 5250});
    gesture.moveTo({7500, 5250}, {7550, 1300});
    // Proves that a drag was running with its targets gathered; without this the test would pass
    // even if the press had started nothing.
    ASSERT_NE(nullptr, host.uil.localTool());
    EXPECT_FALSE(tool()->targets().empty());
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
    // The button comes up after Esc has ended the drag, and this late release must not write the
    // end either.
    gesture.release({7550, 1300});
    EXPECT_TRUE(host.model.shapes == before);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    expectNothingOpen();
}

TEST_F(ConnectorDragTest, AStartOnASiteItsShapeLacksStaysFreeWhereItIs) {
    // The start drawn off A's right site: a valid site pulls it there, a site A lacks leaves it.
    struct Row { const char* name; int site; QPointF start; };
    for (const Row& row : {Row{"site 4 of 4", 3, {4500, 2250}}, Row{"site 9 of 4", 8, {4400, 2200}}}) {
        SCOPED_TRACE(row.name);
        hostsim::Shape* drawn = host.model.find(connector);
        // Moves the drawn start to (4400, 2200), off A's site at (4500, 2250), while the other
        // corner stays at (7500, 5250), where the drag grabs the end.
        drawn->frame = QRectF(4400, 2200, 3100, 3050);
        drawn->beginSite = row.site;
        gesture.drag({7500, 5250}, {7550, 1300}, 0, 5);
        EXPECT_EQ(row.start, k().frame.bottomLeft());
        EXPECT_EQ(c, k().endShape);
        ASSERT_TRUE(host.transactions.undo());
    }
}

TEST_F(ConnectorDragTest, WithoutARouteTheEndsAreTheConnectorsPath) {
    host.faults.fail("RouteConnector");
    gesture.drag({7500, 5250}, {7550, 1300}, 0, 5);
    // A failing router does not fail the drag: the path written is the start and the end point in
    // that order, and the new connection is kept as one step.
    EXPECT_EQ("4500,2250 7500,1250", k().props.value("path").toString());
    EXPECT_EQ(c, k().endShape);
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

TEST_F(ConnectorDragTest, ShiftAndAltRedrawAtOnceCtrlDoesNot) {
    gesture.press({7500, 5250});
    gesture.moveTo({7500, 5250}, {7550, 1300});
    struct Row { uint32_t key; int redraws; };
    for (const Row& row : {Row{vk::kShift, 2}, Row{vk::kMenu, 2}, Row{vk::kControl, 0}}) {
        // Counted afresh for each key: down and up redraw once each, which makes the 2 in the
        // table. The name hides the fixture's copy of the shapes.
        const int before = host.rubber.rubberCount;
        host.uil.OnKeyboard(keyev::kKeyDown, row.key, 0);
        host.uil.OnKeyboard(keyev::kKeyUp, row.key, 0);
        EXPECT_EQ(row.redraws, host.rubber.rubberCount - before) << row.key;
    }
    gesture.release({7550, 1300});
}

TEST_F(ConnectorDragTest, AFailingWriteRollsTheWholeEndBack) {
    for (const char* op : {"EndConnect", "SetPath"}) {
        SCOPED_TRACE(op);
        host.faults.clear();
        host.faults.fail(op);
        gesture.drag({7500, 5250}, {7550, 1300}, 0, 5);
        EXPECT_TRUE(host.model.shapes == before);
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        expectNothingOpen();
    }
}

// The connector's own frame read fails at the drag start (the three shapes'
// sites are read first): the drag changes nothing rather than dropping ends
// that were never read.
TEST_F(ConnectorDragTest, AConnectorWhoseEndsCouldNotBeReadIsNotDragged) {
    host.faults.fail("GetShapeRect", 4);
    gesture.drag({7500, 5250}, {7550, 1300}, 0, 5);
    // Shows that the fourth read did take place; a drag making fewer reads would never meet the
    // fault.
    ASSERT_GE(host.faults.calls(QStringLiteral("GetShapeRect")), 4);
    EXPECT_TRUE(host.model.shapes == before);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    expectNothingOpen();
}

}  // namespace
