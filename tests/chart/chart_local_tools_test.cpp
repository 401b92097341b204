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

    // A new host for the next case of a table.
    void fresh() {
        TearDown();
        mover = nullptr;
        resizer = nullptr;
        host = std::make_unique<hostsim::Host>();
        SetUp();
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

// The elements placed by an offset from their automatic place, and the
// display-units label with its own adjustment of the dropped top-left.
TEST_F(ChartToolsTest, OffsetAndAdjustedDropsStoreWhatTheElementShows) {
    struct Case {
        const char* path;
        QPointF by;
        int32_t topLeftMode;
        double left, top;  // units before the division by W and H
        QRectF frame;      // where the element lies after the drop
        bool clearsFileFlags;
    } const cases[] = {
        // The trendline label (1560,420) by (100, 200): its offset from the automatic place.
        {"series1.trendline.label", QPointF(100, 200), 1, 100, 200, QRectF(1660, 620, 358, 120), true},
        // The display units (axis2 at 240,560; its own 0,2680) by (57, -33): the
        // top-left 57,2647 rounded down to tens by the label, in its axis's coordinates.
        {"axis2.units", QPointF(57, -33), 0, 50, 2640, QRectF(290, 3200, 480, 200), false},
    };
    for (const Case& c : cases) {
        make();
        // Flags a stored file's layout carried over: an offset clears them.
        chartObject->setState(row(c.path), "layout", QStringLiteral("manual=0 biffleft=1 bifftop=1"));
        select(c.path);
        const size_t before = steps();
        const QPointF from = frame(c.path).center();
        drag(mover, from, from + c.by);
        ASSERT_EQ(before + 1, steps()) << c.path;
        EXPECT_EQ("CHART_ChartLayout", lastStepKey()) << c.path;
        const chart::ZCTLayout l = layoutOf(c.path);
        EXPECT_TRUE(l.manual()) << c.path;
        EXPECT_EQ(c.topLeftMode, l.topLeftMode()) << c.path;
        EXPECT_DOUBLE_EQ(c.left / 6000, l.left()) << c.path;
        EXPECT_DOUBLE_EQ(c.top / 4000, l.top()) << c.path;
        EXPECT_EQ(!c.clearsFileFlags, l.biffToXmlLeft()) << c.path;
        EXPECT_EQ(!c.clearsFileFlags, l.biffToXmlTop()) << c.path;
        EXPECT_EQ(c.frame, frame(c.path)) << c.path;
        fresh();
    }
}

// A label's text dragged: the step stores its data label's offset from its
// automatic place, and the text lies with its label after it.
TEST_F(ChartToolsTest, ALabelsTextDropStoresItsDataLabelsOffset) {
    for (const char* type : {"bar", "pie"}) {
        make(QSizeF(6000, 4000), type);
        select("series1.label0");
        const QRectF text = frame("series1.label0");
        const size_t before = steps();
        drag(mover, text.center(), text.center() + QPointF(100, -50));
        ASSERT_EQ(before + 1, steps()) << type;
        EXPECT_EQ("CHART_ChartLayout", lastStepKey()) << type;
        const chart::ZCTLayout l = layoutOf("series1.datalabel0");
        EXPECT_EQ(1, l.topLeftMode()) << type;
        EXPECT_DOUBLE_EQ(100 / 6000.0, l.left()) << type;
        EXPECT_DOUBLE_EQ(-50 / 4000.0, l.top()) << type;
        EXPECT_FALSE(layoutOf("series1.label0").manual()) << type;
        EXPECT_EQ(text.translated(100, -50), frame("series1.datalabel0")) << type;
        EXPECT_EQ(text.translated(100, -50), frame("series1.label0")) << type;
        const QStringList log = host->log.take();
        EXPECT_TRUE(log.contains(QStringLiteral("chart leaderlines-refresh series1.leaderlines"))) << type;
        EXPECT_EQ(type == QLatin1String("pie"), log.contains(QStringLiteral("chart label-position series1.datalabel0 5")))
            << type;
        fresh();
    }
}

// After a drop the element lies, and is hit, where its layout puts it: a
// second drag starts from there.
TEST_F(ChartToolsTest, ConsecutiveDragsStartWhereTheLastDropLeftTheElement) {
    make();
    select("legend");
    // The right handle (28) of the legend (4680,1200,1200,1600) dragged in by 400.
    drag(resizer, QPointF(5880, 2000), QPointF(5480, 2000));
    EXPECT_EQ(QRectF(4680, 1200, 800, 1600), frame("legend"));
    EXPECT_EQ(QRectF(4684, 1204, 792, 794), frame("legend.entry1"));  // the entries stay inside
    EXPECT_EQ(28, mover->hitTest(QPoint(5480, 2000)).part);
    EXPECT_EQ(1, mover->hitTest(QPoint(5700, 2000)).part);  // the chart as a whole
    // Moved from its new place by (-1000, 0): its size stays.
    drag(mover, QPointF(5000, 1800), QPointF(4000, 1800));
    EXPECT_EQ(QRectF(3680, 1200, 800, 1600), frame("legend"));
    const chart::ZCTLayout l = layoutOf("legend");
    EXPECT_DOUBLE_EQ(3680 / 6000.0, l.left());
    EXPECT_DOUBLE_EQ(800 / 6000.0, l.width());
    // The plot moved: its plot area, and so its hits, go with it.
    select("plotarea");
    drag(mover, QPointF(1000, 1000), QPointF(1500, 1300));
    EXPECT_EQ(QRectF(1220, 860, 3720, 2640), frame("plot"));
    EXPECT_EQ(frame("plot"), frame("plotarea"));
    EXPECT_EQ(13, mover->hitTest(QPoint(4700, 3300)).part);
    // Undo gives the plot's automatic place back, with its plot area.
    host->transactions.undo();
    EXPECT_EQ(QRectF(720, 560, 3720, 2640), frame("plotarea"));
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

// A 3-D chart's data point: pulled along its line while it stays on its side
// of the main face's centre, its explosion the pull over the outline's last
// edge (at most 400); pulled past the centre it goes back onto the centre and
// the drop stores 0.
TEST_F(ChartToolsTest, A3DPointsExplosionAndItsLimit) {
    // The outline's point n-2 (3000,1500) lies off the centre (2673,1814); its
    // middle (3100,1250); the line runs along (-1, 2.5); the last edge is 583.1 long.
    struct Case {
        const char* what;
        QPointF by;
        bool limited;
        QPointF offset;
        int32_t explosion;
    } const cases[] = {
        {"outward", QPointF(40, -100), false, QPointF(40, -100), 18},
        {"far outward", QPointF(1200, -3000), false, QPointF(1200, -3000), 400},
        {"past the centre", QPointF(-200, 500), true, QPointF(-327, 314), 0},
    };
    for (const Case& c : cases) {
        make(QSizeF(6000, 4000), "pie", 1, 4);
        host->model.find(chartId)->props.insert(QStringLiteral("chart.3d"), QStringLiteral("1"));
        chartObject->setState(row("series1.point0"), "outline",
                              QStringLiteral("2700,1000 3500,1000 3000,1500 2700,1000"));
        chartObject->setState(row("series1.point0"), "explosion", 77);
        select("series1", 0);
        const QPointF from(3000, 1500);
        dragTo(mover, from, from + c.by);
        EXPECT_EQ(c.limited, mover->limitFlag3D()) << c.what;
        EXPECT_NEAR(c.offset.x(), mover->pullOffset().x(), 1e-6) << c.what;
        EXPECT_NEAR(c.offset.y(), mover->pullOffset().y(), 1e-6) << c.what;
        const size_t before = steps();
        mover->OnMouse(mouse::kDragEnd, 0, int(from.x() + c.by.x()), int(from.y() + c.by.y()));
        mover->OnMouse(mouse::kLButtonUp, 0, 0, 0);
        ASSERT_EQ(before + 1, steps()) << c.what;
        EXPECT_EQ(c.explosion, chartObject->state(row("series1.point0"), "explosion").toInt()) << c.what;
        fresh();
    }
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
        fresh();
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
    }
}

// The plot moved against the chart's right edge, then its left handle pulled
// through its right edge and past the chart's: the fitted rectangle is
// narrower than the insets, so no inner plot area is left to store.
TEST_F(ChartToolsTest, APlotResizeLeavingNoInnerAreaChangesNothing) {
    make();
    select("plotarea");
    drag(mover, QPointF(1000, 1000), QPointF(3000, 1000));
    ASSERT_EQ(QRectF(2280, 560, 3720, 2640), frame("plot"));  // its right on the chart's
    const chart::ZCTLayout moved = layoutOf("plot");
    const size_t before = steps();
    // The left handle (2280,1880) dragged to 5900: flipped, 5442..6086, fitted to 5442..5970.
    drag(resizer, QPointF(2280, 1880), QPointF(5900, 1880));
    EXPECT_EQ(before, steps());
    EXPECT_DOUBLE_EQ(moved.width(), layoutOf("plot").width());
    EXPECT_EQ(QRectF(2280, 560, 3720, 2640), frame("plot"));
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

// A label's text resized: the size is its data label's, centred where the
// text was, in a "Change Data Label Size" step.
TEST_F(ChartToolsTest, ALabelsTextResizeStoresItsDataLabelsSize) {
    make();
    select("series1.label0");
    const QRectF text = frame("series1.label0");  // 844,2208,496,160
    const size_t before = steps();
    // The right handle (28) dragged out by 200.
    drag(resizer, QPointF(text.right(), text.center().y()), QPointF(text.right() + 200, text.center().y()));
    ASSERT_EQ(before + 1, steps());
    EXPECT_EQ("CHART_CHANGE_DATA_LABEL_SIZE", lastStepKey());
    EXPECT_EQ(QStringLiteral("Change Data Label Size"), host->transactions.undoStack().last().text);
    const chart::ZCTLayout l = layoutOf("series1.datalabel0");
    EXPECT_TRUE(l.manual());
    EXPECT_EQ(1, l.widthHeightMode());
    EXPECT_DOUBLE_EQ(696 / 6000.0, l.width());
    EXPECT_DOUBLE_EQ(160 / 4000.0, l.height());
    EXPECT_EQ(-1, l.topLeftMode());
    EXPECT_FALSE(layoutOf("series1.label0").manual());
    // Grown about its centre: 100 out on either side.
    EXPECT_EQ(QRectF(744, 2208, 696, 160), frame("series1.datalabel0"));
    EXPECT_EQ(frame("series1.datalabel0"), frame("series1.label0"));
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

// Blocking that sets in during a drag stops its drop: the release then only
// ends the drag, with nothing stored, and the next drag works again.
TEST_F(ChartToolsTest, EditingBlockedBeforeTheDropStoresNothing) {
    make();
    select("legend");
    const size_t before = steps();
    VUX_HitTest hit;
    mover->OnEnterUil(hit, mouse::kLButtonDown, 0, 4700, 1300);
    mover->OnMouse(mouse::kDragStart, 0, 4700, 1300);
    mover->OnMouse(mouse::kMove, 0, 3700, 800);
    host->editBlocking = true;
    mover->OnMouse(mouse::kDragEnd, 0, 3700, 800);
    mover->OnMouse(mouse::kLButtonUp, 0, 3700, 800);
    EXPECT_EQ(before, steps());
    EXPECT_FALSE(layoutOf("legend").manual());
    EXPECT_FALSE(mover->isDragging());
    EXPECT_TRUE(host->rubber.drawers().empty());
    host->editBlocking = false;
    drag(mover, QPointF(4700, 1300), QPointF(3700, 800));
    EXPECT_EQ(before + 1, steps());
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
