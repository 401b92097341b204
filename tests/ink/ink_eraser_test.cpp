// The ink tool's erasers as the host drives them: the pen tab's eraser on,
// then presses and drags through the layer control. The partial eraser cuts
// one tip-1 trace per erase step and rewrites the ink; the whole-shape eraser
// deletes the ink shape under the pointer. Every change is one undo step.
#include <gtest/gtest.h>

#include <functional>

#include "host/command_ids.h"
#include "host/ink.h"
#include "hostsim/hostsim.h"
#include "ink/draw_ink_filter.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "support/ink_tool_stage.h"

namespace {

using drawing::ink::Brush;
using drawing::ink::Trace;
using drawing::ink::ZDrawInkFilter;
constexpr uint32_t kPenButton = 0x8;
// The values of inkSettings.eraser. Tests set one before the press, since the gesture acts on the
// setting it finds.
constexpr int32_t kPartial = 1, kWhole = 0;

// Everything but the tip and the colour is fixed, so two brushes from here compare equal exactly
// when those two match.
Brush brushOfTip(int32_t tip, QRgb rgb = 0) {
    return Brush(10, 10, drawing::ink::unit::kLayer, drawing::ink::unit::kLayer, drawing::Color::fromRgb(rgb), tip,
                 0, true, false, false);
}

// A trace along y = 500 at the x given.
QVector<QPointF> along(std::initializer_list<double> xs, double y = 500) {
    // With one y for the whole trace, the distance from a press on that line to a point is just
    // the difference in x.
    QVector<QPointF> out;
    for (double x : xs) out << QPointF(x, y);
    return out;
}

// Brings the tool into eraser mode through the same commands the pen tab sends. Tests then add ink
// with inkShape, drive the pointer with gesture, and judge the outcome by the model, the undo
// stack and the log.
class InkEraser : public support::InkToolStage {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; without this wrapper
        // the commands below would run on a half-built stage.
        ASSERT_NO_FATAL_FAILURE(support::InkToolStage::SetUp());
        host.exec(cmdid::kPenTabShow);
        host.exec(cmdid::kPenTabEraser);
        ASSERT_EQ(tool->toolMode(), ZDrawInkFilter::kEraser);
        // Takes out the lines the setup wrote, so that a test reading the log finds those of its
        // own gesture.
        host.log.take();
    }
    // An ink shape over (0, 0, 2000, 1000) named i1 with the brushes and traces given.
    int inkShape(const QVector<QPair<QString, Brush>>& brushes, const QVector<Trace>& traces,
                 const QRectF& frame = QRectF(0, 0, 2000, 1000)) {
        hostsim::Shape s;
        s.type = 233;
        s.name = QStringLiteral("i%1").arg(host.model.shapes.size() + 1);
        s.frame = frame;
        // This entry marks the shape as ink for the eraser; the spared case that removes it leaves
        // the shape standing.
        s.props.insert(QStringLiteral("kind"), QStringLiteral("ink"));
        for (const auto& b : brushes) s.ink.addBrush(b.first, b.second);
        for (const Trace& t : traces) s.ink.addTrace(t);
        return host.model.add(s).id;
    }
    // Null once the shape is deleted. The pointer leads into the model, so fetch it again after
    // each erase or undo instead of keeping it.
    const drawing::ink::Ink* inkOf(int id) const {
        const hostsim::Shape* s = host.model.find(id);
        return s ? &s->ink : nullptr;
    }
    // Lists the steps' keys, oldest first, not the texts shown to the user.
    QStringList captions() const {
        QStringList out;
        for (const auto& step : host.transactions.undoStack()) out << step.key;
        return out;
    }
};

// ---- the partial eraser's cut ------------------------------------------------------------------

struct CutCase {
    const char* name;
    QVector<QPair<QString, Brush>> brushes;
    QVector<Trace> traces;
    // The default frame starts at the origin and the ink uses the same units, so pressing at
    // (1000, 500) meets a trace point with those numbers.
    QPointF at;
    // The ink's traces after the erase, each with the tip of its brush; empty
    // with shapeGoes: the shape is deleted.
    QVector<Trace> after;
    // -1 stands for a trace whose brush the ink does not have.
    QVector<int32_t> tips;
    // Whether the click leaves exactly one undo step; when false the undo stack must stay empty.
    bool step;
    // When set, after and tips are not looked at, but undo must still bring back the shape with
    // its traces.
    bool shapeGoes = false;
};

