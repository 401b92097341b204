// The SmartArt selection handler on an active graphic: node selection by
// press, Tab and touch, the node edits as undo steps, and the switches that
// turn node interaction off. Events go through the page's layer control,
// which hands them to the active graphic's layers first.
#include <gtest/gtest.h>

#include <memory>

#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "smartart/smart_art_property_schema.h"

namespace {

using hostsim::Shape;

// The answer for an event the handler left to others. Answers of 0 in these tests mean it was
// taken, even where nothing changed.
constexpr HRESULT kNotHandled = status::kNotHandled;

// Each test builds a graphic with make(), marks nodes straight in the model, sends one event at a
// time through host->uil, then reads the outcome from the model, the undo stack and the graphic's
// counters. make() must come first, since node(), selected() and centreOf() depend on the graphic
// it creates.
class SmartArtHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime is one instance for the whole process, while gtest builds a new fixture per
        // test. A test that sets appName would otherwise affect those after it.
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host->controlFactory));
    }

    // A graphic at 1500, 1500 (6000 x 3000) whose n nodes lie in a row.
    void make(int nodes, int kind = 5) {
        Shape s;
        s.name = QStringLiteral("SA");
        s.frame = QRectF(1500, 1500, 6000, 3000);
        graphicId = host->model.add(s).id;
        graphic = host->smartArts.make(graphicId, nodes);
        ASSERT_TRUE(graphic);
        // The kind decides which layers become active. The default 5 serves nearly all tests; 4 is
        // used where only the graphic's own layer is to be active.
        ASSERT_EQ(0, host->smartArts.activate(graphicId, kind));
        // Empties the log so that a later look at it finds only what the test itself caused.
        host->log.take();
    }
    // Looks the node up by its name, such as "SA.2", which stays with the shape when the order
    // changes. selected() numbers by current position instead, so the two can differ after a
    // reorder. The node must exist, as the result is used unchecked.
    int node(int i) { return host->model.findByName(QStringLiteral("SA.%1").arg(i))->id; }
    // Writes the mark without any event, so the handler is not involved. Marks on other nodes stay
    // as they are.
    void selectNode(int i) { host->model.find(node(i))->props.insert(QStringLiteral("nodesel"), 1); }
    // The selected nodes by number (1-based, in the group's order).
    QVector<int> selected() {
        QVector<int> out;
        const QVector<int> ids = graphic->nodeIds();
        // With group ids 10, 11, 12 and 11 selected this gives 2. An id outside the group would
        // show as 0, since indexOf answers -1.
        for (int id : graphic->selectedNodes()) out.append(ids.indexOf(id) + 1);
        return out;
    }
    // The page point of a node's centre.
    QPoint centreOf(int i) {
        // Node frames are relative to the graphic, so its origin is added to get the page point
        // that mouse and touch events need.
        const QPointF c = host->model.find(node(i))->frame.center() + graphic->origin();
        return QPoint(int(c.x()), int(c.y()));
    }
    HRESULT key(uint32_t k, VUX_ShiftState ss = 0) { return host->uil.OnKeyboard(keyev::kKeyDown, k, ss); }
    HRESULT press(QPoint p, VUX_ShiftState ss = 0) { return host->uil.OnMouse(mouse::kLButtonDown, ss, p.x(), p.y()); }
    int undoSteps() const { return host->transactions.undoStack().size(); }

    // A fresh host: the rows of a table each start from one.
    void reset() {
        // The pointer refers into the old host, which is destroyed by the assignment below, so it
        // is dropped first. make() sets it again.
        graphic = nullptr;
        host = std::make_unique<hostsim::Host>();
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host->controlFactory));
    }

    // Built together with the fixture, because SetUp already needs its control factory.
    std::unique_ptr<hostsim::Host> host = std::make_unique<hostsim::Host>();
    int graphicId = 0;
    hostsim::SmartArtGraphic* graphic = nullptr;
};

