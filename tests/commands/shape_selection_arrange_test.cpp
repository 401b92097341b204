// Arranging and editing the selection as the host executes the commands:
// equal sizes, alignment, connector type, paths, text, shape change and the
// size reset with its incremental-backup record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bridges/api_call_recorder.h"
#include "commands/cmd_align_control_type.h"
#include "commands/cmd_create_shape.h"
#include "commands/cmd_shape_selection.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"
#include "tools/shape_change_recorder.h"

namespace {

using hostsim::Host;
namespace st = hostsim::shapetype;

// Frames in the model are in twips, while the size tables below are in points: a 10 by 20 point
// shape has a 200 by 400 frame.
constexpr double kPt = 20.0;  // twips per point
constexpr int32_t kTable = 19;

// Shared by all the arranging tests. The layer is brought up anew for each test, and a failed
// bring-up stops the test before its body runs.
class ShapeSelectionArrange : public support::ShapeHostTest {
protected:
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }
    void TearDown() override {
        // The alignment reference is static and the type map belongs to the process-wide runtime,
        // so both outlive a test. Left set, a later alignment would go to the page and a later
        // shape change could be converted by a stale entry.
        ZCmdRelativeToPage::m_Align = oldapi::kVuxFalse;
        hostsim::Runtime::instance().dmlShapeTypes.clear();
    }
    // As the host routes a command the library does not register (the path commands).
    HRESULT direct(uint32_t id) {
        ZCmdShapeSelection& handler = getCmdShapeSelection();
        // The handler comes from a global getter, so it is given this test's layer before each
        // Exec.
        handler.SetContext(&host.layer);
        return handler.Exec(&cmdgroup::kShape, id, 0, nullptr, &host);
    }
    HRESULT run(uint32_t id, const QVariant& value) {
        // The two path commands go straight to the handler and drop the value; every other id goes
        // through the host's own routing.
        return id == 41063 || id == 41064 ? direct(id) : host.exec(id, value);
    }
    QSizeF pointsOf(int id) { return shape(id).frame.size() / kPt; }
};

// ---- same height, width and size ----------------------------------------------------------------

struct Sized {
    double w, h;  // points
    const char* props;  // "" or "key=value,key=value"
};
// One selection and the sizes expected after the command; after[i] belongs to shapes[i], so both
// lists need the same length.
struct EqualCase {
    const char* name;
    uint32_t id;
    std::vector<Sized> shapes;  // selection order
    std::vector<QSizeF> after;  // points
    const char* caption;
};
void PrintTo(const EqualCase& c, std::ostream* os) { *os << c.name; }

QVariantMap propsOf(const char* text) {
    QVariantMap props;
    // Skipping empty parts makes "" an empty map. Every pair must contain '=', because kv[1] is
    // read unchecked.
    for (const QString& pair : QString::fromLatin1(text).split(',', Qt::SkipEmptyParts)) {
        const QStringList kv = pair.split('=');
        // Base 0 lets the prefix choose the number base: "lock=0x20" stores 32 and "omtype=19"
        // stores 19.
        props.insert(kv[0], kv[1].toInt(nullptr, 0));
    }
    return props;
}

