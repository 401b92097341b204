// Point editing of a freeform through command 41021: what the user's drags,
// clicks, keys and commands do to the shape's vertex data, one undo step each.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstring>
#include <vector>

#include "create/edit_point_filter.h"
#include "host/auto_test_recorder.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

using hostsim::Vertex;

// Runs the edit-points command on a selected freeform, plays input at the modal filter it pushes,
// and compares vertices, frame and undo keys afterwards. The filter reads the path from the model
// at a paint, so a paint has to come between entering, or an undo, and the next press. Stored
// vertices are relative to the frame's corner while gestures use layer coordinates; the two agree
// at first because the edited frames start at (0, 0). The table-driven suites share the fixture,
// and in their rows an empty result path or a null key means that nothing was changed.
constexpr uint32_t kEditPoints = 41021;

struct EditPointTest : ::testing::Test {
    hostsim::Host host;
    support::Gesture gesture{host};

    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }

    int addFreeform(const QVector<Vertex>& vertices, QRectF frame, const QVariantMap& props = {}) {
        hostsim::Shape s;
        s.type = hostsim::shapetype::kFreeform;
        s.frame = frame;
        s.vertices = vertices;
        s.props = props;
        s.name = QStringLiteral("f");
        const int id = host.model.add(s).id;
        host.model.selection = {id};
        return id;
    }
    // Null means that the command was refused, that no modal filter was pushed, or that the top
    // one is of another class. The pointer carries no reference of its own, so it must not be used
    // once editing may have ended unless the caller adds one.
    ZEditPointFilter* enter() {
        if (FAILED(host.exec(kEditPoints)) || host.uil.modalFilters().empty()) return nullptr;
        auto* filter = dynamic_cast<ZEditPointFilter*>(host.uil.modalFilters().back());
        host.render();  // the model is read at the paint
        return filter;
    }
    const hostsim::Shape& shape(int id) const { return *host.model.find(id); }
    QStringList undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
        return out;
    }
    QVector<QPointF> points(int id) const {
        QVector<QPointF> out;
        for (const Vertex& v : shape(id).vertices) out << v.pt;
        return out;
    }
};

// An entry is a position, a code and a kind. Code 0 starts the path, 1 ends a line, 3 marks the
// two controls and the end of a cubic; 0x81 is a line whose end closes the path and repeats the
// start. Controls have kind 0. The triangle below therefore takes four entries for three vertices.
const QVector<Vertex> kOpenCorner{{{0, 0}, 0, 1}, {{1000, 0}, 1, 1}, {{1000, 1000}, 1, 1}};
const QVector<Vertex> kTriangle{{{0, 0}, 0, 1}, {{1000, 0}, 1, 1}, {{1000, 1000}, 1, 1}, {{0, 0}, 0x81, 1}};

TEST_F(EditPointTest, DraggingAVertexMovesItAndTheFrameInOneStep) {
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    gesture.drag({0, 0}, {-500, 0});
    EXPECT_EQ(QStringList{"DgUil_ChangePoint"}, undoKeys());
    EXPECT_EQ(QStringLiteral("Change Freeform Point"), host.transactions.undoStack().first().text);
    // The vertex now at -500 is the frame's left edge, so stored points are counted from there:
    // the two at layer x 1000 become 1500 although they did not move.
    EXPECT_EQ((QVector<QPointF>{{0, 0}, {1500, 0}, {1500, 1000}}), points(id));
    EXPECT_EQ(QRectF(-500, 0, 1500, 1000), shape(id).frame);
    EXPECT_EQ(0, host.transactions.depth());
}

// From -2147483647 to 1000 the width would be 2147484647, above the signed 32-bit limit of
// 2147483647. The whole edit is dropped: vertices, frame and undo stack stay as they were.
TEST_F(EditPointTest, AVertexDraggedSoFarThatTheFrameWouldLeaveTheLayerRangeIsNotWritten) {
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    gesture.drag({0, 0}, {-2147483647.0, 0});  // brought to the range's edge: 1000 too wide
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_EQ(kOpenCorner, shape(id).vertices);
    EXPECT_EQ(QRectF(0, 0, 1000, 1000), shape(id).frame);
    gesture.drag({1000, 0}, {2000, 0});  // the next paint read the model back
    EXPECT_EQ(QStringList{"DgUil_ChangePoint"}, undoKeys());
}

