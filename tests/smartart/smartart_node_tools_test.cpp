// The SmartArt node tools' stores on a stand-in graphic: the split of an
// offset into node and neighbour factors, the resize record's flips and
// scales (the arrow layout's divider, a node at a right angle, an axis of no
// size), the rotation against the layout angle and the flips, the filters,
// and the move tool's drop that the document refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "host/com.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "smartart/smart_art_node_helpers.h"
#include "smartart/smartart_shape_move.h"
#include "smartart/smartart_shape_resize.h"
#include "smartart/smartart_shape_rotate.h"
#include "support/gesture.h"
#include "support/smart_art_stage.h"

namespace {

using namespace drawing::smartart;

TEST(SmartArtNodeOffset, SplitsAnOffsetIntoFactorsWithinOneOfEachOther) {
    struct Row {
        double d, a, b, f, g;
    };
    // a + b gives (1, 1); (a + b) / 2 gives (0, (a + b) / 2b) when a <= b and
    // ((a - b) / 2a, 1) when a > b; a negative offset negates both.
    constexpr Row kRows[] = {
        {15, 10, 5, 1, 1},         {7.5, 10, 5, 0.25, 1},     {7.5, 5, 10, 0, 0.75},  {10, 5, 5, 1, 1},
        {-15, 10, 5, -1, -1},      {30, 10, 5, 2, 2},         {5, 5, 5, 0, 1},        {3000, 1000, 500, 2, 2},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.d << " over " << row.a << ", " << row.b);
        double f = 99, g = 99;
        splitNodeOffset(row.d, row.a, row.b, f, g);
        EXPECT_DOUBLE_EQ(row.f, f);
        EXPECT_DOUBLE_EQ(row.g, g);
        EXPECT_LE(std::fabs(f - g), 1.0);
    }
}

class SmartArtNodeToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphic = support::makeSmartArt(host, QRectF(0, 0, 6000, 3000), 3, &graphicId);
        ASSERT_TRUE(graphic);
    }
    hostsim::Shape* node(int i) { return support::smartArtNode(host, i); }
    oldapi::VuxShape* shape(int i) { return host.shapeRef(node(i)->id); }
    bool has(int i, const char* key) { return node(i)->props.contains(QLatin1String(key)); }
    qlonglong value(int i, const char* key) { return node(i)->props.value(QLatin1String(key)).toLongLong(); }
    void set(int i, const char* key, const QVariant& v) { node(i)->props.insert(QLatin1String(key), v); }
    // Node i without custom values, layout angle or part name; the graphic of no named layout.
    void clear(int i) {
        for (const QString& key : node(i)->props.keys())
            if (key.startsWith(QLatin1String("cust")) || key == QLatin1String("pres") || key == QLatin1String("angle"))
                node(i)->props.remove(key);
        host.model.find(graphicId)->props.remove(QStringLiteral("layout"));
    }
    // A resize of node i from a w x h frame to nw x nh.
    void resize(int i, double w, double h, int nw, int nh, int32_t flags = rubberflag::kFrame,
                QSizeF anchor = QSizeF(6000, 3000)) {
        ResizeResult record;
        record.flags = flags;
        record.frame = QRect(0, 0, nw, nh);
        applyNodeResize(nullptr, shape(i), record, QRectF(0, 0, w, h), anchor);
    }

    hostsim::Host host;
    int graphicId = 0;
    hostsim::SmartArtGraphic* graphic = nullptr;
};