// Ordinary shapes follow the last one selected, whereas rows with omtype=19 follow the largest.
// For size the area decides: 30x40 is 1200 against 400, so the first wins, but 10x40 and 20x20 are
// both 400 and the later one wins. Lock bit 0x20 keeps a shape's size unless lockapply is 0; bit
// 0x10 does not.
const EqualCase kEqual[] = {
    {"HeightTakesTheLastShapes", 41010, {{10, 10, ""}, {10, 30, ""}, {10, 20, ""}},
     {{10, 20}, {10, 20}, {10, 20}}, "DgUil_VUX_Cmd_EqualHeight \"Make Same Height\""},
    {"HeightOfTablesTakesTheTallest", 41010,
     {{10, 10, "omtype=19"}, {10, 30, "omtype=19"}, {10, 20, "omtype=19"}}, {{10, 30}, {10, 30}, {10, 30}},
     "DgUil_VUX_Cmd_EqualHeight \"Make Same Height\""},
    {"HeightLeavesAResizeLockedShape", 41010, {{10, 10, ""}, {10, 30, "lock=0x20"}, {10, 20, ""}},
     {{10, 20}, {10, 30}, {10, 20}}, "DgUil_VUX_Cmd_EqualHeight \"Make Same Height\""},
    {"ALockThatDoesNotApplyKeepsNothing", 41010, {{10, 10, "lock=0x20,lockapply=0"}, {10, 20, ""}},
     {{10, 20}, {10, 20}}, "DgUil_VUX_Cmd_EqualHeight \"Make Same Height\""},
    {"AMoveLockDoesNotKeepTheSize", 41010, {{10, 10, "lock=0x10"}, {10, 20, ""}},
     {{10, 20}, {10, 20}}, "DgUil_VUX_Cmd_EqualHeight \"Make Same Height\""},
    {"WidthTakesTheLastShapes", 41011, {{40, 10, ""}, {15, 10, ""}}, {{15, 10}, {15, 10}},
     "DgUil_VUX_Cmd_EqualWidth \"Make Same Width\""},
    {"SizeOfTablesKeepsTheLaterOnEqualArea", 41012, {{10, 40, "omtype=19"}, {20, 20, "omtype=19"}},
     {{20, 20}, {20, 20}}, "DgUil_VUX_Cmd_EqualSize \"Make Same Size\""},
    {"SizeOfTablesTakesTheLargestArea", 41012, {{30, 40, "omtype=19"}, {20, 20, "omtype=19"}},
     {{30, 40}, {30, 40}}, "DgUil_VUX_Cmd_EqualSize \"Make Same Size\""},
    {"SizeIsNotBentByAProportionLock", 41012, {{10, 40, "lockaspect=1"}, {20, 20, ""}},
     {{20, 20}, {20, 20}}, "DgUil_VUX_Cmd_EqualSize \"Make Same Size\""},
    {"OneShapeKeepsItsOwnSize", 41012, {{10, 40, ""}}, {{10, 40}}, "DgUil_VUX_Cmd_EqualSize \"Make Same Size\""},
};

class EqualSizes : public ShapeSelectionArrange, public ::testing::WithParamInterface<EqualCase> {};

TEST_P(EqualSizes, GiveTheReferenceToEveryShapeThatTakesItInOneStep) {
    const EqualCase& c = GetParam();
    QVector<int> ids;
    double left = 0;
    for (const Sized& s : c.shapes) {
        // The widest row is 40 points, or 800 twips, so steps of 2000 keep the frames apart.
        ids << add(st::kRect, QRectF(left, 0, s.w * kPt, s.h * kPt), propsOf(s.props));
        left += 2000;
    }
    host.model.selection = ids;
    ASSERT_EQ(0, host.exec(c.id));
    for (int i = 0; i < ids.size(); ++i) EXPECT_EQ(c.after[size_t(i)], pointsOf(ids[i])) << i;
    // Comparing the whole list also proves that the command left a single undo step, however many
    // shapes it resized.
    EXPECT_EQ(QStringList{c.caption}, undoKeys());
    // The proportion lock is back as it was.
    EXPECT_EQ(c.shapes[0].props == QLatin1String("lockaspect=1"), shape(ids[0]).props.contains("lockaspect"));
}

INSTANTIATE_TEST_SUITE_P(Rows, EqualSizes, ::testing::ValuesIn(kEqual),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionArrange, SameHeightLeavesAConnectorGluedAtOneEnd) {
    const int a = add(st::kRect, QRectF(0, 0, 200, 200));
    hostsim::Shape glued = shapeOf(st::kConnector, QRectF(400, 0, 600, 300));
    // Only the beginning is attached, and that is enough to keep the connector at 300 while the
    // free one takes the 400 of the last shape.
    glued.beginShape = a;
    const int connector = add(glued);
    const int free = add(st::kConnector, QRectF(0, 1000, 600, 300));
    const int last = add(st::kRect, QRectF(2000, 0, 400, 400));
    host.model.selection = {connector, free, last};
    ASSERT_EQ(0, host.exec(41010));
    EXPECT_EQ(300.0, shape(connector).frame.height());
    EXPECT_EQ(400.0, shape(free).frame.height());
}