TEST_F(EditPointTest, EveryPaintHandsThePainterToTheWorkspaceAndGoesOnWhenItFails) {
    addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    EXPECT_EQ(1, host.workspaceObject.paints);
    EXPECT_TRUE(host.log.lines().contains(QStringLiteral("workspace paint")));
    host.faults.fail(QStringLiteral("workspacePaint"));
    host.render();
    EXPECT_EQ(1, host.workspaceObject.paints);
    // Still the three vertex markers, 7 pixels (105 units) square.
    EXPECT_EQ(3, host.lastPaintCalls.filter(QRegularExpression("^drawRect .*,105,105$")).size());
}

TEST_F(EditPointTest, APressAndReleaseOnAVertexCommitsNothing) {
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ZEditPointFilter* filter = enter();
    ASSERT_NE(nullptr, filter);
    gesture.click({1000, 0});
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_EQ(kOpenCorner, shape(id).vertices);
    EXPECT_EQ(1, filter->activeVertex());  // its handles are shown
    EXPECT_FALSE(host.uil.modalFilters().empty());
}

TEST_F(EditPointTest, DraggingACubicSegmentInsertsASmoothVertexThere) {
    const int id = addFreeform({{{0, 0}, 0, 1}, {{300, 0}, 3, 0}, {{700, 0}, 3, 0}, {{1000, 0}, 3, 1}},
                               QRectF(0, 0, 1000, 0));
    ASSERT_NE(nullptr, enter());
    gesture.drag({500, 0}, {500, 200});
    EXPECT_EQ(QStringList{"DgUil_ChangePoint"}, undoKeys());
    // The controls are computed anew from the chain (0, 0), (500, 200), (1000, 0); the old ones at
    // 300 and 700 are gone. Around the new vertex they lie a sixth of the distance between its
    // neighbours, 1000 / 6 = 167, to either side: x 333 and 667 at y 200. At the ends they lie a
    // sixth of the way towards the new vertex: (500, 200) / 6 = (83, 33).
    const QVector<Vertex> expected{{{0, 0}, 0, 1},   {{83, 33}, 3, 0},   {{333, 200}, 3, 0}, {{500, 200}, 3, 1},
                                   {{667, 200}, 3, 0}, {{917, 33}, 3, 0}, {{1000, 0}, 3, 1}};
    EXPECT_EQ(expected, shape(id).vertices);
}

