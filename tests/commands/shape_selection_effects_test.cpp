// The shadow and 3-D commands as the host executes them, the palette checks,
// the shadow groups and the typed 3-D depth.
#include <gtest/gtest.h>

#include "commands/cmd_shape_selection.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

namespace st = hostsim::shapetype;

// Executes shadow and 3-D commands through the host and reads the outcome from the shape's
// properties, the undo stack and the log. A common fixture brings up the layer and supplies the
// readers, and parameterized classes built on it each run one table. Many of these commands also
// switch the opposite effect off, so tests give a shape both effects and look at the two together.
// The last part calls the handler's check rules and the shadow classification directly, on ranges
// built by hand instead of a selection.
constexpr HRESULT kUnexpected = HRESULT(0x8000FFFF);

class ShapeSelectionEffects : public support::ShapeHostTest {
protected:
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }
    // Gives an invalid QVariant when the property was never written, which lets a test tell
    // "untouched" from "set to 0". The id must be one the model holds.
    QVariant prop(int id, const char* key) { return host.model.find(id)->props.value(key); }
    // The size of this list is the number of steps a user could undo, which is how the tests check
    // that a command forms a single step.
    QStringList undoKeys() const {
        QStringList keys;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) keys << e.key;
        return keys;
    }
    // QStringList::count compares whole strings, so the argument must be the complete log line and
    // not a part of it.
    int logged(const QString& line) const { return host.log.lines().count(line); }
    // Adds the rectangle without selecting it; the caller sets the selection.
    int rect(QVariantMap props = {}) { return add(st::kRect, QRectF(0, 0, 1000, 1000), props); }
};

// ---- shadow ---------------------------------------------------------------------------------------

struct ShadowCase {
    const char* name;
    uint32_t id;
    // Properties before the command; the test adds threed to them.
    QVariantMap before;
    // Property compared with the expected number after the command.
    const char* key;
    double after;
    // Whether the command must also switch 3-D off.
    bool threeDOff;
};
void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

// Switching the shadow on or off and nudging it turn 3-D off, while removing it with 41036 and
// toggling its transparency leave 3-D alone. A nudge moves by 1: shadowY goes from 2 to 1, and a
// missing shadowX counts as 0 and becomes 1. Transparency flips between 0 and 0.5.
const ShadowCase kShadowCases[] = {
    {"NoShadowLeavesThreeD", 41036, {{"shadow", -1}}, "shadow", 0, false},
    {"OnOffTurnsAVisibleShadowOff", 41038, {{"shadow", -1}}, "shadow", 0, true},
    {"OnOffTurnsAMissingShadowOn", 41038, {}, "shadow", -1, true},
    {"NudgeUpMovesTheShadowUp", 41039, {{"shadowY", 2.0}}, "shadowY", 1, true},
    {"NudgeRightMovesTheShadowRight", 41042, {}, "shadowX", 1, true},
    {"SemitransparentFromOpaque", 41045, {}, "shadowTransparency", 0.5, false},
    {"SemitransparentBackToOpaque", 41045, {{"shadowTransparency", 0.5}}, "shadowTransparency", 0, false},
};

class ShadowCommand : public ShapeSelectionEffects, public ::testing::WithParamInterface<ShadowCase> {};

// Two effects may change in one command, the shadow and the 3-D format, yet a single undo entry
// must cover them.
TEST_P(ShadowCommand, ChangesTheShadowInOneStep) {
    const ShadowCase& c = GetParam();
    QVariantMap props = c.before;
    // Set for each row, so that a command that leaves 3-D alone can be told from one that clears
    // it.
    props.insert("threed", 1);
    const int a = rect(props);
    host.model.selection = {a};
    ASSERT_EQ(0, host.exec(c.id));
    EXPECT_DOUBLE_EQ(c.after, prop(a, c.key).toDouble());
    EXPECT_EQ(c.threeDOff ? 0 : 1, prop(a, "threed").toInt());
    EXPECT_EQ(1, undoKeys().size());
}

