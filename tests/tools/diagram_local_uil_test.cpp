// The drag of organisation-chart nodes on a brought-up drawing layer, through
// the host's mouse sequence: which nodes drag, where they go, the outlines on
// the way and the one undo step of the release.
#include <gtest/gtest.h>

#include <QStringList>

#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "tools/diagram_local_uil.h"

namespace {

using hostsim::Shape;

// The chart: root r over a and b, c under a.
const QRectF kRoot(6000, 1500, 2400, 1200);
const QRectF kA(2250, 4500, 2400, 1200);
const QRectF kB(9750, 4500, 2400, 1200);
// The nodes themselves set the chart's limits: left 2250 from a and c, right 9750 + 2400 = 12150
// from b, bottom 7500 + 1200 = 8700 from c. Moving a node here changes the clamped rectangles
// expected further down.
const QRectF kC(2250, 7500, 2400, 1200);
// Inside the diagram's frame (2250, 1500, 9900, 7200), clear of every node.
const QPointF kEmpty(7000, 7000);

// Gives each test a fresh host with the chart on it. The tests act through gesture and read the
// outcome back from the model, the undo stack, the last rubber calls and the log.
class DiagramDrag : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        r = add("r", kRoot);
        a = add("a", kA);
        b = add("b", kB);
        c = add("c", kC);
        Shape g;
        g.name = QStringLiteral("org");
        // The second list runs parallel to the first and holds each node's parent, 0 for the root:
        // a and b hang under r, c under a.
        ASSERT_TRUE(hostsim::makeDiagram(host.model, {r, a, b, c}, {0, r, r, a}, kind(), g));
        chart = host.model.findByName(QStringLiteral("org"))->id;
        // Empties the log, so that a test reads nothing that the set-up wrote.
        host.log.take();
    }
    // Read by SetUp, which runs after construction, so a derived fixture's override takes effect
    // before the chart is made.
    virtual int kind() const { return 1; }

    int add(const char* name, QRectF frame) {
        Shape s;
        s.name = QString::fromLatin1(name);
        s.frame = frame;
        return host.model.add(s).id;
    }
    int parentOf(int node) const { return hostsim::nodeParent(host.model, node); }
    QStringList undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
        return out;
    }
    // The rectangles the last rubber drew.
    QStringList drawnRects() const {
        // Keeps the text after the nine characters of the prefix, which leaves "x,y,width,height"
        // to compare with.
        QStringList out;
        for (const QString& call : host.rubber.lastCalls)
            if (call.startsWith(QLatin1String("drawRect "))) out << call.mid(9);
        return out;
    }
    // Gives nullptr when no tool is registered under this code or when it is of another class.
    ZDiagramLocalUil* tool() const {
        return dynamic_cast<ZDiagramLocalUil*>(host.uil.localUils()->toolFor(0x50024));
    }
    // Checks what a finished gesture must give back: no open transaction, no current local tool
    // and no rubber drawer. The checks are EXPECTs, so one failure does not hide the others.
    void expectNothingOpen() {
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(nullptr, host.uil.localTool()) << hostsim::classNameOf(host.uil.localTool()).toStdString();
        EXPECT_TRUE(host.rubber.drawers().empty());
    }

    // Declared before gesture, which is built from it: members are initialised in the order of
    // their declaration.
    hostsim::Host host;
    support::Gesture gesture{host};
    int r = 0, a = 0, b = 0, c = 0, chart = 0;
};

// ---- which nodes drag, and where they go --------------------------------------------------

struct DragCase {
    const char* name;
    const char* chosen;  // nodes chosen before the press (letters), pressed node first
    char pressed;
    // Tested with isNull, which holds for (0, 0), so the origin itself cannot be given as a
    // target.
    QPointF to;          // empty: the centre of node b
    int steps;           // undo entries after the release
    // Reads in the order a, b, c: "rrb" puts a and b under r and c under b.
    const char* parents;  // a, b and c's parents after the release (letters, - for the root)
};