TEST_F(EditPointTest, OpeningAClosedPathAtItsStartMovesTheClosingPoint) {
    const int id = addFreeform(kTriangle, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    gesture.click({0, 0});
    ASSERT_EQ(0, host.exec(41063));
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_OpenPath"}, undoKeys());
    // The last point loses the closing bit of 0x81 and moves to (165, 165), so the two ends no
    // longer lie on each other. Closing again below brings it back to the start.
    const QVector<Vertex> expected{{{0, 0}, 0, 1}, {{1000, 0}, 1, 1}, {{1000, 1000}, 1, 1}, {{165, 165}, 1, 1}};
    EXPECT_EQ(expected, shape(id).vertices);
    ASSERT_EQ(0, host.exec(41064));
    EXPECT_EQ((QStringList{"DgUil_VUX_Cmd_OpenPath", "DgUil_VUX_Cmd_ClosePath"}), undoKeys());
    EXPECT_EQ((Vertex{{0, 0}, 0x81, 1}), shape(id).vertices.last());
    EXPECT_EQ(0, host.transactions.depth());
}

TEST_F(EditPointTest, ACornerBetweenTwoLinesGetsItsControlsAtTheThirds) {
    // The middle vertex has kind 4 to begin with, because on a kind 1 vertex value 3 changes
    // nothing, as a row of the operation table shows. Each 900 line becomes a cubic with controls
    // at 300 and 600, which turns three points into seven.
    const int id = addFreeform({{{0, 0}, 0, 1}, {{900, 0}, 1, 4}, {{900, 900}, 1, 1}}, QRectF(0, 0, 900, 900));
    ASSERT_NE(nullptr, enter());
    gesture.click({900, 0});
    ASSERT_EQ(0, host.exec(41070, 3));
    EXPECT_EQ((QVector<QPointF>{{0, 0}, {300, 0}, {600, 0}, {900, 0}, {900, 300}, {900, 600}, {900, 900}}), points(id));
    EXPECT_EQ(QStringList{"DgUil_ChangePoint"}, undoKeys());
}

struct CursorRow {
    const char* name;
    QVector<Vertex> path;
    int cursor;
};
void PrintTo(const CursorRow& row, std::ostream* os) { *os << row.name; }

// Deleting from the triangle leaves two vertices, deleting from the two-vertex path would leave
// one; cursor 8 announces the first, cursor 7 the refusal. The operation rows check the same limit
// on the click.
const CursorRow kCursorRows[] = {
    {"TriangleVertexCanBeDeleted", kTriangle, 8},
    {"TwoVertexClosedPathKeepsItsVertices", {{{0, 0}, 0, 1}, {{1000, 0}, 1, 1}, {{0, 0}, 0x81, 1}}, 7},
};

struct CtrlHoverTest : EditPointTest, ::testing::WithParamInterface<CursorRow> {};

TEST_P(CtrlHoverTest, ShowsWhetherAClickWouldDeleteTheVertex) {
    addFreeform(GetParam().path, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    host.uil.OnMouse(0xFFFF0103u, 0x4, 1000, 0);
    EXPECT_EQ(GetParam().cursor, host.view.cursor);
}

INSTANTIATE_TEST_SUITE_P(Rows, CtrlHoverTest, ::testing::ValuesIn(kCursorRows),
                         [](const ::testing::TestParamInfo<CursorRow>& i) { return std::string(i.param.name); });

TEST_F(EditPointTest, RightReleaseOnASegmentShowsItsMenuAndTheEscThatClosesItKeepsEditing) {
    addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    gesture.click({500, 0}, 0, true);
    EXPECT_TRUE(host.log.lines().contains(QStringLiteral("menu HostMenu9")));
    // The same key event is sent twice: the first closes the menu and goes no further, the second
    // reaches the filter and ends point editing without an undo step.
    host.uil.OnKeyboard(0x201, 27, 0);
    EXPECT_FALSE(host.uil.modalFilters().empty());
    host.uil.OnKeyboard(0x201, 27, 0);
    EXPECT_TRUE(host.uil.modalFilters().empty());
    EXPECT_TRUE(undoKeys().isEmpty());
}

// A path's vertex is found where the path now is: after a drag and its
// undo the vertex is back, and a press there takes it.
TEST_F(EditPointTest, AfterAnUndoAPressFindsTheVertexWhereTheUndoPutIt) {
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ZEditPointFilter* filter = enter();
    ASSERT_NE(nullptr, filter);
    gesture.drag({1000, 0}, {1000, 500});
    ASSERT_EQ((QVector<QPointF>{{0, 0}, {1000, 500}, {1000, 1000}}), points(id));
    ASSERT_TRUE(host.transactions.undo());
    // The undo changes the model without going through the filter; this paint lets it read the
    // path again. With the vertex still taken to be at (1000, 500), the click at (1000, 0) would
    // fall off the path and end editing.
    host.render();
    gesture.click({1000, 0});
    EXPECT_FALSE(host.uil.modalFilters().empty());
    EXPECT_EQ(1, filter->activeVertex());
}

// While the left button drags a vertex the right button's click changes
// nothing: the drag ends where the left button is released.
TEST_F(EditPointTest, TheOtherButtonsClickDuringADragIsSwallowed) {
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    gesture.press({1000, 0});
    gesture.moveTo({1000, 0}, {1000, 300}, 0, 2);
    host.mouse.press({1000, 300}, true, 0);
    host.mouse.release({1000, 300}, true, 0);
    // A right click must not end the drag: an undo step here would split the move from 0 to 600
    // into two.
    EXPECT_TRUE(undoKeys().isEmpty());
    gesture.moveTo({1000, 300}, {1000, 600}, 0, 2);
    gesture.release({1000, 600});
    EXPECT_EQ(QStringList{"DgUil_ChangePoint"}, undoKeys());
    EXPECT_EQ((QVector<QPointF>{{0, 0}, {1000, 600}, {1000, 1000}}), points(id));
    EXPECT_FALSE(host.log.lines().join(QLatin1Char('\n')).contains(QLatin1String("menu")));
}

// Touch: a pan or a tap is taken only where it starts on the path, and a
// long press is a right click there.
struct TouchRow {
    const char* name;
    // 0 is a pan, 1 a tap and 2 a long press; the test sends later phases for the first two only.
    uint32_t kind;
    QPointF from, to;  // to: where a pan ends
    HRESULT answer;    // of the gesture's start
    QVector<QPointF> after;  // empty: unchanged
    const char* menu;        // null: none shown
    int activeVertex;
};
void PrintTo(const TouchRow& row, std::ostream* os) { *os << row.name; }

const TouchRow kTouchRows[] = {
    {"APanOnAVertexDragsIt", 0, {1000, 0}, {1200, 0}, 0, {{0, 0}, {1200, 0}, {1000, 1000}}, nullptr, 1},
    {"APanOffThePathIsPassedOn", 0, {500, 500}, {700, 500}, status::kNotHandled, {}, nullptr, -1},
    {"ATapOnAVertexShowsItsHandles", 1, {1000, 0}, {1000, 0}, 0, {}, nullptr, 1},
    {"ATapOffThePathIsPassedOn", 1, {500, 500}, {500, 500}, status::kNotHandled, {}, nullptr, -1},
    {"ALongPressOnASegmentShowsItsMenu", 2, {500, 0}, {500, 0}, 0, {}, "menu HostMenu9", -1},
    {"ALongPressOffThePathIsPassedOn", 2, {500, 500}, {500, 500}, status::kNotHandled, {}, nullptr, -1},
};

struct TouchTest : EditPointTest, ::testing::WithParamInterface<TouchRow> {};

TEST_P(TouchTest, TakesOnlyWhatStartsOnThePath) {
    const TouchRow& row = GetParam();
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ZEditPointFilter* filter = enter();
    ASSERT_NE(nullptr, filter);
    // Holds the filter through calls that could end point editing and drop the last other
    // reference; the Release at the end pairs with it.
    filter->AddRef();
    auto touch = [&](uint32_t phase, const QPointF& at) {
        tagVUX_TouchGesture g;
        g.kind = row.kind;
        g.phase = phase;
        g.count = 1;
        g.x = int(at.x());
        g.y = int(at.y());
        return filter->OnTouchGesture(g);
    };
    // The start's answer tells whether the filter takes the gesture. The later phases are sent
    // even after a refusal, and must then change nothing either.
    EXPECT_EQ(row.answer, touch(1, row.from));
    if (row.kind == 0) {
        touch(2, row.from);
        touch(2, row.to);
        touch(3, row.to);
    } else if (row.kind == 1) {
        touch(3, row.to);
    }
    const QVector<QPointF> unchanged{{0, 0}, {1000, 0}, {1000, 1000}};
    EXPECT_EQ(row.after.isEmpty() ? unchanged : row.after, points(id));
    EXPECT_EQ(row.after.isEmpty() ? QStringList() : QStringList{"DgUil_ChangePoint"}, undoKeys());
    EXPECT_EQ(row.menu != nullptr, host.log.lines().contains(QString::fromLatin1(row.menu ? row.menu : "")));
    // Point editing goes on: what was passed on never reached the press that ends it.
    EXPECT_FALSE(host.uil.modalFilters().empty());
    EXPECT_EQ(row.activeVertex, filter->activeVertex());
    EXPECT_FALSE(host.view.viewportCaptured);
    EXPECT_FALSE(host.uil.IsInCaptureState());
    filter->Release();
}

INSTANTIATE_TEST_SUITE_P(Rows, TouchTest, ::testing::ValuesIn(kTouchRows),
                         [](const ::testing::TestParamInfo<TouchRow>& i) { return std::string(i.param.name); });

// A command after an optional click (with its modifiers) on a point of the path.
struct OpRow {
    const char* name;
    QVector<Vertex> path;
    QPointF click;  // (-1, -1): none
    uint32_t mods;
    uint32_t command;  // 0: none
    // 0 is sent as an empty QVariant, so a row cannot pass a real 0.
    int value;
    HRESULT status;
    QVector<Vertex> after;  // empty: unchanged
    const char* undoKey;    // null: no step
};
void PrintTo(const OpRow& row, std::ostream* os) { *os << row.name; }

const QPointF kNoClick(-1, -1);
const QVector<Vertex> kCubic{{{0, 0}, 0, 1}, {{300, 0}, 3, 0}, {{700, 0}, 3, 0}, {{1000, 0}, 3, 1}};

// Deleting the triangle's start leaves (1000, 0) and (1000, 1000); the frame's left edge moves to
// 1000, so they are stored as (0, 0) and (0, 1000) and the path closes at the first. Deleting the
// segment hit at (1000, 500) begins the open path behind the gap: (1000, 1000), (0, 0), (1000, 0).
// Among the commands, kFail marks one that lacks its current point, while status 0 without a key
// marks one that had nothing to change. The last row's cubic has one point where three are needed,
// so even an insertion into the line before it is not written.
const OpRow kOpRows[] = {
    {"CtrlClickOnAnOpenVertexDeletesIt", kOpenCorner, {1000, 0}, 0x4, 0, 0, 0,
     {{{0, 0}, 0, 1}, {{1000, 1000}, 1, 1}}, "DgUil_ChangePoint"},
    {"CtrlClickKeepsATwoVertexClosedPath", {{{0, 0}, 0, 1}, {{1000, 0}, 1, 1}, {{0, 0}, 0x81, 1}}, {1000, 0}, 0x4, 0,
     0, 0, {}, nullptr},
    {"CtrlClickOnASegmentInsertsACorner", kOpenCorner, {500, 0}, 0x4, 0, 0, 0,
     {{{0, 0}, 0, 1}, {{500, 0}, 1, 1}, {{1000, 0}, 1, 1}, {{1000, 1000}, 1, 1}}, "DgUil_ChangePoint"},
    {"DeletingTheStartOfAClosedPathClosesItAtTheNextVertex", kTriangle, {0, 0}, 0, 41069, 0, 0,
     {{{0, 0}, 0, 1}, {{0, 1000}, 1, 1}, {{0, 0}, 0x81, 1}}, "DgUil_ChangePoint"},  // from the new frame's corner
    {"DeletingAnInnerSegmentOpensThePathThere", kTriangle, {1000, 500}, 0, 41066, 0, 0,
     {{{1000, 1000}, 0, 1}, {{0, 0}, 1, 1}, {{1000, 0}, 1, 1}}, "DgUil_ChangePoint"},
    {"MakingACubicStraightDropsItsControls", kCubic, {500, 0}, 0, 41067, 0, 0, {{{0, 0}, 0, 1}, {{1000, 0}, 1, 1}},
     "DgUil_ChangePoint"},
    {"SettingTheKindAVertexHasCommitsNothing", kOpenCorner, {1000, 0}, 0, 41070, 3, 0, {}, nullptr},
    {"TheEndOfAnOpenPathStaysACorner", kOpenCorner, {0, 0}, 0, 41070, 1, 0, {}, nullptr},
    // Without a click there is no current point: refused, no step.
    {"AddPointWithoutACurrentPointIsRefused", kOpenCorner, kNoClick, 0, 41065, 0, status::kFail, {}, nullptr},
    {"DeletePointWithoutACurrentPointIsRefused", kOpenCorner, kNoClick, 0, 41069, 0, status::kFail, {}, nullptr},
    {"DeleteSegmentWithoutACurrentPointIsRefused", kTriangle, kNoClick, 0, 41066, 0, status::kFail, {}, nullptr},
    {"OpenPathWithoutACurrentPointIsRefused", kTriangle, kNoClick, 0, 41063, 0, status::kFail, {}, nullptr},
    {"PointTypeWithoutACurrentPointIsRefused", kOpenCorner, kNoClick, 0, 41070, 1, status::kFail, {}, nullptr},
    {"SegmentTypeWithoutACurrentPointIsRefused", kOpenCorner, kNoClick, 0, 41067, 0, status::kFail, {}, nullptr},
    {"SegmentTypeAtAnOpenPathsStartChangesNothing", kOpenCorner, {0, 0}, 0, 41067, 0, 0, {}, nullptr},
    {"ACubicRunWithoutItsFollowingPointsIsNotWritten",
     {{{0, 0}, 0, 1}, {{500, 0}, 1, 1}, {{1000, 0}, 3, 1}}, {250, 0}, 0x4, 0, 0, 0, {}, nullptr},
};

struct OperationTest : EditPointTest, ::testing::WithParamInterface<OpRow> {};

TEST_P(OperationTest, ChangesThePathInOneStepOrNotAtAll) {
    const OpRow& row = GetParam();
    const int id = addFreeform(row.path, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    if (row.click != kNoClick) {
        host.mouse.move(row.click, row.mods);  // the pointer arrives first
        gesture.click(row.click, row.mods);
    }
    if (row.command) {
        EXPECT_EQ(row.status, host.exec(row.command, row.value ? QVariant(row.value) : QVariant()));
    }
    EXPECT_EQ(row.after.isEmpty() ? row.path : row.after, shape(id).vertices);
    EXPECT_EQ(row.undoKey ? QStringList{row.undoKey} : QStringList(), undoKeys());
    // Refused and empty edits too must have closed any transaction they opened.
    EXPECT_EQ(0, host.transactions.depth());
}

INSTANTIATE_TEST_SUITE_P(Rows, OperationTest, ::testing::ValuesIn(kOpRows),
                         [](const ::testing::TestParamInfo<OpRow>& i) { return std::string(i.param.name); });

TEST_F(EditPointTest, ALineMadeCubicTakesTheChainOfItsNeighboursAndASecondToggleRestoresIt) {
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    gesture.click({500, 0});
    ASSERT_EQ(0, host.exec(41067));
    const QVector<Vertex>& v = shape(id).vertices;
    ASSERT_EQ(5, v.size());
    // The first control is a third along the line, 1000 / 3 = 333. The second lies back from
    // (1000, 0) by a sixth of the vector from (0, 0) to (1000, 1000), which gives (833, -167). A
    // control outside the frame can move the frame's corner and so shift the stored points, hence
    // the measuring from v[0].
    EXPECT_EQ(QPointF(333, 0), v[1].pt - v[0].pt);     // the chain through (0,0), (1000,0), (1000,1000)
    EXPECT_EQ(QPointF(833, -167), v[2].pt - v[0].pt);  // a control above the frame's top
    EXPECT_EQ((QVector<int>{0, 3, 3, 3, 1}), (QVector<int>{v[0].code, v[1].code, v[2].code, v[3].code, v[4].code}));
    ASSERT_EQ(0, host.exec(41067));
    // The second toggle takes the two controls out again, so codes, kinds and positions match the
    // original exactly; it is an undo step of its own.
    EXPECT_EQ(kOpenCorner, shape(id).vertices);
    EXPECT_EQ(2, undoKeys().size());
}

TEST_F(EditPointTest, AnAutoVertexInsertedBeforeAGluedSiteMovesItUp) {
    // With this property an inserted vertex gets kind 2, where the operation table's insertion
    // without it gets kind 1.
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000), {{"autovertex", 1}});
    hostsim::Shape connector;
    connector.type = hostsim::shapetype::kConnector;
    connector.frame = QRectF(1000, 1000, 2000, 0);
    connector.beginShape = id;
    // Site 2 is the vertex at (1000, 1000). The click at (1000, 500) inserts a new index 2 before
    // it, so the glue has to become 3 to stay on the same corner, within the same undo step.
    connector.beginSite = 2;
    const int glued = host.model.add(connector).id;
    host.model.selection = {id};
    ASSERT_NE(nullptr, enter());
    gesture.click({1000, 500}, 0x4);
    EXPECT_EQ(2, shape(id).vertices[2].kind);  // auto
    EXPECT_EQ(3, shape(glued).beginSite);
    EXPECT_EQ(QStringList{"DgUil_ChangePoint"}, undoKeys());
}

// A press on a path element is recorded while the recorder records, and the
// record replayed gives the layer point where a click reaches that element.
struct RecordRow {
    const char* name;
    int zoom;
    // The handle at x 667 lies a third of the line back from the vertex at 1000 and is shown while
    // that vertex is active, hence a click on the vertex first.
    QPointF activate;  // (-1, -1): no vertex made active first
    QPointF press;
    // 0x13 is a vertex, 0x14 a segment and 0x12 a handle of the active vertex.
    uint16_t handle;
    // For a segment, index is the point it ends at and parameter the place along it in billionths:
    // x 225 of 1000 gives 225000000. A vertex has -1.
    int32_t index, parameter;
    QPoint replayed;
};
void PrintTo(const RecordRow& row, std::ostream* os) { *os << row.name; }

const RecordRow kRecordRows[] = {
    {"Vertex", 100, kNoClick, {1000, 0}, 0x13, 1, -1, {1000, 0}},
    // Samples every 75 units (5 pixels): 225 is the nearest to 250.
    {"SegmentAtItsNearestSample", 100, kNoClick, {250, 0}, 0x14, 1, 225000000, {225, 0}},
    // 5 pixels are a fifth of a unit here: the samples are one unit apart.
    {"SegmentWhereTheStepIsBelowAUnit", 40000, kNoClick, {250, 0}, 0x14, 1, 250000000, {250, 0}},
    {"IncomingHandleOfTheActiveVertex", 100, {1000, 0}, {667, 0}, 0x12, 1, 2, {667, 0}},
};

struct RecordTest : EditPointTest, ::testing::WithParamInterface<RecordRow> {};

TEST_P(RecordTest, APressIsRecordedAndReplaysToTheSameElement) {
    const RecordRow& row = GetParam();
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    host.view.zoomPercent = row.zoom;
    ZEditPointFilter* filter = enter();
    ASSERT_NE(nullptr, filter);
    host.autoTestRecorder.recording = true;
    if (row.activate != kNoClick) gesture.click(row.activate);
    // The click that activates a vertex is recorded as well; dropping it leaves the press under
    // test as the only record.
    host.autoTestRecorder.records.clear();
    gesture.click(row.press);
    ASSERT_EQ(1, host.autoTestRecorder.records.size());
    const QByteArray bytes = host.autoTestRecorder.records.first();
    ASSERT_EQ(int(sizeof(VuxPathHitRecord)), bytes.size());
    VuxPathHitRecord r;
    std::memcpy(&r, bytes.constData(), sizeof r);
    EXPECT_EQ(row.handle, r.handle);
    EXPECT_EQ(5, r.family);
    EXPECT_EQ(id, hostsim::Host::shapeIdOf(reinterpret_cast<IUnknown*>(r.object)));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(filter->getShapeTreeControl()), uint64_t(r.control));  // packed: by value
    EXPECT_EQ(row.index, r.index);
    EXPECT_EQ(2, r.kind);
    EXPECT_EQ(row.parameter, r.parameter);
    QPoint at;
    // Both addresses travel as integers, so bytes and at have to outlive the call. The request
    // goes through the layer, not straight to the filter, which also tests that it is routed
    // there.
    EXPECT_EQ(0, host.uil.OnAutoTestNotify(autotest::kHitPointRequest, uint64_t(bytes.constData()), int64_t(&at)));
    EXPECT_EQ(row.replayed, at);
}