TEST_F(ShapeSelectionArrange, AFailingSizeTakesTheWholeStepBack) {
    const int a = add(st::kRect, QRectF(0, 0, 200, 200));
    const int b = add(st::kRect, QRectF(0, 0, 200, 300));
    const int c = add(st::kRect, QRectF(0, 0, 200, 400));
    host.model.selection = {a, b, c};
    // The target height is 400, so a and b would both change. Whatever was written before the
    // failure must be taken back, leaving 200 and 300 and no undo step.
    host.faults.fail("put_Height", 2);
    EXPECT_EQ(status::kFail, host.exec(41010));
    EXPECT_EQ(200.0, shape(a).frame.height());
    EXPECT_EQ(300.0, shape(b).frame.height());
    EXPECT_TRUE(undoKeys().isEmpty());
}

TEST_F(ShapeSelectionArrange, AProportionLockCarriesTheOtherSideAlong) {
    const int a = add(st::kRect, QRectF(0, 0, 400, 200), {{"lockaspect", 1}});
    oldapi::VuxShape* ref = host.shapeRef(a);  // the host's own
    // The shape starts at 20 by 10 points. Doubling the width under the lock doubles the height to
    // 20; once the lock is off, a height of 30 leaves the width at 40.
    ASSERT_EQ(0, ref->put_Width(40));
    EXPECT_EQ(QSizeF(40, 20), pointsOf(a));
    ASSERT_EQ(0, ref->put_LockAspectRatio(oldapi::kVuxFalse));
    ASSERT_EQ(0, ref->put_Height(30));
    EXPECT_EQ(QSizeF(40, 30), pointsOf(a));
}

// ---- the locks the enabling rules count -------------------------------------------------------

struct UnlockedCase {
    const char* name;
    bool checkResize, checkMove;
    int32_t count;
};
void PrintTo(const UnlockedCase& c, std::ostream* os) { *os << c.name; }

constexpr UnlockedCase kUnlocked[] = {
    {"NoCheckCountsAll", false, false, 4},
    {"ResizeCheck", true, false, 3},
    {"MoveCheck", false, true, 3},
    {"BothChecks", true, true, 2},
};

class UnlockedShapes : public ShapeSelectionArrange, public ::testing::WithParamInterface<UnlockedCase> {};

TEST_P(UnlockedShapes, CountOnlyLocksThatApply) {
    const UnlockedCase& c = GetParam();
    // The shapes carry a resize lock, a move lock, both locks switched off by lockapply, and none.
    // The resize check drops the first and the move check the second, so both together leave 2;
    // the third counts in every row.
    host.model.selection = {add(st::kRect, QRectF(0, 0, 100, 100), {{"lock", 0x20}}),
                            add(st::kRect, QRectF(0, 0, 100, 100), {{"lock", 0x10}}),
                            add(st::kRect, QRectF(0, 0, 100, 100), {{"lock", 0x30}, {"lockapply", 0}}),
                            add(st::kRect, QRectF(0, 0, 100, 100))};
    zv_comptr<oldapi::VuxShapeRange> range;
    ASSERT_EQ(0, host.selection.get_ShapeRange(range.put()));
    EXPECT_EQ(c.count, countUnlockedShapes(range.get(), c.checkResize, c.checkMove));
}

INSTANTIATE_TEST_SUITE_P(Rows, UnlockedShapes, ::testing::ValuesIn(kUnlocked),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- alignment and distribution ----------------------------------------------------------------

TEST_F(ShapeSelectionArrange, AlignRightIsOneStepToTheShapesRightEdge) {
    // The right edges start at 2000 and 3500. The outermost one is the reference, so b stays where
    // it is and a moves by 1500.
    const int a = add(st::kRect, QRectF(1000, 0, 1000, 500));
    const int b = add(st::kRect, QRectF(3000, 1000, 500, 500));
    host.model.selection = {a, b};
    ASSERT_EQ(0, host.exec(41013, 2));
    EXPECT_EQ(3500.0, shape(a).frame.right());
    EXPECT_EQ(3500.0, shape(b).frame.right());
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_DrawAlign_Value2 \"Align Right\""}, undoKeys());
}

