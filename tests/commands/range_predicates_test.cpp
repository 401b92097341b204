// The shape-range questions of the command states, asked of the stand-in's
// selection as the command states ask them.
#include <gtest/gtest.h>

#include "commands/range_predicates.h"
#include "hostsim/plain_msg_handler.h"
#include "support/shape_host_test.h"

namespace {

using hostsim::Host;
namespace st = hostsim::shapetype;

// Adds a square of 1000 units at the given x and returns its id without selecting it.
int addShape(Host& host, int type, QVariantMap props = {}, double x = 0) {
    hostsim::Shape s;
    s.type = type;
    s.frame = QRectF(x, 0, 1000, 1000);
    s.props = props;
    return host.model.add(s).id;
}

// Two rectangles and a connector between them, glued at the ends asked for.
void joined(Host& host, bool begin, bool end) {
    // The squares cover 0 to 1000 and 3000 to 4000; the connector fills the gap from 1000 to 3000.
    const int a = addShape(host, st::kRect), b = addShape(host, st::kRect, {}, 3000);
    hostsim::Shape c;
    c.type = st::kConnector;
    c.frame = QRectF(1000, 500, 2000, 0);
    // 0 stands for an end that is not glued to a shape.
    c.beginShape = begin ? a : 0;
    c.endShape = end ? b : 0;
    // The connector is selected along with both squares, so the count is 3 if it is included and 2
    // if it is left out.
    host.model.selection = {a, b, host.model.add(c).id};
}

// The selection's range as the command states read it.
zv_comptr<oldapi::VuxShapeRange> rangeOf(Host& host) {
    // The smart pointer owns the range. Where a caller passes rangeOf(h).get() straight into a
    // call, the temporary lives until the full expression ends, so the raw pointer stays valid
    // during that call.
    zv_comptr<oldapi::VuxShapeRange> range;
    host.selection.get_ShapeRange(range.put());
    return range;
}

// Replaces the selection with one new shape per property map. An empty map gives a plain shape
// that answers none of the questions.
void select(Host& host, const QVector<QVariantMap>& shapes, int type = st::kRect) {
    host.model.selection.clear();
    for (const QVariantMap& props : shapes) host.model.selection << addShape(host, type, props);
}

void picture(Host& host, QVariantMap props) { select(host, {props}, st::kPicture); }

struct PredicateCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*arrange)(Host&);
    // Wraps one predicate so that those asking the range and those asking the selection share one
    // signature.
    int32_t (*ask)(Host&);
    int32_t expected;
};
void PrintTo(const PredicateCase& c, std::ostream* os) { *os << c.name; }

int32_t emptyPart(Host& h) { return countRangeShapesWithEmptyPart(rangeOf(h).get()); }
int32_t ink(Host& h) { return rangeInkShapeCheck(&h.selection); }
int32_t svgOrInk(Host& h) { return IsAllSvgOrInk(&h.selection); }
// The command id selects both the property and the direction, which is why three wrappers call the
// same function.
int32_t lessBrightness(Host& h) { return isScaleCommandEnabled(41120, rangeOf(h).get()); }
int32_t moreContrast(Host& h) { return isScaleCommandEnabled(41117, rangeOf(h).get()); }
int32_t lessContrast(Host& h) { return isScaleCommandEnabled(41118, rangeOf(h).get()); }
int32_t nudgeable(Host& h) { return getRangeShapeExProperty(rangeOf(h).get(), 9); }
// Folds two results into one number: a failure code if the call fails, otherwise the value
// written. The start value of -1 would show up if the call succeeded without writing.
int32_t firstOn(Host& h) {
    int32_t out = -1;
    const HRESULT hr = getRangeShapeStateFirstOn(rangeOf(h).get(), &out);
    return FAILED(hr) ? hr : out;
}
int32_t barcodeState(Host& h) { return checkRangeBarcodeState(rangeOf(h).get()); }
int32_t barcodeCommand(Host& h) { return checkRangeBarcodeCommand(&h.selection); }
int32_t lineKind(Host& h) { return checkRangeShapeListCommand(rangeOf(h).get()); }
int32_t allTables(Host& h) { return isRangeAllShapeType19(rangeOf(h).get()); }
int32_t anyTable(Host& h) { return rangeHasShapeType19(rangeOf(h).get()); }
int32_t hasCanvas(Host& h) { return selectionHasShapeType20(&h.selection); }
int32_t canvasItself(Host& h) { return isShapeType20WithoutChild(&h.selection); }
int32_t xqFlag(Host& h) { return HasXQFlagShape(rangeOf(h).get()); }
int32_t childShapes(Host& h) { return checkChildSelectionShapes(&h.selection); }

