// The shape-selection commands as the host executes them on a brought-up
// layer: which run outside a transaction, which are one undo step, what is
// repainted; the commands the library does not register, called directly.
#include <gtest/gtest.h>

#include <functional>

#include "commands/cmd_shape_selection.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

using hostsim::Host;
namespace st = hostsim::shapetype;

constexpr HRESULT kNotHandled = status::kNotHandled;

class ShapeSelectionExec : public support::ShapeHostTest {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test here runs against a
    // layer that did not come up.
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }

    // As the host routes a command the library does not register.
    HRESULT direct(uint32_t id) {
        // gtest builds a new fixture for each test, so the handler is given this host's layer
        // right before Exec instead of keeping the one from an earlier call.
        ZCmdShapeSelection& handler = getCmdShapeSelection();
        handler.SetContext(&host.layer);
        return handler.Exec(&cmdgroup::kShape, id, 0, nullptr, &host);
    }
    // Lets a table row choose its route: through the host's own dispatch, or straight to the
    // handler for ids the host would not find.
    HRESULT run(uint32_t id, bool unregistered) { return unregistered ? direct(id) : host.exec(id); }
};

// ---- nudge: one step, repainted once over the old and new bounds ------------------------------

TEST_F(ShapeSelectionExec, NudgeRightIsOneStepRepaintedOnceOverBothBounds) {
    const int a = add(st::kRect, QRectF(1500, 1500, 1500, 1000));
    host.model.selection = {a};
    // Drops whatever was recorded while the shape was added, so that only the repaints of the
    // command itself are compared.
    host.view.invalidated.clear();
    ASSERT_EQ(0, host.exec(41009));
    EXPECT_EQ(QRectF(1620, 1500, 1500, 1000), shape(a).frame);
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_NudgeRight \"Nudge Object\""}, undoKeys());
    // One rectangle has to cover both places: the old bounds run from 1500 to 3000 and the new
    // ones, 120 further right, from 1620 to 3120. Their union starts at 1500 and is 3120 - 1500 =
    // 1620 wide. Two separate rectangles would fail, even if they covered the same area.
    EXPECT_EQ(QVector<QRect>{QRect(1500, 1500, 1620, 1000)}, host.view.invalidated);
    EXPECT_FALSE(host.transactions.IsInTrans());
}

TEST_F(ShapeSelectionExec, AFailingNudgeStillCommitsItsStepAndSucceeds) {
    const int a = add(st::kRect, QRectF(1500, 1500, 1500, 1000));
    host.model.selection = {a};
    // A refused nudge is not reported: the frame stays where it was, yet the command returns 0 and
    // its step goes on the undo stack. The failing rows of kArrange expect the opposite, an error
    // status and no step, so the two kinds of command must not be given the same error handling.
    host.faults.fail(QStringLiteral("Nudge"));
    ASSERT_EQ(0, host.exec(41009));
    EXPECT_EQ(QRectF(1500, 1500, 1500, 1000), shape(a).frame);
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_NudgeRight \"Nudge Object\""}, undoKeys());
}

// ---- commands that change nothing --------------------------------------------------------------

struct QuietCase {
    const char* name;
    uint32_t id;
    uint32_t group;  // 0: the shape group
    // True sends the row through direct(), which passes the shape group itself, so the group field
    // counts only in rows where this is false.
    bool unregistered;
    HRESULT status;
};
// gtest finds PrintTo by the parameter's type and uses it in failure messages; without it the
// struct would be dumped as bytes. The other case structs have one for the same reason.
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