// Both shapes are expected at leftOfA, since a left alignment gives them the same edge.
struct AlignCase {
    const char* name;
    bool toPage;  // 41106 first
    const char* logLine;
    double leftOfA;
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

constexpr AlignCase kAlign[] = {
    {"WithoutAValueLeftToTheShapes", false, "align 0 shapes", 1000},
    {"AfterRelativeToPageToThePage", true, "align 0 page", 0},
};

class AlignLeft : public ShapeSelectionArrange, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignLeft, PassesTheAlignmentReference) {
    const AlignCase& c = GetParam();
    const int a = add(st::kRect, QRectF(3000, 0, 1000, 500));
    const int b = add(st::kRect, QRectF(1000, 1000, 500, 500));
    host.model.selection = {a, b};
    // Here the page reference is set by executing its command, so the row covers the way from that
    // command to the alignment call; LineUp below sets the static directly.
    if (c.toPage) {
        ASSERT_EQ(0, host.exec(41106));
    }
    // No value is passed, and the log line must still show alignment 0, which is left.
    ASSERT_EQ(0, host.exec(41013));
    EXPECT_EQ(c.leftOfA, shape(a).frame.left());
    EXPECT_EQ(c.leftOfA, shape(b).frame.left());
    ASSERT_EQ(1, logged("align ").size());
    EXPECT_TRUE(logged("align ")[0].startsWith(c.logLine));
    // Only the newest caption is compared, so the check holds whether or not 41106 leaves a step
    // of its own.
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_DrawAlign_Value0 \"Align Left\""}, undoKeys().mid(undoKeys().size() - 1));
}

INSTANTIATE_TEST_SUITE_P(Rows, AlignLeft, ::testing::ValuesIn(kAlign),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineUpCase {
    const char* name;
    uint32_t id;
    int value;
    bool toPage;
    QPointF a, b;  // the top-left corners after
};
void PrintTo(const LineUpCase& c, std::ostream* os) { *os << c.name; }

// The frames together span 1000 to 3500 across and 0 to 2500 down. Centre is 2250, giving lefts of
// 2250-500=1750 and 2250-250=2000; middle is 1250, giving tops of 1000 and 500. The page rows put
// the bottom at 12000, so the 1500 high shape starts at 10500. Distributing over the page sends
// one shape to the top and the other to the bottom.
const LineUpCase kLineUp[] = {
    {"Centre", 41013, 1, false, {1750, 0}, {2000, 1000}},
    {"Top", 41013, 3, false, {1000, 0}, {3000, 0}},
    {"Middle", 41013, 4, false, {1000, 1000}, {3000, 500}},
    {"Bottom", 41013, 5, false, {1000, 2000}, {3000, 1000}},
    {"BottomOfThePage", 41013, 5, true, {1000, 11500}, {3000, 10500}},
    {"VerticallyOverThePage", 41015, 0, true, {1000, 0}, {3000, 10500}},
};

class LineUp : public ShapeSelectionArrange, public ::testing::WithParamInterface<LineUpCase> {};

TEST_P(LineUp, MovesTheFramesToTheReference) {
    const LineUpCase& c = GetParam();
    const int a = add(st::kRect, QRectF(1000, 0, 1000, 500));
    const int b = add(st::kRect, QRectF(3000, 1000, 500, 1500));
    host.model.selection = {a, b};
    // Writing the static instead of executing 41106 keeps the undo stack to the alignment alone,
    // which the size check at the end relies on.
    ZCmdRelativeToPage::m_Align = c.toPage ? oldapi::kVuxTrue : oldapi::kVuxFalse;
    ASSERT_EQ(0, host.exec(c.id, c.value));
    EXPECT_EQ(c.a, shape(a).frame.topLeft());
    EXPECT_EQ(c.b, shape(b).frame.topLeft());
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

INSTANTIATE_TEST_SUITE_P(Rows, LineUp, ::testing::ValuesIn(kLineUp),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionArrange, DistributeLeavesEqualGapsBetweenTheOuterShapes) {
    const int a = add(st::kRect, QRectF(0, 0, 1000, 500));
    const int b = add(st::kRect, QRectF(6000, 0, 1000, 500));
    const int c = add(st::kRect, QRectF(1500, 0, 2000, 500));
    // The selection order is not the order from left to right: b is the rightmost. Between 1000
    // and 6000 there are 5000 twips, and c takes 2000, so each gap is 1500 and c starts at 2500.
    host.model.selection = {a, b, c};
    ASSERT_EQ(0, host.exec(41014));
    EXPECT_EQ(0.0, shape(a).frame.left());
    EXPECT_EQ(2500.0, shape(c).frame.left());
    EXPECT_EQ(6000.0, shape(b).frame.left());
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_Distribute_Value0 \"Distribute Horizontally\""}, undoKeys());
}

