// Which shape-selection commands the selection enables, as the host asks for
// its command items.
#include <gtest/gtest.h>

#include "commands/cmd_align_control_type.h"
#include "commands/cmd_create_shape.h"
#include "commands/cmd_shape_selection.h"
#include "host/popup_shape.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

namespace st = hostsim::shapetype;
using hostsim::Host;

// Decides, selection by selection, whether the handler's enable rules switch a command item on or
// off. A table row arranges shapes, may change the alignment reference or the application name,
// and then calls SetEnableState through a probe bound to the host's layer. The item starts in the
// opposite state, so a rule that writes nothing fails its row. Separate tests handle failures, the
// gallery parameter of the change-shape command, the line palette kind and a query by way of the
// host. Alignment and application name outlive a test, so the table's fixture puts them back.
struct Probe : ZCmdShapeSelection {
    using ZCmdShapeSelection::SetEnableState;
};

// Puts the shape on the page without selecting it and returns its id, which the helpers below use
// to build connectors, canvases and groups.
int addShape(Host& host, QVariantMap props = {}, int type = st::kRect) {
    hostsim::Shape s;
    s.type = type;
    s.frame = QRectF(0, 0, 1000, 1000);
    s.props = props;
    return host.model.add(s).id;
}

// Appends to the selection instead of replacing it, so the selection must be empty beforehand. An
// empty map in the list stands for a plain rectangle.
void selectShapes(Host& host, const QVector<QVariantMap>& shapes) {
    for (const QVariantMap& props : shapes) host.model.selection << addShape(host, props);
}

// A connector whose begin is glued to a rectangle; only the connector is selected.
void gluedConnector(Host& host) {
    hostsim::Shape c;
    c.type = st::kConnector;
    c.frame = QRectF(1000, 500, 2000, 0);
    // The rectangle has to exist first, as the connector refers to it by id. It stays out of the
    // selection, which leaves one connector that is held at its begin.
    c.beginShape = addShape(host);
    host.model.selection = {host.model.add(c).id};
}

// A canvas of two shapes; child: the two are chosen inside it.
void canvas(Host& host, bool child) {
    const int a = addShape(host), b = addShape(host);
    hostsim::Shape c;
    c.type = st::kGroup;
    c.frame = QRectF(0, 0, 3000, 3000);
    c.props = {{"omtype", 20}};
    c.children = {a, b};
    const int id = host.model.add(c).id;
    // The link is kept on both sides: the canvas lists its children and each child names its
    // parent, so both have to be set.
    host.model.find(a)->parent = host.model.find(b)->parent = id;
    host.model.selection = {id};
    // The canvas itself remains selected; the chosen children are recorded beside it. That
    // difference decides whether grouping is offered.
    if (child) host.model.subSelection = {a, b};
}

// A group of two shapes with the properties.
void group(Host& host, QVariantMap props = {}) {
    // The properties go to the group and not to its two members, so the SmartArt row marks the
    // group as a whole.
    const int a = addShape(host), b = addShape(host);
    hostsim::Shape g;
    g.type = st::kGroup;
    g.frame = QRectF(0, 0, 3000, 3000);
    g.props = props;
    g.children = {a, b};
    const int id = host.model.add(g).id;
    host.model.find(a)->parent = host.model.find(b)->parent = id;
    host.model.selection = {id};
}

// Same as selectShapes but with the picture type, which the crop rows depend on.
void pictures(Host& host, const QVector<QVariantMap>& shapes) {
    for (const QVariantMap& props : shapes) host.model.selection << addShape(host, props, st::kPicture);
}

// An older-model shape whose range passes the 3-D state check, at an x-rotation.
void tilted(Host& host, double x) {
    // The legacy, cap4 and threed keys get the shape past the 3-D check, so the rotation alone
    // decides the tilt rows.
    selectShapes(host, {{{"legacy", 1}, {"cap4", 1}, {"threed", 1}, {"threedRotX", x}}});
}

struct EnableCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything and get the
    // host as their argument.
    void (*arrange)(Host&);
    uint32_t id;
    bool enabled;
    // Aligns relative to the page instead of to the other shapes.
    bool pageRelative = false;
    // Null keeps the runtime's application name as it is.
    const char* appName = nullptr;
};
// Makes googletest print the row name where it would otherwise dump the bytes of the struct.
void PrintTo(const EnableCase& c, std::ostream* os) { *os << c.name; }

// The rows use omtype 19 for a table and 101 for the host kind that the z-order rules look at.
const QVariantMap kTable{{"omtype", 19}};
const QVariantMap kHostKind{{"omtype", 101}};