// The root stays, and so does a node pressed without its child. With a and c both chosen, a goes
// under b and keeps c, hence "bra". A leaf released clear of the nodes keeps its parent but still
// leaves one undo entry.
const DragCase kDragCases[] = {
    {"LeafOntoNode", "", 'c', {}, 1, "rrb"},
    {"RootStays", "", 'r', {}, 0, "rra"},
    {"NodeWithChildAloneStays", "", 'a', {}, 0, "rra"},
    {"NodeWithItsBranchMoves", "ac", 'a', {}, 1, "bra"},
    {"ReleaseAwayCommitsAnEmptyStep", "", 'c', kEmpty, 1, "rra"},
};

// Found by the test library through the argument's namespace, so a failure shows the case's name
// instead of the struct's bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DiagramDragCases : public DiagramDrag, public ::testing::WithParamInterface<DragCase> {
protected:
    // An unknown letter gives 0, which no node has; centreOf uses the found shape unchecked and so
    // needs one of the four letters.
    int idOf(char letter) const {
        switch (letter) {
        case 'r': return r;
        case 'a': return a;
        case 'b': return b;
        case 'c': return c;
        default: return 0;
        }
    }
    // An id other than 0, r, a or b reads as c, so the parents passed in must be nodes of this
    // chart.
    char letterOf(int id) const {
        if (!id) return '-';
        return id == r ? 'r' : id == a ? 'a' : id == b ? 'b' : 'c';
    }
    QPointF centreOf(char letter) const { return host.model.find(idOf(letter))->frame.center(); }
};

// Runs one row of the table: choose, drag, compare the parents and frames, then undo.
TEST_P(DiagramDragCases, MovesWholeBranchesOntoTheTargetInOneStep) {
    const DragCase& dc = GetParam();
    // The nodes are chosen inside the selected chart: the chart is the selection, the nodes its
    // sub-selection, in the order of the letters.
    if (*dc.chosen) {
        host.model.selection = {chart};
        for (const char* p = dc.chosen; *p; ++p) host.model.subSelection.append(idOf(*p));
    }
    // A copy of the shapes as they were before the drag, against which the frames are compared
    // afterwards.
    const QVector<Shape> before = host.model.shapes;
    gesture.drag(centreOf(dc.pressed), dc.to.isNull() ? kB.center() : dc.to);

    // Asserted rather than expected, since the first key is read next and an empty list has none.
    ASSERT_EQ(dc.steps, undoKeys().size());
    if (dc.steps) {
        EXPECT_EQ(QStringLiteral("DgUil_InsertShape"), undoKeys().front());
    }
    // The first letter is turned into a string before the others are added; three plain chars
    // would be summed as integers.
    const QString parents = QString(QChar(letterOf(parentOf(a)))) + letterOf(parentOf(b)) + letterOf(parentOf(c));
    EXPECT_EQ(QString::fromLatin1(dc.parents), parents);
    // The layout is the host's: no frame moves.
    for (int i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].frame, host.model.shapes[i].frame);
    expectNothingOpen();
    if (dc.steps) {
        // One undo must bring back the starting parents: r for a, r for b and a for c.
        ASSERT_TRUE(host.transactions.undo());
        EXPECT_EQ(QStringLiteral("rra"),
                  QString(QChar(letterOf(parentOf(a)))) + letterOf(parentOf(b)) + letterOf(parentOf(c)));
    }
}