// ---- connector type, defaults, paths and text ---------------------------------------------------

struct EditCase {
    const char* name;
    uint32_t id;
    int value;  // -1: none
    bool freeform;  // the selection: an open freeform, else a connector and a rectangle
    const char* logLine;
    const char* caption;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// In the connector rows the logged type is one more than the command's value: 2 gives type 3, and
// no value counts as 0 and gives type 1. The caption is keyed by the value, not by the type.
constexpr EditCase kEdits[] = {
    {"CurvedConnectorIsType3", 41071, 2, false, "connector-type 3 ", "DgUil_VUX_Cmd_ConnectorType_Value2 \"Curved Connector\""},
    {"StraightConnectorWithoutAValue", 41071, -1, false, "connector-type 1 ",
     "DgUil_VUX_Cmd_ConnectorType_Value0 \"Straight Connector\""},
    {"ShapeDefaults", 41022, -1, false, "set-defaults ", "DgUil_VUX_Cmd_AutoShapeDefaults \"Set AutoShape Defaults\""},
    {"AddTextToTheFirstShape", 41102, -1, false, "text-entry ", "DgUil_VUX_Cmd_AddText \"Add Text\""},
    {"OpenPath", 41063, -1, true, "path-open ", "DgUil_VUX_Cmd_OpenPath \"Open Path\""},
    {"ClosePath", 41064, -1, true, "path-close ", "DgUil_VUX_Cmd_ClosePath \"Close Path\""},
};

class EditingActions : public ShapeSelectionArrange, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditingActions, ActOnTheShapesInOneStep) {
    const EditCase& c = GetParam();
    int first = 0;
    if (c.freeform) {
        hostsim::Shape path = shapeOf(st::kFreeform, QRectF(0, 0, 1000, 1000));
        // The last vertex differs from the first, so the path starts out open.
        path.vertices = {{QPointF(0, 0), 0, 1}, {QPointF(1000, 0), 1, 1}, {QPointF(1000, 1000), 1, 1}};
        first = add(path);
        host.model.selection = {first};
    } else {
        first = add(st::kConnector, QRectF(0, 0, 1000, 500), {{"route", "elbow"}});
        host.model.selection = {first, add(st::kRect, QRectF(2000, 0, 1000, 1000))};
    }
    // A negative value becomes an invalid QVariant, which is how the host passes "no value"; a
    // plain 0 would not test the default.
    ASSERT_EQ(0, run(c.id, c.value < 0 ? QVariant() : QVariant(c.value)));
    ASSERT_EQ(1, logged(c.logLine).size());
    // For commands acting on one shape this pins the first of the selection, here the connector
    // rather than the rectangle.
    EXPECT_TRUE(logged(c.logLine)[0].contains(shape(first).name));
    EXPECT_EQ(QStringList{c.caption}, undoKeys());
}

INSTANTIATE_TEST_SUITE_P(Rows, EditingActions, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionArrange, ConnectorTypeAndPathsReachTheShapes) {
    const int connector = add(st::kConnector, QRectF(0, 0, 1000, 500));
    host.model.selection = {connector};
    ASSERT_EQ(0, host.exec(41071, 2));
    EXPECT_EQ(QStringLiteral("curved"), shape(connector).props.value("route").toString());

    hostsim::Shape path = shapeOf(st::kFreeform, QRectF(0, 0, 1000, 1000));
    path.vertices = {{QPointF(0, 0), 0, 1}, {QPointF(1000, 0), 1, 1}};
    const int open = add(path);
    host.model.selection = {open};
    ASSERT_EQ(0, direct(41064));
    // Closing adds a vertex at the starting point: the two vertices become three, and the last one
    // is at (0, 0) again.
    ASSERT_EQ(3, shape(open).vertices.size());
    EXPECT_EQ(QPointF(0, 0), shape(open).vertices.last().pt);
    ASSERT_EQ(0, direct(41063));
    EXPECT_EQ(QStringList{"path-open " + shape(open).name + " 90,90 0"}, logged("path-open"));
    // The comma operator runs the command first and reads the log afterwards; the command's own
    // result is dropped, so only the log line is checked.
    EXPECT_EQ(QStringList{"text-entry " + shape(open).name + " 1 0"}, (host.exec(41102), logged("text-entry")));
}