// ---- Tab, Enter, F4 ---------------------------------------------------------------

TEST_F(SmartArtHandlerTest, TabWalksTheNodesFromTheFirst) {
    struct Row {
        const char* name;
        VUX_ShiftState mods;
        int expected;
    };
    // Three nodes with the first selected tell the directions apart: forward lands on 2, backward
    // wraps round to 3. With two nodes both would land on 2.
    constexpr Row kRows[] = {
        {"Tab goes forward", 0, 2},
        {"Shift alone goes backward", shift::kShift, 3},
        {"Ctrl+Shift goes forward", shift::kShift | shift::kCtrl, 2},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        make(3);
        selectNode(1);
        EXPECT_EQ(0, key(vk::kTab, row.mods));
        EXPECT_EQ(QVector<int>{row.expected}, selected());
        reset();
    }
}

TEST_F(SmartArtHandlerTest, TabSkipsANodeThatTakesNeitherEditsNorText) {
    make(3);
    Shape* second = host->model.find(node(2));
    // Both marks are set here. Only the pair is tested for Tab, whereas the Enter test below
    // passes over a node with noshapeedit alone.
    second->props.insert(QStringLiteral("noshapeedit"), 1);
    second->props.insert(QStringLiteral("notextalg"), 1);
    selectNode(1);
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ(QVector<int>{3}, selected());
}

TEST_F(SmartArtHandlerTest, TabWithOneNodeOrNoneSelectedChangesNothing) {
    make(1);
    selectNode(1);
    // With a single node Tab is still taken, though the selection has nowhere else to go. Once no
    // node is selected, the same key is passed on.
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ(QVector<int>{1}, selected());
    host->model.find(node(1))->props.remove(QStringLiteral("nodesel"));
    EXPECT_EQ(kNotHandled, key(vk::kTab));
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(SmartArtHandlerTest, EnterSelectsTheFirstEditableNodeOnlyWhenNoneIs) {
    make(3);
    host->model.find(node(1))->props.insert(QStringLiteral("noshapeedit"), 1);
    EXPECT_EQ(0, key(vk::kReturn));
    EXPECT_EQ(QVector<int>{2}, selected());
    // Node 2 is selected by now, so Enter has nothing to pick and goes on to others.
    EXPECT_EQ(kNotHandled, key(vk::kReturn));
    EXPECT_EQ(QVector<int>{2}, selected());
}

TEST_F(SmartArtHandlerTest, F4IsSwallowedOnlyInTheWordProcessorWithoutModifiers) {
    make(3);
    EXPECT_EQ(kNotHandled, key(vk::kF4));
    // The same graphic now takes the key it just passed on, so the application name is looked up
    // at the key press and not fixed at activation.
    hostsim::Runtime::instance().appName = QStringLiteral("hoz");
    EXPECT_EQ(0, key(vk::kF4));
    EXPECT_EQ(kNotHandled, key(vk::kF4, shift::kShift));
    EXPECT_EQ(kNotHandled, key(vk::kF4, shift::kCtrl));
}

TEST_F(SmartArtHandlerTest, EscGoesBackToTheGraphic) {
    make(3);
    selectNode(2);
    // Empties the page's selection so that finding the graphic there afterwards proves Esc put it
    // back.
    host->model.selection.clear();
    EXPECT_EQ(0, key(vk::kEscape));
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(QVector<int>{graphicId}, host->model.selection.ids());
    EXPECT_EQ(kNotHandled, key(vk::kEscape));
}

// ---- node edits -----------------------------------------------------------------------

TEST_F(SmartArtHandlerTest, EachLevelOrOrderEditIsOneStepLaidOutAgain) {
    struct Row {
        uint32_t key;
        const char* caption;
        QVector<int> order;  // node numbers after the edit
        int level;           // the selected node's
    };
    // Node 2 of three is selected in each row. Up swaps it with 1, Down swaps it with 3, and both
    // leave its level at 1; Right raises the level to 2 and keeps the order.
    const Row kRows[] = {
        {vk::kRight, "_vux_SmartArtDemote", {1, 2, 3}, 2},
        {vk::kUp, "_vux_SmartArtReorder", {2, 1, 3}, 1},
        {vk::kDown, "_vux_SmartArtReorder", {1, 3, 2}, 1},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.caption);
        make(3);
        selectNode(2);
        // A copy of the whole model, so the comparison after undo also catches leftovers other
        // than order and level.
        const hostsim::Model before = host->model;
        const int layouts = graphic->layouts;
        EXPECT_EQ(0, key(row.key, shift::kShift | shift::kAlt));
        ASSERT_EQ(1, undoSteps());
        EXPECT_EQ(row.caption, host->transactions.undoStack().last().key);
        EXPECT_EQ(layouts + 1, graphic->layouts);
        QVector<int> order;
        // Cutting the three characters "SA." from a name like "SA.3" leaves the node's original
        // number, which shows where each node went.
        for (int id : graphic->nodeIds()) order.append(host->model.find(id)->name.mid(3).toInt());
        EXPECT_EQ(row.order, order);
        EXPECT_EQ(row.level, host->model.find(node(2))->props.value(QStringLiteral("level")).toInt());
        host->transactions.undo();
        EXPECT_TRUE(host->model == before);
        reset();
    }
}