TEST_F(SmartArtNodeToolsTest, AMoveStoresTheFactorsOfItsOffsetFromTheLayoutPlace) {
    set(1, "size", QStringLiteral("10,20"));
    set(2, "size", QStringLiteral("5,20"));
    set(1, "offset", QStringLiteral("100,200"));
    // By a + b along x from the layout place.
    applyNodeMove(nullptr, shape(1), QRectF(100, 200, 10, 20), 15, 0);
    EXPECT_EQ(100000, value(1, "custLinFactX"));
    EXPECT_EQ(100000, value(1, "custLinFactNeighborX"));
    EXPECT_FALSE(has(1, "custLinFactY"));
    // Back at the layout place: reset, not zeros.
    applyNodeMove(nullptr, shape(1), QRectF(115, 200, 10, 20), -15, 0);
    EXPECT_FALSE(has(1, "custLinFactX"));
    EXPECT_FALSE(has(1, "custLinFactNeighborX"));
    // Along y against the y neighbour's height (node 2 by default).
    applyNodeMove(nullptr, shape(1), QRectF(100, 200, 10, 20), 0, -40);
    EXPECT_EQ(-100000, value(1, "custLinFactY"));
    EXPECT_EQ(-100000, value(1, "custLinFactNeighborY"));
    // A named neighbour of no width leaves the node as it is.
    set(1, "nx", 3);
    set(3, "size", QStringLiteral("0,20"));
    applyNodeMove(nullptr, shape(1), QRectF(100, 200, 10, 20), 15, 0);
    EXPECT_FALSE(has(1, "custLinFactX"));
    EXPECT_EQ(-100000, value(1, "custLinFactY"));
}

TEST_F(SmartArtNodeToolsTest, TheAnchorsOfTheAncestorsBelowTheRootMoveTheLayoutPlace) {
    set(1, "size", QStringLiteral("10,20"));
    set(2, "size", QStringLiteral("5,20"));
    set(3, "size", QStringLiteral("10,20"));
    set(2, "level", 2);
    set(3, "level", 3);
    set(3, "nx", 2);
    set(3, "ny", 2);
    set(3, "offset", QStringLiteral("0,0"));
    set(2, "anchor", QStringLiteral("50,0"));  // node 2 has a parent (node 1): counted
    set(1, "anchor", QStringLiteral("7,7"));   // node 1 is at the root: not counted
    applyNodeMove(nullptr, shape(3), QRectF(50, 0, 10, 20), 15, 0);
    EXPECT_EQ(100000, value(3, "custLinFactX"));
    EXPECT_EQ(100000, value(3, "custLinFactNeighborX"));
    EXPECT_FALSE(has(3, "custLinFactY"));
}

TEST_F(SmartArtNodeToolsTest, AFlipTogglesTheFlagAndMirrorsTheAngle) {
    set(1, "custAng", 0);
    resize(1, 100, 50, 100, 50, rubberflag::kFlipH);
    EXPECT_EQ(1, value(1, "custFlipHor"));
    EXPECT_EQ(21600000, value(1, "custAng"));
    EXPECT_FALSE(has(1, "custScaleX"));  // no size flag: no scale
    resize(1, 100, 50, 100, 50, rubberflag::kFlipH | rubberflag::kFlipV);
    EXPECT_EQ(0, value(1, "custFlipHor"));
    EXPECT_EQ(1, value(1, "custFlipVert"));
    // 360 - 0 twice more, then 360 - 360: 21,600,000 stays, 0 comes back.
    EXPECT_EQ(21600000, value(1, "custAng"));
    set(2, "custAng", 60000 * 30);
    resize(2, 100, 50, 100, 50, rubberflag::kFlipV);
    EXPECT_EQ(60000 * 330, value(2, "custAng"));
    // Without an angle nothing is mirrored.
    resize(3, 100, 50, 100, 50, rubberflag::kFlipV);
    EXPECT_FALSE(has(3, "custAng"));
}

