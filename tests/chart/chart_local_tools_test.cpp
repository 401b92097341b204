// The chart element tree's move and resize tools over the stand-in chart: the
// tools' hit test and fitting into the chart, a data point pulled along its
// pull-out line, the layouts and steps the drops store, and what blocks a
// drag. Events go to a tool bound to the element tree, in the chart's own
// coordinates (the chart's W x H from 0,0).
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <memory>

#include "chart/chart_local_tools.h"
#include "hostsim/chart_geometry.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "module/layer_control_kit.h"

namespace {

namespace ck = chart::kind;

class ChartToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host->controlFactory));
        ASSERT_EQ(0, _chartuil_AddUilControlCreators(&host->controlFactory));
    }
    void TearDown() override {
        if (mover) mover->Release();
        if (resizer) resizer->Release();
    }

    void make(QSizeF size = QSizeF(6000, 4000), const char* type = nullptr, int series = 2, int points = 3) {
        hostsim::Shape s;
        s.name = QStringLiteral("C");
        s.frame = QRectF(QPointF(1000, 1000), size);
        if (type) s.props.insert(QStringLiteral("chart.type"), QLatin1String(type));
        chartId = host->model.add(s).id;
        chartObject = host->charts.make(chartId, series, points);
        ASSERT_TRUE(chartObject);
        ASSERT_EQ(0, host->charts.activate(chartId));
        ASSERT_TRUE(host->charts.control(chartId, 14));
        tree = host->charts.treeOf(chartId);
        ASSERT_TRUE(tree);
        mover = layerkit::createBound<chart::ZCTMoveHandler>(tree);
        resizer = layerkit::createBound<chart::ZCTResizeHandler>(tree);
        ASSERT_TRUE(mover && resizer);
        host->log.take();
    }
    void select(const char* path, int64_t point = -1) {
        chartObject->selection.select(chartObject->elementAt(QLatin1String(path)), point);
    }
    int row(const char* path) const { return chartObject->indexOf(QLatin1String(path)); }
    QRectF frame(const char* path) const { return chartObject->frame(row(path)); }
    chart::ZCTLayout layoutOf(const char* path) { return chartObject->elementAt(QLatin1String(path))->layout(); }
    size_t steps() const { return host->transactions.undoStack().size(); }
    QString lastStepKey() const { return host->transactions.undoStack().last().key; }

    // A drag of a tool from a to b: enter, drag start, moves, drop, release.
    template <class Tool>
    void drag(Tool* tool, QPointF a, QPointF b, int moves = 4, VUX_ShiftState ss = 0, uint16_t part = 0) {
        VUX_HitTest hit;
        hit.code = 0x60000u | part;
        tool->OnEnterUil(hit, mouse::kLButtonDown, ss, int(a.x()), int(a.y()));
        tool->OnMouse(mouse::kDragStart, ss, int(a.x()), int(a.y()));
        for (int i = 1; i <= moves; ++i) {
            const QPointF p = a + (b - a) * (double(i) / moves);
            tool->OnMouse(mouse::kMove, ss, int(std::lround(p.x())), int(std::lround(p.y())));
        }
        tool->OnMouse(mouse::kDragEnd, ss, int(b.x()), int(b.y()));
        tool->OnMouse(mouse::kLButtonUp, ss, int(b.x()), int(b.y()));
    }
    // Enters and starts a drag, then moves to b (no drop).
    template <class Tool>
    void dragTo(Tool* tool, QPointF a, QPointF b) {
        VUX_HitTest hit;
        tool->OnEnterUil(hit, mouse::kLButtonDown, 0, int(a.x()), int(a.y()));
        tool->OnMouse(mouse::kDragStart, 0, int(a.x()), int(a.y()));
        tool->OnMouse(mouse::kMove, 0, int(b.x()), int(b.y()));
    }

    std::unique_ptr<hostsim::Host> host = std::make_unique<hostsim::Host>();
    int chartId = 0;
    hostsim::ChartObject* chartObject = nullptr;
    AbstractLayerControl* tree = nullptr;
    layerkit::Obj<chart::ZCTMoveHandler>* mover = nullptr;
    layerkit::Obj<chart::ZCTResizeHandler>* resizer = nullptr;
};