// The partial eraser cuts traces with a tip-1 brush and passes over those with other tips.
const Brush kCut = brushOfTip(1), kKeep = brushOfTip(0);

// At 100 % zoom the reach is 45 units, and the cut removes one point. At 535 the points 500, 530
// and 560 are in reach; 530 is nearest, leaving 100-500 and 560-1000. At 520, 500 and 540 tie, so
// 500 goes; the lone 100 left over is dropped, because a piece needs two points. A one-point trace
// that was not cut stays. With four forces on five points, cutting the third leaves {1, 2} and
// {4}. At 1046 the point 1000 is 46 away, so nothing happens.
const CutCase kCutCases[] = {
    {"the middle point leaves two pieces with their forces; a tip-0 trace after them keeps everything",
     {{"pen1", kCut}, {"br0", kKeep}},
     {Trace("pen1", along({100, 500, 1000, 1500, 1900}), {1, 2, 3, 4, 5}), Trace("br0", along({100, 1900}, 800), {7, 8})},
     {1000, 500},
     {Trace("br0", along({100, 500}), {1, 2}), Trace("br1", along({1500, 1900}), {4, 5}),
      Trace("br2", along({100, 1900}, 800), {7, 8})},
     {1, 1, 0},
     true},
    {"the first point leaves one piece", {{"pen1", kCut}}, {Trace("pen1", along({100, 500, 1000}))}, {100, 500},
     {Trace("br0", along({500, 1000}))}, {1}, true},
    {"the last point leaves one piece", {{"pen1", kCut}}, {Trace("pen1", along({100, 500, 1000}))}, {1000, 500},
     {Trace("br0", along({100, 500}))}, {1}, true},
    {"the nearest of the points within reach is cut", {{"pen1", kCut}},
     {Trace("pen1", along({100, 500, 530, 560, 1000}))}, {535, 500},
     {Trace("br0", along({100, 500})), Trace("br1", along({560, 1000}))}, {1, 1}, true},
    {"of two points equally near the first is cut", {{"pen1", kCut}},
     {Trace("pen1", along({100, 500, 540, 1000}))}, {520, 500},
     {Trace("br0", along({540, 1000}))}, {1}, true},
    {"forces shorter than the points go with the points that have them", {{"pen1", kCut}},
     {Trace("pen1", along({100, 500, 1000, 1500, 1900}), {1, 2, 3, 4})}, {1000, 500},
     {Trace("br0", along({100, 500}), {1, 2}), Trace("br1", along({1500, 1900}), {4})}, {1, 1}, true},
    {"untouched traces stay in their place, one-point and other-tip ones too",
     {{"pen1", kCut}, {"dot", kCut}, {"flat", kKeep}},
     {Trace("flat", along({100, 1900}, 200), {9, 9}), Trace("dot", along({300}, 300)),
      Trace("pen1", along({100, 500, 1000, 1500, 1900})), Trace("pen1", along({100, 1900}, 900))},
     {1000, 500},
     {Trace("br0", along({100, 1900}, 200), {9, 9}), Trace("br1", along({300}, 300)), Trace("br2", along({100, 500})),
      Trace("br3", along({1500, 1900})), Trace("br4", along({100, 1900}, 900))},
     {0, 1, 1, 1, 1},
     true},
    {"only one trace is cut in a step", {{"pen1", kCut}},
     {Trace("pen1", along({100, 500, 1000, 1500, 1900})), Trace("pen1", along({200, 600, 1000, 1400, 1800}))},
     {1000, 500},
     {Trace("br0", along({100, 500})), Trace("br1", along({1500, 1900})), Trace("br2", along({200, 600, 1000, 1400, 1800}))},
     {1, 1, 1},
     true},
    {"a two-point trace cut at a point leaves nothing: the shape goes", {{"pen1", kCut}},
     {Trace("pen1", along({1000, 1500}))}, {1000, 500}, {}, {}, true, true},
    {"traces of other tips are never cut: no step", {{"br0", kKeep}, {"two", brushOfTip(2)}},
     {Trace("br0", along({100, 1000, 1900})), Trace("two", along({100, 1000, 1900}))}, {1000, 500},
     {Trace("br0", along({100, 1000, 1900})), Trace("two", along({100, 1000, 1900}))}, {0, 2}, false},
    {"beyond the radius nothing is cut", {{"pen1", kCut}}, {Trace("pen1", along({100, 1000, 1900}))},
     {1046, 500}, {Trace("pen1", along({100, 1000, 1900}))}, {1}, false},
    {"a brush the ink lacks stops the erase", {{"pen1", kCut}},
     {Trace("gone", along({100, 1000, 1900})), Trace("pen1", along({100, 1000, 1900}))}, {1000, 500},
     {Trace("gone", along({100, 1000, 1900})), Trace("pen1", along({100, 1000, 1900}))}, {-1, 1}, false},
};

