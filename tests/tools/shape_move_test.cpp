// The move tool on a brought-up drawing layer, driven by real mouse and key
// events: the drag threshold, the axis lock, duplicating with Ctrl, cancel
// and apply from the keyboard, the selection a click makes, locked shapes,
// the connector preview, the incremental-backup records and a failed move.
#include <gtest/gtest.h>

#include <QStringList>

#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "module/exports.h"
#include "support/gesture.h"
#include "tools/shape_move.h"

namespace {

using hostsim::Shape;

// The concrete, creatable form of a tool class; makeKeptMove gets its CreateInstance from it.
template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

constexpr double kPx = 15.0;  // layer units per device pixel at 100 %

// The move tool with the status its last drop's step ended with kept, for
// the failure cases whose status the release does not hand on.
class KeptMove : public ZShapeMove {
public:
    // Notes the status first and then hands all four arguments on unchanged, so the drop ends just
    // as it does in ZShapeMove.
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override {
        lastDrop = settled;
        return ZShapeMove::gestureDropped(ev, ss, pt, settled);
    }
    // Starts at 1, which FAILED() does not count as a failure: a test expecting a failed drop also
    // fails when no drop reached the tool.
    HRESULT lastDrop = 1;
};

// Not an owner, just the way from makeKeptMove to keepMoves. Each successful creation overwrites
// it, so an earlier tool can no longer be reached through it.
KeptMove* g_kept = nullptr;

// The factory keepMoves registers. When creation fails it returns before writing *out or g_kept,
// so g_kept may still name an earlier tool.
HRESULT makeKeptMove(AbstractLayerControl* layer, LayerUilControl*, IZMouseLocalUil** out) {
    Obj<KeptMove>* tool = nullptr;
    const HRESULT hr = Obj<KeptMove>::CreateInstance(&tool);
    if (FAILED(hr)) return hr;
    tool->Init(layer);
    // A cast across interfaces, resolved at run time: it gives null if the layer does not also
    // implement ShapeTreeControl.
    tool->InitShapeTreeCtrl(dynamic_cast<drawing::ShapeTreeControl*>(layer));
    g_kept = tool;
    *out = tool;
    return hr;
}

// Two rectangles of 3000 by 1500 in one row, a from x 1500 to 4500 and b from 7500 to 10500. The
// 3000 between them is where the connector tests put their connectors. Neither is selected at the
// start.
class ShapeMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        a = add("a", QRectF(1500, 1500, 3000, 1500));
        b = add("b", QRectF(7500, 1500, 3000, 1500));
        // Drops the lines of the bring-up and of the two adds, so that a test's first take() holds
        // what the test itself caused.
        host.log.take();
    }

    // Adds to the model directly, without a gesture or a selection, and returns the id the model
    // gave the shape.
    int add(const char* name, QRectF frame, int type = hostsim::shapetype::kRect) {
        Shape s;
        s.name = QString::fromLatin1(name);
        s.type = type;
        s.frame = frame;
        return host.model.add(s).id;
    }
    // The result of find is dereferenced at once, so the id must be in the model. After a test
    // replaces host.model, ids from the old one must not be used here.
    Shape& shape(int id) { return *host.model.find(id); }
    // Returns a copy, so a frame taken before a drag keeps the old place for the comparison
    // afterwards.
    QRectF frame(int id) { return host.model.find(id)->frame; }
    QPointF centre(int id) { return frame(id).center(); }
    // Writes the selection straight into the model, replacing what was there; no click is
    // involved.
    void select(std::initializer_list<int> ids) { host.model.selection = QVector<int>(ids); }
    QVector<int> selection() const { return host.model.selection; }
    // One key per undo step, in stack order. Comparing the whole list checks both which step was
    // made and that there was no second one.
    QStringList undoKeys() const {
        QStringList keys;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) keys << e.key;
        return keys;
    }

    // Press at from, moves in `steps` equal steps to to, release there, all with mods.
    void drag(QPointF from, QPointF to, uint32_t mods = 0, int steps = 2) {
        support::Gesture(host).drag(from, to, mods, steps);
    }
    // A drag of zero steps to its own starting point: press and release with no move between them.
    void click(QPointF at, uint32_t mods = 0) { drag(at, at, mods, 0); }
    void key(uint32_t code, uint32_t mods = 0) {
        host.uil.OnKeyboard(keyev::kKeyDown, code, mods);
        host.uil.OnKeyboard(keyev::kKeyUp, code, mods);
    }
    // Has to be called before the press that should reach the kept tool. It returns g_kept right
    // after registering, so it relies on makeKeptMove having run within _Dg_RegisterLocalUils.
    KeptMove* keepMoves() {
        EXPECT_EQ(0, _Dg_RegisterLocalUils(&host.uil, &makeKeptMove));
        return g_kept;
    }

    hostsim::Host host;
    // Set by SetUp. Tests that replace the whole model add a again and store its new id here,
    // since centre() and frame() look it up.
    int a = 0, b = 0;
};