// A generic lambda spares naming the parameter type; the returned row name has to be unique in the
// table.
INSTANTIATE_TEST_SUITE_P(Rows, ShadowCommand, ::testing::ValuesIn(kShadowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionEffects, ShadowPaletteSkipsALineForAPresetItRefuses) {
    const int line = add(st::kLine, QRectF(0, 0, 1000, 0), {{"threed", 1}});
    const int box = rect({{"threed", 1}});
    host.model.selection = {line, box};
    // Index 2 stands for shadow type 3. The line refuses that type and is passed over, but the
    // command still succeeds and goes on to the box.
    ASSERT_EQ(0, host.exec(41037, 2));
    // Invalid rather than 0: the refused type was not written to the line at all.
    EXPECT_FALSE(prop(line, "shadowType").isValid());
    EXPECT_EQ(3, prop(box, "shadowType").toInt());
    EXPECT_EQ(-1, prop(box, "shadow").toInt());
    EXPECT_EQ(0, prop(line, "threed").toInt());  // the range's 3-D goes off
    EXPECT_EQ(0, prop(box, "threed").toInt());
    // Index 4 is type 5, which the line does accept, so the skip depends on the preset and not on
    // the shape being a line.
    ASSERT_EQ(0, host.exec(41037, 4));
    EXPECT_EQ(5, prop(line, "shadowType").toInt());
}

// ---- 3-D ------------------------------------------------------------------------------------------

struct OnOffCase {
    const char* name;
    // Properties of the rectangle and of the ellipse; the test adds a visible shadow to both.
    QVariantMap first, second;
    // Expected threed for both shapes, since the command settles on one state for the whole
    // selection.
    int after;
};
void PrintTo(const OnOffCase& c, std::ostream* os) { *os << c.name; }

// The command goes off when the shapes it asks have 3-D and on when one of them lacks it. A shape
// with testv, or one with testu beside a plain shape, has no say: its missing 3-D does not turn
// the result to on.
const OnOffCase kOnOffCases[] = {
    {"EveryShapeHasItSoItGoesOff", {{"threed", 1}}, {{"threed", 1}}, 0},
    {"OneLacksItSoItGoesOnForAll", {{"threed", 1}}, {}, 1},
    {"AShapeOfTestVIsNotAsked", {{"threed", 1}}, {{"testv", 1}}, 0},
    {"TestUIsLeftOutBesideAPlainShape", {{"threed", 1}, {"testp", 0}}, {{"testu", 1}}, 0},
};

class ThreeDOnOff : public ShapeSelectionEffects, public ::testing::WithParamInterface<OnOffCase> {};

// The shadow has to disappear when 3-D goes off as well as when it goes on, so both shapes start
// with one.
TEST_P(ThreeDOnOff, SwitchesTheShadowOffEitherWay) {
    const OnOffCase& c = GetParam();
    QVariantMap first = c.first, second = c.second;
    first.insert("shadow", -1);
    second.insert("shadow", -1);
    const int a = rect(first), b = add(st::kEllipse, QRectF(2000, 0, 1000, 1000), second);
    host.model.selection = {a, b};
    ASSERT_EQ(0, host.exec(41048));
    // A property that was never written also reads as 0 here, so an expected 0 means "no 3-D" and
    // not that the command wrote it.
    EXPECT_EQ(c.after, prop(a, "threed").toInt());
    EXPECT_EQ(c.after, prop(b, "threed").toInt());
    EXPECT_EQ(0, prop(a, "shadow").toInt());
    EXPECT_EQ(0, prop(b, "shadow").toInt());
}

INSTANTIATE_TEST_SUITE_P(Rows, ThreeDOnOff, ::testing::ValuesIn(kOnOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionEffects, OnOffChangesNothingWhenTheShapesCannotBeGathered) {
    const int a = rect({{"shadow", -1}});
    host.model.selection = {a};
    // Gathering the shapes comes before any change, so its failure must reach the caller and leave
    // both effects as they were.
    host.faults.fail("gatherShapes");
    EXPECT_EQ(HRESULT(0x80004005), host.exec(41048));
    // Invalid means that threed was not even written as off.
    EXPECT_FALSE(prop(a, "threed").isValid());
    EXPECT_EQ(-1, prop(a, "shadow").toInt());
}

struct ThreeDCase {
    const char* name;
    uint32_t id;
    // An invalid QVariant stands for a command that takes no argument, such as the tilts.
    QVariant index;
    // Status expected from the host; kUnexpected is the standard E_UNEXPECTED, given for an index
    // outside a command's table.
    HRESULT result;
    const char* key;  // null: the format only made visible
    double value;
};
void PrintTo(const ThreeDCase& c, std::ostream* os) { *os << c.name; }

// Palette indexes count from 0 and the stored presets from 1: index 3 stores preset 4, and
// direction 8 stores 9, the last one, so 9 is refused. Intensity runs backwards, index 0 storing
// softness 3. Perspective takes 0 as on (-1) and a nonzero index such as 5 as off. The depth
// palette passes the depth itself, 144, and a tilt adds 5 to the rotation.
const ThreeDCase kThreeDCases[] = {
    {"PaletteSetsThePreset", 41047, 3, 0, "threedPreset", 4},
    {"TiltDownTurnsAboutY", 41049, QVariant(), 0, "threedRotY", 5},
    {"TiltLeftTurnsAboutX", 41051, QVariant(), 0, "threedRotX", 5},
    {"DepthFromThePalette", 41053, 144, 0, "threedDepth", 144},
    {"LastDirection", 41056, 8, 0, "threedExtrusion", 9},
    {"DirectionBeyondTheTable", 41056, 9, kUnexpected, nullptr, 0},
    {"NegativeDirection", 41056, -1, kUnexpected, nullptr, 0},
    {"PerspectiveOnForIndexZero", 41057, 0, 0, "threedPerspective", -1},
    {"PerspectiveOffOtherwise", 41057, 5, 0, "threedPerspective", 0},
    {"NegativeLighting", 41058, -1, kUnexpected, nullptr, 0},
    {"BrightestLightIsSoftest", 41059, 0, 0, "threedSoftness", 3},
    {"LightingIntensityBeyondTheTable", 41059, 3, kUnexpected, nullptr, 0},
    {"MatteSurface", 41060, 0, 0, "threedMaterial", 4},
    {"NegativeSurface", 41060, -1, kUnexpected, nullptr, 0},
};

class ThreeDCommand : public ShapeSelectionEffects, public ::testing::WithParamInterface<ThreeDCase> {};

TEST_P(ThreeDCommand, MakesTheFormatVisibleAndTheShadowGoesWithASuccess) {
    const ThreeDCase& c = GetParam();
    const int a = rect({{"shadow", -1}});
    host.model.selection = {a};
    EXPECT_EQ(c.result, host.exec(c.id, c.index));
    // Holds for refused indexes too: the format is made visible before the index is looked at,
    // which is why a refusal needs the rollback checked below.
    EXPECT_EQ(1, logged("threed put_Visible 1 " + host.model.find(a)->name));
    if (c.result != 0) {
        // The failed step is rolled back.
        EXPECT_TRUE(undoKeys().isEmpty());
        // The rollback takes the property away again instead of leaving it at 0.
        EXPECT_FALSE(prop(a, "threed").isValid());
        return;
    }
    // Reached for successful rows only, where key is not null.
    EXPECT_DOUBLE_EQ(c.value, prop(a, c.key).toDouble());
    EXPECT_EQ(0, prop(a, "shadow").toInt());
    EXPECT_EQ(1, undoKeys().size());
}

INSTANTIATE_TEST_SUITE_P(Rows, ThreeDCommand, ::testing::ValuesIn(kThreeDCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With vml set, the command that adds 5 to the Y rotation in the table takes 5 from the X rotation
// instead, and Y must stay unwritten.
TEST_F(ShapeSelectionEffects, TiltOfOlderFormatShapesTurnsAboutTheOtherAxis) {
    const int a = rect({{"vml", 1}});
    host.model.selection = {a};
    ASSERT_EQ(0, host.exec(41049));
    EXPECT_DOUBLE_EQ(-5, prop(a, "threedRotX").toDouble());
    EXPECT_FALSE(prop(a, "threedRotY").isValid());
}

TEST_F(ShapeSelectionEffects, InfiniteDepthIsWrittenEvenWhenVisibilityFails) {
    const int a = rect({{"shadow", -1}});
    host.model.selection = {a};
    // Command 41054 carries on after this failure and returns success, unlike 41047 in the next
    // test, which stops with the same fault.
    host.faults.fail("ThreeD.put_Visible");
    ASSERT_EQ(0, host.exec(41054));
    EXPECT_DOUBLE_EQ(9600, prop(a, "threedDepth").toDouble());
    EXPECT_EQ(0, prop(a, "shadow").toInt());
}

TEST_F(ShapeSelectionEffects, AFailingVisibilityStopsAThreeDChange) {
    const int a = rect({{"shadow", -1}});
    host.model.selection = {a};
    host.faults.fail("ThreeD.put_Visible");
    EXPECT_EQ(HRESULT(0x80004005), host.exec(41047, 2));
    EXPECT_FALSE(prop(a, "threedPreset").isValid());
    // The shadow is switched off after the 3-D change has succeeded, so an early failure leaves it
    // visible.
    EXPECT_EQ(-1, prop(a, "shadow").toInt());
}

// ---- typed depth ----------------------------------------------------------------------------------

struct DepthCase {
    const char* name;
    // UTF-16 text as a user would type it into the depth box.
    const char16_t* text;
    bool valid;
    // Expected depth of an accepted text; for a refused one the test ignores it and expects the
    // old 12.
    double depth;
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

// Blanks may lead, stand before the unit or follow a bare number, but nothing may follow the unit,
// whose case matters. A text whose number can't be read counts as 0 and is accepted, whereas a
// readable number outside the range is refused: 9600 passes, 9600.5 and -601 do not. The long row
// exceeds the largest double, about 1.8e308, and must be refused, not read as 0.
const DepthCase kDepthCases[] = {
    {"Bare", u"36", true, 36},
    {"WithUnit", u"36pt", true, 36},
    {"BlankBeforeUnit", u"36 pt", true, 36},
    {"LeadingBlanks", u"  36 pt", true, 36},
    {"TrailingBlanks", u"36  ", true, 36},
    {"NegativeFraction", u"-.5pt", true, -0.5},
    {"Highest", u"9600", true, 9600},
    {"UnreadableNumberIsZero", u"--5", true, 0},
    {"EmptyIsZero", u"", true, 0},
    {"BlankAfterUnit", u"36 pt ", false, 0},
    {"PartOfTheUnit", u"36 p", false, 0},
    {"BlankInsideTheNumber", u"3 6 pt", false, 0},
    {"TextAfterTheUnit", u"36pt x", false, 0},
    {"UnitInCapitals", u"36 PT", false, 0},
    {"AboveTheRange", u"9600.5", false, 0},
    {"BelowTheRange", u"-601", false, 0},
    {"TooLongForADouble",
     u"1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     u"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     u"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     u"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
     false, 0},
};

class TypedDepth : public ShapeSelectionEffects, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(TypedDepth, SetsTheDepthOrTellsTheRangeOnce) {
    const DepthCase& c = GetParam();
    // The starting depth differs from the depths in the table, so a refused text shows by 12 still
    // being there.
    const int a = rect({{"threedDepth", 12.0}});
    host.model.selection = {a};
    const HRESULT hr = host.exec(41055, QString::fromUtf16(c.text));
    EXPECT_EQ(c.valid ? 0 : kUnexpected, hr);
    EXPECT_DOUBLE_EQ(c.valid ? c.depth : 12.0, prop(a, "threedDepth").toDouble());
    // An accepted text must stay silent, and a refused one must report exactly once.
    EXPECT_EQ(c.valid ? 0 : 1, logged("message DgUil_VUX_Cmd_Repor3DDepth"));
}

INSTANTIATE_TEST_SUITE_P(Rows, TypedDepth, ::testing::ValuesIn(kDepthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionEffects, NoTypedTextSetsDepthZeroWithoutAMessage) {
    const int a = rect({{"threedDepth", 12.0}});
    host.model.selection = {a};
    // Executed without an argument, which counts as an empty text: the depth becomes 0 and no
    // message appears.
    ASSERT_EQ(0, host.exec(41055));
    EXPECT_DOUBLE_EQ(0, prop(a, "threedDepth").toDouble());
    EXPECT_EQ(0, logged("message DgUil_VUX_Cmd_Repor3DDepth"));
}

TEST(CustomDepthPoints, ATranslatedUnitIsCutAsPlainText) {
    // Starts at a value neither text yields, so a successful return without a written result would
    // be noticed.
    float points = -1;
    // As a pattern "." would match the first digit and leave nothing to read.
    EXPECT_TRUE(customDepthPoints(u"36.", QStringLiteral("."), &points));
    EXPECT_FLOAT_EQ(36, points);
    // As a pattern "t+" would match the "t" and leave the plus sign behind; taken literally, the
    // whole unit goes and "2 " remains.
    EXPECT_TRUE(customDepthPoints(u"2 t+", QStringLiteral("t+"), &points));
    EXPECT_FLOAT_EQ(2, points);
}

// ---- palette checks and shadow groups --------------------------------------------------------------

class Checks : public ZCmdShapeSelection {
public:
    using ZCmdShapeSelection::Check3DPalette;
    using ZCmdShapeSelection::CheckShadowGroup;
    using ZCmdShapeSelection::CheckShadowPalette;
    using ZCmdShapeSelection::shadowGroup;
};

TEST_F(ShapeSelectionEffects, PaletteChecksGiveThePresetsIndex) {
    // Presets count from 1 and palette entries from 0, so type 6 must come out as entry 5 and
    // preset 2 as entry 1.
    const int a = rect({{"shadowType", 6}, {"threedPreset", 2}});
    auto range = zv_comptr<oldapi::VuxShapeRange>::adopt(new hostsim::ShapeRange(&host, {a}));
    Checks checks;
    hostsim::CommandItem item;
    ASSERT_EQ(0, checks.CheckShadowPalette(range.get(), &item));
    EXPECT_EQ(5, item.value);
    // Reuses the item on purpose: the 5 from the shadow check has to be overwritten by 1.
    ASSERT_EQ(0, checks.Check3DPalette(range.get(), &item));
    EXPECT_EQ(1, item.value);
    host.faults.fail("Shadow.get_Type");
    // A fresh item is needed, because the one above already has a value and would hide a write
    // made despite the failure.
    hostsim::CommandItem untouched;
    EXPECT_EQ(HRESULT(0x80004005), checks.CheckShadowPalette(range.get(), &untouched));
    EXPECT_FALSE(untouched.hasValue);
}

struct GroupCase {
    const char* name;
    int type;
    QVariantMap props;
    // Expected group from 0 to 3, where 3 is the result for a shape that belongs to no shadow
    // group.
    int group;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

// Both switched off explicitly, since a shape without these keys is not taken as unfilled or
// unlined.
const QVariantMap kNoFillNoLine{{"fillVisible", 0}, {"lineVisible", 0}};

// A picture is in group 1 even without fill and line, but a text box falls from group 0 to 2 only
// when both are missing. Without fill and line a framed geometry lands in group 2 and kind 85 in
// group 3. With the fill alone missing, an outline-only geometry is in group 1 and a plain
// rectangle without text in group 0.
const GroupCase kGroupCases[] = {
    {"PictureWhateverItsFillAndLine", st::kPicture, kNoFillNoLine, 1},
    {"TextBoxWithoutFillAndLine", st::kTextbox, kNoFillNoLine, 2},
    {"TextBoxWithAVisibleFill", st::kTextbox, {{"fillVisible", -1}, {"lineVisible", 0}}, 0},
    {"InvisibleLine", st::kLine, {{"lineVisible", 0}}, 3},
    {"FailingTestP", st::kRect, {{"testp", 0}}, 3},
    {"OutlineOnlyGeometryWithALine", st::kRect, {{"geomoutline", 1}, {"fillVisible", 0}}, 1},
    {"FramedGeometryWithNeither", st::kRect, {{"geomframe", 1}, {"fillVisible", 0}, {"lineVisible", 0}}, 2},
    {"OutlinedKindWithNeither", st::kRect, {{"geomkind", 85}, {"fillVisible", 0}, {"lineVisible", 0}}, 3},
    {"OnlyALineAndNoText", st::kRect, {{"fillVisible", 0}}, 0},
};

class ShadowGroup : public ShapeSelectionEffects, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(ShadowGroup, ClassifiesTheShape) {
    const GroupCase& c = GetParam();
    const int a = add(c.type, QRectF(0, 0, 1000, 1000), c.props);
    // A borrowed pointer, so the test does not release it.
    oldapi::VuxShape* shape = host.shapeRef(a);  // the host's own
    EXPECT_EQ(c.group, classifyShadowGroup(shape));
}

INSTANTIATE_TEST_SUITE_P(Rows, ShadowGroup, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionEffects, AGroupTakesItsSmallestMemberAndTheSelectionItsSmallestShape) {
    const int table = rect({{"kind", "table"}, {"omtype", 19}});
    const int pic = add(st::kPicture, QRectF(2000, 0, 1000, 1000));
    // The picture is in group 1 and the result for the group is 1, so the table inside it does not
    // lower or block the answer.
    const int group = host.model.group({table, pic}, shapeOf(st::kGroup, QRectF(0, 0, 3000, 1000)))->id;
    const int box = add(st::kTextbox, QRectF(0, 3000, 1000, 1000), {{"fillVisible", 0}, {"lineVisible", 0}, {"legacy", 1}});
    oldapi::VuxShape* grouped = host.shapeRef(group);  // the host's own
    EXPECT_EQ(1, classifyShadowGroup(grouped));

    Checks checks;
    auto range = zv_comptr<oldapi::VuxShapeRange>::adopt(new hostsim::ShapeRange(&host, {box}));
    // The box has neither fill nor line, which makes it group 2. No command item is passed: the
    // result is read from the handler's shadowGroup.
    ASSERT_EQ(0, checks.CheckShadowGroup(range.get(), nullptr));
    EXPECT_EQ(2, checks.shadowGroup);
    auto both = zv_comptr<oldapi::VuxShapeRange>::adopt(new hostsim::ShapeRange(&host, {box, group}));
    // The smallest of 2 and 1 wins. The box carries legacy, and that is enough for the range to be
    // classified although the group does not.
    ASSERT_EQ(0, checks.CheckShadowGroup(both.get(), nullptr));
    EXPECT_EQ(1, checks.shadowGroup);
    auto modern = zv_comptr<oldapi::VuxShapeRange>::adopt(new hostsim::ShapeRange(&host, {group}));
    // Without a legacy shape in the range the status is 1, S_FALSE, which a mere test for failure
    // would take as success.
    EXPECT_EQ(1, checks.CheckShadowGroup(modern.get(), nullptr));
    // Back to 3 instead of keeping the 1 of the previous call, so no later query can pick up an
    // outdated group.
    EXPECT_EQ(3, checks.shadowGroup);
}

}  // namespace