// A quiet command may still succeed, fail or decline, so the status is part of the row. 41002
// shows that the group matters: with group 3 it returns 0 and leaves no step, while in kArrange,
// under the shape group, the same id reorders the shapes as one undo step.
constexpr QuietCase kQuiet[] = {
    {"RegisteredWithoutAction", 41079, 0, false, kNotHandled},
    {"WordArtShapeOfShapesThatAreNoWordArtFails", 41084, 0, false, status::kFail},
    {"PathEditingOfAShapeWithoutNodesFails", 41063, 0, true, status::kFail},
    {"AnotherGroupDropsItsEmptyStep", 41002, 3, false, 0},
    {"TextEditingNeedsOneShape", 41101, 0, false, 0},
};

class QuietCommands : public ShapeSelectionExec, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietCommands, LeaveNoStepAndRepaintNothing) {
    const QuietCase& c = GetParam();
    // Two shapes are selected on purpose: 41101 starts text editing when exactly one is selected,
    // as a later test shows, and here it has to return 0 without doing so.
    host.model.selection = {add(st::kRect, QRectF(0, 0, 1000, 1000)), add(st::kEllipse, QRectF(2000, 0, 1000, 1000))};
    // Copied after the selection is set, so a difference from the copy can only come from the
    // command.
    const hostsim::Model before = host.model;
    host.view.invalidated.clear();
    // The direct call takes neither an argument nor a group; the host route gets an empty argument
    // and the group of the row.
    const HRESULT hr = c.unregistered ? direct(c.id) : host.exec(c.id, QVariant(), 0, c.group);
    EXPECT_EQ(c.status, hr);
    EXPECT_TRUE(host.model == before);
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_TRUE(host.view.invalidated.isEmpty());
    EXPECT_FALSE(host.transactions.IsInTrans());
    EXPECT_TRUE(logged("text-edit").isEmpty());
}

// Makes one test of each row. The row's name becomes part of the test's name, so it has to be
// unique within the table and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, QuietCommands, ::testing::ValuesIn(kQuiet),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionExec, TextEditingOfOneShapeStartsWithoutAStep) {
    const int a = add(st::kRect, QRectF(0, 0, 1000, 1000));
    host.model.selection = {a};
    EXPECT_EQ(0, host.exec(41101));
    // The start of editing is seen only in the log: it is not a change of the document by itself,
    // so the undo stack stays empty.
    EXPECT_EQ(QStringList{"text-edit " + shape(a).name + " ch=0"}, logged("text-edit"));
    EXPECT_TRUE(undoKeys().isEmpty());
}

TEST_F(ShapeSelectionExec, ASelectionWithoutARangeFailsBeforeAnyTransaction) {
    host.model.selection = {add(st::kRect, QRectF(0, 0, 1000, 1000))};
    // Shapes are selected, but no range can be had for them. The command has to find this out
    // before it opens a transaction, or it would have to roll one back on this path.
    host.selection.rangeless = true;
    EXPECT_EQ(status::kFail, host.exec(41000));
    EXPECT_FALSE(host.transactions.IsInTrans());
    EXPECT_TRUE(undoKeys().isEmpty());
}

// ---- the format task pane ----------------------------------------------------------------------

struct PaneCase {
    const char* name;
    uint32_t id;
    // Marks the second shape only. The picture in front of it stays unmarked, so one older shape
    // in the selection is enough to make 41219 answer that it is not handled.
    bool legacy;
    bool withCapable;  // the second shape has capability 3, else it is a plain rectangle
    HRESULT status;
    const char* told;  // the pane's three values; null: no pane
};
void PrintTo(const PaneCase& c, std::ostream* os) { *os << c.name; }

// The values depend on the selection as well as on the command. For 41104 a picture and a plain
// rectangle give "1 2 0", but with a capable second shape the result is "1 1 2". 41207 gives "0 0
// 0" whether or not an older shape is selected.
constexpr PaneCase kPanes[] = {
    {"FormatOfDrawingML", 41219, false, false, 0, "1 1 1"},
    {"FormatOfOlderShapesIsNotHandled", 41219, true, false, kNotHandled, nullptr},
    {"PictureThenRectangle", 41104, false, false, 0, "1 2 0"},
    {"PictureThenCapableShape", 41104, false, true, 0, "1 1 2"},
    {"AlwaysOnDrawingML", 41207, false, false, 0, "0 0 0"},
    {"AlwaysOnOlderShapes", 41207, true, false, 0, "0 0 0"},
    {"TwoShapesAreNoChart", 41225, false, false, 0, "1 4 32768"},
};