TEST_F(SmartArtNodeToolsTest, AResizeStoresScalesAndCapsTheArrowDividerAtItsSize) {
    struct Row {
        const char* what;
        const char* layout;
        const char* pres;
        double angle;
        int nw, nh;
        qlonglong scaleX, scaleY;  // -1: not set
    };
    const Row kRows[] = {
        {"wider", nullptr, nullptr, 0, 110, 50, 110000, -1},
        {"taller", nullptr, nullptr, 0, 100, 60, -1, 120000},
        {"divider wider", "arrow3", "divider", 0, 150, 50, 100000, -1},
        {"divider narrower", "arrow3", "divider", 0, 50, 50, 50000, -1},
        {"divider taller", "arrow3", "divider", 0, 100, 100, -1, 200000},
        {"divider of another layout", "arrow2", "divider", 0, 150, 50, 150000, -1},
        {"another part of arrow3", "arrow3", "arrow", 0, 150, 50, 150000, -1},
        // Laid out at 90 degrees: width and height swap before the scale.
        {"at a right angle", nullptr, nullptr, 90, 100, 60, 120000, -1},
        {"past the anchor", nullptr, nullptr, 0, 9000, 50, 6000000, -1},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        clear(1);
        if (row.layout) host.model.find(graphicId)->props.insert(QStringLiteral("layout"), QLatin1String(row.layout));
        if (row.pres) set(1, "pres", QLatin1String(row.pres));
        set(1, "angle", row.angle);
        resize(1, 100, 50, row.nw, row.nh);
        EXPECT_EQ(row.scaleX, has(1, "custScaleX") ? value(1, "custScaleX") : -1);
        EXPECT_EQ(row.scaleY, has(1, "custScaleY") ? value(1, "custScaleY") : -1);
    }
}

TEST_F(SmartArtNodeToolsTest, AScaleGrowsFromTheStoredOneAndAnAxisOfNoSizeKeepsIt) {
    set(1, "custScaleX", 50000);
    set(1, "custScaleY", 80000);
    resize(1, 100, 50, 200, 25);
    EXPECT_EQ(100000, value(1, "custScaleX"));
    EXPECT_EQ(40000, value(1, "custScaleY"));
    // An old width or height of 0 has no ratio: the scale stays finite and as it was.
    resize(1, 0, 0, 200, 25);
    EXPECT_EQ(100000, value(1, "custScaleX"));
    EXPECT_EQ(40000, value(1, "custScaleY"));
    resize(2, 0, 50, 200, 100);
    EXPECT_FALSE(has(2, "custScaleX"));
    EXPECT_EQ(200000, value(2, "custScaleY"));
}

TEST_F(SmartArtNodeToolsTest, ARotationIsStoredAgainstTheLayoutAngleAndTheFlips) {
    struct Row {
        double degrees, layoutAngle;
        int flipH, flipV;  // -1: not set
        qlonglong stored;
    };
    constexpr Row kRows[] = {
        {15, 0, -1, -1, 900000},   {-15, 0, -1, -1, 20700000}, {375, 0, -1, -1, 900000},
        {15, 10, -1, -1, 300000},  {15, 0, 1, -1, 20700000},   {15, 0, 1, 1, 900000},
        {15, 0, 0, -1, 900000},    {0, 90, -1, -1, 16200000},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.degrees << " at " << row.layoutAngle);
        clear(1);
        set(1, "angle", row.layoutAngle);
        if (row.flipH >= 0) set(1, "custFlipHor", row.flipH);
        if (row.flipV >= 0) set(1, "custFlipVert", row.flipV);
        applyNodeRotate(nullptr, shape(1), row.degrees);
        EXPECT_EQ(row.stored, value(1, "custAng"));
    }
}

TEST_F(SmartArtNodeToolsTest, NodesOfAnAlgorithmOfType1PassNoFilter) {
    zbase::ZComObject<ZSmartartShapeMove, zbase::ZMultiThreadModel>* move = nullptr;
    zbase::ZComObject<ZSmartartShapeResize, zbase::ZMultiThreadModel>* resize = nullptr;
    zbase::ZComObject<ZSmartartShapeRotate, zbase::ZMultiThreadModel>* rotate = nullptr;
    ASSERT_EQ(0, (zbase::ZComObject<ZSmartartShapeMove, zbase::ZMultiThreadModel>::CreateInstance(&move)));
    ASSERT_EQ(0, (zbase::ZComObject<ZSmartartShapeResize, zbase::ZMultiThreadModel>::CreateInstance(&resize)));
    ASSERT_EQ(0, (zbase::ZComObject<ZSmartartShapeRotate, zbase::ZMultiThreadModel>::CreateInstance(&rotate)));
    auto core = [&](int i) { return getCoreShape(shape(i)); };
    EXPECT_TRUE(move->canMove(shape(1)));
    EXPECT_TRUE(resize->canResize(shape(1)));
    EXPECT_TRUE(rotate->canRotate(core(1)));
    set(1, "alg", 1);
    EXPECT_FALSE(move->canMove(shape(1)));
    EXPECT_FALSE(resize->canResize(shape(1)));
    EXPECT_FALSE(rotate->canRotate(core(1)));
    set(1, "alg", 2);
    EXPECT_TRUE(move->canMove(shape(1)));
    EXPECT_FALSE(move->canMove(nullptr));
    EXPECT_FALSE(resize->canResize(nullptr));
    EXPECT_FALSE(rotate->canRotate(nullptr));
    move->Release();
    resize->Release();
    rotate->Release();
}

