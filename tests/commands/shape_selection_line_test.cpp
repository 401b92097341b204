// The line palettes as the host executes them: line, dash and arrow styles,
// the checks that mark the palettes' entries, and the dash style on a
// selected SmartArt graphic.
#include <gtest/gtest.h>

#include "commands/cmd_shape_selection.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

namespace st = hostsim::shapetype;

// The using-declarations make the checks public in this struct, so the tests can take their
// addresses. A pointer to a member of the base converts to the Check type by itself.
struct Probe : ZCmdShapeSelection {
    using ZCmdShapeSelection::CheckArrowStyle;
    using ZCmdShapeSelection::CheckDashStyle;
    using ZCmdShapeSelection::CheckLineStyle;
};
using Check = HRESULT (Probe::*)(oldapi::VuxShapeRange*, ICommandItem*);

class ShapeSelectionLine : public support::ShapeHostTest {
protected:
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }

    int line(QVariantMap props = {}) { return add(st::kLine, QRectF(0, 0, 2000, 0), props); }
    // The id must exist in the model, as the result of find is used at once. A property that was
    // never set comes back as an invalid QVariant, which the tests below use to tell unset from
    // zero.
    QVariant prop(int id, const char* key) { return host.model.find(id)->props.value(QLatin1String(key)); }
    QStringList undoKeys() const {
        QStringList keys;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) keys << e.key + " \"" + e.text + "\"";
        return keys;
    }
    QStringList logged(const QString& prefix) const {
        QStringList out;
        for (const QString& l : host.log.lines())
            if (l.startsWith(prefix)) out << l;
        return out;
    }
    // The value the check gives the item; -1 when it leaves it as SetCheckState sets it.
    int32_t checked(Check check, const QVector<int>& ids) {
        // The range is reference counted: it is given back with Release below and never deleted
        // directly.
        auto* range = new hostsim::ShapeRange(&host, ids);
        hostsim::CommandItem item;
        // Entry 0 is a real result, so the item starts at -1 to tell a check that marks the first
        // entry from one that marks none.
        item.setValue(-1);
        Probe probe;
        // A check returns 0 even when no entry matches. The expectation is non-fatal, so Release
        // is still reached; a fatal one would not compile in a function that returns a value.
        EXPECT_EQ(0, (probe.*check)(range, &item));
        range->Release();
        return item.value;
    }
};

// ---- the line-style check ----------------------------------------------------------------------

struct LineCheckCase {
    const char* name;
    double weight;
    int compound, visible;
    int32_t entry;
};
void PrintTo(const LineCheckCase& c, std::ostream* os) { *os << c.name; }

// Weight alone does not choose the entry: 3.0 is entry 6 as a single line and 9 as a double one.
// Visibility may be -1 or 1, but 0 gives no entry even for a weight and compound style that would
// match.
constexpr LineCheckCase kLineChecks[] = {
    {"ThreePointSingle", 3.0, 1, -1, 6},
    {"ThreePointDouble", 3.0, 2, -1, 9},
    {"OffPaletteWeight", 1.25, 1, -1, -1},
    {"InvisibleLine", 3.0, 1, 0, -1},
    {"VisibleAsOne", 0.25, 1, 1, 0},
};

class LineCheck : public ShapeSelectionLine, public ::testing::WithParamInterface<LineCheckCase> {};

TEST_P(LineCheck, MarksTheRowOfWeightAndCompoundStyle) {
    const LineCheckCase& c = GetParam();
    const int a = line({{"lineWeight", c.weight}, {"lineCompound", c.compound}, {"lineVisible", c.visible}});
    EXPECT_EQ(c.entry, checked(&Probe::CheckLineStyle, {a}));
}