class FormatPane : public ShapeSelectionExec, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(FormatPane, IsToldWhatToShowWithoutAStep) {
    const PaneCase& c = GetParam();
    QVariantMap second;
    if (c.withCapable) second.insert("cap3", 1);
    if (c.legacy) second.insert("legacy", 1);
    // The picture comes first in all rows; only the properties of the rectangle after it vary.
    host.model.selection = {add(st::kPicture, QRectF(0, 0, 1000, 1000)), add(st::kRect, QRectF(2000, 0, 1000, 1000), second)};
    EXPECT_EQ(c.status, host.exec(c.id));
    // Asked for without the three values, so a notification with other values is caught too: a row
    // with values expects exactly one line, a row without them expects none.
    const QStringList told = logged("pane 24583 notify 1804");
    if (c.told)
        EXPECT_EQ(QStringList{QStringLiteral("pane 24583 notify 1804 ") + c.told}, told);
    else
        EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_FALSE(host.transactions.IsInTrans());
}

INSTANTIATE_TEST_SUITE_P(Rows, FormatPane, ::testing::ValuesIn(kPanes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionExec, OneChartTellsThePaneItsOwnValues) {
    // A single chart makes 41225 send "32 1 1". The row TwoShapesAreNoChart sends the same command
    // with two ordinary shapes and expects "1 4 32768".
    host.model.selection = {add(st::kRect, QRectF(0, 0, 1000, 1000), {{"kind", "chart"}})};
    EXPECT_EQ(0, host.exec(41225));
    EXPECT_EQ(QStringList{"pane 24583 notify 1804 32 1 1"}, logged("pane 24583 notify 1804"));
}

// ---- SmartArt takes its restricted path when it comes first --------------------------------------

struct SmartArtCase {
    const char* name;
    bool smartArtFirst;
    HRESULT status;
    // Number of group calls expected in the log. The test also reads it as a flag: 0 means no undo
    // step and no new group to look at.
    int groups;
};
void PrintTo(const SmartArtCase& c, std::ostream* os) { *os << c.name; }

constexpr SmartArtCase kSmartArt[] = {
    {"SmartArtFirstIsRestricted", true, kNotHandled, 0},
    {"SmartArtSecondGroupsAsAnyShape", false, 0, 1},
};

class SmartArtGroup : public ShapeSelectionExec, public ::testing::WithParamInterface<SmartArtCase> {};

TEST_P(SmartArtGroup, GroupsOnlyWhenTheSmartArtIsNotFirst) {
    const SmartArtCase& c = GetParam();
    const int art = add(st::kRect, QRectF(0, 0, 1000, 1000), {{"kind", "smartart"}});
    const int rect = add(st::kRect, QRectF(2000, 0, 1000, 1000));
    // The shapes and their z-order are the same in both rows. Only the order of the ids in the
    // selection differs, so it is the first selected shape that decides which path is taken.
    host.model.selection = c.smartArtFirst ? QVector<int>{art, rect} : QVector<int>{rect, art};
    EXPECT_EQ(c.status, host.exec(41000));
    EXPECT_EQ(c.groups, logged("group ").size());
    // The blank after Group belongs to the expected undo text; the comparison is exact and fails
    // without it.
    EXPECT_EQ(c.groups ? QStringList{"DgUil_VUX_Cmd_Group \"Group \""} : QStringList(), undoKeys());
    if (c.groups) {
        // Stops here if the selection is not a single shape, since the lines below index it. After
        // grouping, the new group is what is selected, and both shapes name it as their parent.
        ASSERT_EQ(1, host.model.selection.size());
        EXPECT_EQ(st::kGroup, shape(host.model.selection[0]).type);
        EXPECT_EQ(host.model.selection[0], shape(art).parent);
        EXPECT_EQ(host.model.selection[0], shape(rect).parent);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SmartArtGroup, ::testing::ValuesIn(kSmartArt),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- arranging and picture steps: each one undo step ----------------------------------------------

struct ArrangeCase {
    const char* name;
    uint32_t id;
    bool unregistered;
    const char* fault;                         // a host call made to fail; null: none
    HRESULT status;
    // A row with a check expects one undo step and one repaint. A row with null expects a failure
    // that leaves the model, the undo stack and the view as they were.
    std::function<void(Host&, int, int, int)> check;  // with shapes a, b, c: z-order a, c, b, a and b selected
};
void PrintTo(const ArrangeCase& c, std::ostream* os) { *os << c.name; }

// The ids run from back to front, so the last one is on top.
QVector<int> topLevel(Host& h) { return h.topLevelIds(); }

// The shapes start as a, c, b with a and b selected. Bringing forward moves a past c, while b is
// on top already, which gives c, a, b. Sending backward moves b past c, while a is at the back
// already, which gives a, b, c. In the four order rows a and b keep their order relative to each
// other. The table is const rather than constexpr because it holds std::function members.
const ArrangeCase kArrange[] = {
    {"BringToFront", 41002, false, nullptr, 0,
     [](Host& h, int a, int b, int c) { EXPECT_EQ((QVector<int>{c, a, b}), topLevel(h)); }},
    {"SendToBack", 41003, false, nullptr, 0,
     [](Host& h, int a, int b, int c) { EXPECT_EQ((QVector<int>{a, b, c}), topLevel(h)); }},
    {"BringForward", 41004, false, nullptr, 0,
     [](Host& h, int a, int b, int c) { EXPECT_EQ((QVector<int>{c, a, b}), topLevel(h)); }},
    {"SendBackward", 41005, false, nullptr, 0,
     [](Host& h, int a, int b, int c) { EXPECT_EQ((QVector<int>{a, b, c}), topLevel(h)); }},
    {"RotateLeftUpdatesConnections", 41017, false, nullptr, 0,
     [](Host& h, int a, int b, int) {
         // The angle is kept within one full turn: a quarter to the left from 0 is stored as 270,
         // not as -90.
         EXPECT_EQ(270.0, h.model.find(a)->rot);
         EXPECT_EQ(270.0, h.model.find(b)->rot);
         EXPECT_EQ(2, h.log.count(QStringLiteral("connections ")));
     }},
    {"RotateRight", 41018, false, nullptr, 0, [](Host& h, int a, int, int) { EXPECT_EQ(90.0, h.model.find(a)->rot); }},
    {"FlipHorizontal", 41019, false, nullptr, 0,
     [](Host& h, int a, int b, int) { EXPECT_TRUE(h.model.find(a)->flipH && h.model.find(b)->flipH); }},
    {"FlipVertical", 41020, false, nullptr, 0,
     [](Host& h, int a, int, int) { EXPECT_TRUE(h.model.find(a)->flipV && !h.model.find(a)->flipH); }},
    {"UnionMakesOneFreeform", 41256, true, nullptr, 0,
     [](Host& h, int a, int b, int c) {
         // Guards the two index accesses below. A fatal failure inside the lambda leaves only the
         // lambda; the test itself goes on with its remaining checks.
         ASSERT_EQ(2, topLevel(h).size());
         EXPECT_EQ(c, topLevel(h)[0]);
         const hostsim::Shape* merged = h.model.find(topLevel(h)[1]);
         EXPECT_EQ(st::kFreeform, merged->type);
         // The merged frame spans both sources: a covers 3000 to 4000 and b covers 5000 to 6000,
         // so it starts at 3000 and is 3000 wide. The gap between them is included.
         EXPECT_EQ(QRectF(3000, 0, 3000, 1000), merged->frame);
         EXPECT_FALSE(h.model.find(a) || h.model.find(b));
     }},
    {"CombineIsKindFour", 41260, true, nullptr, 0,
     [](Host& h, int, int, int) { EXPECT_EQ(1, h.log.count(QStringLiteral("merge 4 "))); }},
    {"NothingCommitsAnEmptyStep", 41090, true, nullptr, 0, [](Host&, int, int, int) {}},
    {"AFailingGroupKeepsTheShapes", 41000, false, "Group", status::kFail, nullptr},
    {"AFailingZOrderKeepsTheOrder", 41002, false, "ZOrder", status::kFail, nullptr},
    {"AFailingMergeKeepsTheShapes", 41257, true, "MergeShapes", status::kFail, nullptr},
    {"NoTransactionNoTurn", 41017, false, "StartTrans", status::kFail, nullptr},
    {"ARefusedCommitTakesTheTurnBack", 41018, false, "CommitTrans", status::kFail, nullptr},
    {"AFailingFlipKeepsTheShapes", 41019, false, "RangeFlip", status::kFail, nullptr},
};

class Arrange : public ShapeSelectionExec, public ::testing::WithParamInterface<ArrangeCase> {};

TEST_P(Arrange, IsOneUndoStepOrNone) {
    const ArrangeCase& c = GetParam();
    // The order of these three calls makes the z-order a, c, b that the checks rely on. Shape c
    // lies between the selected two in depth, so a move past it can be seen, and at x 0 it stays
    // outside their common frame.
    const int a = add(st::kRect, QRectF(3000, 0, 1000, 1000));
    const int c3 = add(st::kRect, QRectF(0, 0, 1000, 1000));
    const int b = add(st::kEllipse, QRectF(5000, 0, 1000, 1000));
    host.model.selection = {a, b};
    // Set only after the shapes are in place, so the fault hits the command and not the
    // preparation.
    if (c.fault) host.faults.fail(QLatin1String(c.fault));
    const hostsim::Model before = host.model;
    host.view.invalidated.clear();
    EXPECT_EQ(c.status, run(c.id, c.unregistered));
    // Has to hold for the rows with a fault as well: neither a refused start nor a refused commit
    // may leave a transaction open for the next command.
    EXPECT_FALSE(host.transactions.IsInTrans());
    if (c.check) {
        c.check(host, a, b, c3);
        // The row NothingCommitsAnEmptyStep comes through here too, so 41090 has to leave one step
        // and one repaint although its check looks at nothing.
        EXPECT_EQ(1, host.transactions.undoStack().size());
        EXPECT_EQ(1, host.view.invalidated.size());
        return;
    }
    // In the CommitTrans row the fault comes at the end of the step, so the model can equal the
    // copy only if the turn has been rolled back.
    EXPECT_TRUE(host.model == before);
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_TRUE(host.view.invalidated.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, Arrange, ::testing::ValuesIn(kArrange),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionExec, UngroupSetsTheShapesFreeInOneStep) {
    const int a = add(st::kRect, QRectF(0, 0, 1000, 1000));
    const int b = add(st::kRect, QRectF(2000, 0, 1000, 1000));
    hostsim::Shape g;
    g.type = st::kGroup;
    // The group is built in the model directly, not by a command, so the undo stack holds only the
    // ungroup step when its size is compared.
    const int group = host.model.group({a, b}, g)->id;
    host.model.selection = {group};
    ASSERT_EQ(0, host.exec(41001));
    EXPECT_FALSE(host.model.find(group));
    EXPECT_EQ((QVector<int>{a, b}), host.topLevelIds());
    EXPECT_EQ(1, host.transactions.undoStack().size());
    // Undoing the single step must bring back the group under its old id, which the find below
    // looks up.
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model.find(group));
}

TEST_F(ShapeSelectionExec, OrderInsideAGroupMovesAmongTheGroupsShapes) {
    const int outside = add(st::kRect, QRectF(0, 4000, 1000, 1000));
    const int x = add(st::kRect, QRectF(0, 0, 1000, 1000));
    const int y = add(st::kRect, QRectF(2000, 0, 1000, 1000));
    const int z = add(st::kRect, QRectF(4000, 0, 1000, 1000));
    hostsim::Shape g;
    g.type = st::kGroup;
    const int group = host.model.group({x, y, z}, g)->id;
    host.model.selection = {group};
    // The group stays the selection and x is selected inside it. The order command has to work on
    // the sub-selection; applied to the group, it would leave the children as they were.
    host.model.subSelection = {x};
    ASSERT_EQ(0, host.exec(41002));
    EXPECT_EQ((QVector<int>{y, z, x}), shape(group).children);
    QVector<int> order;
    for (const hostsim::Shape& s : host.model.shapes) order << s.id;
    // The flat list holds the group followed by its children in their own order, so it has to
    // change together with the children list. Shape x goes behind z in both, and the shape outside
    // keeps its place.
    EXPECT_EQ((QVector<int>{outside, group, y, z, x}), order);
}

struct PictureCase {
    const char* name;
    uint32_t id;
    double start;
    const char* key;
    double after;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// A contrast step is 0.03: 0.5 becomes 0.53 or 0.47. The brightness rows start 0.01 away from an
// end of the range, so a step larger than that has to be cut off at 1.0 or 0.0.
constexpr PictureCase kPictureSteps[] = {
    {"MoreContrast", 41117, 0.5, "contrast", 0.53},
    {"LessContrast", 41118, 0.5, "contrast", 0.47},
    {"MoreBrightnessStopsAtOne", 41119, 0.99, "brightness", 1.0},
    {"LessBrightnessStopsAtZero", 41120, 0.01, "brightness", 0.0},
};

class PictureStep : public ShapeSelectionExec, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureStep, MovesThePicturesOnlyWithinZeroAndOne) {
    const PictureCase& c = GetParam();
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000), {{c.key, c.start}});
    const int rect = add(st::kRect, QRectF(2000, 0, 1000, 1000));
    host.model.selection = {pic, rect};
    ASSERT_EQ(0, host.exec(c.id));
    EXPECT_NEAR(c.after, shape(pic).props.value(c.key).toDouble(), 1e-6);
    // The rectangle is selected too but is no picture, so it must not even gain the property.
    EXPECT_FALSE(shape(rect).props.contains(c.key));
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

INSTANTIATE_TEST_SUITE_P(Rows, PictureStep, ::testing::ValuesIn(kPictureSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionExec, ResetCropWithoutATransactionKeepsTheCrop) {
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000), {{"srcl", 0.1}});
    host.model.selection = {pic};
    // Without a transaction the crop must not be touched at all: the property survives and the log
    // shows no reset call, not merely one that was undone.
    host.faults.fail(QStringLiteral("StartTrans"));
    EXPECT_EQ(status::kFail, host.exec(41261));
    EXPECT_TRUE(shape(pic).props.contains("srcl"));
    EXPECT_TRUE(logged("reset-crop").isEmpty());
}

TEST_F(ShapeSelectionExec, ResetCropIsAStepOfItsOwn) {
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000), {{"srcl", 0.1}, {"srcb", 0.2}});
    host.model.selection = {pic};
    ASSERT_EQ(0, host.exec(41261));
    // The crop values are removed from the properties, not set to zero.
    EXPECT_FALSE(shape(pic).props.contains("srcl") || shape(pic).props.contains("srcb"));
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_PictureResetCrop \"Reset Crop\""}, undoKeys());
    EXPECT_EQ(QStringList{"reset-crop " + shape(pic).name}, logged("reset-crop"));
}