// Relative to shapes, aligning needs two shapes and distributing three; relative to the page one
// and two are enough. Matching sizes works among tables or among other shapes but not across the
// two. Tilting down is possible at -89 and ends at -90; 270 is the same angle after a full turn
// (270 - 360 = -90), so it is refused too.
const EnableCase kEnableCases[] = {
    {"AlignDisabledForOneGluedConnector", [](Host& h) { gluedConnector(h); }, 41013, false, true},
    {"AlignOneShapeDisabledRelativeToShapes", [](Host& h) { selectShapes(h, {{}}); }, 41013, false},
    {"AlignOneShapeEnabledRelativeToPage", [](Host& h) { selectShapes(h, {{}}); }, 41013, true, true},
    {"AlignTwoShapesEnabled", [](Host& h) { selectShapes(h, {{}, {}}); }, 41013, true},
    {"AlignTwoMoveLockedShapesDisabled", [](Host& h) { selectShapes(h, {{{"lock", 0x10}}, {{"lock", 0x10}}}); },
     41013, false},
    {"DistributeTwoShapesDisabledRelativeToShapes", [](Host& h) { selectShapes(h, {{}, {}}); }, 41014, false},
    {"DistributeTwoShapesEnabledRelativeToPage", [](Host& h) { selectShapes(h, {{}, {}}); }, 41015, true, true},
    {"DistributeThreeShapesEnabled", [](Host& h) { selectShapes(h, {{}, {}, {}}); }, 41014, true},
    {"EqualHeightTwoTablesEnabled", [](Host& h) { selectShapes(h, {kTable, kTable}); }, 41010, true},
    {"EqualSizeTwoTablesEnabled", [](Host& h) { selectShapes(h, {kTable, kTable}); }, 41012, true},
    {"EqualWidthTableWithShapeDisabled", [](Host& h) { selectShapes(h, {kTable, {}}); }, 41011, false},
    {"EqualSizeTwoShapesEnabled", [](Host& h) { selectShapes(h, {{}, {}}); }, 41012, true},
    {"RotateWholeCanvasDisabled", [](Host& h) { canvas(h, false); }, 41017, false},
    {"FlipWholeCanvasDisabled", [](Host& h) { canvas(h, false); }, 41020, false},
    {"RotateShapeEnabled", [](Host& h) { selectShapes(h, {{}}); }, 41017, true},
    {"GroupWholeCanvasDisabled", [](Host& h) { canvas(h, false); }, 41000, false},
    {"GroupInsideCanvasEnabled", [](Host& h) { canvas(h, true); }, 41000, true},
    {"GroupTwoShapesEnabled", [](Host& h) { selectShapes(h, {{}, {}}); }, 41000, true},
    {"ZOrderHostKind101DisabledInPresentations", [](Host& h) { selectShapes(h, {kHostKind}); }, 41002, false,
     false, "duv"},
    {"ZOrderHostKind101EnabledElsewhere",
     [](Host& h) {
         // The second shape is not selected. It gives the selected one something to be moved past;
         // with a single shape on the page z-order commands are disabled.
         addShape(h);
         selectShapes(h, {kHostKind});
     },
     41003, true},
    {"ZOrderOtherShapeOfTwoOnPageEnabled",
     [](Host& h) {
         // Again a neighbour for the selected shape. Here the application name is set as well,
         // which shows that the name alone does not disable a z-order command.
         addShape(h);
         selectShapes(h, {{}});
     },
     41005, true, false, "duv"},
    {"ZOrderOnlyShapeOnPageDisabled", [](Host& h) { selectShapes(h, {{}}); }, 41004, false},
    {"TiltDownAtMinus89Enabled", [](Host& h) { tilted(h, -89); }, 41049, true},
    {"TiltDownAtMinus90Disabled", [](Host& h) { tilted(h, -90); }, 41049, false},
    {"TiltDownAt270Disabled", [](Host& h) { tilted(h, 270); }, 41049, false},
    {"TiltUpAt89Enabled", [](Host& h) { tilted(h, 89); }, 41050, true},
    {"DepthInfinityInPerspectiveEnabled",
     [](Host& h) { selectShapes(h, {{{"legacy", 1}, {"cap4", 1}, {"threed", 1}, {"threedPerspective", -1}}}); },
     41054, true},
    {"DepthInfinityParallelDisabled", [](Host& h) { tilted(h, 0); }, 41054, false},
    {"DefaultsOlderModelShapesEnabled", [](Host& h) { selectShapes(h, {{{"legacy", 1}}, {{"legacy", 1}}}); }, 41022,
     true},
    {"DefaultsOneShapePassingTestREnabled", [](Host& h) { selectShapes(h, {{{"testr", 1}}}); }, 41022, true},
    {"DefaultsOneShapeFailingTestRDisabled", [](Host& h) { selectShapes(h, {{}}); }, 41022, false},
    {"FormatPainterTwoShapesDisabled", [](Host& h) { selectShapes(h, {{}, {}}); }, 42028, false},
    {"FormatPainterTableDisabled", [](Host& h) { selectShapes(h, {kTable}); }, 42028, false},
    {"FormatPainterOneShapeEnabled", [](Host& h) { selectShapes(h, {{}}); }, 42028, true},
    {"NewEffectsOlderModelDisabled", [](Host& h) { selectShapes(h, {{{"legacy", 1}}}); }, 41219, false},
    {"MergeTwoShapesEnabled", [](Host& h) { selectShapes(h, {{}, {}}); }, 41258, true},
    {"MergeOneShapeDisabled", [](Host& h) { selectShapes(h, {{}}); }, 41258, false},
    {"UngroupAGroupEnabled", [](Host& h) { group(h); }, 41001, true},
    {"UngroupAGroupHoldingSmartArtDisabled", [](Host& h) { group(h, {{"kind", "smartart"}}); }, 41001, false},
    {"UngroupPlainShapesDisabled", [](Host& h) { selectShapes(h, {{}, {}}); }, 41001, false},
    {"NudgeWithTheShapesCapabilityEnabled", [](Host& h) { selectShapes(h, {{{"cap9", 1}}, {{"cap9", 1}}}); }, 41006,
     true},
    {"NudgeWithoutItDisabled", [](Host& h) { selectShapes(h, {{{"cap9", 1}}, {}}); }, 41009, false},
    {"EditPointsOneShapeEnabled", [](Host& h) { selectShapes(h, {{}}); }, 41021, true},
    {"EditPointsBarcodeDisabled", [](Host& h) { selectShapes(h, {{{"barcode", 1}}}); }, 41021, false},
    {"ArrowStyleOnAShapeWithArrowsEnabled", [](Host& h) { selectShapes(h, {{}, {{"cap3", 1}}}); }, 41034, true},
    {"MoreArrowsWithoutDisabled", [](Host& h) { selectShapes(h, {{}}); }, 41035, false},
    {"NoShadowTableDisabled", [](Host& h) { selectShapes(h, {kTable}); }, 41036, false},
    {"NoShadowBarcodeDisabled", [](Host& h) { selectShapes(h, {{{"barcode", 1}, {"legacy", 1}}}); }, 41036, false},
    {"CropOnePictureEnabled", [](Host& h) { pictures(h, {{}}); }, 41121, true},
    {"CropAPictureThatRefusesDisabled", [](Host& h) { pictures(h, {{{"nocrop", 1}}}); }, 41121, false},
    {"CropTwoPicturesDisabled", [](Host& h) { pictures(h, {{}, {}}); }, 41121, false},
    {"CropARectangleDisabled", [](Host& h) { selectShapes(h, {{}}); }, 41121, false},
    {"CropToShapeDrawingMLPictureEnabled", [](Host& h) { pictures(h, {{}}); }, 41211, true},
    {"CropToShapeOlderModelPictureDisabled", [](Host& h) { pictures(h, {{{"legacy", 1}}}); }, 41211, false},
    {"FormatObjectShapeEnabled", [](Host& h) { selectShapes(h, {{}}); }, 41104, true},
    {"FormatObjectLockedCanvasDisabled", [](Host& h) { selectShapes(h, {{{"kind", "lockedcanvas"}}}); }, 41104,
     false},
    {"FormatObjectRefusedByTheDocumentDisabled", [](Host& h) { selectShapes(h, {{{"nocommand", 1}}}); }, 41104, false},
    {"SizeShapeEnabled", [](Host& h) { selectShapes(h, {{}}); }, 41226, true},
    {"SizeShapePassingTestSDisabled", [](Host& h) { selectShapes(h, {{}, {{"tests", 1}}}); }, 41227, false},
    {"SizeSmartArtElementsDisabled", [](Host& h) { selectShapes(h, {{{"smartartelement", 1}}}); }, 41226, false},
    {"UnnamedCommandEnabled", [](Host& h) { selectShapes(h, {kTable}); }, 41276, true},
};