// A rectangle has no vertices to open or close. The command must report failure, and the step it
// may have begun must not reach the undo stack.
TEST_F(ShapeSelectionArrange, APathCommandOnAShapeWithoutNodesFailsWithoutAStep) {
    host.model.selection = {add(st::kRect, QRectF(0, 0, 1000, 1000))};
    EXPECT_EQ(status::kFail, direct(41064));
    EXPECT_TRUE(undoKeys().isEmpty());
}

// ---- Change Shape ----------------------------------------------------------------------------------

TEST_F(ShapeSelectionArrange, ChangeShapeLeavesPointEditingAndTakesTheItemsConvertedType) {
    const int rect = add(st::kRect, QRectF(0, 0, 1000, 1000));
    host.model.selection = {rect};
    hostsim::CommandItem item;
    // The gallery's state is asked for before its items are used. The other Change Shape tests
    // keep this order too, executing the command only after the state query.
    ASSERT_EQ(0, host.state(cmdid::kDynamicShape, cmdkind::kGallery, &item));
    IZPopupShapes* libs = getCmdCreateShape().items();
    ASSERT_TRUE(libs);
    zv_comptr<IZPopupShape> gallery;
    ASSERT_EQ(0, libs->GetItem(0, gallery.put()));
    zv_comptr<IZPopupShapeImpEx> items;
    ASSERT_EQ(0, gallery->QueryInterface(iids::IZPopupShapeImpEx, items.putVoid()));
    const int32_t itemType = items->GetShapeType(1, 2, 0);
    // The item's type is mapped to 77 in the runtime, so finding 77 on the shape proves that the
    // converted type was applied. TearDown clears the map.
    hostsim::Runtime::instance().dmlShapeTypes.insert(itemType, 77);

    // The value packs the position: 1 above bit 16 and 2 in the low bits, matching GetShapeType(1,
    // 2, 0) above. The top byte is 0, matching the library taken with GetItem(0).
    ASSERT_EQ(0, host.exec(41147, (1 << 16) | 2));
    EXPECT_EQ(77, shape(rect).type);
    const QStringList lines = host.log.lines();
    const int exited = lines.indexOf("layer-exec 41068");
    const int changed = lines.indexOf(QStringLiteral("autoshape-type 77 ") + shape(rect).name);
    // indexOf gives -1 for a missing line, so this must hold before the order is compared. Point
    // editing (41068) has to be left before the type changes.
    ASSERT_GE(exited, 0);
    ASSERT_GT(changed, exited);
    EXPECT_EQ(QStringList{"connections " + shape(rect).name}, logged("connections"));
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_ChangeAutoShape \"Change To Autoshape\""}, undoKeys());
}

TEST_F(ShapeSelectionArrange, ChangeShapeWithoutALibraryAtTheIndexIsNotHandled) {
    const int rect = add(st::kRect, QRectF(0, 0, 1000, 1000));
    host.model.selection = {rect};
    hostsim::CommandItem item;
    ASSERT_EQ(0, host.state(cmdid::kDynamicShape, cmdkind::kGallery, &item));
    // The top byte selects the library, here index 9. The command is reported as not handled
    // before anything is touched, unlike a bad item in an existing library, which is an invalid
    // argument.
    EXPECT_EQ(status::kNotHandled, host.exec(41147, int(0x09u << 24)));
    EXPECT_EQ(st::kRect, shape(rect).type);
    EXPECT_TRUE(logged("layer-exec").isEmpty());
    EXPECT_TRUE(logged("autoshape-type").isEmpty());
    // Passed on, so no empty step is left behind either.
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_FALSE(host.transactions.IsInTrans());
}