// ---- text to SmartArt -----------------------------------------------------------------------------

struct SmartArtTextCase {
    const char* name;
    bool enabled;
    bool commandFails;
    int32_t resultState;
    HRESULT status;
    int conversions;
    int messages;
};
void PrintTo(const SmartArtTextCase& c, std::ostream* os) { *os << c.name; }

// The dialog's result and its failure are separate things. A cancelled dialog returns 0 with no
// conversion and no message, while a failing one returns kFail and shows a message. When disabled,
// the command fails before the dialog is run and shows nothing.
constexpr SmartArtTextCase kTextToSmartArt[] = {
    {"Disabled", false, false, 1, status::kFail, 0, 0},
    {"LayoutCommandFails", true, true, 1, status::kFail, 0, 1},
    {"Confirmed", true, false, 1, 0, 1, 0},
    {"Cancelled", true, false, 0, 0, 0, 0},
};

class TextToSmartArt : public ShapeSelectionExec, public ::testing::WithParamInterface<SmartArtTextCase> {};

TEST_P(TextToSmartArt, ConvertsWhatTheLayoutCommandConfirms) {
    const SmartArtTextCase& c = GetParam();
    host.model.selection = {add(st::kTextbox, QRectF(0, 0, 3000, 1000))};
    host.textToSmartArt.enabled = c.enabled;
    // A value that differs from the dialog's result states, so that the conversion can be seen to
    // receive this state and not the 0 or 1 of the result.
    host.textToSmartArt.commandState = 7;
    host.dialogs.runFails = c.commandFails;
    host.dialogs.resultState = c.resultState;
    EXPECT_EQ(c.status, direct(41274));
    ASSERT_EQ(c.conversions, host.textToSmartArt.conversions.size());
    if (c.conversions) {
        EXPECT_EQ(7, host.textToSmartArt.conversions[0].state);
    }
    EXPECT_EQ(c.enabled ? QStringList{"dialog 20601 document app state=1" + QString(c.commandFails ? " failed" : "")}
                        : QStringList(),
              logged("dialog 20601"));
    // Fatal on a mismatch, because the block below reads the first message.
    ASSERT_EQ(c.messages, host.messages.shown.size());
    if (c.messages) {
        EXPECT_EQ(QStringList{"message _vux_SmartArtResourceMiss"}, logged("message"));
        EXPECT_EQ(0x30u, host.messages.shown[0].buttons);
    }
    // Holds for the confirmed row as well: the conversion is requested, but the command leaves no
    // undo step of its own.
    EXPECT_TRUE(undoKeys().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, TextToSmartArt, ::testing::ValuesIn(kTextToSmartArt),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Get on an empty selection ------------------------------------------------------------------

TEST_F(ShapeSelectionExec, GetOnAnEmptySelectionDisablesAndHidesThePaneItems) {
    ZCmdShapeSelection& handler = getCmdShapeSelection();
    handler.SetContext(&host.layer);
    for (uint32_t id : {41000u, 41218u, 41219u, 41224u, 41225u}) {
        hostsim::CommandItem item;
        // Both flags start as true, so a false afterwards can only have been written by the
        // handler.
        item.visible = item.enabled = true;
        EXPECT_EQ(0, handler.Get(id, nullptr, &host, &item)) << id;
        EXPECT_FALSE(item.enabled) << id;
        // Of the ids tried, 41219 and 41224 must be hidden, while 41000, 41218 and 41225 stay
        // visible though disabled. The hidden range includes both of its ends.
        EXPECT_EQ(id < 41219 || id > 41224, item.visible) << id;
    }
    // With shapes the setters answer, so the item is not passed on.
    host.model.selection = {add(st::kRect, QRectF(0, 0, 1000, 1000))};
    hostsim::CommandItem item;
    EXPECT_EQ(0, handler.Get(41000, nullptr, &host, &item));
}

}  // namespace