// The first shape is a legacy one answering 2, the second a newer one answering 1. An expected 2
// therefore means that the first answer is taken.
void legacyCapable(Host& h, const char* cap, bool threeD) {
    select(h, {{{cap, 2}, {"legacy", 1}, {"threed", int(threeD)}}, {{cap, 1}}});
}

// Inside a group: one child chosen, refusing or not.
void childChosen(Host& h, int refuses) {
    // Two shapes are grouped and the group is selected, but only the first child is chosen within
    // it. Its "childtest" value decides the answer, with 1 meaning that it refuses.
    const int a = addShape(h, st::kRect, {{"childtest", refuses}}), b = addShape(h, st::kRect, {}, 2000);
    hostsim::Shape g;
    g.type = st::kGroup;
    h.model.selection = {h.model.group({a, b}, g)->id};
    h.model.subSelection = {a};
}

const PredicateCase kPredicates[] = {
    {"EmptyPartLeavesOutAConnectorGluedAtBothEnds", [](Host& h) { joined(h, true, true); }, emptyPart, 2},
    {"EmptyPartLeavesOutAConnectorGluedAtOneEnd", [](Host& h) { joined(h, true, false); }, emptyPart, 2},
    {"EmptyPartCountsALooseConnector", [](Host& h) { joined(h, false, false); }, emptyPart, 3},
    {"InkCheckOfAnEmptyListIsAllInk", [](Host&) {}, ink, 1},
    {"InkCheckOfAllInk", [](Host& h) { select(h, {{{"kind", "ink"}}, {{"kind", "ink"}}}); }, ink, 1},
    {"InkCheckWithoutGathering",
     [](Host& h) {
         // A single ink shape would normally answer 1, so kFail comes from the failed gathering
         // and is passed on to the caller.
         select(h, {{{"kind", "ink"}}});
         h.faults.fail(QStringLiteral("gatherShapes"));
     },
     ink, status::kFail},
    {"SvgCountsAsInkForTheExport", [](Host& h) { select(h, {{{"svg", 1}}, {{"kind", "ink"}}}); }, svgOrInk, 1},
    {"SvgIsNoInkForTheInkCheck", [](Host& h) { select(h, {{{"svg", 1}}, {{"kind", "ink"}}}); }, ink, 0},
    {"LessBrightnessAtZero", [](Host& h) { picture(h, {{"brightness", 0.0}}); }, lessBrightness, 0},
    {"LessBrightnessAtOneHundredth", [](Host& h) { picture(h, {{"brightness", 0.01}}); }, lessBrightness, 1},
    {"MoreContrastAt098", [](Host& h) { picture(h, {{"contrast", 0.98}}); }, moreContrast, 1},
    {"MoreContrastAtOne", [](Host& h) { picture(h, {{"contrast", 1.0}}); }, moreContrast, 0},
    {"LessContrastWithoutAPictureReadsZero", [](Host& h) { select(h, {QVariantMap()}); }, lessContrast, 0},
    {"NudgeableWhenEveryShapeAnswers", [](Host& h) { select(h, {{{"cap9", 1}}, {{"cap9", 2}}}); }, nudgeable, 2},
    {"NotNudgeableWhenOneIsSilent", [](Host& h) { select(h, {{{"cap9", 1}}, {}}); }, nudgeable, 0},
    {"NotNudgeableWhenOneCannotBeAsked",
     [](Host& h) { select(h, {{{"cap9", 1}}, {{"cap9", 1}, {"shapeex", 0}}}); }, nudgeable, 0},
    {"FirstOnFindsALaterShape", [](Host& h) { select(h, {{{"cap3", 2}}, {{"cap3", 1}}}); }, firstOn, 1},
    {"FirstOnWithoutOne", [](Host& h) { select(h, {{{"cap3", 2}}}); }, firstOn, 0},
    {"BarcodeStateNeedsLegacyShapes", [](Host& h) { select(h, {{{"cap4", 2}}}); }, barcodeState, 0},
    {"BarcodeStateTakesTheFirstAnswer", [](Host& h) { legacyCapable(h, "cap4", false); }, barcodeState, 2},
    {"BarcodeStateRefusedByABarcode",
     [](Host& h) { select(h, {{{"cap4", 2}, {"legacy", 1}, {"barcode", 1}}}); }, barcodeState, 0},
    {"LineCommandsOnCapableShapes", [](Host& h) { select(h, {{{"cap8", 1}}, {{"cap8", 1}}}); }, barcodeCommand, 1},
    {"LineCommandsOfAnEmptySelection", [](Host&) {}, barcodeCommand, 1},
    {"LineCommandsNeedEveryShape", [](Host& h) { select(h, {{{"cap8", 1}}, {}}); }, barcodeCommand, 0},
    {"LineCommandsRefusedByABarcode", [](Host& h) { select(h, {{{"cap8", 1}, {"barcode", 1}}}); }, barcodeCommand, 0},
    {"LineCommandsOfLegacyShapesIn3D", [](Host& h) {
         // Differs from the flat row below just in "threed", which turns the answer from 1 to 0.
         select(h, {{{"cap8", 1}, {"legacy", 1}, {"threed", 1}}});
     }, barcodeCommand, 0},
    {"LineCommandsOfLegacyShapesFlat", [](Host& h) { select(h, {{{"cap8", 1}, {"legacy", 1}}}); }, barcodeCommand, 1},
    {"LineCommandsWhenThe3DFormatFails",
     [](Host& h) {
         // The same shape as in the flat row, which answers 1. If the 3D format cannot be read,
         // the predicate refuses instead of treating the shape as flat.
         select(h, {{{"cap8", 1}, {"legacy", 1}}});
         h.faults.fail(QStringLiteral("get_ThreeD"));
     },
     barcodeCommand, 0},
    {"LineKindOfKnownLines", [](Host& h) { select(h, {{{"linekind", 1}}, {{"linekind", 2}}}); }, lineKind, 1},
    {"LineKindEndsAtAZero", [](Host& h) { select(h, {{{"linekind", 1}}, {{"linekind", 0}}}); }, lineKind, 0},
    {"LineKindOfAShapeWithoutOne", [](Host& h) { select(h, {{{"linekind", 1}}, {}}); }, lineKind, -1},
    {"LineKindOfLegacyShapesIn3D", [](Host& h) {
         // A legacy shape in 3D gives -1, the answer for a shape without a line kind, and not the
         // 0 of a known kind that ends the check.
         select(h, {{{"linekind", 1}, {"legacy", 1}, {"threed", 1}}});
     }, lineKind, -1},
    {"AllTablesNeedsTwo", [](Host& h) { select(h, {{{"omtype", 19}}}); }, allTables, 0},
    {"AllTablesOfTwo", [](Host& h) { select(h, {{{"omtype", 19}}, {{"omtype", 19}}}); }, allTables, 1},
    {"AnyTableAmongOthers", [](Host& h) { select(h, {{}, {{"omtype", 19}}}); }, anyTable, 1},
    {"CanvasAmongTheShapes", [](Host& h) { select(h, {{}, {{"omtype", 20}}}); }, hasCanvas, 1},
    {"CanvasItselfNeedsTheWholeRange", [](Host& h) { select(h, {{}, {{"omtype", 20}}}); }, canvasItself, 0},
    {"CanvasItself", [](Host& h) { select(h, {{{"omtype", 20}}}); }, canvasItself, 1},
    {"XqFlagOutsideTheEdition", [](Host& h) { select(h, {{{"marked", 1}}}); }, xqFlag, 0},
    {"XqFlagInTheEdition",
     [](Host& h) {
         // The marked shape comes second, so the search must go past the first. The edition flag
         // lives in the process-wide runtime and is undone by the fixture's TearDown.
         select(h, {{}, {{"marked", 1}}});
         hostsim::Runtime::instance().xqEdition = true;
     },
     xqFlag, 1},
    {"ChildShapesWithoutAChildSelection", [](Host& h) { select(h, {{{"childtest", 1}}}); }, childShapes, 1},
    {"ChildShapesOfAChoiceThatRefuses", [](Host& h) { childChosen(h, 1); }, childShapes, 0},
    {"ChildShapesOfAChoiceThatAccepts", [](Host& h) { childChosen(h, 0); }, childShapes, 1},
};