INSTANTIATE_TEST_SUITE_P(Rows, LineCheck, ::testing::ValuesIn(kLineChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionLine, AMixedRangeMarksNoEntryOnAnyPalette) {
    // The two lines differ in weight, dash and end arrow at once, so one pair of shapes serves all
    // three checks.
    const int a = line({{"lineWeight", 3.0}, {"lineDash", 4}, {"endArrow", 3}});
    const int b = line({{"lineWeight", 6.0}, {"lineDash", 5}, {"endArrow", 2}});
    EXPECT_EQ(-1, checked(&Probe::CheckLineStyle, {a, b}));
    EXPECT_EQ(-1, checked(&Probe::CheckDashStyle, {a, b}));
    EXPECT_EQ(-1, checked(&Probe::CheckArrowStyle, {a, b}));
}

// ---- the three actions, each one undo step -----------------------------------------------------

struct ApplyCase {
    const char* name;
    uint32_t id;
    int index;
    bool legacy;
    // Only the keys listed in after are compared; other properties may change unnoticed.
    QVariantMap before, after;
    Check check;  // maps the result back to index
};
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

// One dash index stands for two stored values: index 1 writes 3 on legacy shapes and 11 on newer
// ones, and the check has to map both back to 1. A line without fill also gets a fill kind and
// colour along with its dash.
const ApplyCase kApply[] = {
    {"PlainWeight", 41031, 6, false, {{"lineVisible", 0}},
     {{"lineVisible", -1}, {"lineCompound", 1}, {"lineWeight", 3.0}}, &Probe::CheckLineStyle},
    {"CompoundInOneCall", 41031, 12, false, {}, {{"lineCompound", 5}, {"lineWeight", 6.0}}, &Probe::CheckLineStyle},
    {"DashOnLegacyShapes", 41033, 1, true, {}, {{"lineDash", 3}}, &Probe::CheckDashStyle},
    {"DashOnNewerShapes", 41033, 1, false, {}, {{"lineDash", 11}}, &Probe::CheckDashStyle},
    {"DashWithoutFillGetsSolidSchemeColour", 41033, 7, false, {{"lineFillKind", 0}},
     {{"lineDash", 9}, {"lineFillKind", 2}, {"lineColor", 13}}, &Probe::CheckDashStyle},
    {"ArrowAtTheEndOnly", 41034, 1, false, {{"beginArrowWidth", 1}},
     {{"beginArrow", 1}, {"beginArrowWidth", 1}, {"endArrow", 3}, {"endArrowWidth", 2}, {"endArrowLength", 2}},
     &Probe::CheckArrowStyle},
    {"ArrowsAtBothEnds", 41034, 10, false, {{"lineVisible", 0}},
     {{"lineVisible", -1}, {"beginArrow", 6}, {"beginArrowLength", 2}, {"endArrow", 6}}, &Probe::CheckArrowStyle},
};

class LineApply : public ShapeSelectionLine, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(LineApply, SetsEveryShapeAndTheCheckMapsItBack) {
    const ApplyCase& c = GetParam();
    QVariantMap props = c.before;
    if (c.legacy) props.insert("legacy", 1);
    // Two shapes, so that a command reaching only the first one fails, both in the loop and in the
    // check, which marks nothing on a mixed range.
    const int a = line(props), b = line(props);
    host.model.selection = {a, b};
    ASSERT_EQ(0, host.exec(c.id, c.index));
    // Values are compared as doubles, so integers and fractions need no separate handling. A
    // property that was never set reads as 0 and fails, since no row expects 0.
    for (int id : {a, b})
        for (auto it = c.after.begin(); it != c.after.end(); ++it)
            EXPECT_EQ(it.value().toDouble(), prop(id, it.key().toLatin1().constData()).toDouble()) << it.key().toStdString();
    EXPECT_EQ(1, undoKeys().size());
    EXPECT_EQ(c.index, checked(c.check, {a, b}));
}

INSTANTIATE_TEST_SUITE_P(Rows, LineApply, ::testing::ValuesIn(kApply),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSelectionLine, ANarrowBeginArrowheadMatchesNoArrowRow) {
    // The width counts only where there is an arrowhead: here style 3 with width 1 matches no row,
    // while ArrowAtTheEndOnly keeps width 1 beside begin style 1 and is still recognised.
    const int a = line({{"beginArrow", 3}, {"beginArrowWidth", 1}});
    EXPECT_EQ(-1, checked(&Probe::CheckArrowStyle, {a}));
}

// ---- indices outside the palettes, failures ----------------------------------------------------

struct RefuseCase {
    const char* name;
    uint32_t id;
    int index;
    const char* fault;
    HRESULT status;
};
void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }

// The last indices that kApply sets are 12 for lines, 7 for dashes and 10 for arrows; here one
// more is tried, and a negative one. Line styles ignore such an index and return 0, while dashes
// and arrows answer kInvalidArg.
constexpr RefuseCase kRefuse[] = {
    {"LineStylePastThePalette", 41031, 13, nullptr, 0},
    {"NegativeLineStyle", 41031, -1, nullptr, 0},
    {"DashPastThePalette", 41033, 8, nullptr, status::kInvalidArg},
    {"NegativeDash", 41033, -1, nullptr, status::kInvalidArg},
    {"ArrowPastThePalette", 41034, 11, nullptr, status::kInvalidArg},
    {"NegativeArrow", 41034, -5, nullptr, status::kInvalidArg},
    {"NoLineFormat", 41033, 1, "range.get_Line", status::kFail},
    {"RefusedWeight", 41031, 3, "put_Weight", status::kFail},
    {"RefusedArrowhead", 41034, 3, "put_EndArrowheadStyle", status::kFail},
};

class LineRefuse : public ShapeSelectionLine, public ::testing::WithParamInterface<RefuseCase> {};

