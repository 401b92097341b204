// The picture adjustments as the host executes them: colour mode, reset
// picture, and the exported steps beside the step commands.
#include <gtest/gtest.h>

#include "commands/cmd_shape_selection.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

namespace st = hostsim::shapetype;

// Brings the layer up before each test, so a test can run commands by number through host.exec and
// then read the outcome back from the host's own model.
class ShapeSelectionPicture : public support::ShapeHostTest {
protected:
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }
    // A property that is absent reads as 0.0 here, so an expected level such as 0.4 or 0.5 also
    // shows that the key is stored.
    double level(int id, const char* key) { return shape(id).props.value(key).toDouble(); }
    // The undo steps' keys alone.
    QStringList stepKeys() const {
        // Keys come out in the order of the undo stack. Comparing with a one-element list
        // therefore checks both the step's key and that no second step was made.
        QStringList keys;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) keys << e.key;
        return keys;
    }
};

// ---- colour mode --------------------------------------------------------------------------------

struct ColorCase {
    // The name becomes the test's suffix; the levels and the colour type are what the picture must
    // hold after the command.
    const char* name;
    QVariant value;  // invalid: no value in the pump
    double brightness, contrast;
    int colorType;
};
// GoogleTest finds this overload by argument lookup and prints the row's name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

// The colour type stored is the value plus one: 3 gives 4, 1 gives 2, 2 gives 3, and no value
// gives 1. Rows that expect 0.4 and 0.7 expect the starting levels untouched.
const ColorCase kColorModes[] = {
    {"WashedOutSetsItsLevels", 3, 0.85, 0.15, 4},
    {"GreyKeepsTheLevels", 1, 0.4, 0.7, 2},
    {"BlackAndWhiteKeepsTheLevels", 2, 0.4, 0.7, 3},
    {"AutomaticWithoutAValueMakesThemNeutral", QVariant(), 0.5, 0.5, 1},
};

class ColorMode : public ShapeSelectionPicture, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorMode, SetsTheColourTypeOfThePicturesInOneStep) {
    const ColorCase& c = GetParam();
    // The starting levels differ from both the neutral 0.5 and the washed-out 0.85 and 0.15, so a
    // level left alone can't be mistaken for one that was set.
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000), {{"brightness", 0.4}, {"contrast", 0.7}});
    const int rect = add(st::kRect, QRectF(2000, 0, 1000, 1000));
    host.model.selection = {pic, rect};
    ASSERT_EQ(0, host.exec(41116, c.value));
    EXPECT_NEAR(c.brightness, level(pic, "brightness"), 1e-6);
    EXPECT_NEAR(c.contrast, level(pic, "contrast"), 1e-6);
    EXPECT_EQ(c.colorType, shape(pic).props.value("colortype").toInt());
    // The rectangle was added without properties and is selected too; a single key on it would
    // mean the command wrote to a shape that is no picture.
    EXPECT_TRUE(shape(rect).props.isEmpty());
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_PictureColor"}, stepKeys());
}

INSTANTIATE_TEST_SUITE_P(Rows, ColorMode, ::testing::ValuesIn(kColorModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionPicture, AColourTypeTheHostRefusesLeavesTheLevelsAndStillSucceeds) {
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000), {{"brightness", 0.4}});
    host.model.selection = {pic};
    // INT32_MAX is the value the host won't take. The key must stay absent, not appear with a
    // clamped or wrapped number.
    ASSERT_EQ(0, host.exec(41116, INT32_MAX));
    EXPECT_FALSE(shape(pic).props.contains("colortype"));
    EXPECT_NEAR(0.4, level(pic, "brightness"), 1e-6);
}

// ---- reset picture ------------------------------------------------------------------------------

TEST_F(ShapeSelectionPicture, ResetTakesOnlyThePicturesFormattingAwayAndNeutralisesTheRange) {
    // These five keys go on the picture and on the rectangle alike, so the test can tell
    // formatting removed from the picture from formatting removed from the whole selection.
    const QVariantMap formatted{{"fillType", 3},       {"lineWeight", 2.0},     {"effectGlow", 1},
                                {"shape3dDepth", 12},  {"scene3dCamera", 5}};
    QVariantMap picProps = formatted;
    // Properties given to the picture alone. The reset brings the first four to fixed values and
    // removes the effects list.
    const QVariantMap own{{"brightness", 0.2}, {"contrast", 0.9}, {"colortype", 3}, {"transparentbg", 1},
                          {"effects", QVariantList{QVariantMap{{"type", 11}}}}};
    for (auto it = own.begin(); it != own.end(); ++it) picProps.insert(it.key(), it.value());
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000), picProps);
    const int rect = add(st::kRect, QRectF(2000, 0, 1000, 1000), formatted);
    host.model.selection = {pic, rect};
    ASSERT_EQ(0, host.exec(41123));
    for (const QString& key : formatted.keys()) EXPECT_FALSE(shape(pic).props.contains(key)) << key.toStdString();
    // The whole map is compared, so a changed value on the rectangle fails as surely as a missing
    // key.
    EXPECT_EQ(formatted, shape(rect).props);
    EXPECT_NEAR(0.5, level(pic, "brightness"), 1e-6);
    EXPECT_NEAR(0.5, level(pic, "contrast"), 1e-6);
    EXPECT_EQ(1, shape(pic).props.value("colortype").toInt());
    // An absent key would read as 0 as well, so this accepts either a stored 0 or a removed
    // property.
    EXPECT_EQ(0, shape(pic).props.value("transparentbg").toInt());
    EXPECT_FALSE(shape(pic).props.contains("effects"));
    EXPECT_EQ(QStringList{"restore " + shape(pic).name + " 1"}, logged("restore"));
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_ResetPicture"}, stepKeys());
    // One undo has to bring back everything the reset touched, including the nested effects list,
    // which is why the full property map is compared and not single keys.
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(picProps, shape(pic).props);
}