INSTANTIATE_TEST_SUITE_P(Drags, DiagramDragCases, ::testing::ValuesIn(kDragCases),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// ---- the outlines on the way ---------------------------------------------------------------

TEST_F(DiagramDrag, OverAnotherNodeOnlyItsOutlineShows) {
    gesture.press(kC.center());
    gesture.moveTo(kC.center(), kB.center());
    // This is b's own frame, not c's frame moved under the pointer.
    EXPECT_EQ(QStringList{QStringLiteral("9750,4500,2400,1200")}, drawnRects());
    EXPECT_TRUE(tool()->dropOnNode());
    // Back over the dragged node itself, its own outline follows the pointer.
    gesture.moveTo(kB.center(), kC.center() + QPointF(300, -150));
    // The offset from the press is (300, -150), so c's outline goes from 2250 to 2550 and from
    // 7500 to 7350.
    EXPECT_EQ(QStringList{QStringLiteral("2550,7350,2400,1200")}, drawnRects());
    EXPECT_FALSE(tool()->dropOnNode());
    gesture.release(kC.center() + QPointF(300, -150));
    expectNothingOpen();
}

TEST_F(DiagramDrag, OutlinesStayInsideTheDiagram) {
    gesture.press(kC.center());
    // Far below and left of the diagram, which ends at 2250 and 8700.
    gesture.moveTo(kC.center(), QPointF(-5000, 20000));
    // The outline stops with its left edge at 2250 and its bottom at 8700, so its top is 8700 -
    // 1200 = 7500. That is c's own place.
    EXPECT_EQ(QStringList{QStringLiteral("2250,7500,2400,1200")}, drawnRects());
    gesture.moveTo(QPointF(-5000, 20000), QPointF(30000, 20000));
    // On the right the limit is 12150 - 2400 = 9750, while the top stays at 7500.
    EXPECT_EQ(QStringList{QStringLiteral("9750,7500,2400,1200")}, drawnRects());
    gesture.release(QPointF(30000, 20000));
    // A release outside the chart still leaves its step, but c keeps its parent.
    EXPECT_EQ(1, undoKeys().size());
    EXPECT_EQ(a, parentOf(c));
}

TEST_F(DiagramDrag, ShiftKeepsTheDragOnOneAxisAndATieVertical) {
    gesture.press(kC.center(), shift::kShift);
    gesture.moveTo(kC.center(), kC.center() + QPointF(-300, -300), shift::kShift);
    // Both offsets are 300 long. The tie goes to the vertical, so x stays at 2250 and y becomes
    // 7200.
    EXPECT_EQ(QStringList{QStringLiteral("2250,7200,2400,1200")}, drawnRects());
    gesture.moveTo(kC.center() + QPointF(-300, -300), kC.center() + QPointF(600, -300), shift::kShift);
    // The axis is chosen anew from the whole offset since the press, (600, -300): x wins and y
    // returns to 7500. Counted from the previous point, the result would have been 3150.
    EXPECT_EQ(QStringList{QStringLiteral("2850,7500,2400,1200")}, drawnRects());
    gesture.release(kC.center() + QPointF(600, -300), shift::kShift);
}

TEST_F(DiagramDrag, KeysAndTheOtherButtonLeaveTheDragRunning) {
    gesture.press(kC.center());
    gesture.moveTo(kC.center(), kB.center());
    EXPECT_EQ(status::kNotImpl, host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0));
    // The right button goes down and up over a, which must neither end the drag nor make a its
    // target.
    host.uil.OnMouse(mouse::kRButtonDown, 0, int(kA.center().x()), int(kA.center().y()));
    host.uil.OnMouse(mouse::kRButtonUp, 0, int(kA.center().x()), int(kA.center().y()));
    EXPECT_EQ(ZDiagramLocalUil::kNodeDrag, tool()->mode());
    gesture.release(kB.center());
    EXPECT_EQ(b, parentOf(c));
    EXPECT_EQ(1, undoKeys().size());
    expectNothingOpen();
}

// During a node drag only the moves and the left release are the tool's:
// every other event of the drag's button is passed on and changes nothing.
TEST_F(DiagramDrag, OnlyTheMovesAndTheReleaseAreTheDrags) {
    gesture.press(kC.center());
    gesture.moveTo(kC.center(), kB.center());
    // Used again after the release, so the tool object has to outlive the drag it runs.
    ZDiagramLocalUil* drag = tool();
    ASSERT_NE(nullptr, drag);
    const int x = int(kB.center().x()), y = int(kB.center().y());
    // These go straight to the tool, not through the host, so that its own return value can be
    // checked. After each one the node drag must still be running.
    for (const VUX_MouseEvent ev : {mouse::kLButtonDown, mouse::kDragQuery, mouse::kDragStart, mouse::kDragEnd,
                                    mouse::kLDoubleClick, mouse::kClickAfterTap}) {
        SCOPED_TRACE(ev);
        EXPECT_EQ(status::kNotHandled, drag->OnMouse(ev, 0, x, y));
        EXPECT_EQ(ZDiagramLocalUil::kNodeDrag, drag->mode());
    }
    // Checked before the release, to show that none of the refused events committed a step.
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_EQ(0, drag->OnMouse(mouse::kLButtonUp, 0, x, y));
    EXPECT_EQ(b, parentOf(c));
    EXPECT_EQ(1, undoKeys().size());
    expectNothingOpen();
    // Outside a drag a release is not the tool's.
    EXPECT_EQ(status::kFail, drag->OnMouse(mouse::kLButtonUp, 0, x, y));
}