class EnableRule : public support::ShapeHostTest, public ::testing::WithParamInterface<EnableCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        // Binds the probe to the layer that holds the selection; without a context SetEnableState
        // fails and disables the item.
        probe.SetContext(&host.layer);
    }
    // The alignment reference and the runtime's application name are shared by the whole process,
    // so a row that changes them would otherwise influence the following ones.
    void TearDown() override {
        ZCmdRelativeToPage::m_Align = oldapi::kVuxFalse;
        hostsim::Runtime::instance().reset();
    }
    // googletest builds a new fixture for each test, so no state of the handler carries over
    // between rows.
    Probe probe;
};

TEST_P(EnableRule, FollowsTheSelection) {
    const EnableCase& c = GetParam();
    c.arrange(host);
    if (c.pageRelative) ZCmdRelativeToPage::m_Align = oldapi::kVuxTrue;
    if (c.appName) hostsim::Runtime::instance().appName = QLatin1String(c.appName);
    hostsim::CommandItem item;
    // The opposite of the expected state, so a row passes only if the rule really writes the flag.
    item.enabled = !c.enabled;
    // The null argument means that no gallery parameter comes with the query.
    ASSERT_EQ(0, probe.SetEnableState(&host, c.id, nullptr, &item));
    EXPECT_EQ(c.enabled, item.enabled);
    // Choosing an entry belongs to the check rules; the enable rules leave the value alone.
    EXPECT_FALSE(item.hasValue);
}