class RangePredicate : public ::testing::TestWithParam<PredicateCase> {
protected:
    // Resets the shared runtime, as a row may have switched the edition on and the next rows
    // expect it off.
    void TearDown() override { hostsim::Runtime::instance().reset(); }
    Host host;
};

TEST_P(RangePredicate, Answers) {
    const PredicateCase& c = GetParam();
    c.arrange(host);
    // Copied after the arrangement and compared after the question, so a predicate that changes
    // the document while answering fails here.
    const hostsim::Model before = host.model;
    EXPECT_EQ(c.expected, c.ask(host));
    EXPECT_TRUE(host.model == before);
}

INSTANTIATE_TEST_SUITE_P(Rows, RangePredicate, ::testing::ValuesIn(kPredicates),
                         [](const auto& info) { return std::string(info.param.name); });

struct ResourceTypeCase {
    const char* name;
    int type;
    bool changeable;
};
void PrintTo(const ResourceTypeCase& c, std::ostream* os) { *os << c.name; }

// Values on both sides of a limit are tried: 31 and 41 are accepted around the refused 32 to 40,
// and 135 and 176 around the run ending at 175. Type 202 is accepted between the refused 201 and
// 203, so these do not form one band.
constexpr ResourceTypeCase kResourceTypes[] = {
    {"BelowTheBand", 31, true},   {"BandStart", 32, false},      {"BandEnd", 40, false},
    {"AboveTheBand", 41, true},   {"Nothing", 0, false},         {"Canvas", 20, false},
    {"Picture", 75, false},       {"BeforeTheRun", 135, true},   {"InTheRun", 150, false},
    {"RunEnd", 175, false},       {"AfterTheRun", 176, true},    {"TextBoxKind", 201, false},
    {"NextToTheTextBoxes", 202, true}, {"LastRefused", 203, false}, {"Negative", -1, true},
};

