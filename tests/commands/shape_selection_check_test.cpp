// What the shape selection's check rules set on a command item: checked
// states, selected entries, the custom depth text and the palette group.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "commands/cmd_align_control_type.h"
#include "commands/cmd_shape_selection.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

namespace st = hostsim::shapetype;

// Runs the check rules of the shape-selection handler against shapes in a simulated host and
// compares what they write on a command item. A table row selects one shape and calls
// SetCheckState through a probe that makes the method callable. The other tests arrange what a row
// can't state: two shapes that differ, a failing read, no selection, and queries through the host,
// where the enable rule runs ahead of the check rule. The alignment reference is static and would
// outlive a test, so the fixture resets it.
struct Probe : ZCmdShapeSelection {
    using ZCmdShapeSelection::SetCheckState;
};

// The lowest 32-bit value marks "not set" because the rules do write -1, as the entry of a list
// with nothing selected, and the two results have to stay apart.
constexpr int32_t kUnset = std::numeric_limits<int32_t>::min();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// A shape the older 3-D commands apply to.
QVariantMap legacy3D(QVariantMap more = {}) {
    // QVariantMap::insert replaces an existing key, so these three values win over the same keys
    // passed in by a row. The parameter is a copy, which leaves the caller's map as it was.
    more.insert("legacy", 1);
    more.insert("cap4", 1);
    more.insert("threed", 1);
    return more;
}