// ---- the tool base ----------------------------------------------------------------------------

TEST_F(ChartToolsTest, HitTestFallsBackToTheWholeChart) {
    make();
    // Outside every element, nothing selected: the chart as a whole.
    const chart::ChartHitTest none = mover->hitTest(QPoint(-500, -500));
    EXPECT_EQ(6, none.group);
    EXPECT_EQ(1, none.part);
    EXPECT_EQ(-1, none.pointIndex);
    EXPECT_EQ(static_cast<chart::IZCTModelObject*>(chartObject->chartArea()), none.object);
    // A point of a series reports its index; a handle of the selected legend comes first.
    const QPointF p = frame("series1.point1").center();
    EXPECT_EQ(1, mover->hitTest(p.toPoint()).pointIndex);
    select("legend");
    const chart::ChartHitTest handle = mover->hitTest(frame("legend").topLeft().toPoint());
    EXPECT_EQ(7, handle.group);
    EXPECT_EQ(25, handle.part);
    EXPECT_EQ(-1, handle.pointIndex);
}

TEST_F(ChartToolsTest, FitRectToChartKeepsRectanglesInsideTheInsetBounds) {
    make();
    select("title");
    chart::ZCTVisual* title = chartObject->elementAt(QStringLiteral("title"))->visual(nullptr);
    struct Case {
        const char* what;
        QRectF in;
        QRectF out;
    } const cases[] = {
        {"inside", QRectF(100, 100, 400, 200), QRectF(100, 100, 400, 200)},
        {"past the right edge keeps its left and loses width", QRectF(5800, 100, 400, 200),
         QRectF(5800, 100, 170, 200)},
        {"past the left edge keeps its width", QRectF(-100, 100, 400, 200), QRectF(30, 100, 400, 200)},
        {"above the top moves down", QRectF(100, -50, 400, 200), QRectF(100, 30, 400, 200)},
        {"below the bottom loses height", QRectF(100, 3900, 400, 200), QRectF(100, 3900, 400, 70)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, mover->fitRectToChart(c.in, title)) << c.what;
    EXPECT_EQ(QRectF(), mover->fitRectToChart(QRectF(0, 0, 10, 10), nullptr));

    // A turned rectangle keeps its size, centred on its clamped turned box.
    chartObject->setState(row("title"), "rotation", 90.0);
    const QRectF turned = mover->fitRectToChart(QRectF(-100, 1000, 400, 200), title);
    EXPECT_EQ(QSizeF(400, 200), turned.size());
    // Its turned box (0,900)-(200,1300) moves right to 30: the centre goes to x = 130.
    EXPECT_DOUBLE_EQ(130, turned.center().x());
    EXPECT_DOUBLE_EQ(1100, turned.center().y());
}

TEST_F(ChartToolsTest, FitRectToChartMapsThroughTheParentExceptForAxisTitles) {
    make();
    // A label's text lies in its labels' coordinates: fitted in the layer, mapped back.
    select("series1.label0");
    chart::ZCTVisual* label = chartObject->elementAt(QStringLiteral("series1.label0"))->visual(nullptr);
    const QPointF labels = frame("series1.labels").topLeft();
    const QRectF fitted = mover->fitRectToChart(QRectF(-labels.x(), 0, 100, 50), label);
    EXPECT_DOUBLE_EQ(30 - labels.x(), fitted.left());
    // An axis title is fitted as it is, unmapped.
    select("axis1.title");
    chart::ZCTVisual* axisTitle = chartObject->elementAt(QStringLiteral("axis1.title"))->visual(nullptr);
    EXPECT_EQ(QRectF(30, 30, 100, 50), mover->fitRectToChart(QRectF(-5, -5, 100, 50), axisTitle));
}

// ---- moving -----------------------------------------------------------------------------------

TEST_F(ChartToolsTest, LegendDropStoresItsTopLeftAsFractionsInOneStep) {
    make();
    select("legend");
    const size_t before = steps();
    drag(mover, QPointF(4700, 1300), QPointF(3700, 800));
    ASSERT_EQ(before + 1, steps());
    EXPECT_EQ("CHART_ChartLayout", lastStepKey());
    const chart::ZCTLayout l = layoutOf("legend");
    EXPECT_TRUE(l.manual());
    EXPECT_EQ(0, l.topLeftMode());
    EXPECT_DOUBLE_EQ(3680.0 / 6000, l.left());
    EXPECT_DOUBLE_EQ(700.0 / 4000, l.top());
    EXPECT_EQ(QRectF(3680, 700, 1200, 1600), frame("legend"));
    // Undo gives the automatic legend back.
    host->transactions.undo();
    EXPECT_FALSE(layoutOf("legend").manual());
    EXPECT_EQ(QRectF(4680, 1200, 1200, 1600), frame("legend"));
}

TEST_F(ChartToolsTest, ADropWhereItStartedOrWithoutADragLeavesNoStep) {
    make();
    select("legend");
    const size_t before = steps();
    VUX_HitTest hit;
    mover->OnEnterUil(hit, mouse::kLButtonDown, 0, 4700, 1300);
    mover->OnMouse(mouse::kDragStart, 0, 4700, 1300);
    mover->OnMouse(mouse::kMove, 0, 4200, 1000);
    mover->OnMouse(mouse::kMove, 0, 4700, 1300);
    mover->OnMouse(mouse::kDragEnd, 0, 4700, 1300);
    mover->OnMouse(mouse::kLButtonUp, 0, 4700, 1300);
    EXPECT_EQ(before, steps());
    EXPECT_FALSE(layoutOf("legend").manual());
}

TEST_F(ChartToolsTest, PlotDragStoresTheInnerPlotArea) {
    make();
    select("plotarea");  // stands for its plot
    drag(mover, QPointF(1000, 1000), QPointF(900, 1100));
    // Plot 720,560,3720,2640 moved by (-100, 100); inner insets 372 and 132, size 3162 x 2244.
    const chart::ZCTLayout l = layoutOf("plot");
    EXPECT_EQ(0, l.layoutTarget());
    EXPECT_EQ(0, l.topLeftMode());
    EXPECT_DOUBLE_EQ((620 + 372) / 6000.0, l.left());
    EXPECT_DOUBLE_EQ((660 + 132) / 4000.0, l.top());
    EXPECT_EQ(1, l.widthHeightMode());
    EXPECT_DOUBLE_EQ(3162 / 6000.0, l.width());
    EXPECT_DOUBLE_EQ(2244 / 4000.0, l.height());
}

TEST_F(ChartToolsTest, RotatedTitleStoresTheTopLeftOfItsTurnedBox) {
    make();
    select("title");
    chartObject->setState(row("title"), "rotation", 90.0);
    // The title 1800,80,2400,320 moved by (0, 500): turned about its centre (3000, 740).
    drag(mover, QPointF(3000, 200), QPointF(3000, 700));
    const chart::ZCTLayout l = layoutOf("title");
    EXPECT_DOUBLE_EQ((3000 - 160) / 6000.0, l.left());
    EXPECT_DOUBLE_EQ((740 - 1200) / 4000.0, l.top());
}

TEST_F(ChartToolsTest, AChartOfNoWidthStoresNoMove) {
    make(QSizeF(0.5, 4000));
    select("legend");
    const size_t before = steps();
    drag(mover, QPointF(0, 1300), QPointF(0, 800));
    EXPECT_EQ(before, steps());
    EXPECT_FALSE(layoutOf("legend").manual());
}

// ---- a data point along its pull-out line ---------------------------------------------------------

TEST_F(ChartToolsTest, ABarPointMovesOnlyVerticallyOnItsVerticalLine) {
    make();
    select("series1", 1);
    const QRectF bar = frame("series1.point1");
    dragTo(mover, bar.center(), bar.center() + QPointF(300, -200));
    EXPECT_TRUE(mover->verticalLine());
    EXPECT_DOUBLE_EQ(0, mover->pullOffset().x());
    EXPECT_DOUBLE_EQ(-200, mover->pullOffset().y());
    mover->OnMouse(mouse::kLButtonUp, 0, 0, 0);
}

TEST_F(ChartToolsTest, APieWedgeStopsAtTheChartsLeftEdgeAndStoresItsExplosion) {
    // A tall chart: the lower-left wedge meets the left edge before the bottom.
    make(QSizeF(4000, 6000), "pie", 1, 4);
    hostsim::ChartGeometry g(chartObject);
    const QRectF wedge = frame("series1.point2");
    select("series1", 2);
    const QPointF from = wedge.center();
    // Far down-left along the line (slope -1 in the layer: y grows as x falls).
    dragTo(mover, from, from + QPointF(-3000, 3000));
    ASSERT_TRUE(mover->lineComputed());
    EXPECT_NEAR(-1.0, mover->slope(), 1e-9);
    EXPECT_NEAR(-wedge.left(), mover->pullOffset().x(), 1e-6);  // the outline's left on x = 0
    EXPECT_NEAR(wedge.left(), mover->pullOffset().y(), 1e-6);
    const int32_t shown = mover->shownExplosion();
    const double expected = std::hypot(wedge.left(), wedge.left()) / g.pieRadius() * 100;
    EXPECT_EQ(int32_t(std::lround(expected)), shown);
    const size_t before = steps();
    mover->OnMouse(mouse::kDragEnd, 0, int(from.x()) - 3000, int(from.y()) + 3000);
    mover->OnMouse(mouse::kLButtonUp, 0, 0, 0);
    ASSERT_EQ(before + 1, steps());
    EXPECT_EQ("CHART_ChartLayout", lastStepKey());
    EXPECT_EQ(shown, chartObject->state(row("series1.point2"), "explosion").toInt());
}

TEST_F(ChartToolsTest, AWedgePulledAboveTheChartStopsAtItsTop) {
    make(QSizeF(6000, 4000), "pie", 1, 4);
    const QRectF wedge = frame("series1.point0");  // upper right, its line up-right
    select("series1", 0);
    dragTo(mover, wedge.center(), wedge.center() + QPointF(3000, -3000));
    EXPECT_NEAR(-wedge.top(), mover->pullOffset().y(), 1e-6);
    EXPECT_NEAR(wedge.top(), mover->pullOffset().x(), 1e-6);
    mover->OnMouse(mouse::kLButtonUp, 0, 0, 0);
}

TEST_F(ChartToolsTest, AWedgeDraggedAcrossThePieCentreSnapsOntoIt) {
    make(QSizeF(6000, 4000), "pie", 1, 4);
    const QRectF wedge = frame("series1.point0");
    select("series1", 0);
    dragTo(mover, wedge.center(), wedge.center() + QPointF(-1500, 1500));
    // The pie's square lands on the centre: no pull-out.
    EXPECT_NEAR(0, mover->pullOffset().x(), 1e-6);
    EXPECT_NEAR(0, mover->pullOffset().y(), 1e-6);
    EXPECT_EQ(0, mover->shownExplosion());
    mover->OnMouse(mouse::kLButtonUp, 0, 0, 0);
}

TEST_F(ChartToolsTest, AHorizontalPullOutLineKeepsItsOffsetAtTheTopAndBottom) {
    make();
    // An outline above the chart's top whose line runs along x (k = 0).
    chartObject->setState(row("series1.point0"), "outline", QStringLiteral("1000,-100 1000,100 1500,0 1000,-100"));
    select("series1", 0);
    dragTo(mover, QPointF(1200, 0), QPointF(1400, 300));
    EXPECT_TRUE(mover->horizontalLine());
    EXPECT_DOUBLE_EQ(200, mover->pullOffset().x());
    EXPECT_DOUBLE_EQ(0, mover->pullOffset().y());
    mover->OnMouse(mouse::kLButtonUp, 0, 0, 0);
}

TEST_F(ChartToolsTest, APointWithoutALineToFollowIsNotPulledOut) {
    make();
    // Both differences truncate to 0, the line would be vertical by the
    // numbers (dx exactly 0), and the outline's centre matches the point's
    // in neither x nor y.
    chartObject->setState(row("series1.point0"), "outline",
                          QStringLiteral("1000,1000 1010,1000 1005,1000.5 1000,1000"));
    select("series1", 0);
    const size_t before = steps();
    dragTo(mover, QPointF(1005, 1000), QPointF(1300, 1400));
    EXPECT_FALSE(mover->pullsOut());
    EXPECT_EQ(QPointF(0, 0), mover->pullOffset());
    EXPECT_EQ(mover->elementRect(), mover->rubberRect());
    mover->OnMouse(mouse::kDragEnd, 0, 1300, 1400);
    mover->OnMouse(mouse::kLButtonUp, 0, 0, 0);
    EXPECT_EQ(before, steps());
}

// ---- resizing ----------------------------------------------------------------------------------

TEST_F(ChartToolsTest, LegendResizeFlipsThroughItsOppositeEdge) {
    make();
    select("legend");
    // The left handle (32) dragged past the right edge 5880.
    drag(resizer, QPointF(4680, 2000), QPointF(6000, 2000), 4, 0, 32);
    EXPECT_EQ("CHART_CHANGE_DRAWING_AREA_SIZE", lastStepKey());
    const chart::ZCTLayout l = layoutOf("legend");
    EXPECT_EQ(1, l.widthHeightMode());
    EXPECT_DOUBLE_EQ(5880 / 6000.0, l.left());
    EXPECT_DOUBLE_EQ(90 / 6000.0, l.width());  // 5880..5970: fitted into the bounds inset by 30
    EXPECT_TRUE(host->log.take().contains(QStringLiteral("chart legend-entries-show legend")));
}

TEST_F(ChartToolsTest, PlotResizeByItsHandles) {
    struct Case {
        const char* what;
        QPointF from;  // on the handle
        QPointF to;
        bool square;
        double left, top, width, height;  // in units, before the division by W and H
    } const cases[] = {
        // The bottom handle above the inner plot's top leaves the plot as it was.
        {"bottom above the inner top", QPointF(2580, 3200), QPointF(2000, 500), false, 1092, 692, 3162, 2244},
        {"bottom down by 100", QPointF(2580, 3200), QPointF(2000, 3300), false, 1092, 692, 3162, 2608},
        // A square plot: the corner keeps the inner square, the fit cuts its
        // height, and both become min(w, h).
        {"square corner", QPointF(4440, 3200), QPointF(5000, 3000), true, 1092, 692, 3014, 3014},
    };
    for (const Case& c : cases) {
        host = std::make_unique<hostsim::Host>();
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host->controlFactory));
        ASSERT_EQ(0, _chartuil_AddUilControlCreators(&host->controlFactory));
        make();
        if (c.square) host->model.find(chartId)->props.insert(QStringLiteral("chart.square"), QStringLiteral("1"));
        select("plotarea");
        drag(resizer, c.from, c.to);
        EXPECT_EQ("CHART_CHANGE_DRAWING_AREA_SIZE", lastStepKey()) << c.what;
        const chart::ZCTLayout l = layoutOf("plot");
        EXPECT_EQ(0, l.layoutTarget()) << c.what;
        EXPECT_NEAR(c.left / 6000, l.left(), 1e-9) << c.what;
        EXPECT_NEAR(c.top / 4000, l.top(), 1e-9) << c.what;
        EXPECT_NEAR(c.width / 6000, l.width(), 1e-9) << c.what;
        EXPECT_NEAR(c.height / 4000, l.height(), 1e-9) << c.what;
        resizer->Release();
        mover->Release();
        resizer = nullptr;
        mover = nullptr;
    }
}