TEST_F(SmartArtHandlerTest, APromoteCommitsAndAFailedOrRefusedEditLeavesNoStep) {
    make(3);
    selectNode(2);
    // Nodes start at level 1, so this one is first put at level 2 to give the promote something to
    // do.
    host->model.find(node(2))->props.insert(QStringLiteral("level"), 2);
    EXPECT_EQ(0, key(vk::kLeft, shift::kShift | shift::kAlt));
    ASSERT_EQ(1, undoSteps());
    EXPECT_EQ(QStringLiteral("_vux_SmartArtPromote"), host->transactions.undoStack().last().key);
    EXPECT_EQ(QStringLiteral("Promote"), host->transactions.undoStack().last().text);

    const hostsim::Model before = host->model;
    const int layouts = graphic->layouts;
    // Three edits that must come to nothing follow: one that fails midway, one the graphic
    // refuses, and one with Ctrl added. Each key is still taken, but no step, open transaction or
    // new layout may remain.
    host->faults.fail(QStringLiteral("SmartArt.changeNodeRelation"));
    EXPECT_EQ(0, key(vk::kRight, shift::kShift | shift::kAlt));
    host->faults.clear();
    host->model.find(graphicId)->props.insert(QStringLiteral("can.changeNodeRelation"), 0);
    EXPECT_EQ(0, key(vk::kRight, shift::kShift | shift::kAlt));
    // The snapshot was taken without this property, so it has to go before the final comparison.
    // It would also refuse the Ctrl case below, hiding whether Ctrl alone prevents the edit.
    host->model.find(graphicId)->props.remove(QStringLiteral("can.changeNodeRelation"));
    EXPECT_EQ(0, key(vk::kRight, shift::kShift | shift::kAlt | shift::kCtrl));
    EXPECT_EQ(1, undoSteps());
    EXPECT_EQ(0, host->transactions.depth());
    EXPECT_EQ(layouts, graphic->layouts);
    EXPECT_TRUE(host->model == before);
}