// Through the page's layer control, the graphic's node layer active.
class SmartArtNodeDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
        graphic = support::makeSmartArt(host, QRectF(1500, 1500, 6000, 3000), 3, &graphicId);
        ASSERT_TRUE(graphic);
        node(1)->props.insert(QStringLiteral("size"), QStringLiteral("1000,1000"));
        node(2)->props.insert(QStringLiteral("size"), QStringLiteral("500,1000"));
        graphic->layout();
        ASSERT_EQ(0, host.smartArts.activate(graphicId, 5));
        host.log.take();
    }
    hostsim::Shape* node(int i) { return support::smartArtNode(host, i); }
    int undoSteps() const { return host.transactions.undoStack().size(); }

    hostsim::Host host;
    int graphicId = 0;
    hostsim::SmartArtGraphic* graphic = nullptr;
};

TEST_F(SmartArtNodeDragTest, ADragStoresTheFactorsInOneStepAndTheDocumentHearsOfThePress) {
    support::Gesture(host).drag(QPointF(2000, 2500), QPointF(3500, 2500));
    EXPECT_EQ(100000, node(1)->props.value(QStringLiteral("custLinFactX")).toLongLong());
    EXPECT_EQ(100000, node(1)->props.value(QStringLiteral("custLinFactNeighborX")).toLongLong());
    EXPECT_EQ(1, undoSteps());
    EXPECT_EQ(1, graphic->refreshes);
    EXPECT_EQ(0, graphic->localUilLocks);
    EXPECT_TRUE(host.log.take().contains(QStringLiteral("notify 85 1")));
}

TEST_F(SmartArtNodeDragTest, WhileTheDocumentBlocksNodeEditsTheDropChangesNothing) {
    host.smartArtDoc.hasNodeEditBlock = true;
    host.smartArtDoc.nodeEditBlocked = 1;
    const QRectF before = node(1)->frame;
    support::Gesture(host).drag(QPointF(2000, 2500), QPointF(3500, 2500));
    EXPECT_FALSE(node(1)->props.contains(QStringLiteral("custLinFactX")));
    EXPECT_EQ(before, node(1)->frame);
    EXPECT_EQ(0, undoSteps());
    EXPECT_EQ(0, graphic->refreshes);
    // The drop's own answer.
    zbase::ZComObject<ZSmartartShapeMove, zbase::ZMultiThreadModel>* tool = nullptr;
    ASSERT_EQ(0, (zbase::ZComObject<ZSmartartShapeMove, zbase::ZMultiThreadModel>::CreateInstance(&tool)));
    tool->InitShapeTreeCtrl(host.smartArtEdits.layerOf(graphicId));
    EXPECT_EQ(status::kFail, tool->ApplyMove(false).hr);
    tool->Release();
}

TEST_F(SmartArtNodeDragTest, ADropWhereNoNodePassesTheFilterLeavesNoStep) {
    node(1)->props.insert(QStringLiteral("alg"), 1);
    support::Gesture(host).drag(QPointF(2000, 2500), QPointF(3500, 2500));
    EXPECT_FALSE(node(1)->props.contains(QStringLiteral("custLinFactX")));
    EXPECT_EQ(0, undoSteps());
}