TEST_F(ChartToolsTest, ALabelsTextStaysAtLeastAHundredWideAndHigh) {
    make();
    select("series1.label0");
    const QRectF text = chartObject->elementAt(QStringLiteral("series1.label0"))->visual(nullptr)->geometry();
    // The bottom-right handle (29) dragged up-left past the top-left corner.
    const QRectF f = frame("series1.label0");
    dragTo(resizer, f.bottomRight(), f.topLeft() - QPointF(500, 500));
    auto* visual = dynamic_cast<chart::ZCTShapeVisual*>(
        chartObject->elementAt(QStringLiteral("series1.label0"))->visual(nullptr));
    ASSERT_TRUE(visual && visual->hasRubberGeometry());
    EXPECT_EQ(QRectF(text.topLeft(), QSizeF(100, 100)), visual->rubberGeometry());
    resizer->OnMouse(mouse::kLButtonUp, 0, 0, 0);
    EXPECT_FALSE(visual->hasRubberGeometry());
}

TEST_F(ChartToolsTest, OtherKindsOnlyBecomeManualUnderLayoutChange) {
    make();
    select("title");
    drag(resizer, QPointF(1800, 80), QPointF(1700, 50), 4, 0, 25);
    EXPECT_EQ("Layout Change", lastStepKey());
    const chart::ZCTLayout l = layoutOf("title");
    EXPECT_TRUE(l.manual());
    EXPECT_EQ(-1, l.topLeftMode());
    EXPECT_EQ(-1, l.widthHeightMode());
}