struct CheckCase {
    const char* name;
    uint32_t id;
    int type;
    // Merged into the simulated shape as it is added; a key left out means the shape has no such
    // property.
    QVariantMap props;
    int32_t value;      // kUnset: no value set
    bool checked;
    // Expected state after the rule. Since the item starts enabled, false means the check rule
    // itself disabled it.
    bool enabled;       // the item starts enabled
    const char* text;   // null: no text set
    int32_t property;   // kUnset: no property set
};
// googletest finds this overload by argument-dependent lookup and prints the row's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Palette entries count from 0 and presets from 1, so direction 3 gives entry 2 and lighting 9
// gives entry 8, while lighting 10 gives -1. Softness runs backwards: 1 is entry 2 and 3 is entry
// 0. A depth of 9600 means infinity: it checks 41054 and leaves 41055 without text. The text for
// 1e30 is the exact value of the nearest float, so the depth passes through single precision
// before it is formatted.
const CheckCase kChecks[] = {
    {"DepthTextInPoints", 41055, st::kRect, legacy3D({{"threedDepth", 36}}), kUnset, false, true, "36.00 pt", kUnset},
    {"DepthTextKeepsFractions", 41055, st::kRect, legacy3D({{"threedDepth", 12.345}}), kUnset, false, true,
     "12.35 pt", kUnset},
    {"InfiniteDepthHasNoText", 41055, st::kRect, legacy3D({{"threedDepth", 9600}}), kUnset, false, true, nullptr,
     kUnset},
    {"EmptyDescriptionShowsTheDefaultDepth", 41055, st::kRect, legacy3D({{"threedDepth", 9600}, {"threedEmpty", 1}}),
     kUnset, false, true, "36.00 pt", kUnset},
    {"DepthTextNeedsTheOlderCommands", 41055, st::kRect, {{"threed", 1}, {"threedDepth", 36}}, kUnset, false, true,
     nullptr, kUnset},
    {"NotANumberDepthHasNoText", 41055, st::kRect, legacy3D({{"threedDepth", kNaN}}), kUnset, false, true, nullptr,
     kUnset},
    {"InfiniteFloatDepthHasNoText", 41055, st::kRect, legacy3D({{"threedDepth", kInfinity}}), kUnset, false, true,
     nullptr, kUnset},
    {"HugeDepthTextIsWhole", 41055, st::kRect, legacy3D({{"threedDepth", 1e30}}), kUnset, false, true,
     "1000000015047466219876688855040.00 pt", kUnset},
    {"DepthInfinityChecked", 41054, st::kRect, legacy3D({{"threedDepth", 9600}}), kUnset, true, true, nullptr, kUnset},
    {"DepthValueTruncated", 41053, st::kRect, legacy3D({{"threedDepth", 12.7}}), 12, false, true, nullptr, kUnset},
    {"DepthValueWithoutThreeD", 41053, st::kRect, {{"threedDepth", 12.7}}, -1, false, true, nullptr, kUnset},
    {"DepthBeyondThirtyTwoBitsSelectsNothing", 41053, st::kRect, legacy3D({{"threedDepth", 1e12}}), -1, false, true,
     nullptr, kUnset},
    {"NotANumberDepthSelectsNothing", 41053, st::kRect, legacy3D({{"threedDepth", kNaN}}), -1, false, true, nullptr,
     kUnset},
    {"DirectionPresetEntry", 41056, st::kRect, legacy3D({{"threedExtrusion", 3}}), 2, false, true, nullptr, kUnset},
    {"DirectionWithoutThreeD", 41056, st::kRect, {{"threedExtrusion", 3}}, -1, false, true, nullptr, kUnset},
    {"PerspectiveOnIsEntryZero", 41057, st::kRect, legacy3D({{"threedPerspective", -1}}), 0, false, true, nullptr,
     kUnset},
    {"ParallelIsEntryOne", 41057, st::kRect, legacy3D({{"threedPerspective", 0}}), 1, false, true, nullptr, kUnset},
    {"LightingPresetEntry", 41058, st::kRect, {{"threedLighting", 9}}, 8, false, true, nullptr, kUnset},
    {"LightingOutsideThePalette", 41058, st::kRect, {{"threedLighting", 10}}, -1, false, true, nullptr, kUnset},
    {"BrightLightingIsEntryTwo", 41059, st::kRect, {{"threedSoftness", 1}}, 2, false, true, nullptr, kUnset},
    {"DimLightingIsEntryZero", 41059, st::kRect, {{"threedSoftness", 3}}, 0, false, true, nullptr, kUnset},
    {"WireFrameIsEntryZero", 41060, st::kRect, {{"threedMaterial", 4}}, 0, false, true, nullptr, kUnset},
    {"MetalIsEntryTwo", 41060, st::kRect, {{"threedMaterial", 2}}, 2, false, true, nullptr, kUnset},
    {"NoThreeDOnAFlatShape", 41046, st::kRect, {}, kUnset, true, true, nullptr, kUnset},
    {"NoThreeDOffInThreeD", 41046, st::kRect, {{"threed", 1}}, kUnset, false, true, nullptr, kUnset},
    {"NoThreeDOnATable", 41046, st::kRect, {{"omtype", 19}, {"threed", 1}}, kUnset, true, true, nullptr, kUnset},
    {"ThreeDPaletteNeedsOlderShapes", 41047, st::kRect, {{"threedPreset", 4}}, kUnset, false, false, nullptr, kUnset},
    {"ThreeDPaletteEntry", 41047, st::kRect, legacy3D({{"threedPreset", 4}}), 3, false, true, nullptr, kUnset},
    {"ThreeDOnOffChecked", 41048, st::kRect, legacy3D(), kUnset, true, true, nullptr, kUnset},
    {"NoShadowOnInk", 41036, st::kRect, {{"omtype", 23}, {"shadow", -1}}, kUnset, true, true, nullptr, kUnset},
    {"NoShadowWithABarcodeDisables", 41036, st::kRect, {{"barcode", 1}}, kUnset, false, false, nullptr, kUnset},
    {"NoShadowOnADiagramUnchecked", 41036, st::kRect, {{"omtype", 21}}, kUnset, false, true, nullptr, kUnset},
    {"NoShadowOffWithAShadow", 41036, st::kRect, {{"shadow", -1}}, kUnset, false, true, nullptr, kUnset},
    {"ShadowPaletteGivesTheGroup", 41037, st::kPicture, {{"legacy", 1}, {"shadowType", 5}}, 4, false, true, nullptr,
     1},
    {"ShadowPaletteOnNewerShapesDisabled", 41037, st::kPicture, {{"shadowType", 5}}, 4, false, false, nullptr,
     kUnset},
    {"ShadowPaletteOnATableDisabled", 41037, st::kRect, {{"omtype", 19}, {"legacy", 1}}, kUnset, false, false,
     nullptr, kUnset},
    {"ShadowOnOffChecked", 41038, st::kPicture, {{"legacy", 1}, {"shadow", -1}}, kUnset, true, true, nullptr, kUnset},
    {"SemitransparentShadowChecked", 41045, st::kPicture, {{"legacy", 1}, {"shadowTransparency", 0.5}}, kUnset, true,
     true, nullptr, kUnset},
    {"SemitransparentWithoutAGroupDisabled", 41045, st::kPicture, {{"shadowTransparency", 0.5}}, kUnset, false, false,
     nullptr, kUnset},
    {"ElbowConnectorIsEntryOne", 41071, st::kConnector, {{"route", "elbow"}}, 1, false, true, nullptr, kUnset},
    {"ConnectorTypeOfAnotherShape", 41071, st::kRect, {}, -1, false, true, nullptr, kUnset},
    {"PictureColourEntry", 41116, st::kPicture, {{"colortype", 3}}, 2, false, true, nullptr, kUnset},
    {"ChangeShapeSelectsNothing", 41147, st::kRect, {}, -1, false, true, nullptr, kUnset},
    {"UnlistedCommandSetsNothing", 41276, st::kRect, legacy3D(), kUnset, false, true, nullptr, kUnset},
};