TEST_F(SmartArtHandlerTest, DeleteClearsTheSelectedNodesInOneStep) {
    make(3);
    selectNode(2);
    // A refusal by the graphic answers 0 and changes nothing, unlike a failing deletion, which the
    // next test expects to answer kFail.
    host->model.find(graphicId)->props.insert(QStringLiteral("can.deleteShapes"), 0);
    EXPECT_EQ(0, key(vk::kDelete));
    EXPECT_EQ(0, undoSteps());
    EXPECT_EQ(3, graphic->nodeIds().size());
    EXPECT_EQ(0, host->transactions.depth());

    host->model.find(graphicId)->props.remove(QStringLiteral("can.deleteShapes"));
    const int layouts = graphic->layouts;
    // Backspace follows the same path as Delete, so this half checks the successful edit and the
    // second key together.
    EXPECT_EQ(0, key(vk::kBack));
    ASSERT_EQ(1, undoSteps());
    EXPECT_EQ(QStringLiteral("DgUil_Clear"), host->transactions.undoStack().last().key);
    EXPECT_EQ(QStringLiteral("Clear"), host->transactions.undoStack().last().text);
    EXPECT_EQ(2, graphic->nodeIds().size());
    EXPECT_EQ(layouts + 1, graphic->layouts);
    host->transactions.undo();
    EXPECT_EQ(3, graphic->nodeIds().size());
}

TEST_F(SmartArtHandlerTest, DeleteFailsOnASecuredReadOnlyDocumentAndPassesOnWithoutANode) {
    make(3);
    EXPECT_EQ(kNotHandled, key(vk::kDelete));
    selectNode(1);
    host->faults.fail(QStringLiteral("SmartArt.deleteShapes"));
    EXPECT_EQ(status::kFail, key(vk::kDelete));  // not passed on to the page
    // With the fault gone, the next failure can come only from the read-only state.
    host->faults.clear();
    host->smartArtDoc.securityReadOnly = true;
    EXPECT_EQ(status::kFail, key(vk::kDelete));
    EXPECT_EQ(0, undoSteps());
    EXPECT_EQ(3, graphic->nodeIds().size());
}

// ---- mouse and touch ---------------------------------------------------------------------

TEST_F(SmartArtHandlerTest, APressOnANodeSelectsItAndPutsTheCaretAtTheTextEnd) {
    make(3);
    // The node move tool takes a press it can drag; without the node layer's
    // workspace it declines and the handler selects the node itself.
    host->faults.fail(QStringLiteral("SmartArt.workspace"));
    host->model.find(node(2))->text.setPlainText(QStringLiteral("Alpha"));
    EXPECT_EQ(0, press(centreOf(2)));
    EXPECT_EQ(QVector<int>{2}, selected());
    // The press point is noted on the graphic's own shape and not on the node that was pressed.
    const Shape* owner = host->model.find(graphicId);
    EXPECT_EQ(2, owner->props.value(QStringLiteral("presspoint")).toInt());
    EXPECT_EQ(4, host->model.find(node(2))->props.value(QStringLiteral("caret")).toInt());
}

TEST_F(SmartArtHandlerTest, ACtrlPressOnASelectedNodeClearsTheNodesUnlessTheOwnerKeepsThem) {
    make(3);
    host->faults.fail(QStringLiteral("SmartArt.workspace"));  // the node move tool declines
    selectNode(2);
    EXPECT_EQ(0, press(centreOf(2), shift::kCtrl));
    EXPECT_TRUE(selected().isEmpty());

    selectNode(2);
    // The mark belongs to the node group's shape. With it the Ctrl press is still taken, but node
    // 2 stays selected.
    host->model.find(graphic->nodeGroupId())->props.insert(QStringLiteral("keepsel"), 1);
    EXPECT_EQ(0, press(centreOf(2), shift::kCtrl));
    EXPECT_EQ(QVector<int>{2}, selected());

    // An unselected node takes a Ctrl press only while the graphic's layer is the page's active one.
    EXPECT_EQ(0, press(centreOf(3), shift::kCtrl));
    // The Ctrl press replaces node 2 by node 3; it does not add to the selection.
    EXPECT_EQ(QVector<int>{3}, selected());
    host->layer.activeChild = nullptr;
    EXPECT_EQ(kNotHandled, press(centreOf(1), shift::kCtrl));
    EXPECT_EQ(QVector<int>{3}, selected());
}