TEST_P(LineRefuse, ChangesNothingAndCommitsNoStep) {
    const RefuseCase& c = GetParam();
    // A dash on a line with fill kind 0 would change it to 2, so a fill that is still 0 afterwards
    // shows that this side effect did not remain either.
    const int a = line({{"lineFillKind", 0}});
    host.model.selection = {a};
    if (c.fault) host.faults.fail(QLatin1String(c.fault));
    EXPECT_EQ(c.status, host.exec(c.id, c.index));
    // A refused step leaves no change behind; an ignored index commits an empty one.
    EXPECT_EQ(c.status == 0 ? 1 : 0, undoKeys().size());
    EXPECT_EQ(0, prop(a, "lineFillKind").toInt());
    EXPECT_FALSE(prop(a, "lineDash").isValid());
    EXPECT_FALSE(prop(a, "endArrow").isValid());
    EXPECT_FALSE(prop(a, "lineWeight").isValid());
}

INSTANTIATE_TEST_SUITE_P(Rows, LineRefuse, ::testing::ValuesIn(kRefuse),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a selected SmartArt graphic ---------------------------------------------------------------

TEST_F(ShapeSelectionLine, TheDashStyleOfASmartArtGraphicIsOneLockedAndSyncedStep) {
    const int art = add(st::kRect, QRectF(0, 0, 1000, 1000), {{"kind", "smartart"}});
    host.model.selection = {art};
    // Leaves only the command's own lines in the log, since their order is compared below.
    host.log.clear();
    ASSERT_EQ(0, host.exec(41033, 3));
    // Index 3 of the dash palette is stored as 4.
    EXPECT_EQ(4, prop(art, "lineDash").toInt());
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_DashStylePalette \"Format Shape\""}, undoKeys());
    const QString name = host.model.find(art)->name;
    EXPECT_EQ((QStringList{"smartart lock " + name + " 1", "smartart unlock " + name, "smartart sync " + name + " 1"}),
              logged("smartart "));
    // The dash is written while the layer is locked.
    const QStringList lines = host.log.lines();
    // indexOf gives -1 for a line that is not there. If the dash line were missing, this first
    // comparison would fail, as the lock line is already known to be present.
    EXPECT_LT(lines.indexOf("smartart lock " + name + " 1"), lines.indexOf("lineformat " + name + " lineDash 4"));
    EXPECT_LT(lines.indexOf("lineformat " + name + " lineDash 4"), lines.indexOf("smartart unlock " + name));
    // Locks and unlocks have to balance, or the layer would stay locked after the command.
    EXPECT_EQ(0, host.smartArtEdits.lockDepth);
}

struct SmartArtCase {
    const char* name;
    uint32_t id;
    QVariantMap props;
    const char* fault;
    HRESULT status;
    int steps, syncs;
    // Expected of both shapes: the rectangle selected after the graphic gets the dash, or stays
    // without it, together with the graphic.
    bool dashed;
};
void PrintTo(const SmartArtCase& c, std::ostream* os) { *os << c.name; }

// Step and sync do not depend on each other. A refused dash is synced once but leaves no step, an
// uneditable format is dashed and committed without a sync, and a failing sync does not hold back
// the commit.
const SmartArtCase kSmartArt[] = {
    {"LineStyleIsPassedOn", 41031, {}, nullptr, status::kNotHandled, 0, 0, false},
    {"ArrowStyleIsPassedOn", 41034, {}, nullptr, status::kNotHandled, 0, 0, false},
    {"NoShapeTreeLayerSetsNothing", 41033, {{"notreelayer", 1}}, nullptr, 0, 1, 1, false},
    {"UneditableFormatIsNotSynced", 41033, {{"noshapeedit", 1}}, nullptr, 0, 1, 0, true},
    {"RefusedDashIsNoStep", 41033, {}, "put_DashStyle", status::kFail, 0, 1, false},
    {"FailedSyncStillCommits", 41033, {}, "syncDataBeforeCommitTrans", 0, 1, 0, true},
};

class SmartArtDash : public ShapeSelectionLine, public ::testing::WithParamInterface<SmartArtCase> {};

TEST_P(SmartArtDash, TakesOnlyTheDashStyle) {
    const SmartArtCase& c = GetParam();
    QVariantMap props = c.props;
    props.insert("kind", "smartart");
    const int art = add(st::kRect, QRectF(0, 0, 1000, 1000), props);
    const int rect = add(st::kRect, QRectF(2000, 0, 1000, 1000));
    // The graphic is selected first, and the rows for line and arrow styles expect kNotHandled
    // although the second shape is an ordinary one.
    host.model.selection = {art, rect};
    if (c.fault) host.faults.fail(QLatin1String(c.fault));
    EXPECT_EQ(c.status, host.exec(c.id, 1));
    EXPECT_EQ(c.steps, undoKeys().size());
    EXPECT_EQ(c.syncs, host.smartArtEdits.syncs);
    EXPECT_EQ(c.dashed, prop(art, "lineDash").isValid());
    EXPECT_EQ(c.dashed, prop(rect, "lineDash").isValid());
    EXPECT_FALSE(prop(art, "lineWeight").isValid());
    EXPECT_FALSE(prop(art, "endArrow").isValid());
}

INSTANTIATE_TEST_SUITE_P(Rows, SmartArtDash, ::testing::ValuesIn(kSmartArt),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