TEST_F(ChartToolsTest, ARootUnderOneUnitWideChangesNothing) {
    make(QSizeF(0.5, 4000));
    select("legend");
    const size_t before = steps();
    drag(resizer, QPointF(0, 2000), QPointF(0, 2500), 4, 0, 30);
    EXPECT_EQ(before, steps());
    EXPECT_FALSE(layoutOf("legend").manual());
}

// ---- what blocks a drag -------------------------------------------------------------------------

TEST_F(ChartToolsTest, WhileTheApplicationBlocksEditingNeitherToolChangesAnything) {
    make();
    host->editBlocking = true;
    host->previewOpen = true;
    select("legend");
    const size_t before = steps();
    drag(mover, QPointF(4700, 1300), QPointF(3700, 800));
    drag(resizer, QPointF(4680, 2000), QPointF(4000, 2000), 4, 0, 32);
    EXPECT_EQ(before, steps());
    EXPECT_FALSE(layoutOf("legend").manual());
    EXPECT_FALSE(host->previewOpen);  // the preview check ran
    EXPECT_FALSE(mover->isDragging());
}

TEST_F(ChartToolsTest, ShiftBit0x100TakesOnlyTheDragStart) {
    make();
    select("legend");
    const size_t before = steps();
    drag(mover, QPointF(4700, 1300), QPointF(3700, 800), 4, 0x100);
    EXPECT_EQ(before, steps());
}