TEST_F(ShapeMoveTest, ADragMovesFromFourDevicePixelsOnByExactlyThePointerOffset) {
    struct Case {
        double dxPx, dyPx;
        bool moves;
    };
    // The threshold counts both axes together: 3+0 and 2+1 make 3 pixels and stay, 4+0 and 2+2
    // make 4 and move. The sign does not matter.
    const Case cases[] = {{3, 0, false}, {2, 1, false}, {4, 0, true}, {2, -2, true}, {-40, 25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1,%2").arg(c.dxPx).arg(c.dyPx).toStdString());
        const QRectF before = frame(a);
        select({a});
        drag(centre(a), centre(a) + QPointF(c.dxPx * kPx, c.dyPx * kPx));
        // The threshold is not taken off the offset: a drag of 4 pixels moves the shape by the
        // full 60 units.
        EXPECT_EQ(c.moves ? before.translated(c.dxPx * kPx, c.dyPx * kPx) : before, frame(a));
        EXPECT_EQ(before.size(), frame(a).size());
        EXPECT_EQ(c.moves ? QStringList{"DgUil_MoveObject"} : QStringList{}, undoKeys());
        EXPECT_FALSE(host.transactions.IsInTrans());
        EXPECT_EQ(nullptr, host.uil.localTool()) << "the tool gives the mouse back";
        EXPECT_EQ(QVector<int>{a}, selection());
        // Without this the next case would find this one's undo key in its list.
        host.transactions.clear();
        shape(a).frame = before;
    }
}

TEST_F(ShapeMoveTest, ShiftKeepsTheMoveOnTheLongerAxisAndATieGoesHorizontal) {
    struct Case {
        QPointF drag, moved;
    };
    // The longer axis is judged by size, not sign: (-300, -300) is a tie as well and keeps its x,
    // giving (-300, 0).
    const Case cases[] = {
        {{450, 150}, {450, 0}},
        {{150, 450}, {0, 450}},
        {{300, 300}, {300, 0}},
        {{-300, -300}, {-300, 0}},
    };
    for (const Case& c : cases) {
        const QRectF before = frame(a);
        select({a});
        drag(centre(a), centre(a) + c.drag, shift::kShift);
        EXPECT_EQ(before.translated(c.moved), frame(a)) << c.drag.x() << "," << c.drag.y();
        // A Shift click on a selected shape takes it out of the selection, but only at the
        // release. Here the press turned into a drag, so a must still be selected.
        EXPECT_EQ(QVector<int>{a}, selection()) << "a drag does not take the deferred unselect";
        shape(a).frame = before;
    }
}

// The shapes land where the rubber last showed them: a release away from the
// last move's point, as a touch's end may be, moves them by the drag as drawn.
TEST_F(ShapeMoveTest, TheReleaseLandsTheShapesWhereTheLastMoveShowedThem) {
    struct Case {
        const char* name;
        uint32_t mods;
        QPointF last, release, moved;
    };
    // The release point would give other results if it counted: (600, 600) is a tie under Shift
    // and would land at (600, 0), and without a modifier at (600, 600).
    const Case cases[] = {
        {"Shift held", shift::kShift, {450, 150}, {600, 600}, {450, 0}},
        {"no modifier", 0, {450, 150}, {600, 600}, {450, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF before = frame(a);
        select({a});
        // Each case presses at the same spot as the one before, so without this the press could be
        // taken as the second half of a double click.
        host.mouse.breakDoubleClick();
        host.mouse.press(centre(a), false, c.mods);
        // Half of (450, 150) is already 15 + 5 = 20 pixels, well past the threshold, so the second
        // move belongs to a running drag.
        host.mouse.move(centre(a) + c.last / 2, c.mods);
        host.mouse.move(centre(a) + c.last, c.mods);
        host.mouse.release(centre(a) + c.release, false, c.mods);
        EXPECT_EQ(before.translated(c.moved), frame(a));
        EXPECT_EQ(QStringList{"DgUil_MoveObject"}, undoKeys());
        shape(a).frame = before;
        host.transactions.clear();
    }
}

TEST_F(ShapeMoveTest, CtrlAtTheReleaseDuplicatesIntoTheOffsetAndSelectsTheCopies) {
    select({a, b});
    const QRectF fa = frame(a), fb = frame(b);
    const QPointF offset(900, 600);
    drag(centre(a), centre(a) + offset, shift::kCtrl);

    EXPECT_EQ(fa, frame(a));
    EXPECT_EQ(fb, frame(b));
    // The copies are found by the names s1 and s2, in the order of the selection: s1 comes from a,
    // s2 from b. Both pointers lead into the model, so they are not used after the undo below.
    const Shape* s1 = host.model.findByName("s1");
    const Shape* s2 = host.model.findByName("s2");
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(fa.translated(offset), s1->frame);
    EXPECT_EQ(fb.translated(offset), s2->frame);
    EXPECT_EQ((QVector<int>{s1->id, s2->id}), selection());
    EXPECT_EQ(QStringList{"DgUil_Duplicate"}, undoKeys());

    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(nullptr, host.model.findByName("s1"));
    // The undo brings back the selection too, not just the shapes.
    EXPECT_EQ((QVector<int>{a, b}), selection());
}

// The shapes land where the workspace and the insert put the drag: the
// point the workspace tracks while dragging (then bound to an axis with
// Shift), the point it adjusts at the drop, and for a duplicate the position
// the insert used.
TEST_F(ShapeMoveTest, TheShapesLandWhereTheWorkspaceAndTheInsertPutTheDrag) {
    struct Case {
        const char* name;
        QPoint track, adjust, insert;
        uint32_t mods;
        QPointF moved;  // of a, or of its copy with Ctrl
    };
    const QPointF pointer(600, 150);
    // The second case fixes the order. Tracking makes (600, 150) into (600, 750), whose longer
    // axis is y, so (0, 750) remains; locking before tracking would give (600, 600). The last case
    // adds the shifts up: 600 + 450 across, 150 + 300 down.
    const Case cases[] = {
        {"tracked", {300, 0}, {}, {}, 0, {900, 150}},
        {"tracked, then bound to an axis", {0, 600}, {}, {}, shift::kShift, {0, 750}},
        {"adjusted at the drop", {}, {150, 300}, {}, 0, {750, 450}},
        {"tracked and adjusted", {300, 0}, {0, -150}, {}, 0, {900, 0}},
        {"a copy where the insert put it", {}, {}, {450, 0}, shift::kCtrl, {1050, 150}},
        {"a copy adjusted, then inserted", {}, {0, 300}, {450, 0}, shift::kCtrl, {1050, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.drag.trackShift = c.track;
        host.drag.adjustShift = c.adjust;
        host.drag.insertShift = c.insert;
        const QRectF before = frame(a);
        select({a});
        drag(centre(a), centre(a) + pointer, c.mods);
        // Null unless Ctrl made a copy, and then the frame of a itself is compared.
        const Shape* copy = host.model.findByName("s1");
        EXPECT_EQ((c.mods & shift::kCtrl) != 0, copy != nullptr);
        EXPECT_EQ(before.translated(c.moved), copy ? copy->frame : frame(a));
        EXPECT_FALSE(host.transactions.IsInTrans());
        EXPECT_EQ(nullptr, host.uil.localTool());
        // An empty model takes the copy away, so that the next one is again found as s1. It also
        // drops b, and a gets a new id; copy must not be used past this point.
        host.model = hostsim::Model();
        a = add("a", before);
        host.transactions.clear();
    }
}

TEST_F(ShapeMoveTest, WhenCopyingIsNotWantedCtrlMovesOrTheToolDoesNotStart) {
    struct Case {
        const char* name;
        int32_t coopMode, ctrlCopy;
        bool moves;
    };
    const Case cases[] = {
        {"co-operative editing: the release moves", 2, 1, true},
        {"the range refuses Ctrl copies: no move at all", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written for every case, so the co-operative mode of the first does not
        // reach the second.
        host.document.coopEditMode = c.coopMode;
        host.drag.rangeProperties[9] = c.ctrlCopy;
        const QRectF before = frame(a);
        select({a});
        drag(centre(a), centre(a) + QPointF(600, 0), shift::kCtrl);
        // The two refusals differ: in the first case Ctrl is ignored and the shape moves by 600,
        // in the second the drag has no effect at all.
        EXPECT_EQ(c.moves ? before.translated(600, 0) : before, frame(a));
        EXPECT_EQ(nullptr, host.model.findByName("s1"));
        EXPECT_EQ(c.moves ? QStringList{"DgUil_MoveObject"} : QStringList{}, undoKeys());
        EXPECT_EQ(nullptr, host.uil.localTool());
        host.transactions.clear();
        shape(a).frame = before;
    }
}

TEST_F(ShapeMoveTest, EscCancelsTheDragAndEnterAppliesItAtThePointer) {
    struct Case {
        uint32_t key;
        bool applied;
    };
    for (const Case& c : {Case{vk::kEscape, false}, Case{vk::kReturn, true}, Case{vk::kSpace, true}}) {
        SCOPED_TRACE(c.key);
        select({a});
        const hostsim::Model before = host.model;
        host.mouse.breakDoubleClick();
        host.mouse.press(centre(a), false, 0);
        host.mouse.move(centre(a) + QPointF(600, 300), 0);
        key(c.key);
        EXPECT_EQ(nullptr, host.uil.localTool()) << "the key ends the move";
        // The button is still down after the key, so the mouse goes on sending events. centre(a)
        // is read anew: after Enter it already includes the (600, 300), so these points lie (1800,
        // 1200) from the press. Neither the move nor the release may shift the shape again.
        host.mouse.move(centre(a) + QPointF(1200, 900), 0);
        host.mouse.release(centre(a) + QPointF(1200, 900), false, 0);
        if (c.applied) {
            EXPECT_EQ(before.find(a)->frame.translated(600, 300), frame(a));
            EXPECT_EQ(QStringList{"DgUil_MoveObject"}, undoKeys());
        } else {
            // Compares the whole model, so a cancel that left a changed selection or an added
            // shape would fail as well.
            EXPECT_TRUE(before == host.model);
            EXPECT_EQ(QStringList{}, undoKeys());
        }
        EXPECT_FALSE(host.transactions.IsInTrans());
        host.model = before;
        host.transactions.clear();
    }
}

TEST_F(ShapeMoveTest, AClickSelectsAShapeAloneAndShiftClicksAddAndToggleIt) {
    // Starts with the other shape selected, so the first plain click has to replace the selection
    // and not merely add to it.
    select({b});
    struct Step {
        int* shape;
        uint32_t mods;
        QVector<int> selected;
    };
    // Each step builds on the selection the one before left: {b}, {a}, {a, b}, {a}, {a, b}, {b},
    // {a}. Shift and Ctrl both add an unselected shape and take out a selected one.
    const Step steps[] = {
        {&a, 0, {a}},
        {&b, shift::kShift, {a, b}},
        {&b, shift::kShift, {a}},
        {&b, shift::kCtrl, {a, b}},
        {&a, shift::kCtrl, {b}},
        {&a, 0, {a}},
    };
    int n = 0;
    for (const Step& s : steps) {
        click(centre(*s.shape), s.mods);
        EXPECT_EQ(s.selected, selection()) << "step " << ++n;
        EXPECT_EQ(nullptr, host.uil.localTool());
    }
    EXPECT_EQ(QRectF(1500, 1500, 3000, 1500), frame(a));
    EXPECT_EQ(QStringList{}, undoKeys());
}

TEST_F(ShapeMoveTest, AMoveLockedShapeStaysWhileTheOthersMove) {
    shape(b).props.insert("lock", 0x10);
    // The locked shape is part of the selection and the drag starts on the other one, so the lock
    // must be checked for each shape, not just for the one under the pointer.
    select({a, b});
    const QRectF fa = frame(a), fb = frame(b);
    drag(centre(a), centre(a) + QPointF(750, -300));
    EXPECT_EQ(fa.translated(750, -300), frame(a));
    EXPECT_EQ(fb, frame(b));
    EXPECT_EQ(QStringList{"DgUil_MoveObject"}, undoKeys());
    EXPECT_TRUE(host.log.take().contains("invalidate all")) << "a locked shape has the whole view redrawn";
}

TEST_F(ShapeMoveTest, ThePreviewRoutesEachGluedConnectorOncePerPaint) {
    const int c = add("c", QRectF(7500, 6000, 3000, 1500));
    const int k = add("k", QRectF(4500, 2250, 3000, 0), hostsim::shapetype::kConnector);
    const int j = add("j", QRectF(4500, 2250, 3000, 4500), hostsim::shapetype::kConnector);
    // The sites fit the frames: site 3 of a is its right midpoint (4500, 2250), where k and j both
    // begin, and site 1 is the left midpoint, (7500, 2250) on b and (7500, 6750) on c.
    shape(k).beginShape = a, shape(k).beginSite = 3, shape(k).endShape = b, shape(k).endSite = 1;
    shape(j).beginShape = a, shape(j).beginSite = 3, shape(j).endShape = c, shape(j).endSite = 1;
    // c is left out, so j has one moving end while k has two.
    select({a, b});
    host.log.take();
    drag(centre(a), centre(a) + QPointF(600, 600), 0, 3);
    const QStringList lines = host.log.take();
    // One paint for each of the three moves; the anchored pattern counts just the lines that begin
    // with the rubber's draw.
    const int paints = lines.filter(QRegExp("^rubber draw")).size();
    EXPECT_EQ(3, paints);
    EXPECT_EQ(paints, lines.filter("route k ").size()) << "k joins two moving shapes: once, not twice";
    EXPECT_EQ(paints, lines.filter("route j ").size());
}

// A connector glued to a moving shape at one end only moves with it, so the
// move stops where the connector, not only the shape, meets the grid area.
TEST_F(ShapeMoveTest, AConnectorGluedAtOneEndKeepsTheMoveInsideTheArea) {
    host.gridAreaRect = QRectF(0, 0, 15000, 12000);
    struct Case { bool glued; double left; };
    // The drag asks for a left edge of 15500. Alone, a stops at 15000 - 3000 = 12000. With k glued
    // on, the pair is 6000 wide, from 1500 to 7500, and stops at 9000.
    for (const Case& c : {Case{false, 12000}, Case{true, 9000}}) {
        host.model = hostsim::Model();
        a = add("a", QRectF(1500, 1500, 3000, 1500));
        const int k = add("k", QRectF(4500, 2250, 3000, 0), hostsim::shapetype::kConnector);
        if (c.glued) shape(k).beginShape = a, shape(k).beginSite = 3;  // sticks out 3000 to the right
        select({a});
        drag(centre(a), centre(a) + QPointF(14000, 0));
        EXPECT_EQ(QRectF(c.left, 1500, 3000, 1500), frame(a)) << "glued " << c.glued;
    }
}

// Each paint draws the glued connector from the rubber of that paint, gesture
// after gesture: its end on the shape's right midpoint follows the drawn frame.
TEST_F(ShapeMoveTest, EachPaintDrawsTheGluedConnectorFromThatPaintsRubber) {
    const int k = add("k", QRectF(4500, 2250, 1500, 1500), hostsim::shapetype::kConnector);
    shape(k).beginShape = a, shape(k).beginSite = 3;  // its end is free: it moves rigidly
    select({a});
    const QPointF from = centre(a);
    for (const auto& [by, steps] : {std::pair{QPointF(900, 600), 1}, {QPointF(-600, 300), 5}, {QPointF(900, 600), 3}}) {
        // Each drag is cancelled, so a stays in place and the one press point taken above serves
        // all three gestures.
        const QStringList calls = support::Gesture(host).lastPaintOfCancelledDrag(from, from + by, steps);
        const std::vector<int> r = support::callNumbers(calls, "drawRect"), l = support::callNumbers(calls, "drawLine");
        // Four numbers each stand for a single rectangle (x, y, width, height) and a single line
        // (its two ends); the indexes below need this.
        ASSERT_TRUE(r.size() == 4 && l.size() == 4) << calls.join('\n').toStdString();
        // For the first drag the rectangle is 2400,2100,3000,1500, so its right midpoint is (5400,
        // 2850), and the line must start there: (4500, 2250) moved by (900, 600).
        EXPECT_EQ(QPoint(r[0] + r[2], r[1] + r[3] / 2), QPoint(l[0], l[1])) << steps << " steps";
    }
    EXPECT_TRUE(undoKeys().isEmpty());
}

TEST_F(ShapeMoveTest, TheRecorderGetsOneIncrementPerMovedAxisInPoints) {
    host.recorder = true;
    select({a});
    drag(centre(a), centre(a) + QPointF(1440, 0));
    ASSERT_EQ(1, host.incRecorder.records.size());
    const hostsim::IncRecorder::Record& r = host.incRecorder.records[0];
    EXPECT_EQ("VuxShape", r.className);
    EXPECT_EQ("IncrementLeft", r.method);
    // 1440 layer units are 72 points, 20 units to the point. The vertical offset is 0 and leaves
    // no record of its own.
    EXPECT_EQ(QVariantList{72.0}, r.args);
    EXPECT_EQ(a, r.shapeId);
}

TEST_F(ShapeMoveTest, AMoveThatFailsPartWayLeavesEveryShapeWhereItWas) {
    struct Case {
        const char* name;
        void (*fail)(hostsim::Host&, Shape& second);
    };
    const Case cases[] = {
        {"the second shape cannot be asked", [](hostsim::Host&, Shape& s) { s.props.insert("shapeex", 0); }},
        {"the second shape cannot be moved",
         [](hostsim::Host& h, Shape&) { h.faults.fail("MoveShapeTo", h.faults.calls("MoveShapeTo") + 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptMove* tool = keepMoves();
        select({a, b});
        const hostsim::Model before = host.model;
        host.mouse.breakDoubleClick();
        host.mouse.press(centre(a), false, 0);
        host.mouse.move(centre(a) + QPointF(600, 0), 0);
        // Set between the last move and the release, so the drag starts and previews normally and
        // the drop is what meets the failure.
        c.fail(host, shape(b));
        host.mouse.release(centre(a) + QPointF(600, 0), false, 0);
        EXPECT_TRUE(FAILED(tool->lastDrop));
        // Frames are compared rather than whole shapes because the first case itself changes a
        // property of b after the copy was taken.
        EXPECT_EQ(before.find(a)->frame, frame(a));
        EXPECT_EQ(before.find(b)->frame, frame(b));
        EXPECT_EQ(QStringList{}, undoKeys());
        EXPECT_FALSE(host.transactions.IsInTrans());
        // Undoes both kinds of failure, whichever case ran, so the next one starts with a shape b
        // that can be asked and moved.
        host.faults.clear();
        shape(b).props.remove("shapeex");
    }
}

// Whatever the host answers, a move or a duplicate is one step or nothing:
// the copies' move is written in the duplicate's one step.
TEST_F(ShapeMoveTest, AMoveOrDuplicateWithoutItsTransactionChangesNothingAndFails) {
    struct Case {
        const char* name;
        uint32_t mods;
        const char* op;
        int nth;  // of the calls after the drag started
    };
    const Case cases[] = {
        {"move, no transaction", 0, "StartTrans", 1},
        {"duplicate, no transaction", shift::kCtrl, "StartTrans", 1},
        {"duplicate, its commit refused", shift::kCtrl, "CommitTrans", 1},
        {"move, its commit refused", 0, "CommitTrans", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptMove* tool = keepMoves();
        select({a, b});
        const hostsim::Model before = host.model;
        host.mouse.breakDoubleClick();
        host.mouse.press(centre(a), false, c.mods);
        host.mouse.move(centre(a) + QPointF(600, 300), c.mods);
        // Counted from here, after the drag has started, so the refused call is the first of its
        // kind that the release makes.
        host.faults.fail(QString::fromLatin1(c.op), host.faults.calls(QString::fromLatin1(c.op)) + c.nth);
        host.mouse.release(centre(a) + QPointF(600, 300), false, c.mods);
        EXPECT_TRUE(FAILED(tool->lastDrop));
        // Covers the number of shapes too: after a refused commit no copy may be left behind.
        EXPECT_TRUE(before.shapes == host.model.shapes);
        EXPECT_EQ(QStringList{}, undoKeys());
        EXPECT_FALSE(host.transactions.IsInTrans());
        EXPECT_EQ(nullptr, host.uil.localTool());
        host.faults.clear();
    }
    // The clean duplicate opens and commits exactly one transaction.
    select({a, b});
    host.mouse.breakDoubleClick();
    host.mouse.press(centre(a), false, shift::kCtrl);
    host.mouse.move(centre(a) + QPointF(600, 300), shift::kCtrl);
    // The counters run on through the test, so the release is measured as a difference from the
    // values just before it.
    const int opened = host.faults.calls(QStringLiteral("StartTrans"));
    const int committed = host.faults.calls(QStringLiteral("CommitTrans"));
    host.mouse.release(centre(a) + QPointF(600, 300), false, shift::kCtrl);
    EXPECT_EQ(1, host.faults.calls(QStringLiteral("StartTrans")) - opened);
    EXPECT_EQ(1, host.faults.calls(QStringLiteral("CommitTrans")) - committed);
    EXPECT_EQ(QStringList{"DgUil_Duplicate"}, undoKeys());
}

TEST_F(ShapeMoveTest, AMoveSnappedBackToItsStartMakesNoStep) {
    host.snapToGrid = true;
    host.gridPitch = 300;  // the shape's corner sits on the grid
    select({a});
    // 90 units on each axis are 6 + 6 pixels, so the drag does start. The corner goes from 1500 to
    // 1590, and the nearest multiple of 300 is 1500 again: no offset, so no undo step.
    drag(centre(a), centre(a) + QPointF(90, 90));
    EXPECT_EQ(QPointF(1500, 1500), frame(a).topLeft());
    EXPECT_EQ(QStringList{}, undoKeys());
    // Past half the pitch the same drag is a move.
    drag(centre(a), centre(a) + QPointF(240, 0));
    // 1500 + 240 = 1740 is nearer to 1800 than to 1500.
    EXPECT_EQ(QPointF(1800, 1500), frame(a).topLeft());
    EXPECT_EQ(QStringList{"DgUil_MoveObject"}, undoKeys());
}

// The view scrolled under a resting pointer: its device point, checked, is the
// drag's new point; a point off the layer's range changes nothing.
TEST_F(ShapeMoveTest, AScrollUnderARestingPointerMovesTheDragPointWithinTheRange) {
    KeptMove* tool = keepMoves();
    select({a});
    host.mouse.breakDoubleClick();
    host.mouse.press(centre(a), false, 0);
    host.mouse.move(centre(a) + QPointF(600, 0), 0);
    // The notification matters to a running drag, so the kept tool has to be the active one before
    // the cases begin.
    ASSERT_EQ(tool, host.uil.localTool());
    struct Case {
        const char* name;
        uint64_t w;
        int64_t l;
        QPoint expected;
    };
    // Device pixels times 15: (100, 50) gives (1500, 750), and -10 gives -150. The last two cases
    // must keep the second's point, so the order counts. The low 32 bits of 2^40 are 0, so a value
    // cut to 32 bits would show up as x 0 or y 0.
    const Case cases[] = {
        {"in the view", 100, 50, {1500, 750}},
        {"left of the view", uint64_t(int64_t(-10)), 50, {-150, 750}},
        {"far off the range", uint64_t(1) << 40, 50, {-150, 750}},
        {"below the range", 100, -(int64_t(1) << 40), {-150, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.uil.OnNotify(792, c.w, c.l);
        EXPECT_EQ(c.expected, tool->session().cur());
        // The previous point is set along with the current one, so the two do not differ after a
        // scroll.
        EXPECT_EQ(c.expected, tool->session().prev());
    }
    host.mouse.release(centre(a) + QPointF(600, 0), false, 0);
}

// A moved connector lets go of the shape left behind; when the host refuses,
// the whole move is taken back.
TEST_F(ShapeMoveTest, ARefusedDisconnectTakesTheMoveBack) {
    Shape k;
    k.name = "k";
    k.type = hostsim::shapetype::kConnector;
    k.frame = QRectF(4500, 2250, 3000, 0);
    k.beginShape = a;
    k.beginSite = 3;
    k.endShape = b;
    k.endSite = 1;
    const int id = host.model.add(k).id;
    // The first round refuses to release the glue to b, which is not selected, the second refuses
    // the move itself. Both must end in the same untouched model.
    for (const char* op : {"EndDisconnect", "MoveShapeTo"}) {
        SCOPED_TRACE(op);
        KeptMove* tool = keepMoves();
        select({a, id});
        const hostsim::Model before = host.model;
        host.faults.fail(QString::fromLatin1(op), host.faults.calls(QString::fromLatin1(op)) + 1);
        drag(centre(a), centre(a) + QPointF(600, 300));
        EXPECT_TRUE(FAILED(tool->lastDrop));
        // Compares whole shapes, so the connector's glue has to be restored along with the frames.
        EXPECT_TRUE(before.shapes == host.model.shapes);
        EXPECT_EQ(b, host.model.find(id)->endShape);
        EXPECT_EQ(QStringList{}, undoKeys());
        host.faults.clear();
    }
    // Unrefused, the connector keeps its moving end and lets the other go.
    drag(centre(a), centre(a) + QPointF(600, 300));
    // 0 means glued to no shape. The selection is still a and the connector from the last round,
    // so the end on a travels along and the end on b is let go.
    EXPECT_EQ(0, host.model.find(id)->endShape);
    EXPECT_EQ(a, host.model.find(id)->beginShape);
    EXPECT_EQ(QStringList{"DgUil_MoveObject"}, undoKeys());
}

}  // namespace