// Serves both TEST_P and TEST_F. The TEST_F bodies must not call GetParam, which googletest
// permits in parameterized tests only.
class ShapeSelectionCheck : public support::ShapeHostTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no rule runs against a host
    // whose layer did not come up.
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }
    // m_Align is static. Without this reset the value set in
    // RelativeToPageFollowsTheAlignmentReference would reach whichever test runs next in the
    // process.
    void TearDown() override { ZCmdRelativeToPage::m_Align = oldapi::kVuxFalse; }
    // The item after the check rule, started enabled and unchecked.
    hostsim::CommandItem checked(uint32_t id, AbstractLayerControl* context) {
        hostsim::CommandItem item;
        // Starting enabled makes a check rule that disables the item visible, as in the row
        // NoShadowWithABarcodeDisables. The enable rule is not run on this path.
        item.setEnabled(true);
        Probe probe;
        // The selection is reached through this context; WithoutASelectionTheItemIsUnchecked
        // leaves the call out to get a probe without one.
        probe.SetContext(context);
        probe.SetCheckState(&host, id, &item);
        return item;
    }
};

TEST_P(ShapeSelectionCheck, SetsTheItem) {
    const CheckCase& c = GetParam();
    host.model.selection = {add(c.type, QRectF(0, 0, 1000, 1000), c.props)};
    const hostsim::CommandItem item = checked(c.id, &host.layer);
    // An unset value is mapped to kUnset, so a row that expects none fails if the rule writes any
    // other number, -1 included.
    EXPECT_EQ(c.value, item.hasValue ? item.value : kUnset);
    EXPECT_EQ(c.checked, item.checked);
    EXPECT_EQ(c.enabled, item.enabled);
    // QString treats a null and an empty string as equal, so the placeholder is what tells "no
    // text set" from "empty text set".
    EXPECT_EQ(c.text ? QString::fromUtf8(c.text) : QStringLiteral("(none)"),
              item.textSet ? item.text : QStringLiteral("(none)"));
    EXPECT_EQ(c.property, item.hasProperty ? item.property : kUnset);
    EXPECT_FALSE(item.visibleSet);
}

// The row name becomes the last part of the test name, so it has to be unique in the table and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, ShapeSelectionCheck, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_F(ShapeSelectionCheck, RelativeToPageFollowsTheAlignmentReference) {
    host.model.selection = {add(st::kRect, QRectF(0, 0, 1000, 1000))};
    EXPECT_FALSE(checked(41106, &host.layer).checked);
    // The selection is unchanged between the two queries, so the static reference alone turns the
    // checked state on.
    ZCmdRelativeToPage::m_Align = oldapi::kVuxTrue;
    EXPECT_TRUE(checked(41106, &host.layer).checked);
}

TEST_F(ShapeSelectionCheck, MixedDirectionsSelectNothing) {
    // By the table's mapping these two would give entries 1 and 4. As they disagree, the rule
    // selects nothing rather than taking the first shape's entry.
    host.model.selection = {add(st::kRect, QRectF(0, 0, 1000, 1000), legacy3D({{"threedExtrusion", 2}})),
                            add(st::kRect, QRectF(0, 0, 1000, 1000), legacy3D({{"threedExtrusion", 5}}))};
    EXPECT_EQ(-1, checked(41056, &host.layer).value);
}