TEST_F(DiagramDrag, ATouchDragMovesTheNodeAsTheMouseDoes) {
    // The same leaf and target as the mouse case LeafOntoNode, with the same parent, key and
    // single step expected.
    gesture.touchDrag(kC.center(), kB.center(), 10, true);
    EXPECT_EQ(b, parentOf(c));
    EXPECT_EQ(QStringList{QStringLiteral("DgUil_InsertShape")}, undoKeys());
    expectNothingOpen();
}

// ---- the press -----------------------------------------------------------------------------

struct CursorCase {
    const char* name;
    const char* prop;
    int pressCursor;  // the first cursor the press shows
    int releaseCursor;  // after a release away from nodes
};

// The two properties differ after the release: the cursor of "nodekind" stays, while that of
// "nodestate" gives way to the plain node's -4.
const CursorCase kCursorCases[] = {
    {"PlainNode", nullptr, -4, -4},
    {"OwnKind", "nodekind", 25, 25},
    {"MovingState", "nodestate", 2, -4},
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class DiagramCursor : public DiagramDrag, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(DiagramCursor, ThePressAndAReleaseAwayShowTheNodeCursor) {
    const CursorCase& cc = GetParam();
    // "nodekind" is stored as 5 and the other property as 1; the plain case stores nothing.
    if (cc.prop) host.model.find(c)->props.insert(QLatin1String(cc.prop), cc.prop == QLatin1String("nodekind") ? 5 : 1);
    gesture.drag(kC.center(), kEmpty);
    QStringList cursors;
    for (const QString& line : host.log.take())
        if (line.startsWith(QLatin1String("cursor "))) cursors << line.mid(7);
    // The first and last entries are read next, so the list must hold at least one. Cursors set in
    // between are not compared.
    ASSERT_FALSE(cursors.isEmpty());
    EXPECT_EQ(QString::number(cc.pressCursor), cursors.front());
    EXPECT_EQ(QString::number(cc.releaseCursor), cursors.back());
}

INSTANTIATE_TEST_SUITE_P(Nodes, DiagramCursor, ::testing::ValuesIn(kCursorCases),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST_F(DiagramDrag, ThePressTellsTheNodesEmbeddedObject) {
    host.model.find(c)->props.insert(QStringLiteral("embedded"), 1);
    gesture.click(kC.center());
    // Taking the log also empties it, so the check after the second click sees that click alone.
    EXPECT_TRUE(host.log.take().contains(QStringLiteral("embedded-press c 1")));
    // A press on the second node handle does not tell it.
    host.model.find(c)->props.insert(QStringLiteral("nodehit2"), 1);
    gesture.click(kC.center());
    EXPECT_FALSE(host.log.take().contains(QStringLiteral("embedded-press c 1")));
}

TEST_F(DiagramDrag, CtrlOnAChosenNodeDropsItFromTheChoice) {
    host.model.selection = {chart};
    host.model.subSelection = {a, c};
    gesture.click(kC.center(), shift::kCtrl);
    // The click takes c out and leaves a, and it does not count as a drag: c stays under a.
    EXPECT_EQ(QVector<int>{a}, host.model.subSelection);
    EXPECT_EQ(a, parentOf(c));
}

// The same chart with another diagram kind, for which the press goes no further than choosing the
// node.
class OtherDiagramDrag : public DiagramDrag {
protected:
    int kind() const override { return 3; }
};

TEST_F(OtherDiagramDrag, ThePressSelectsTheNodeAndNothingDrags) {
    // The same drag would put c under b in a chart of kind 1.
    gesture.drag(kC.center(), kB.center());
    EXPECT_EQ(QVector<int>{c}, host.model.subSelection);
    EXPECT_EQ(a, parentOf(c));
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    expectNothingOpen();
}

}  // namespace