INSTANTIATE_TEST_SUITE_P(Rows, EnableRule, ::testing::ValuesIn(kEnableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Has no TearDown because its tests change neither the alignment reference nor the application
// name.
class EnableState : public support::ShapeHostTest {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        probe.SetContext(&host.layer);
    }
    Probe probe;
};

TEST_F(EnableState, WithoutASelectionTheItemIsDisabled) {
    // A probe without SetContext has no selection to look at. Command 41276 is enabled even for a
    // table, so the refusal can't come from the rule of the command.
    Probe unbound;
    hostsim::CommandItem item;
    item.enabled = true;
    EXPECT_EQ(HRESULT(0x80004005), unbound.SetEnableState(&host, 41276, nullptr, &item));
    EXPECT_FALSE(item.enabled);
}

TEST_F(EnableState, AFailingRangeDisablesWithItsStatus) {
    selectShapes(host, {{}});
    // The shape is selected, but its range can't be fetched. The failure status is passed on and
    // the item is still switched off, not left as it was.
    host.faults.fail("get_ShapeRange");
    hostsim::CommandItem item;
    item.enabled = true;
    EXPECT_EQ(HRESULT(0x80004005), probe.SetEnableState(&host, 41276, nullptr, &item));
    EXPECT_FALSE(item.enabled);
}

// Change shape: the gallery parameter names library, group and item.
TEST_F(EnableState, ChangeShapeNeedsTheLibraryEntryThatTheParameterNames) {
    selectShapes(host, {{}});
    hostsim::CommandItem item;
    ASSERT_EQ(0, probe.SetEnableState(&host, 41147, nullptr, &item));
    EXPECT_TRUE(item.enabled);  // no parameter: the range's own flag
    // Unlike a missing parameter, -1 is a parameter that names no library entry, so it disables
    // the command.
    const int32_t noEntry = -1;
    ASSERT_EQ(0, probe.SetEnableState(&host, 41147, &noEntry, &item));
    EXPECT_FALSE(item.enabled);
    // A library index past the collection is no entry at all.
    const int32_t pastTheLibraries = int32_t(0x7F000001);
    // Switched on again, because the previous call left it off and an unwritten flag would go
    // unnoticed.
    item.enabled = true;
    ASSERT_EQ(0, probe.SetEnableState(&host, 41147, &pastTheLibraries, &item));
    EXPECT_FALSE(item.enabled);
    // In the context that keeps the flag the library is not asked.
    host.commandState.contextKind = 0x2101;
    // The same parameter that was refused above is accepted now, which shows that the context
    // skips the lookup.
    ASSERT_EQ(0, probe.SetEnableState(&host, 41147, &pastTheLibraries, &item));
    EXPECT_TRUE(item.enabled);
    // The shape's own refusal still counts in this context: the range's flag is kept as it is, and
    // here it is off.
    host.model.find(host.model.selection[0])->props.insert("changeshape", 0);
    ASSERT_EQ(0, probe.SetEnableState(&host, 41147, nullptr, &item));
    EXPECT_FALSE(item.enabled);
}

TEST_F(EnableState, ChangeShapeTakesTheGalleryItemsType) {
    selectShapes(host, {{}});
    hostsim::CommandItem item;
    ASSERT_EQ(0, host.state(cmdid::kDynamicShape, cmdkind::kGallery, &item));
    zv_comptr<IZPopupShape> gallery;
    ASSERT_EQ(0, getCmdCreateShape().items()->GetItem(0, gallery.put()));
    zv_comptr<IZPopupShapeImpEx> items;
    ASSERT_EQ(0, gallery->QueryInterface(iids::IZPopupShapeImpEx, items.putVoid()));
    // The first freeform item of the gallery, which no shape is changed into.
    int32_t freeform = -1;
    uint32_t groups = 0;
    gallery->GetGroupCount(&groups);
    // Walks group by group and stops at the first freeform. The parameter is packed with the group
    // above the low sixteen bits and the item inside them.
    for (int32_t g = 0; g < int32_t(groups) && freeform < 0; ++g) {
        uint32_t count = 0;
        gallery->GetItemCount(g, &count);
        for (int32_t i = 0; i < int32_t(count) && freeform < 0; ++i)
            if (items->GetShapeType(g, i, 0) == popuptype::kFreeform) freeform = (g << 16) | i;
    }
    // Without a match freeform would remain -1, which disables the command as "no entry" and would
    // let the last check pass for the wrong reason.
    ASSERT_GE(freeform, 0);
    // Guards the counterexample: group 1, item 2 must be an ordinary shape for the enabled result
    // to mean anything.
    ASSERT_NE(popuptype::kFreeform, items->GetShapeType(1, 2, 0));
    // Group 1 and item 2 give 0x10002, with zero in the library bits.
    const int32_t preset = (1 << 16) | 2;
    ASSERT_EQ(0, probe.SetEnableState(&host, 41147, &preset, &item));
    EXPECT_TRUE(item.enabled);
    ASSERT_EQ(0, probe.SetEnableState(&host, 41147, &freeform, &item));
    EXPECT_FALSE(item.enabled);
    // An item past its group is no entry either.
    const int32_t pastTheGroup = (1 << 16) | 0xFFFF;
    // Reset before the call, as the freeform query has just left the item disabled. Item 0xFFFF is
    // the highest number the low half can hold.
    item.enabled = true;
    ASSERT_EQ(0, probe.SetEnableState(&host, 41147, &pastTheGroup, &item));
    EXPECT_FALSE(item.enabled);
}

// The line-style item also carries the kind of line palette it shows.
TEST_F(EnableState, LineStyleCarriesThePaletteKind) {
    selectShapes(host, {{{"cap8", 1}, {"linekind", 0}}});
    hostsim::CommandItem item;
    ASSERT_EQ(0, probe.SetEnableState(&host, 41031, nullptr, &item));
    EXPECT_TRUE(item.enabled);
    EXPECT_TRUE(item.hasProperty);
    // The palette kind is 0 here, a valid kind, so hasProperty has to be checked as well to tell
    // it from an unset property.
    EXPECT_EQ(0, item.property);
    // A kind of -1 means there is no palette to show: the item is disabled and gets no property,
    // while the call itself succeeds.
    host.model.find(host.model.selection[0])->props.insert("linekind", -1);
    // A new item, since the first one still carries the property of the earlier query.
    hostsim::CommandItem refused;
    refused.enabled = true;
    ASSERT_EQ(0, probe.SetEnableState(&host, 41031, nullptr, &refused));
    EXPECT_FALSE(refused.enabled);
    EXPECT_FALSE(refused.hasProperty);
}

// The host asks through the dispatcher: the handler's Get runs the rules.
TEST_F(EnableState, TheHostsStateQueryRunsTheRules) {
    selectShapes(host, {kTable, kTable});
    hostsim::CommandItem item;
    ASSERT_EQ(0, host.state(41010, cmdkind::kExec, &item));
    EXPECT_TRUE(item.enabled);
    // Turns the second table into a plain shape, which gives the mixed selection that can't be
    // matched in height. The second query must notice the change and not reuse the earlier answer.
    host.model.find(host.model.selection[1])->props.remove("omtype");
    ASSERT_EQ(0, host.state(41010, cmdkind::kExec, &item));
    EXPECT_FALSE(item.enabled);
}

TEST_F(EnableState, EditWordArtSetsNothingOutsideWordArt) {
    pictures(host, {{}});
    hostsim::CommandItem item;
    // For a plain picture the rule leaves the flag alone, so the item must still be enabled after
    // a successful call. An unwritten flag is the expected result here, unlike in the table rows.
    item.enabled = true;
    ASSERT_EQ(0, probe.SetEnableState(&host, 41081, nullptr, &item));
    EXPECT_TRUE(item.enabled);
    host.model.find(host.model.selection[0])->props.insert("omtype", 15);
    ASSERT_EQ(0, probe.SetEnableState(&host, 41081, nullptr, &item));
    EXPECT_FALSE(item.enabled);  // one WordArt, but not of the older model
}

}  // namespace