TEST_F(ShapeSelectionArrange, ChangeShapeToAnItemTheLibraryLacksChangesNothing) {
    const int rect = add(st::kRect, QRectF(0, 0, 1000, 1000));
    host.model.selection = {rect};
    hostsim::CommandItem item;
    ASSERT_EQ(0, host.state(cmdid::kDynamicShape, cmdkind::kGallery, &item));
    // The top byte is 0, so the library exists and only item 999 is lacking.
    EXPECT_EQ(status::kInvalidArg, host.exec(41147, 999));
    EXPECT_EQ(st::kRect, shape(rect).type);
    EXPECT_TRUE(logged("autoshape-type").isEmpty());
    EXPECT_TRUE(undoKeys().isEmpty());
}

// ---- Reset Size and its record -------------------------------------------------------------------

TEST_F(ShapeSelectionArrange, ResetSizeBringsAPictureToItsNativeSizeWithinTheLimit) {
    // The native size is in points. 1000 by 500 exceeds the limit and is scaled by 0.792 to 792 by
    // 396, or 15840 by 7920 twips; the top-left corner stays at (300, 400).
    const int pic = add(st::kPicture, QRectF(300, 400, 2000, 1000),
                        {{"nativew", 1000}, {"nativeh", 500}, {"cropleft", 5.0}, {"srcl", 0.1}, {"srcb", 0.2}});
    {
        hostsim::Shape& s = host.model.find(pic)[0];
        s.rot = 30;
        s.flipH = s.flipV = true;
    }
    host.model.selection = {pic};
    ASSERT_EQ(0, host.exec(41232));
    EXPECT_EQ(QRectF(300, 400, 15840, 7920), shape(pic).frame);
    EXPECT_EQ(QSizeF(792, 396), pointsOf(pic));
    EXPECT_EQ(0.0, shape(pic).rot);
    EXPECT_FALSE(shape(pic).flipH || shape(pic).flipV);
    // The crop entries must be gone from the shape, not merely set to zero.
    for (const char* key : {"cropleft", "srcl", "srcb"}) EXPECT_FALSE(shape(pic).props.contains(key)) << key;
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_ResetSize \"Reset Picture And Size\""}, undoKeys());
    // The recorder was not switched on, so the reset leaves no record; the recording test below
    // sets the flag first.
    EXPECT_EQ(0, host.incRecorder.records.size());
}

// Reset Picture And Size: the picture's formatting goes, then its size, in one step.
TEST_F(ShapeSelectionArrange, ResetPictureAndSizeResetsBothInOneStep) {
    const int pic = add(st::kPicture, QRectF(300, 400, 2000, 1000),
                        {{"nativew", 1000}, {"nativeh", 500}, {"brightness", 0.2}, {"colortype", 3}});
    host.model.selection = {pic};
    ASSERT_EQ(0, host.exec(41228));
    EXPECT_EQ(QSizeF(792, 396), pointsOf(pic));
    // Unlike the crop entries, brightness and colour type stay present and return to the values
    // 0.5 and 1.
    EXPECT_NEAR(0.5, shape(pic).props.value("brightness").toDouble(), 1e-6);
    EXPECT_EQ(1, shape(pic).props.value("colortype").toInt());
    // The visible text equals that of Reset Size; only the key tells the two commands apart.
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_ResetPictureAndSize \"Reset Picture And Size\""}, undoKeys());
}