class ResourceType : public ::testing::TestWithParam<ResourceTypeCase> {};

// Checks a bare type number, so no host or shape is needed.
TEST_P(ResourceType, MayReplaceAShapesType) {
    EXPECT_EQ(GetParam().changeable, isChangeableResourceShapeType(GetParam().type));
}

INSTANTIATE_TEST_SUITE_P(Rows, ResourceType, ::testing::ValuesIn(kResourceTypes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RangePredicates, OutParameterHelpersRefuseNullArguments) {
    Host host;
    // The 7 must still be there after both refusals, which shows that a refused call leaves the
    // caller's variable alone.
    int32_t out = 7;
    EXPECT_EQ(status::kInvalidArg, getRangeShapeStateFirstOn(nullptr, &out));
    EXPECT_EQ(status::kInvalidArg, isSingleConnectorShape(nullptr, &out));
    EXPECT_EQ(7, out);
    EXPECT_EQ(status::kInvalidArg, getRangeShapeStateFirstOn(rangeOf(host).get(), nullptr));
}

// The second argument fills the upper 16 bits. 41053 is 0xA05D, so with 0x206 the result is
// 0x0206A05D; -1 is cut to 0xFFFF and leaves the lower half intact.
TEST(RangePredicates, DataPumpKeyPutsTheKindHigh) {
    EXPECT_EQ(int32_t(0x0206A05D), makeLong(41053, 0x206));
    EXPECT_EQ(int32_t(0xFFFF0001), makeLong(1, -1));
}

// Accepts being entered and does nothing else, which is enough for a control to count as being in
// a local tool.
struct IdleTool : hostsim::PlainMsgHandler<IZMouseLocalUil> {
    HRESULT OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) override { return 0; }
};

TEST(RangePredicates, EveryLayerControlOfTheViewLeavesItsTool) {
    Host host;
    hostsim::UilControl second(&host), third(&host);
    // The view now has three controls. The middle one gets no tool, so leaving must cope with an
    // idle control and go on to the third.
    host.view.moreUilControls = {&second, &third};
    IdleTool a, c;
    host.uil.EnterLocalUil(&a);
    third.EnterLocalUil(&c);
    LeaveAllLocalUil(&host.view);
    EXPECT_FALSE(host.uil.IsInLocalUil());
    EXPECT_FALSE(second.IsInLocalUil());
    EXPECT_FALSE(third.IsInLocalUil());
    // A null view must be accepted without a crash.
    LeaveAllLocalUil(nullptr);
}

}  // namespace

namespace {

// The translation comes to 2 x 5.35 = 10.7 and 2 x 10.1 = 20.2. Cutting gives 10 and 20, whereas
// rounding would give 11 for the first, so the expected point tells the two apart.
TEST(RangePredicates, ViewBoundsOfAPointSizedShapeSitAtItsTranslationCutToWholeUnits) {
    Host host;
    hostsim::Shape s;
    s.frame = QRectF(5.35, 10.1, 0, 0);
    s.rot = 180;  // turned about its own point: the translation is twice that point
    const int id = host.model.add(s).id;
    QRect out;
    const QRect answer = getShapeViewBounds(out, host.shapeRef(id), &host.view);
    // Both corners are the same point, which is how QRect's two-point constructor describes a
    // rectangle one unit wide and high.
    EXPECT_EQ(QRect(QPoint(10, 20), QPoint(10, 20)), answer);
    // The function returns the bounds and also writes them to its out argument; the two must
    // agree.
    EXPECT_EQ(answer, out);
}

}  // namespace