class InkCut : public InkEraser, public ::testing::WithParamInterface<CutCase> {};

// Checks the brush names too: a cut renames the brushes of all traces, in order, to br0, br1 and
// so on, while an erase without effect leaves the old names.
TEST_P(InkCut, RewritesTheInkInOneStep) {
    const CutCase& c = GetParam();
    host.inkSettings.eraser = kPartial;
    const int id = inkShape(c.brushes, c.traces);
    gesture.click(c.at, kPenButton);
    EXPECT_EQ(captions(), c.step ? QStringList{QStringLiteral("Update Ink Data")} : QStringList{});
    if (c.shapeGoes) {
        EXPECT_EQ(host.model.find(id), nullptr);
    } else {
        ASSERT_TRUE(inkOf(id));
        const drawing::ink::Ink& ink = *inkOf(id);
        EXPECT_EQ(ink.traces(), c.after);
        const QMap<QString, Brush> brushes = ink.getBrushMap();
        // The rewrite may rename brushes, so the tip is looked up through the new name to show
        // that each trace still draws with the right kind of brush.
        for (int i = 0; i < c.after.size() && i < c.tips.size(); ++i)
            EXPECT_EQ(brushes.contains(c.after[i].brush()) ? brushes[c.after[i].brush()].tip() : -1, c.tips[i]) << i;
    }
    // The step takes the erase back whole.
    if (c.step) {
        // One undo must restore the original traces with their old brush names, even where the
        // erase deleted the shape.
        ASSERT_TRUE(host.transactions.undo());
        ASSERT_TRUE(inkOf(id));
        EXPECT_EQ(inkOf(id)->traces(), c.traces);
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, InkCut, ::testing::ValuesIn(kCutCases),
                         [](const ::testing::TestParamInfo<CutCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and names must be unique within the suite. "the
                             // first point leaves one piece" becomes
                             // "the_first_point_leaves_one_piece"; two cases must not differ in
                             // punctuation alone.
                             std::string name = info.param.name;
                             // The cast below is needed because isalnum is undefined for negative
                             // char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(InkEraser, EachRewrittenTraceKeepsTheBrushItCameFrom) {
    host.inkSettings.eraser = kPartial;
    // "br1" is a name the rewrite gives too: the trace that used it must not end up with another's brush.
    const Brush red = brushOfTip(0, 0xFF0000), blue = brushOfTip(1, 0x0000FF), green = brushOfTip(0, 0x00FF00);
    // Only the blue brush has tip 1, so only the middle trace is cut. The four results are
    // numbered in trace order: red moves from br1 to br0, the blue halves take br1 and br2, and
    // green moves from br0 to br3. Old and new names overlap, so each brush must be looked up
    // under its old name before the new names replace it.
    const int id = inkShape({{"br1", red}, {"pen", blue}, {"br0", green}},
                            {Trace("br1", along({100, 1900}, 200)), Trace("pen", along({100, 500, 1000, 1500, 1900})),
                             Trace("br0", along({100, 1900}, 800))});
    gesture.click({1000, 500}, kPenButton);
    const QMap<QString, Brush> brushes = inkOf(id)->getBrushMap();
    QStringList names;
    for (const Trace& t : inkOf(id)->traces()) names << t.brush();
    EXPECT_EQ(names, QStringList({"br0", "br1", "br2", "br3"}));
    EXPECT_EQ(brushes["br0"], red);
    EXPECT_EQ(brushes["br1"], blue);
    EXPECT_EQ(brushes["br2"], blue);
    EXPECT_EQ(brushes["br3"], green);
}

TEST_F(InkEraser, ADragCutsOneTracePerEraseStep) {
    host.inkSettings.eraser = kPartial;
    // The traces lie 400 units apart, far beyond the 45-unit reach, so the press can cut only the
    // first and the move only the second. Each becomes two pieces, which makes four traces.
    const int id = inkShape({{"pen1", kCut}}, {Trace("pen1", along({100, 500, 1000, 1500, 1900}, 300)),
                                               Trace("pen1", along({100, 500, 1000, 1500, 1900}, 700))});
    // Press at the first trace's middle, then one move onto the second's.
    gesture.drag({1000, 300}, {1000, 700}, kPenButton, 1);
    EXPECT_EQ(captions(), QStringList({"Update Ink Data", "Update Ink Data"}));
    EXPECT_EQ(inkOf(id)->traces().size(), 4);
    // Usage is reported once for the whole gesture, although it made two undo steps.
    EXPECT_EQ(host.log.take().filter(QStringLiteral("usage")),
              QStringList{QStringLiteral("usage pen_tab_draw component=wpp type=eraser device=mouse")});
}

TEST_F(InkEraser, TheHitMaskAddsBit0x10OnlyForAShiftStateWith0x4) {
    host.inkSettings.eraser = kPartial;
    inkShape({{"pen1", kCut}}, {Trace("pen1", along({100, 1900}))});
    // The press is 100 units below the trace, out of the eraser's reach, so the ink stays whole
    // while the masks are read.
    gesture.press({1500, 600}, kPenButton);
    // All bits but 0x10. The move below passes 0x8 | 0x4, and the added 0x4 turns the mask into
    // all ones.
    EXPECT_EQ(host.layer.lastHitMask, 0xFFFFFFEFu);  // the press passes 0x8
    host.mouse.move({1500, 650}, kPenButton | 0x4);
    EXPECT_EQ(host.layer.lastHitMask, 0xFFFFFFFFu);
    gesture.release({1500, 650}, kPenButton);
}

TEST_F(InkEraser, TheRadiusIsThreeDevicePixelsInLayerUnits) {
    struct Case {
        int zoom;
        double radius;
    };
    // At 100 % a device pixel is 15 layer units, so three make 45; at 200 % it is 7.5, giving
    // 22.5, and at 50 % it is 30, giving 90.
    for (const Case& c : {Case{100, 45.0}, Case{200, 22.5}, Case{50, 90.0}}) {
        host.view.zoomPercent = c.zoom;
        EXPECT_DOUBLE_EQ(drawing::transDevice2LogicDistance(host.view.layerToDeviceTransform(), 3.0), c.radius);
        // The limit is inclusive: a point exactly at the radius is hit, one unit further is not.
        for (const auto& [offset, cuts] : {std::pair<double, bool>{c.radius, true}, {c.radius + 1, false}}) {
            drawing::ink::Ink ink;
            const Trace trace("pen1", along({1000}));
            EXPECT_EQ(ink.testIntersects(QPointF(1000 + offset, 500), QSizeF(), c.radius, trace, nullptr), cuts);
        }
    }
    // The loop above leaves the zoom at 50, so it is set again before the clicks.
    host.view.zoomPercent = 200;
    host.inkSettings.eraser = kPartial;
    const int id = inkShape({{"pen1", kCut}}, {Trace("pen1", along({100, 500, 1000, 1500, 1900}))});
    gesture.click({1023, 500}, kPenButton);
    EXPECT_TRUE(captions().isEmpty()) << "23 units is beyond 3 pixels at 200 %";
    // 22 lies within 22.5, so the point at 1000 goes and two pieces remain.
    gesture.click({1022, 500}, kPenButton);
    EXPECT_EQ(inkOf(id)->traces().size(), 2);
}

TEST_F(InkEraser, ARefusedRewriteLeavesTheInkAndNoStep) {
    host.inkSettings.eraser = kPartial;
    const QVector<Trace> traces{Trace("pen1", along({100, 500, 1000, 1500, 1900}))};
    const int id = inkShape({{"pen1", kCut}}, traces);
    // Makes the write of the new ink fail once. The transaction must then be closed without a
    // step, which the depth of 0 confirms.
    host.faults.fail(QStringLiteral("setInk"), 1);
    gesture.click({1000, 500}, kPenButton);
    EXPECT_TRUE(captions().isEmpty());
    EXPECT_EQ(inkOf(id)->traces(), traces);
    EXPECT_EQ(host.transactions.depth(), 0);
}

TEST_F(InkEraser, MakeTraceNamesByTheCounterAndKeepsForcesOnlyWhenGiven) {
    const Trace a = ZDrawInkFilter::makeTrace(QStringLiteral("br"), 0, along({1, 2}), {});
    // The counter is appended as plain digits with no padding: "br" and 12 give "br12".
    const Trace b = ZDrawInkFilter::makeTrace(QStringLiteral("br"), 12, along({1, 2}), {5, 6});
    EXPECT_EQ(a.getBrushRef(), QStringLiteral("br0"));
    EXPECT_TRUE(a.getForceVec().isEmpty());
    EXPECT_EQ(b.getBrushRef(), QStringLiteral("br12"));
    EXPECT_EQ(b.getForceVec(), QVector<int32_t>({5, 6}));
}

// ---- the whole-shape eraser --------------------------------------------------------------------

TEST_F(InkEraser, TheWholeShapeEraserDeletesTheInkShapeInOneStepAndRepaintsItsBounds) {
    host.inkSettings.eraser = kWhole;
    // The brush has tip 0, which the partial eraser would pass over; the whole-shape eraser
    // deletes the shape all the same.
    const int id = inkShape({{"br0", kKeep}}, {Trace("br0", along({100, 1900}))}, QRectF(1000, 1000, 2000, 1000));
    gesture.click({1500, 1500}, kPenButton);
    EXPECT_EQ(host.model.find(id), nullptr);
    ASSERT_EQ(host.transactions.undoStack().size(), 1);
    EXPECT_EQ(host.transactions.undoStack()[0].key, QStringLiteral("DgUil_EraseInk"));
    EXPECT_EQ(host.transactions.undoStack()[0].text, QStringLiteral("Erase Ink"));
    const QStringList log = host.log.take();
    // The repainted area is the frame the shape had, so it has to be known before the deletion.
    EXPECT_TRUE(log.contains(QStringLiteral("invalidate 1000,1000,2000,1000"))) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("usage pen_tab_draw component=wpp type=eraser device=mouse")));
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model.find(id));
}