TEST_F(ShapeSelectionCheck, AFailedDepthReadSetsNoText) {
    host.model.selection = {add(st::kRect, QRectF(0, 0, 1000, 1000), legacy3D({{"threedDepth", 36}}))};
    // The same depth gives "36.00 pt" in the table, so the missing text comes from the failing
    // read alone.
    host.faults.fail(QStringLiteral("ThreeD.get_Depth"), 1);
    EXPECT_FALSE(checked(41055, &host.layer).textSet);
}

TEST_F(ShapeSelectionCheck, WithoutASelectionTheItemIsUnchecked) {
    hostsim::CommandItem item;
    // Starting checked proves that the rule clears the state itself when it finds no selection.
    // Command 41046 would otherwise be checked for a flat shape.
    item.setChecked(true);
    Probe probe;
    probe.SetCheckState(&host, 41046, &item);
    EXPECT_FALSE(item.checked);
    EXPECT_FALSE(item.hasValue);
}

TEST_F(ShapeSelectionCheck, GetOfAnUnlistedCommandEnablesAndSetsNothingElse) {
    host.model.selection = {add(st::kRect, QRectF(0, 0, 1000, 1000), legacy3D())};
    hostsim::CommandItem item;
    EXPECT_EQ(0, host.state(41276, cmdkind::kValue, &item));
    EXPECT_TRUE(item.enabled);
    EXPECT_FALSE(item.checked || item.hasValue || item.textSet || item.visibleSet || item.hasProperty);
}

// The semitransparent-shadow item reads the shadow group its enable rule has
// just classified; when the enable rule stops before classifying (a document
// barcode), the check rule classifies the shapes itself rather than reading
// the group a previous query left.
TEST_F(ShapeSelectionCheck, GetOfTheSemitransparentShadowClassifiesWhatTheEnableRuleLeft) {
    const int plain = add(st::kRect, QRectF(0, 0, 1000, 1000), {{"legacy", 1}, {"shadowTransparency", 0.5}});
    // A testp of 0 puts the shape in group 3, which the semitransparent item treats as having no
    // shadow to show.
    const int noShadow = add(st::kRect, QRectF(0, 0, 1000, 1000), {{"legacy", 1}, {"testp", 0}});
    const int barcode =
        add(st::kRect, QRectF(0, 0, 1000, 1000), {{"legacy", 1}, {"barcode", 1}, {"shadowTransparency", 0.5}});
    struct Step {
        int shape;
        // Expected results of the second query, the one for 41045.
        bool enabled, checked;
    };
    // A shape of no shadow group leaves the handler's group at 3 before each.
    for (const Step& step : {Step{plain, true, true}, Step{barcode, false, true}, Step{noShadow, false, false}}) {
        // The handler keeps its group between queries, so this first query plants a stale 3. For
        // the barcode shape the enable rule then stops early and disables the item, yet it still
        // ends up checked because of its transparency of 0.5; reading the stale 3 would have left
        // it unchecked.
        host.model.selection = {noShadow};
        hostsim::CommandItem before;
        ASSERT_EQ(0, host.state(41038, cmdkind::kToggle, &before));
        host.model.selection = {step.shape};
        hostsim::CommandItem item;
        ASSERT_EQ(0, host.state(41045, cmdkind::kToggle, &item));
        // The streamed id tells which of the three steps failed.
        EXPECT_EQ(step.enabled, item.enabled) << step.shape;
        EXPECT_EQ(step.checked, item.checked) << step.shape;
    }
}

TEST_F(ShapeSelectionCheck, GetGivesTheDepthItemsTheirEntryAndText) {
    host.model.selection = {add(st::kRect, QRectF(0, 0, 1000, 1000), legacy3D({{"threedDepth", 36}}))};
    hostsim::CommandItem depth, text;
    // The two items ask for different kinds of state, a value for 41053 and a text for 41055,
    // though both come from the same depth of 36.
    ASSERT_EQ(0, host.state(41053, cmdkind::kValue, &depth));
    ASSERT_EQ(0, host.state(41055, cmdkind::kText, &text));
    EXPECT_TRUE(depth.enabled);
    EXPECT_EQ(36, depth.value);
    EXPECT_EQ(QStringLiteral("36.00 pt"), text.text);
}

}  // namespace