// A drag of node 1 (page 1700,2100, 1000 x 1000; its x neighbour 500 wide)
// by 1450 to the right: what snaps shows in the stored factor, 95000 for
// 1450 and 100000 for 1500 (the neighbour's factor is 100000 throughout).
struct NodeSnapRow {
    const char* what;
    int guideX;     // a vertical guide line on the page; 0: none
    int shapeLeft;  // another page shape's left edge, for the smart guides; 0: no service
    bool grid;      // snapping to the grid (pitch 160) on
    uint32_t mods;  // held from the press to the release
    qlonglong factorX;
};

class SmartArtNodeSnapTest : public SmartArtNodeDragTest, public testing::WithParamInterface<NodeSnapRow> {};

TEST_P(SmartArtNodeSnapTest, TheDropTakesTheNearestPullOfGuidesGridAndSmartGuides) {
    const NodeSnapRow& row = GetParam();
    host.gridPitch = 160;
    host.snapToGrid = row.grid;
    if (row.guideX) {
        host.guideLine.on = true;
        host.guideLine.xGuides = {row.guideX};
    }
    if (row.shapeLeft) {
        hostsim::Shape other;
        other.name = QStringLiteral("B");
        other.frame = QRectF(row.shapeLeft, 5000, 200, 200);
        host.model.add(other);
        host.smartGuides = &host.smartGuideService;
    }
    support::Gesture(host).drag(QPointF(2000, 2500), QPointF(3450, 2500), row.mods);
    EXPECT_EQ(row.factorX, node(1)->props.value(QStringLiteral("custLinFactX")).toLongLong());
    EXPECT_EQ(100000, node(1)->props.value(QStringLiteral("custLinFactNeighborX")).toLongLong());
    EXPECT_EQ(1, undoSteps());
    // The service's lines were drawn over the band whenever it was asked.
    if (row.shapeLeft && !(row.mods & shift::kShift)) EXPECT_GT(host.smartGuideService.paints, 0);
}

constexpr NodeSnapRow kNodeSnapRows[] = {
    {"nothing snaps", 0, 0, false, 0, 95000},
    {"a guide line pulls the node's left onto it", 3190, 0, false, 0, 99000},
    {"Alt leaves the guide line out; the grid it turns on pulls", 3190, 0, false, shift::kAlt, 100000},
    {"a smart guide pulls it onto another shape's left", 0, 3200, false, 0, 100000},
    {"Shift leaves the smart guides out", 0, 3200, false, shift::kShift, 95000},
    {"the guide line's nearer pull beats the smart guide's", 3160, 3200, false, 0, 96000},
    {"the smart guide's nearer pull beats the guide line's", 3190, 3170, false, 0, 97000},
    {"the grid pulls when it is on", 0, 0, true, 0, 100000},
    {"the guide line's nearer pull beats the grid's", 3160, 0, true, 0, 96000},
};

INSTANTIATE_TEST_SUITE_P(Pulls, SmartArtNodeSnapTest, testing::ValuesIn(kNodeSnapRows),
                         [](const testing::TestParamInfo<NodeSnapRow>& info) {
                             return "Row" + std::to_string(info.index);
                         });

TEST_F(SmartArtNodeDragTest, ThePressFetchesTheHostShapeAndWithoutItNoDragStarts) {
    support::Gesture g(host);
    // The node's automation shape, then the graphic's own on the host page.
    g.press(QPointF(2000, 2500));
    EXPECT_EQ(2, host.faults.calls(QStringLiteral("SmartArt.GetVuxShape")));
    g.release(QPointF(2000, 2500));
    host.faults.clear();
    host.faults.fail(QStringLiteral("SmartArt.GetVuxShape"), 2);
    g.drag(QPointF(2000, 2500), QPointF(3500, 2500));
    EXPECT_FALSE(node(1)->props.contains(QStringLiteral("custLinFactX")));
    EXPECT_EQ(0, undoSteps());
    EXPECT_EQ(0, graphic->refreshes);
}