TEST_F(ChartToolsTest, TouchReplaysTheSameDrags) {
    make();
    select("legend");
    VUX_HitTest hit;
    auto touch = [&](auto* tool, uint32_t kind, uint32_t phase, QPointF at) {
        tagVUX_TouchGesture g;
        g.kind = kind;
        g.phase = phase;
        g.count = 1;
        g.x = int(at.x());
        g.y = int(at.y());
        return tool->OnTouchGesture(g);
    };
    mover->OnEnterUil(hit, mouse::kLButtonDown, shift::kTouchReplay, 4700, 1300);
    EXPECT_EQ(0, touch(mover, 0, 2, QPointF(4700, 1300)));
    EXPECT_TRUE(mover->isDragging());
    touch(mover, 0, 2, QPointF(3700, 800));
    touch(mover, 0, 3, QPointF(3700, 800));
    EXPECT_FALSE(mover->isDragging());
    EXPECT_DOUBLE_EQ(3680.0 / 6000, layoutOf("legend").left());
    EXPECT_EQ(status::kNotHandled, touch(mover, 5, 2, QPointF(0, 0)));

    resizer->OnEnterUil(hit, mouse::kLButtonDown, shift::kTouchReplay, 3680, 1500);
    VUX_HitTest left;
    left.code = 0x60020;
    resizer->OnEnterUil(left, mouse::kLButtonDown, shift::kTouchReplay, 3680, 1500);
    touch(resizer, 0, 2, QPointF(3680, 1500));
    touch(resizer, 0, 2, QPointF(3180, 1500));
    touch(resizer, 0, 4, QPointF(3180, 1500));
    EXPECT_EQ("CHART_CHANGE_DRAWING_AREA_SIZE", lastStepKey());
    EXPECT_DOUBLE_EQ(3180.0 / 6000, layoutOf("legend").left());
}

}  // namespace