INSTANTIATE_TEST_SUITE_P(Rows, RecordTest, ::testing::ValuesIn(kRecordRows),
                         [](const ::testing::TestParamInfo<RecordRow>& i) { return std::string(i.param.name); });

// A segment far longer than the view is sampled a bounded number of times:
// the press is recorded at once, at a sample no farther than one step away.
TEST_F(EditPointTest, APressOnAHugeSegmentIsRecordedWithoutStalling) {
    // At this length one unit is a billionth of the segment, so the click at x 250000 should read
    // as a parameter near 250000. The bound of 16000 is just over one step, 1e9 / 65536 = 15259. A
    // step of one unit, as used for the short segment at this zoom, would take a billion samples.
    const double side = 1.0e9;
    addFreeform({{{0, 0}, 0, 1}, {{side, 0}, 1, 1}, {{side, side}, 1, 1}}, QRectF(0, 0, side, side));
    host.view.zoomPercent = 40000;
    ASSERT_NE(nullptr, enter());
    host.autoTestRecorder.recording = true;
    gesture.click({250000, 0});
    ASSERT_EQ(1, host.autoTestRecorder.records.size());
    VuxPathHitRecord r;
    std::memcpy(&r, host.autoTestRecorder.records.first().constData(), sizeof r);
    EXPECT_EQ(0x14, r.handle);
    EXPECT_LE(std::abs(r.parameter - 250000), 16000);  // billionths: one step is 1/65536 of the segment
}