TEST_F(SmartArtHandlerTest, APressTheNodeMoveToolTakesSelectsTheNodeAndNotesThePressPoint) {
    make(3);
    selectNode(1);
    EXPECT_EQ(0, press(centreOf(2)));
    EXPECT_EQ(QVector<int>{2}, selected());
    EXPECT_EQ(2, host->model.find(graphicId)->props.value(QStringLiteral("presspoint")).toInt());
    // No caret is placed on this path, which tells it from the one where the tool declines and the
    // handler selects the node itself.
    EXPECT_FALSE(host->model.find(node(2))->props.contains(QStringLiteral("caret")));
    // A release without a move in between ends the drag, and must not leave an empty undo step.
    host->uil.OnMouse(mouse::kLButtonUp, 0, centreOf(2).x(), centreOf(2).y());
    EXPECT_EQ(0, undoSteps());
}

TEST_F(SmartArtHandlerTest, APressBesideTheNodesGoesBackToTheGraphic) {
    make(3);
    selectNode(1);
    host->model.selection.clear();
    // The graphic covers 1500 to 7500 across and 1500 to 4500 down, so this point is 100 inside
    // its lower right corner. The nodes are cleared although the press is passed on.
    EXPECT_EQ(kNotHandled, press(QPoint(7400, 4400)));  // inside the host shape, on no node
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(QVector<int>{graphicId}, host->model.selection.ids());
    EXPECT_EQ(0, press(QPoint(12000, 10000)));  // outside every shape
}

TEST_F(SmartArtHandlerTest, WithOnlyTheGraphicLayerActiveAPressBesideKeepsTheNodes) {
    // The same press as in the test before, but with kind 4 the node selection survives it.
    make(3, 4);
    selectNode(1);
    EXPECT_EQ(kNotHandled, press(QPoint(7400, 4400)));
    EXPECT_EQ(QVector<int>{1}, selected());
}

TEST_F(SmartArtHandlerTest, TheDocumentFlagPassesEveryMouseEventOn) {
    make(3);
    host->smartArtDoc.values.insert(drawing::smartart::kDocInteractionOffId, 1);
    EXPECT_EQ(kNotHandled, press(centreOf(1)));
    EXPECT_EQ(kNotHandled, host->uil.OnMouse(mouse::kMove, 0, 12000, 10000));
    EXPECT_TRUE(selected().isEmpty());
    // The group's schema reached the store before it was asked.
    EXPECT_GE(host->smartArtDoc.registrations, 1);

    // Setting the flag back takes effect on the next press without activating the graphic again.
    host->smartArtDoc.values.insert(drawing::smartart::kDocInteractionOffId, 0);
    EXPECT_EQ(0, press(centreOf(1)));
    EXPECT_EQ(QVector<int>{1}, selected());
}

TEST_F(SmartArtHandlerTest, ATouchDragsOnlyASelectedNode) {
    make(3);
    tagVUX_TouchGesture g;
    g.kind = 0;
    const QPoint p = centreOf(1);
    g.x = p.x();
    g.y = p.y();
    g.phase = 1;
    EXPECT_EQ(0, host->uil.OnTouchGesture(g));
    g.phase = 2;
    // No node is selected, so the gesture's first phase is accepted but the next one is aborted,
    // and the touch selects nothing.
    EXPECT_EQ(status::kAbort, host->uil.OnTouchGesture(g));
    EXPECT_TRUE(selected().isEmpty());

    g.kind = 1;
    g.phase = 1;
    EXPECT_EQ(0, host->uil.OnTouchGesture(g));  // a tap selects
    EXPECT_EQ(QVector<int>{1}, selected());
    host->log.take();
    // The same gesture again, unchanged: node 1 is selected now, so it starts a drag where it
    // selected before. The log was emptied just above so that the entry can only come from this
    // call.
    EXPECT_EQ(0, host->uil.OnTouchGesture(g));
    EXPECT_TRUE(host->log.take().contains(QStringLiteral("app touch-node-drag 1")));
}

}  // namespace