// The band a resize shows is what its drop stores: node 1's right handle
// (page 2700,2600) dragged 500 to the right and let go 200 further on. The
// node is resized about its centre: 2000 wide is custScaleX 200000; a drop
// whose band never drew scales by the release point, 2400 wide.
TEST_F(SmartArtNodeDragTest, AResizeDropStoresTheScaleItsBandShowed) {
    struct Row {
        bool band;
        qlonglong scaleX;
    };
    constexpr Row kRows[] = {{true, 200000}, {false, 240000}};
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.band ? "band drawn" : "no band");
        host.smartArtEdits.layerOf(graphicId)->hasRubberService = row.band;
        node(1)->props.remove(QStringLiteral("custScaleX"));
        graphic->layout();
        support::Gesture g(host);
        g.click(QPointF(2000, 2500));
        g.press(QPointF(2700, 2600));
        g.moveTo(QPointF(2700, 2600), QPointF(3200, 2600));
        g.release(QPointF(3400, 2600));
        EXPECT_EQ(row.scaleX, node(1)->props.value(QStringLiteral("custScaleX")).toLongLong());
    }
}

// A converter that makes a layer unit sx by sy device pixels (corners
// scaled), and tells the mode it was asked in.
class ScalingConverter final : public IZSmartArtCoordConverter {
public:
    ScalingConverter(int sx, int sy) : m_sx(sx), m_sy(sy) {}
    void convert(QRect& rect, int32_t mode) override {
        modes.push_back(mode);
        rect = QRect(QPoint(rect.left() * m_sx, rect.top() * m_sy), QPoint(rect.right() * m_sx, rect.bottom() * m_sy));
    }
    std::vector<int32_t> modes;

private:
    int m_sx, m_sy;
};

// An arrow key moves node 1 (10 x 10, its neighbours 5 wide and 10 high) by
// the converter's step for a layer unit (mode 2), the corners' distance; 15
// without a converter.
TEST_F(SmartArtNodeDragTest, AnArrowKeyMovesByTheConvertersStepOr15) {
    struct Row {
        int sx, sy;  // 0: no converter
        uint32_t key;
        const char* factor;
        const char* neighbour;
        qlonglong f, g;
    };
    const Row kRows[] = {
        {0, 0, vk::kRight, "custLinFactX", "custLinFactNeighborX", 100000, 100000},
        {30, 7, vk::kRight, "custLinFactX", "custLinFactNeighborX", 200000, 200000},
        {7, 30, vk::kRight, "custLinFactX", "custLinFactNeighborX", 20000, 100000},
        {30, 7, vk::kDown, "custLinFactY", "custLinFactNeighborY", 0, 70000},
        {0, 0, vk::kUp, "custLinFactY", "custLinFactNeighborY", -50000, -100000},
    };
    node(1)->props.insert(QStringLiteral("size"), QStringLiteral("10,10"));
    node(2)->props.insert(QStringLiteral("size"), QStringLiteral("5,10"));
    graphic->layout();
    support::Gesture(host).click(QPointF(1705, 2105));
    hostsim::SmartArtShapeTreeLayer* layer = host.smartArtEdits.layerOf(graphicId);
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.sx << " x " << row.sy << " key " << row.key);
        ScalingConverter converter(row.sx, row.sy);
        layer->coordConverter = row.sx ? &converter : nullptr;
        host.uil.OnKeyboard(keyev::kKeyDown, row.key, 0);
        host.uil.OnKeyboard(keyev::kKeyUp, row.key, 0);
        EXPECT_EQ(row.f, node(1)->props.value(QLatin1String(row.factor)).toLongLong());
        EXPECT_EQ(row.g, node(1)->props.value(QLatin1String(row.neighbour)).toLongLong());
        if (row.sx) EXPECT_EQ(std::vector<int32_t>{2}, converter.modes);
        layer->coordConverter = nullptr;
        host.transactions.undo();
    }
}

// A touch drag on a selected node replays the mouse's drag through the move
// tool: the same factors in the same one step.
struct NodeInputRow {
    bool touch;
    double toX;
    qlonglong factorX;
};

class SmartArtNodeInputTest : public SmartArtNodeDragTest, public testing::WithParamInterface<NodeInputRow> {};