TEST_F(EditPointTest, NothingIsRecordedWhileTheRecorderIsOff) {
    addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    gesture.click({1000, 0});
    EXPECT_TRUE(host.autoTestRecorder.records.isEmpty());
}

struct ReplayRow {
    const char* name;
    int code;
    bool noRecord, noPoint;
    uint16_t handle;
    int32_t index, kind, parameter;
    HRESULT status;
};
void PrintTo(const ReplayRow& row, std::ostream* os) { *os << row.name; }

// kCubic has points 0 to 3, with controls at 1 and 2: index 4 is past the end, index 1 is no
// vertex, and no segment or handle leads into point 0. A parameter of 1000000001 is one billionth
// past the segment's end. Another notification code or record kind is not this filter's and gets
// kNotHandled; a request that is its own but cannot be answered gets kFail.
const ReplayRow kReplayRows[] = {
    {"OtherNotification", 835, false, false, 0x13, 1, 2, -1, status::kNotHandled},
    {"NoRecord", 834, true, false, 0x13, 1, 2, -1, status::kFail},
    {"NoPoint", 834, false, true, 0x13, 1, 2, -1, status::kFail},
    {"RecordOfAnotherKind", 834, false, false, 0x13, 1, 9, -1, status::kNotHandled},
    {"IndexPastThePoints", 834, false, false, 0x13, 4, 2, -1, status::kFail},
    {"IndexOfAControlPoint", 834, false, false, 0x13, 1, 2, -1, status::kFail},
    {"SegmentPastItsEnd", 834, false, false, 0x14, 3, 2, 1000000001, status::kFail},
    {"SegmentAtTheFirstPoint", 834, false, false, 0x14, 0, 2, 0, status::kFail},
    {"HandleOnNoSegment", 834, false, false, 0x12, 0, 2, 1, status::kFail},
    {"BodyCode", 834, false, false, 0x00, 0, 2, -1, status::kFail},
};