TEST_F(ShapeSelectionArrange, ResetSizeIsRecordedWithTheSerialisedRange) {
    const int pic = add(st::kPicture, QRectF(0, 0, 2000, 1000), {{"nativew", 100}, {"nativeh", 50}});
    const int rect = add(st::kRect, QRectF(3000, 0, 1000, 1000));
    host.model.selection = {pic, rect};
    host.recorder = true;
    ASSERT_EQ(0, host.exec(41232));
    EXPECT_EQ(QSizeF(100, 50), pointsOf(pic));
    // The rectangle has no native size and keeps its own, yet it still belongs to the recorded
    // range, as the count of 2 below shows.
    EXPECT_EQ(QSizeF(1000, 1000), shape(rect).frame.size());
    ASSERT_EQ(1, host.incRecorder.records.size());
    const hostsim::IncRecorder::Record& r = host.incRecorder.records[0];
    EXPECT_EQ(QStringLiteral("IZIncRecoverFuncProxy"), r.className);
    EXPECT_EQ(QStringLiteral("Shape_ResetSize"), r.method);
    EXPECT_EQ(QStringLiteral("lTTE_VuxShapeRangeP"), r.signature);
    EXPECT_EQ(QList<int32_t>{20}, r.kinds);
    ASSERT_EQ(1, r.argBytes.size());
    // Both shapes' names are interned: the count heads the bytes.
    ASSERT_GE(r.argBytes[0].size(), 2);
    // The count is stored low byte first, so 2 is the bytes 02 00. The casts keep a byte above 127
    // from being read as negative.
    EXPECT_EQ(2, uint8_t(r.argBytes[0][0]) | uint8_t(r.argBytes[0][1]) << 8);
    EXPECT_EQ(QStringLiteral("lTTE_VuxShapeRangeP:%1").arg(r.argBytes[0].size()), r.args[0].toString());
    EXPECT_EQ(2, host.incRecorder.serializations);
    EXPECT_EQ(1, host.incRecorder.finishes);
}

// Pairs what the range writes with the holder expected back: one owning its bytes, or one of the
// helper's two fixed holders.
struct SerialCase {
    const char* name;
    bool noRange;
    hostsim::ArrangeSettings::RangeSerial mode;
    int fallback;  // -1 own bytes, 0 empty, 1 not implemented
    QByteArray bytes;  // own bytes: exactly these (empty: any)
};
void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

const SerialCase kSerial[] = {
    {"NoRangeGivesTheEmptyHolder", true, hostsim::ArrangeSettings::RangeSerial::kShapes, 0, {}},
    {"ARangeThatWritesNothingIsTwoZeroBytes", false, hostsim::ArrangeSettings::RangeSerial::kNothing, -1,
     QByteArray(2, '\0')},
    {"NotImplementedGivesItsHolder", false, hostsim::ArrangeSettings::RangeSerial::kNotImpl, 1, {}},
};

class RangeSerialisation : public ShapeSelectionArrange, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(RangeSerialisation, FramesTheBytesOrFallsBackAndLeavesTheWriterEmpty) {
    const SerialCase& c = GetParam();
    host.model.selection = {add(st::kRect, QRectF(0, 0, 100, 100))};
    host.arrange.rangeSerial = c.mode;
    zv_comptr<oldapi::VuxShapeRange> range;
    ASSERT_EQ(0, host.selection.get_ShapeRange(range.put()));
    binary_rw::StreamHolder held = serializeShapeRangeForIncBackup(c.noRange ? nullptr : range.get());
    IZIncBackupSeriHelper* helper = _vux_GetIncbackupSeriHelper();
    if (c.fallback >= 0) {
        const binary_rw::StreamHolder expected = c.fallback == 0 ? helper->EmptyHolder() : helper->NotImplementedHolder();
        // The pointers are compared, not the contents: a fallback must be the helper's own holder,
        // and owns being 0 tells the caller not to free it.
        EXPECT_EQ(expected.data, held.data);
        EXPECT_EQ(0, held.owns);
    } else {
        EXPECT_EQ(1, held.owns);
        EXPECT_EQ(c.bytes, QByteArray(reinterpret_cast<const char*>(held.data), int(held.size)));
    }
    // Bytes marked as owned came to the caller and are released with std::free; the fallback
    // holders must not be.
    if (held.owns) std::free(held.data);
    binary_rw::BinWriter& writer = shapeSerializeWriter();
    // The writer is shared between calls and must be left ready for the next one. Position 2 with
    // no data matches the two count bytes at the head, the same two that a range writing nothing
    // returns as zeros. Names left interned would be carried into the next range's count.
    EXPECT_EQ(2u, writer.position());
    EXPECT_EQ(0u, writer.mainDataLength());
    EXPECT_EQ(0, writer.internedCount());
}

INSTANTIATE_TEST_SUITE_P(Rows, RangeSerialisation, ::testing::ValuesIn(kSerial),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