// testP and customGeometry are written into the picture's properties and steer the reset; geometry
// and restores are the outcome.
struct GeometryCase {
    const char* name;
    int testP, customGeometry;
    int geometry;  // the picture's geometry after the reset
    int restores;
};
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

// Each picture starts with geometry 3. Passing test P keeps 3 with one restore, failing both tests
// turns 3 into 4 without a restore, and a custom geometry keeps 3 without one. The first and last
// rows differ in the restore count alone.
constexpr GeometryCase kGeometries[] = {
    {"PassingTestPIsRestored", 1, 0, 3, 1},
    {"NeitherGetsTheResetPreset", 0, 0, 4, 0},
    {"CustomGeometryKeepsItsOwn", 0, 1, 3, 0},
};

class ResetGeometry : public ShapeSelectionPicture, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(ResetGeometry, FollowsTheHostsTests) {
    const GeometryCase& c = GetParam();
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000),
                        {{"geometry", 3}, {"testp", c.testP}, {"customgeom", c.customGeometry}});
    host.model.selection = {pic};
    ASSERT_EQ(0, host.exec(41123));
    EXPECT_EQ(c.geometry, shape(pic).props.value("geometry").toInt());
    EXPECT_EQ(c.restores, logged("restore").size());
}

INSTANTIATE_TEST_SUITE_P(Rows, ResetGeometry, ::testing::ValuesIn(kGeometries),
                         [](const auto& info) { return std::string(info.param.name); });

// The selection holds just the group's id, so the picture can be reached only by going down into
// the group.
TEST_F(ShapeSelectionPicture, APictureInsideAGroupIsResetToo) {
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000), {{"fillType", 3}});
    const int rect = add(st::kRect, QRectF(2000, 0, 1000, 1000));
    hostsim::Shape g;
    g.type = st::kGroup;
    host.model.selection = {host.model.group({pic, rect}, g)->id};
    ASSERT_EQ(0, host.exec(41123));
    EXPECT_FALSE(shape(pic).props.contains("fillType"));
}

struct ResetFaultCase {
    const char* name;
    // Name of the host operation that is made to fail.
    const char* op;
};
void PrintTo(const ResetFaultCase& c, std::ostream* os) { *os << c.name; }

constexpr ResetFaultCase kResetFaults[] = {
    {"NoDrawingShapeList", "getDrawingShapeList"},
    {"GatheringFails", "gatherShapes"},
};

class ResetFault : public ShapeSelectionPicture, public ::testing::WithParamInterface<ResetFaultCase> {};

TEST_P(ResetFault, FailsAndChangesNothing) {
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000), {{"fillType", 3}, {"brightness", 0.2}});
    host.model.selection = {pic};
    // A copy taken before the fault is armed; comparing the model with it afterwards catches a
    // change to any part that its equality covers.
    const hostsim::Model before = host.model;
    host.faults.fail(QString::fromLatin1(GetParam().op));
    EXPECT_EQ(status::kFail, host.exec(41123));
    EXPECT_TRUE(host.model == before);
    EXPECT_TRUE(stepKeys().isEmpty());
    // A failure must not leave a transaction open, or later changes would join a step nobody ends.
    EXPECT_FALSE(host.transactions.IsInTrans());
}

INSTANTIATE_TEST_SUITE_P(Rows, ResetFault, ::testing::ValuesIn(kResetFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionPicture, AFailingSetterLeavesTheOthersToRun) {
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000), {{"brightness", 0.2}, {"contrast", 0.9}});
    host.model.selection = {pic};
    // With this one setter failing, contrast stays at 0.9 while brightness still goes from 0.2 to
    // 0.5 and the colour type becomes 1. The command as a whole returns 0.
    host.faults.fail(QStringLiteral("put_Contrast"));
    ASSERT_EQ(0, host.exec(41123));
    EXPECT_NEAR(0.9, level(pic, "contrast"), 1e-6);
    EXPECT_NEAR(0.5, level(pic, "brightness"), 1e-6);
    EXPECT_EQ(1, shape(pic).props.value("colortype").toInt());
}

// ---- the exported steps ---------------------------------------------------------------------------

struct Probe : ZCmdShapeSelection {
    using ZCmdShapeSelection::OnIncrBrightness;
    using ZCmdShapeSelection::OnIncrContrast;
};

TEST_F(ShapeSelectionPicture, ExportedStepsTakeAnyStepAndRefuseANullRange) {
    const int pic = add(st::kPicture, QRectF(0, 0, 1000, 1000));
    // The range is reference counted, so the test gives it back with Release and doesn't delete
    // it.
    auto* range = new hostsim::ShapeRange(&host, {pic});
    Probe probe;
    EXPECT_EQ(0, probe.OnIncrContrast(range, 0.25));
    EXPECT_EQ(0, probe.OnIncrBrightness(range, -0.1));
    range->Release();
    // The picture has no stored levels, so the steps count from the neutral 0.5: 0.5 + 0.25 = 0.75
    // for contrast and 0.5 - 0.1 = 0.4 for brightness.
    EXPECT_NEAR(0.75, level(pic, "contrast"), 1e-6);
    EXPECT_NEAR(0.4, level(pic, "brightness"), 1e-6);
    EXPECT_EQ(status::kInvalidArg, probe.OnIncrBrightness(nullptr, 0.03));
    EXPECT_EQ(status::kInvalidArg, probe.OnIncrContrast(nullptr, 0.03));
}

}  // namespace