struct ReplayRefusalTest : EditPointTest, ::testing::WithParamInterface<ReplayRow> {};

TEST_P(ReplayRefusalTest, LeavesThePointAsItWas) {
    const ReplayRow& row = GetParam();
    addFreeform(kCubic, QRectF(0, 0, 1000, 1000));
    ZEditPointFilter* filter = enter();
    ASSERT_NE(nullptr, filter);
    VuxPathHitRecord r;
    r.handle = row.handle;
    r.index = row.index;
    r.kind = row.kind;
    r.parameter = row.parameter;
    // Preset to a point off the path, so that a write by a refused request shows.
    QPoint at(-7, -7);
    EXPECT_EQ(row.status,
              filter->OnAutoTestNotify(row.code, row.noRecord ? 0 : uint64_t(&r), row.noPoint ? 0 : int64_t(&at)));
    EXPECT_EQ(QPoint(-7, -7), at);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReplayRefusalTest, ::testing::ValuesIn(kReplayRows),
                         [](const ::testing::TestParamInfo<ReplayRow>& i) { return std::string(i.param.name); });

// Co-operative editing is blocked exactly while a drag runs, once the host
// has entered co-operative mode for the filter; the document's mode changes
// nothing else.
struct CoopRow {
    const char* name;
    bool entered;
    int32_t documentMode;
    enum End { kRelease, kLeaveCoop, kEsc, kFocusLoss } end;
    bool blockedWhileDragging;
    QStringList coopLog;
    bool committed;
};
void PrintTo(const CoopRow& row, std::ostream* os) { *os << row.name; }

