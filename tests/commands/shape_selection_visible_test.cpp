// Which shape-selection commands the host shows for the selection.
#include <gtest/gtest.h>

#include "commands/cmd_shape_selection.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

namespace st = hostsim::shapetype;

// The using-declarations make the two state methods public here, so tests can call them directly
// with an item of their own.
struct Probe : ZCmdShapeSelection {
    using ZCmdShapeSelection::SetEnableState;
    using ZCmdShapeSelection::SetVisibleState;
};

// A default Selected is a shape with no special properties and no text. In the table below, {{}}
// is thus one plain shape and {{}, {}} two.
struct Selected {
    QVariantMap props;
    const char* text = "";
};

struct VisibleCase {
    const char* name;
    QVector<Selected> shapes;
    uint32_t id;
    bool visible;
};
void PrintTo(const VisibleCase& c, std::ostream* os) { *os << c.name; }

// Rows come in pairs or more that change one condition. FormatObject is hidden for a lone shape
// with omtype 101, yet shown once a plain shape joins it. LayoutOptions is hidden for two plain
// shapes, which count as passing test P, and shown as soon as one has testp 0.
const VisibleCase kVisibleCases[] = {
    {"AddTextShownForAnEmptyShapeThatTakesText", {{}}, 41102, true},
    {"AddTextHiddenOnceTheShapeHasText", {{{}, "words"}}, 41102, false},
    {"AddTextHiddenWhenTheShapeTakesNone", {{{{"addtext", 0}}}}, 41102, false},
    {"AddTextHiddenForTwoShapes", {{}, {}}, 41102, false},
    {"FormatObjectHiddenForOneShapeOfKind101", {{{{"omtype", 101}}}}, 41104, false},
    {"FormatObjectShownForOtherShapes", {{{{"omtype", 101}}}, {}}, 41104, true},
    {"EditTextShownForATextShape", {{}}, 41101, true},
    {"EditTextHiddenForADiagram", {{{{"omtype", 21}}}}, 41101, false},
    {"EditTextHiddenWithoutItsFlag", {{{{"texteditvisible", 0}}}}, 41101, false},
    {"FillEffectsHiddenForACharts", {{{{"omtype", 3}}}}, 41027, false},
    {"FillEffectsShownForShapes", {{}}, 41027, true},
    {"DefaultsShownForOneShapePassingTestR", {{{{"testr", 1}}}}, 41022, true},
    {"DefaultsHiddenForTwoDrawingMLShapes", {{{{"testr", 1}}}, {{{"testr", 1}}}}, 41022, false},
    {"LayoutOptionsHiddenWhenAllPassTestP", {{}, {}}, 41501, false},
    {"LayoutOptionsShownWhenOneFailsTestP", {{}, {{{"testp", 0}}}}, 41501, true},
    {"MergeAlwaysShown", {{}}, 41257, true},
};

class VisibleRule : public support::ShapeHostTest, public ::testing::WithParamInterface<VisibleCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        // Binds the probe to the layer just brought up. A probe left unbound finds no selection,
        // which WithoutASelectionTheItemIsHidden relies on.
        probe.SetContext(&host.layer);
    }
    // Adds the shapes in the given order and appends their ids to the selection, so the first
    // entry is the selection's first shape. They share type and rectangle, which leaves properties
    // and text as the sole differences.
    void select(const QVector<Selected>& shapes) {
        for (const Selected& s : shapes) {
            hostsim::Shape shape = shapeOf(st::kRect, QRectF(0, 0, 1000, 1000), s.props);
            shape.text = QString::fromUtf8(s.text);
            host.model.selection << add(shape);
        }
    }
    Probe probe;
};

TEST_P(VisibleRule, FollowsTheSelection) {
    const VisibleCase& c = GetParam();
    select(c.shapes);
    hostsim::CommandItem item;
    // Starting from the opposite of the expected state proves that the command set the flag and
    // did not merely leave it.
    item.visible = !c.visible;
    ASSERT_EQ(0, probe.SetVisibleState(&host, c.id, &item));
    EXPECT_EQ(c.visible, item.visible);
}

INSTANTIATE_TEST_SUITE_P(Rows, VisibleRule, ::testing::ValuesIn(kVisibleCases),
                         [](const auto& info) { return std::string(info.param.name); });

using VisibleState = VisibleRule;

// VisibleState is another name for the same fixture. Tests under it have no row, so they must not
// call GetParam.
TEST_F(VisibleState, AnUnnamedCommandKeepsItsVisibility) {
    select({{}});
    hostsim::CommandItem item;
    item.visible = true;
    ASSERT_EQ(0, probe.SetVisibleState(&host, 41013, &item));
    EXPECT_TRUE(item.visible);
    ASSERT_EQ(0, probe.SetVisibleState(&host, 41502, &item));
    EXPECT_TRUE(item.visible);
}

TEST_F(VisibleState, WithoutASelectionTheItemIsHidden) {
    Probe unbound;
    hostsim::CommandItem item;
    item.visible = true;
    // The result is a failure, but the item is still changed: it goes from shown to hidden.
    EXPECT_EQ(HRESULT(0x80004005), unbound.SetVisibleState(&host, 41225, &item));
    EXPECT_FALSE(item.visible);
}

TEST_F(VisibleState, LayoutOptionsGiveTheListsFailure) {
    select({{}});
    host.faults.fail("getDrawingShapeList");
    hostsim::CommandItem item;
    item.visible = true;
    // Here the failure comes after the selection was found, and the item keeps the visibility it
    // had, unlike in the case without a selection.
    EXPECT_EQ(HRESULT(0x80004005), probe.SetVisibleState(&host, 41501, &item));
    EXPECT_TRUE(item.visible);
}

// Free rotation is shown by the enable rule: for shapes passing test P, or a
// first shape passing test Q.
TEST_F(VisibleState, FreeRotateHiddenWhenTheFirstShapeFailsQAndOneFailsP) {
    // The first shape has no testq and so fails Q; the second fails P. Either condition met would
    // show the item.
    select({{}, {{{"testp", 0}}}});
    hostsim::CommandItem item;
    // Both flags start true, so the hidden result must come from the call, and enabled staying
    // true shows that it stopped there.
    item.visible = item.enabled = true;
    ASSERT_EQ(0, probe.SetEnableState(&host, 41016, nullptr, &item));
    EXPECT_FALSE(item.visible);
    EXPECT_TRUE(item.enabled);  // nothing more is set
    // Changes the first shape in place. The selection is the same, and passing Q alone now shows
    // the item although the second shape still fails P.
    host.model.find(host.model.selection[0])->props.insert("testq", 1);
    // Cleared so that the next call has to set it.
    item.enabled = false;
    ASSERT_EQ(0, probe.SetEnableState(&host, 41016, nullptr, &item));
    EXPECT_TRUE(item.visible);
    EXPECT_TRUE(item.enabled);
    host.model.subSelection = {host.model.selection[0]};
    ASSERT_EQ(0, probe.SetEnableState(&host, 41016, nullptr, &item));
    EXPECT_FALSE(item.enabled);  // not inside a container
}

}  // namespace