struct SpareCase {
    const char* name;
    // Runs once the ink shape is in the model and before the click, so it can alter either the
    // shape or the host.
    std::function<void(hostsim::Host&, int inkId)> before;
};

// Each case takes away one thing the erase depends on: the ink mark on the shape, a body hit, a
// shape under the pointer, a successful deletion, or the layer.
const SpareCase kSpareCases[] = {
    {"a shape without ink", [](hostsim::Host& h, int inkId) { h.model.find(inkId)->props.remove("kind"); }},
    {"a hit other than the body",
     [](hostsim::Host& h, int) {
         h.handleHitTest = [](double, double, VuxHitTest* out) {
             out->family = 5;
             out->handle = 0x3;
             return true;
         };
     }},
    {"empty page", [](hostsim::Host& h, int inkId) { h.model.find(inkId)->frame = QRectF(8000, 8000, 10, 10); }},
    {"a refused deletion", [](hostsim::Host& h, int) { h.faults.fail(QStringLiteral("Delete"), 1); }},
    {"no layer", [](hostsim::Host& h, int) { h.inkHost.hasLayer = false; }},
};

class InkSpared : public InkEraser, public ::testing::WithParamInterface<SpareCase> {};

TEST_P(InkSpared, TheWholeShapeEraserLeavesThePageAndOpensNothing) {
    host.inkSettings.eraser = kWhole;
    const int id = inkShape({{"br0", kKeep}}, {Trace("br0", along({100, 1900}))}, QRectF(1000, 1000, 2000, 1000));
    GetParam().before(host, id);
    // Copied after the case's own change, since some cases alter the shape themselves; only what
    // the click does may count as a difference.
    const hostsim::Model before = host.model;
    gesture.click({1500, 1500}, kPenButton);
    // Compares the shapes alone, so a change of selection would not fail the test.
    EXPECT_TRUE(host.model.shapes == before.shapes);
    EXPECT_TRUE(captions().isEmpty());
    EXPECT_EQ(host.transactions.depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Spared, InkSpared, ::testing::ValuesIn(kSpareCases),
                         [](const ::testing::TestParamInfo<SpareCase>& info) {
                             // The same naming rule as for the cut cases: other characters become
                             // underscores, and the results must stay distinct.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