const QStringList kBlockAndUnblock{"coop block", "coop unblock"};
// Leaving co-operative mode lifts the block only: the drag runs on and is committed. Esc and focus
// loss also lift it but discard the drag. Where a block is expected, the log must hold exactly one
// block and one unblock.
const CoopRow kCoopRows[] = {
    {"NotEnteredNothingIsBlocked", false, 0, CoopRow::kRelease, false, {}, true},
    {"EnteredBlocksWhileTheDragRuns", true, 0, CoopRow::kRelease, true, kBlockAndUnblock, true},
    {"LeavingCoopMidDragUnblocksAtOnce", true, 0, CoopRow::kLeaveCoop, true, kBlockAndUnblock, true},
    {"EscCancelsTheDragAndUnblocks", true, 0, CoopRow::kEsc, true, kBlockAndUnblock, false},
    {"FocusLossEndsPointEditingAndUnblocks", true, 0, CoopRow::kFocusLoss, true, kBlockAndUnblock, false},
    {"ADocumentEditedCoOperativelyIsEditedAsUsual", true, 2, CoopRow::kRelease, true, kBlockAndUnblock, true},
};

struct CoopTest : EditPointTest, ::testing::WithParamInterface<CoopRow> {};

TEST_P(CoopTest, BlocksOnlyWhileDragging) {
    const CoopRow& row = GetParam();
    addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    host.document.coopEditMode = row.documentMode;
    ZEditPointFilter* filter = enter();
    ASSERT_NE(nullptr, filter);
    if (row.entered) filter->EnterCoopFilterUil();
    gesture.press({0, 0});
    gesture.moveTo({0, 0}, {-500, 0}, 0, 2);
    EXPECT_EQ(row.blockedWhileDragging, host.uil.coopBlocked());
    if (row.end == CoopRow::kLeaveCoop) filter->LeaveCoopFilterUil();
    if (row.end == CoopRow::kEsc) host.uil.OnKeyboard(0x201, 27, 0);
    if (row.end == CoopRow::kFocusLoss) filter->OnFocusLeave();  // the filter goes with it
    EXPECT_FALSE(row.end != CoopRow::kRelease && host.uil.coopBlocked());
    // After an early end this release must not unblock a second time, nor commit a drag already
    // discarded.
    gesture.release({-500, 0});
    EXPECT_FALSE(host.uil.coopBlocked());
    QStringList coop;
    // The log also holds lines of other kinds, such as paints, so only the co-operative ones are
    // compared, in order.
    for (const QString& line : host.log.lines())
        if (line.startsWith(QLatin1String("coop"))) coop << line;
    EXPECT_EQ(row.coopLog, coop);
    EXPECT_EQ(row.committed ? QStringList{"DgUil_ChangePoint"} : QStringList(), undoKeys());
}

INSTANTIATE_TEST_SUITE_P(Rows, CoopTest, ::testing::ValuesIn(kCoopRows),
                         [](const ::testing::TestParamInfo<CoopRow>& i) { return std::string(i.param.name); });

}  // namespace