TEST_P(SmartArtNodeInputTest, ATouchDragOnASelectedNodeStoresWhatTheMouseDragDoes) {
    const NodeInputRow& row = GetParam();
    support::Gesture g(host);
    g.click(QPointF(2000, 2500));
    ASSERT_EQ(0, undoSteps());
    if (row.touch)
        g.touchDrag(QPointF(2000, 2500), QPointF(row.toX, 2500));
    else
        g.drag(QPointF(2000, 2500), QPointF(row.toX, 2500));
    EXPECT_EQ(row.factorX, node(1)->props.value(QStringLiteral("custLinFactX")).toLongLong());
    EXPECT_EQ(100000, node(1)->props.value(QStringLiteral("custLinFactNeighborX")).toLongLong());
    EXPECT_EQ(1, undoSteps());
    EXPECT_EQ(1, graphic->refreshes);
    // The drag is over: nothing is left captured.
    EXPECT_FALSE(host.uil.IsInLocalUil());
}

constexpr NodeInputRow kNodeInputRows[] = {
    {false, 3500, 100000}, {true, 3500, 100000}, {false, 2750, 25000}, {true, 2750, 25000}};

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, SmartArtNodeInputTest, testing::ValuesIn(kNodeInputRows),
                         [](const testing::TestParamInfo<NodeInputRow>& info) {
                             return std::string(info.param.touch ? "Touch" : "Mouse") + std::to_string(info.index);
                         });

// A smart-guides service that pulls every rectangle 50 to the right and
// keeps the transforms of the painters it is given.
class PullingGuides final : public ISmartGuidesService {
public:
    HRESULT ResetService(drawing::ShapeTreeControl*, const VuxShapeIdSet&, bool) override { return 0; }
    uint32_t AdjustToShape(QRectF& rect, ZSnapTool*, zpt::PainterExt* painter) override {
        rect.translate(50, 0);
        if (painter) adjustedWith = painter->transform();
        return snapflag::kX;
    }
    void ClearCache() override {}
    uint32_t AdjustPoint(QPointF&, const ZResizeInfoStruct&, zpt::PainterExt*) override { return 0; }
    uint32_t AdjustPoint(QPointF&, const std::function<ZResizeInfoStruct(const QPointF&)>&, ZSnapTool*,
                         zpt::PainterExt*) override {
        return 0;
    }
    void Paint(zpt::PainterExt* painter) override {
        if (painter) paintedWith.push_back(painter->transform());
    }
    bool HasSmartGuide() override { return true; }

    QTransform adjustedWith;
    std::vector<QTransform> paintedWith;
};

// The band of a node drag: clipped to the graphic's area when the document
// asks, and the smart guides drawn on the host page (the painter's transform
// preceded by the way back from the page into the graphic, here 1500,1500).
TEST_F(SmartArtNodeDragTest, TheBandIsClippedToTheGraphicAndTheGuidesAreDrawnOnThePage) {
    PullingGuides guides;
    host.smartGuides = &guides;
    host.resize.clipNeeded = true;
    support::Gesture g(host);
    g.press(QPointF(2000, 2500));
    g.moveTo(QPointF(2000, 2500), QPointF(3450, 2500));
    const QStringList& calls = host.rubber.lastCalls;
    const int clip = calls.indexOf(QStringLiteral("setClipRect 0,0,6000,3000 intersect"));
    EXPECT_GE(clip, 0) << calls.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QStringLiteral("save"), calls.value(clip - 1));
    EXPECT_EQ(QStringLiteral("restore"), calls.last());
    ASSERT_FALSE(guides.paintedWith.empty());
    EXPECT_EQ(QTransform::fromTranslate(-1500, -1500) * guides.adjustedWith, guides.paintedWith.back());
    g.release(QPointF(3450, 2500));
    host.smartGuides = nullptr;
    // 1450 pulled to 1500.
    EXPECT_EQ(100000, node(1)->props.value(QStringLiteral("custLinFactX")).toLongLong());
}

}  // namespace
