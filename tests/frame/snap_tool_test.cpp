// Snapping of points and rectangles to the grid and to other shapes' edges,
// the guide lines of the edges met, and the default smart-guides service.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "frame/default_smart_guides_service.h"
#include "frame/snap_tool.h"
#include "hostsim/hostsim.h"

namespace {

using snapflag::kX;
using snapflag::kY;
// The adjust methods return a mask with one bit per axis that moved to a snap target; this is both
// at once.
constexpr uint32_t kXY = kX | kY;

// A layer whose shapes a snap tool collects as a drag start does.
// Edges: x 3000 and 4000 (s1), 5000 and 5600 (s2), 8000 (s3, zero width);
// y 6000 and 6500 (all three). Rectangles at y 1000 meet no y edge.
class SnapLayer {
public:
    SnapLayer() {
        s1 = add(QRectF(3000, 6000, 1000, 500));
        s2 = add(QRectF(5000, 6000, 600, 500));
        s3 = add(QRectF(8000, 6000, 0, 500));
    }

    int add(const QRectF& frame, double rot = 0) {
        hostsim::Shape s;
        s.frame = frame;
        s.rot = rot;
        return host.model.add(s).id;
    }

    // zoom in percent; 0 for a view that reports none.
    void collect(ZSnapTool& tool, int zoom = 100, const VuxShapeIdSet* excluded = nullptr) {
        // Workspace and range are released when collect returns, so a tool used afterwards works
        // from what SetSnapShapes gathered. Shapes added to the layer later are not collected
        // unless this runs again, which is why tests add theirs first.
        zv_comptr<IZOpWorkSpace> ws;
        ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(), ws.put()));
        zv_comptr<oldapi::VuxShapeRange> range;
        ASSERT_EQ(0, ws->GetShapeRange(range.put()));
        tool.SetSnapShapes(range.get(), excluded, host.layer.getContext());
        // The tool gets the grid itself, not a copy of its switches: a test may change the host's
        // snapToGrid after collecting and the tool follows.
        tool.SetSnapGrid(host.layer.getSnapGrid());
        tool.SetViewScale(zoom / 100.0);
    }

    // Public, so that a test can set the switches, the grid pitch and the area directly.
    hostsim::Host host;
    int s1 = 0, s2 = 0, s3 = 0;
};

// A grid the stand-in cannot be: unbounded (empty area) and never snapping itself.
class UnboundedGrid final : public IVuxSnapGrid {
public:
    // No reference is counted for the pointer handed out, which fits the constant counts of AddRef
    // and Release below.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        *out = (iid == iids::IUnknown || iid == iids::IVuxSnapGrid) ? this : nullptr;
        return *out ? 0 : status::kNoInterface;
    }
    // The tests keep this grid on the stack, so the count is a constant and Release must not
    // delete anything.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    int32_t GetSnapToGrid() override { return 0; }
    // Shape snapping is on here regardless of the host's switches, so a tool given this grid can
    // snap to edges without further setup.
    int32_t GetSnapToShapes() override { return 1; }
    HRESULT SnapPoint(QPoint&) override { return 0; }
    HRESULT SnapRect(QRect&) override { return 0; }
    // An empty area stands for no limits; with it the tool must not clamp coordinates at all.
    QRect GetGridArea() override { return QRect(); }
    HRESULT GetGuideLine(int32_t, IVuxGuideLine** out) override {
        *out = nullptr;
        return status::kFail;
    }
};

// The path lines a painter was given to invert.
QStringList invertedPaths(const hostsim::RecordingPainter& p) {
    return p.calls().filter(QStringLiteral("invertDrawPath"));
}

}  // namespace

// ---- AdjustRect ----------------------------------------------------------------------

struct RectCase {
    const char* what;
    int zoom;
    // The first two are the host's switches for the case. excludeS1 hands the tool s1's id as
    // excluded, as if s1 were the shape being dragged.
    bool grid, shapes, excludeS1;
    QRect in, out;
    // Shape snaps alone set these bits: a rectangle moved by the grid or by the area is expected
    // to return 0.
    uint32_t flags;
};

TEST(SnapToolAdjustRect, PicksCandidatesAndKeepsToTheTolerance) {
    // The tolerance is 180 units at 100 %, inclusive, divided by the zoom. Left, centre and right
    // compete per axis and the shortest move wins: at x 3150 with width 1600 the left is 150 from
    // 3000 but the centre, 3950, is 50 from 4000, so x becomes 3200. On a tie the left wins. An
    // axis without a shape snap takes the grid, pitch 120: y 1010 becomes 960. The area comes
    // last: y -500 goes to -480 on the grid, then to 0.
    const RectCase cases[] = {
        {"100 %: 180 snaps", 100, false, true, false, {3180, 1000, 100, 100}, {3000, 1000, 100, 100}, kX},
        {"100 %: 181 does not", 100, false, true, false, {3181, 1000, 100, 100}, {3181, 1000, 100, 100}, 0},
        {"200 %: 90 snaps", 200, false, true, false, {3090, 1000, 100, 100}, {3000, 1000, 100, 100}, kX},
        {"200 %: 91 does not", 200, false, true, false, {3091, 1000, 100, 100}, {3091, 1000, 100, 100}, 0},
        {"50 %: 360 snaps", 50, false, true, false, {3360, 1000, 100, 100}, {3000, 1000, 100, 100}, kX},
        {"50 %: 361 does not", 50, false, true, false, {3361, 1000, 100, 100}, {3361, 1000, 100, 100}, 0},
        {"zoom 0 counts as 100 %: 180", 0, false, true, false, {3180, 1000, 100, 100}, {3000, 1000, 100, 100}, kX},
        {"zoom 0 counts as 100 %: 181", 0, false, true, false, {3181, 1000, 100, 100}, {3181, 1000, 100, 100}, 0},
        {"left and right both 100 away: left", 100, false, true, false, {3100, 1000, 2400, 100},
         {3000, 1000, 2400, 100}, kX},
        {"left and centre both 100 away: left", 100, false, true, false, {3100, 1000, 1600, 100},
         {3000, 1000, 1600, 100}, kX},
        {"centre nearer than left", 100, false, true, false, {3150, 1000, 1600, 100}, {3200, 1000, 1600, 100}, kX},
        {"right nearer than left", 100, false, true, false, {3150, 1000, 2400, 100}, {3200, 1000, 2400, 100}, kX},
        {"top 100 from 6000", 100, false, true, false, {1000, 6100, 100, 100}, {1000, 6000, 100, 100}, kY},
        {"bottom 30 from 6500", 100, false, true, false, {1000, 6330, 100, 140}, {1000, 6360, 100, 140}, kY},
        {"both axes", 100, false, true, false, {3010, 6440, 100, 100}, {3000, 6450, 100, 100}, kXY},
        {"zero-width shape offers its edge", 100, false, true, false, {7880, 1000, 100, 100},
         {7900, 1000, 100, 100}, kX},
        {"excluded shape offers no edge", 100, false, true, true, {3100, 1000, 100, 100}, {3100, 1000, 100, 100}, 0},
        {"shape snap starts from the input, grid keeps y", 100, true, true, false, {3100, 1010, 100, 100},
         {3000, 960, 100, 100}, kX},
        {"shapes off: grid and area only", 100, true, false, false, {3100, -500, 100, 100},
         {3120, 0, 100, 100}, 0},
        {"shapes off, no grid: unchanged", 100, false, false, false, {3100, 1000, 100, 100},
         {3100, 1000, 100, 100}, 0},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, since the switches are set on its host.
        SnapLayer layer;
        layer.host.snapToGrid = c.grid;
        layer.host.snapToShapes = c.shapes;
        const VuxShapeIdSet excluded{layer.s1};
        ZSnapTool tool;
        layer.collect(tool, c.zoom, c.excludeS1 ? &excluded : nullptr);
        // AdjustRect changes its argument in place, so it works on a copy and the result is
        // compared with the expected rectangle.
        QRect r = c.in;
        EXPECT_EQ(c.flags, tool.AdjustRect(r, nullptr, 0));
        EXPECT_EQ(c.out, r);
    }
}

TEST(SnapToolAdjustRect, HalfWayBetweenTwoEdgesGoesToTheSmaller) {
    SnapLayer layer;
    layer.add(QRectF(8200, 6000, 100, 500));  // x edges 8200, 8300 beside s3's 8000
    layer.host.snapToShapes = true;
    ZSnapTool tool;
    layer.collect(tool);
    // The left is 100 from 8000 and 100 from 8200. The width of 1000 puts the centre at 8600 and
    // the right at 9100, both more than 180 from an edge, so the tie decides alone.
    QRect r(8100, 1000, 1000, 100);
    EXPECT_EQ(kX, tool.AdjustRect(r, nullptr, 0));
    EXPECT_EQ(8000, r.x());
    QPoint p(8100, 1000);
    EXPECT_EQ(kX, tool.AdjustPoint(p, nullptr, nullptr, 0));
    EXPECT_EQ(QPoint(8000, 1000), p);
}

// A shape rotated by 90 degrees snaps with its turned bounds.
TEST(SnapToolAdjustRect, RotatedShapesSnapWithTheirTurnedBounds) {
    hostsim::Host host;
    hostsim::Shape s;
    // The centre is (1200, 1100). A quarter turn makes the 400 by 200 frame 200 wide and 400 high
    // about it, hence x 1100 to 1300 and y 900 to 1300.
    s.frame = QRectF(1000, 1000, 400, 200);
    s.rot = 90;
    host.model.add(s);
    host.snapToShapes = true;
    zv_comptr<IZOpWorkSpace> ws;
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(), ws.put()));
    zv_comptr<oldapi::VuxShapeRange> range;
    ASSERT_EQ(0, ws->GetShapeRange(range.put()));
    zv_comptr<oldapi::VuxShape> shape;
    // Range items are numbered from 1.
    ASSERT_EQ(0, range->Item(1, shape.put()));
    EXPECT_EQ(QRect(1100, 900, 200, 400), ZSnapTool::CalcShapeSnapRect(shape.get(), host.layer.getContext()));

    ZSnapTool tool;
    tool.SetSnapShapes(range.get(), nullptr, host.layer.getContext());
    tool.SetSnapGrid(host.layer.getSnapGrid());
    QPoint p(1050, 5000);  // 50 from the unturned left (which would win the tie), 50 from the turned one
    EXPECT_EQ(kX, tool.AdjustPoint(p, nullptr, nullptr, 0));
    EXPECT_EQ(1100, p.x());
}

// ---- AdjustPoint ---------------------------------------------------------------------

struct PointCase {
    const char* what;
    int zoom;
    bool grid, shapes, excludeS1;
    QPoint in, out;
    uint32_t flags;
};

// Grid pitch 160, so that the grid can pull past the area's edge.
TEST(SnapToolAdjustPoint, SnapsToEdgesGridAndArea) {
    // A point follows the same tolerance as a rectangle but has one candidate per axis. With both
    // kinds on, an edge within the tolerance beats the grid even when the grid is nearer: 3100
    // goes to 3000 and not to 3040. The area is applied last: 14990 is pulled to 94 * 160 = 15040
    // and brought back to 15000.
    const PointCase cases[] = {
        {"100 %: 180 snaps", 100, false, true, false, {3180, 1000}, {3000, 1000}, kX},
        {"100 %: 181 does not", 100, false, true, false, {3181, 1000}, {3181, 1000}, 0},
        {"200 %: 90 snaps", 200, false, true, false, {3090, 1000}, {3000, 1000}, kX},
        {"200 %: 91 does not", 200, false, true, false, {3091, 1000}, {3091, 1000}, 0},
        {"50 %: 360 snaps", 50, false, true, false, {3360, 1000}, {3000, 1000}, kX},
        {"50 %: 361 does not", 50, false, true, false, {3361, 1000}, {3361, 1000}, 0},
        {"zoom 0 counts as 100 %", 0, false, true, false, {3180, 1000}, {3000, 1000}, kX},
        {"y to the nearer edge", 100, false, true, false, {1000, 6330}, {1000, 6500}, kY},
        {"both axes", 100, false, true, false, {3990, 6010}, {4000, 6000}, kXY},
        {"zero-width shape offers its edge", 100, false, true, false, {7950, 1000}, {8000, 1000}, kX},
        {"excluded shape offers no edge", 100, false, true, true, {3100, 1000}, {3100, 1000}, 0},
        {"edge wins over grid on x, grid keeps y", 100, true, true, false, {3100, 1010}, {3000, 960}, kX},
        {"grid only", 100, true, false, false, {3100, 1010}, {3040, 960}, 0},
        {"clamped into the grid area", 100, false, true, false, {-50, 12500}, {0, 12000}, 0},
        {"clamped after the grid", 100, true, false, false, {14990, 100}, {15000, 160}, 0},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        SnapLayer layer;
        layer.host.snapToGrid = c.grid;
        layer.host.snapToShapes = c.shapes;
        // Replaces the default pitch; the expected grid values in the table, such as 960 and 3040,
        // are multiples of 160.
        layer.host.gridPitch = 160;
        const VuxShapeIdSet excluded{layer.s1};
        ZSnapTool tool;
        layer.collect(tool, c.zoom, c.excludeS1 ? &excluded : nullptr);
        QPoint p = c.in;
        EXPECT_EQ(c.flags, tool.AdjustPoint(p, nullptr, nullptr, 0));
        EXPECT_EQ(c.out, p);
    }
}

// ---- AdjustRect2 ---------------------------------------------------------------------

struct Rect2Case {
    const char* what;
    int zoom;
    // There is no switch for shapes here: the test leaves shape snapping on throughout, to show
    // that AdjustRect2 ignores it.
    bool grid;
    QRect in, out;
    uint32_t flags;
};

// Grid pitch 1000, so that the grid's pulls reach every tolerance.
TEST(SnapToolAdjustRect2, TakesOnlyGridMovesShorterThanTheTolerance) {
    // The limit is exclusive here, unlike in AdjustRect: at 100 % a grid move of 179 is taken and
    // one of 180 is not. Each axis is decided by itself, so y 1180 may stay while x 179 goes to 0.
    // A move taken sets its axis bit, although it comes from the grid, and a move of 0 sets none.
    const Rect2Case cases[] = {
        {"100 %: 179 taken, 180 refused", 100, true, {179, 1180, 300, 300}, {0, 1180, 300, 300}, kX},
        {"100 %: top 179 taken, left 180 refused", 100, true, {180, 1179, 300, 300}, {180, 1000, 300, 300}, kY},
        {"200 %: 89 taken, 90 refused", 200, true, {89, 1090, 300, 300}, {0, 1090, 300, 300}, kX},
        {"50 %: 359 taken, 360 refused", 50, true, {1359, 2360, 300, 300}, {1000, 2360, 300, 300}, kX},
        {"50 %: both taken", 50, true, {1359, 2359, 300, 300}, {1000, 2000, 300, 300}, kXY},
        {"on the grid: a move of 0 is refused", 100, true, {2000, 3000, 300, 300}, {2000, 3000, 300, 300}, 0},
        {"next to an edge, grid off: shapes are not asked", 100, false, {3100, 6100, 300, 300},
         {3100, 6100, 300, 300}, 0},
    };
    for (const Rect2Case& c : cases) {
        SCOPED_TRACE(c.what);
        SnapLayer layer;
        layer.host.snapToGrid = c.grid;
        layer.host.snapToShapes = true;
        layer.host.gridPitch = 1000;
        ZSnapTool tool;
        layer.collect(tool, c.zoom);
        QRect r = c.in;
        EXPECT_EQ(c.flags, tool.AdjustRect2(r));
        EXPECT_EQ(c.out, r);
    }
}

// ---- ValidateRect --------------------------------------------------------------------

TEST(SnapToolValidateRect, MovesIntoTheGridAreaKeepingTheSize) {
    struct Case {
        QRect in, out;
    };
    // The stand-in's grid area: 0, 0, 15000, 12000.
    const Case cases[] = {
        {{-300, 500, 1000, 800}, {0, 500, 1000, 800}},
        {{14500, 11500, 1000, 800}, {14000, 11200, 1000, 800}},
        {{-300, 11800, 1000, 800}, {0, 11200, 1000, 800}},
        {{5000, 5000, 1000, 800}, {5000, 5000, 1000, 800}},
        {{14000, 11200, 1000, 800}, {14000, 11200, 1000, 800}},
    };
    hostsim::Host host;
    // ValidateRect needs nothing but the grid, so no shapes are collected and no view scale is
    // set.
    ZSnapTool tool;
    tool.SetSnapGrid(host.layer.getSnapGrid());
    for (const Case& c : cases) {
        QRect r = c.in;
        tool.ValidateRect(r);
        EXPECT_EQ(c.out, r) << c.in.x() << "," << c.in.y();
    }

    // Without a grid, or with an unbounded one, nothing is moved.
    ZSnapTool noGrid;
    // This would move to x 0 inside the host's area, so an unchanged result shows that no area was
    // applied.
    QRect r(-300, 500, 1000, 800);
    noGrid.ValidateRect(r);
    EXPECT_EQ(QRect(-300, 500, 1000, 800), r);
    UnboundedGrid unbounded;
    noGrid.SetSnapGrid(&unbounded);
    noGrid.ValidateRect(r);
    EXPECT_EQ(QRect(-300, 500, 1000, 800), r);
}

TEST(SnapToolValidateRect, ForceInRangeKeepsValuesAndSpansInside) {
    // With three arguments a single value is clamped. With four, the second is a length and the
    // whole span must fit: 18 with length 4 would end at 22, so it starts at 16. The end is
    // corrected before the start, which is why a span longer than the range begins at 10 and runs
    // over the end.
    EXPECT_EQ(10, ZSnapTool::ForceInRange(5, 10, 20));
    EXPECT_EQ(20, ZSnapTool::ForceInRange(25, 10, 20));
    EXPECT_EQ(15, ZSnapTool::ForceInRange(15, 10, 20));
    EXPECT_EQ(10, ZSnapTool::ForceInRange(5, 4, 10, 20));   // starts before: to the start
    EXPECT_EQ(16, ZSnapTool::ForceInRange(18, 4, 10, 20));  // ends beyond: ends at the end
    EXPECT_EQ(12, ZSnapTool::ForceInRange(12, 4, 10, 20));
    // Too long for the range: the start wins.
    EXPECT_EQ(10, ZSnapTool::ForceInRange(8, 40, 10, 20));
}

// ---- emphasis lines ------------------------------------------------------------------

struct LineCase {
    const char* what;
    QRect in;
    // Passed to AdjustRect as it is; 0 draws the lines, 1 suppresses them.
    int mode;
    QString path;  // the inverted path: elements and bounding box, layer units
};

// s4 shares s1's left edge further down: a line on x 3000 spans both.
TEST(SnapToolEmphasis, LinesSpanTheEdgesMetAndTheDraggedRectangle) {
    // The path text gives the element count, then x, y, width and height. On x 3000, s1 covers y
    // 6000 to 6500, s4 covers 9000 to 9300 and the rectangle lies between, so the line is 3300
    // long. Lowered to 10000, the rectangle ends at 10200 and stretches it to 4200. A line takes
    // two elements, hence 4 when both axes snap. The span uses the rectangle after snapping.
    const LineCase cases[] = {
        {"left on 3000: s1 and s4 and the rectangle", {3100, 7000, 200, 200}, 0, "2 3000,6000,0,3300"},
        {"rectangle below both", {3100, 10000, 200, 200}, 0, "2 3000,6000,0,4200"},
        {"centre on s1's right", {3880, 7000, 200, 200}, 0, "2 4000,6000,0,1200"},
        {"top on 6000: s1 to s3 and the rectangle", {1000, 6100, 200, 200}, 0, "2 1000,6000,7000,0"},
        {"both lines", {3100, 6100, 200, 200}, 0, "4 3000,6000,5000,3300"},
        {"mode 1 shows none", {3100, 7000, 200, 200}, 1, "0 0,0,0,0"},
        {"no snap shows none", {1000, 1000, 200, 200}, 0, "0 0,0,0,0"},
        // The centre of an odd width at negative x truncates to -1999, off s5's edge.
        {"line off every edge covers the rectangle", {-2101, 7000, 201, 200}, 0, "2 -1999,7000,0,200"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        SnapLayer layer;
        layer.add(QRectF(3000, 9000, 400, 300));   // s4
        layer.add(QRectF(-3000, 3000, 1000, 500));  // s5: x edges -3000, -2000
        // The default area starts at 0, so without this the case at negative x would be clamped
        // into it instead of keeping its place beside s5.
        layer.host.gridAreaRect = QRectF(-15000, -12000, 30000, 24000);
        layer.host.snapToShapes = true;
        ZSnapTool tool;
        layer.collect(tool);
        hostsim::RecordingPainter painter(nullptr, QTransform(), 1.0);
        QRect r = c.in;
        tool.AdjustRect(r, &painter, c.mode);
        // Exactly one invert call is expected whatever the case; when no line is shown its path is
        // empty, with 0 elements.
        EXPECT_EQ(QStringList{QStringLiteral("invertDrawPath ") + c.path}, invertedPaths(painter));
    }
}

TEST(SnapToolEmphasis, PointLinesSpanTheEdgesMetAndThePoint) {
    SnapLayer layer;
    layer.add(QRectF(3000, 9000, 400, 300));
    layer.host.snapToShapes = true;
    ZSnapTool tool;
    layer.collect(tool);
    hostsim::RecordingPainter painter(nullptr, QTransform(), 1.0);
    // The x edge at 3000 runs from 6000 to 9300 over s1 and s4, and the point at 11000 extends it
    // to a length of 5000. The second point, left of the shapes, extends the y 6000 line from 3000
    // back to 1000.
    QPoint p(3100, 11000);
    tool.AdjustPoint(p, nullptr, &painter, 0);
    QPoint q(1000, 6050);
    tool.AdjustPoint(q, nullptr, &painter, 0);
    EXPECT_EQ((QStringList{QStringLiteral("invertDrawPath 2 3000,6000,0,5000"),
                           QStringLiteral("invertDrawPath 2 1000,6000,7000,0")}),
              invertedPaths(painter));
}

TEST(SnapToolEmphasis, GetEmphaLineLenSpansTheRecordsOnALine) {
    SnapLayer layer;
    layer.add(QRectF(3000, 9000, 400, 300));
    ZSnapTool tool;
    layer.collect(tool);
    // The result comes back as a pair: the lowest start in x and the highest end in y. The odd
    // starting value lets the last check see whether it was written.
    QPoint span(-1, -1);
    // The first argument picks the axis: 0 for a vertical line at that x, 1 for a horizontal line
    // at that y. The match is exact, so 3001 finds nothing although it is one unit away.
    tool.GetEmphaLineLen(0, 3000, span);
    EXPECT_EQ(QPoint(6000, 9300), span);
    tool.GetEmphaLineLen(1, 6500, span);
    EXPECT_EQ(QPoint(3000, 8000), span);
    span = QPoint(-1, -1);
    tool.GetEmphaLineLen(0, 3001, span);
    EXPECT_EQ(QPoint(-1, -1), span);  // no record there: untouched
}

// The guide is a cyan dash pattern inverted onto the picture: drawn twice it is gone.
TEST(SnapToolEmphasis, GuideIsAnInvertedCyanDashPattern) {
    SnapLayer layer;
    layer.host.snapToShapes = true;
    ZSnapTool tool;
    layer.collect(tool);
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage shares its data until one copy is written to, so painting on image leaves this one
    // white.
    const QImage blank = image;
    {
        // The scale of 0.1 puts the line on y 600 from x 100 to 800. The block ends the painter
        // before the pixels are read.
        hostsim::RecordingPainter painter(&image, QTransform::fromScale(0.1, 0.1), 0.1);
        QRect r(1000, 6100, 200, 200);  // top on 6000: from x 1000 to 8000
        tool.AdjustRect(r, &painter, 0);
        EXPECT_TRUE(painter.calls().contains(QStringLiteral("setPen #00ffff 1 style=6 cap=flat dash=1,1,1,1,1,3")));
    }
    // The row of the line: runs of changed pixels from x 100 on.
    int row = -1;
    // Two neighbouring pixels are tested because the pattern has gaps: a single one could fall
    // into a one-pixel gap and hide the row. The ten rows either side of 600 leave room for how
    // the pen is rasterised.
    for (int y = 590; y <= 610 && row < 0; ++y)
        if (image.pixel(150, y) != blank.pixel(150, y) || image.pixel(151, y) != blank.pixel(151, y)) row = y;
    ASSERT_GE(row, 0);
    QString pattern;
    // One period of the pattern is 1+1+1+1+1+3 = 8 pixels, so 32 pixels show four of them,
    // starting at the line's first pixel.
    for (int x = 100; x < 132; ++x) {
        const QRgb px = image.pixel(x, row);
        if (px == blank.pixel(x, row)) {
            pattern += QLatin1Char('.');
        } else {
            EXPECT_EQ(qRgb(255, 0, 0), qRgb(qRed(px), qGreen(px), qBlue(px)));  // white inverted by cyan
            pattern += QLatin1Char('#');
        }
    }
    EXPECT_EQ(QStringLiteral("#.#.#...#.#.#...#.#.#...#.#.#..."), pattern);
    // Nothing else on the picture but the line.
    for (int y = 0; y < image.height(); ++y) {
        if (y == row) continue;
        ASSERT_EQ(0, memcmp(image.constScanLine(y), blank.constScanLine(y), image.bytesPerLine())) << y;
    }

    {
        hostsim::RecordingPainter painter(&image, QTransform::fromScale(0.1, 0.1), 0.1);
        // The same input as before, because the first AdjustRect moved its own rectangle.
        // Inverting the identical pixels a second time has to restore them all.
        QRect r(1000, 6100, 200, 200);
        tool.AdjustRect(r, &painter, 0);
    }
    EXPECT_EQ(blank, image);
}

// ---- flags, settings, copies ---------------------------------------------------------

TEST(SnapToolSettings, OverridingInvertsTheGridAndDropsShapes) {
    SnapLayer layer;
    layer.host.snapToShapes = true;  // grid off
    ZSnapTool tool;
    layer.collect(tool);
    EXPECT_FALSE(tool.IsSnapToGridEnabled());

    // Overriding turns the grid switch round for the moment and leaves shapes out, so 3100 goes to
    // the grid's 3120 instead of s1's edge at 3000.
    tool.SetOverridingSetting(true);
    EXPECT_TRUE(tool.IsSnapToGridEnabled());
    QRect r(3100, 1000, 100, 100);
    EXPECT_EQ(0u, tool.AdjustRect(r, nullptr, 0));  // the grid moves it; only shape snaps set flags
    EXPECT_EQ(3120, r.x());
    // The grid has moved r, so x is put back for the next check. y stays where the grid left it,
    // at 960, far from any y edge.
    r.moveLeft(3100);

    tool.SetOverridingSetting(false);
    EXPECT_FALSE(tool.IsSnapToGridEnabled());
    EXPECT_EQ(kX, tool.AdjustRect(r, nullptr, 0));
    EXPECT_EQ(3000, r.x());

    // Changed after collecting, and still seen: the switch is read from the grid when asked.
    // Overriding now turns it off, the reverse of the step above.
    layer.host.snapToGrid = true;
    tool.SetOverridingSetting(true);
    EXPECT_FALSE(tool.IsSnapToGridEnabled());

    // With no grid there is nothing to invert, so overriding must not report snapping as enabled.
    ZSnapTool noGrid;
    noGrid.SetOverridingSetting(true);
    EXPECT_FALSE(noGrid.IsSnapToGridEnabled());
}

TEST(SnapToolSettings, CopiesKeepTheirOwnListsAndClearForgetsEverything) {
    SnapLayer layer;
    layer.host.snapToShapes = true;
    layer.host.snapToGrid = true;
    ZSnapTool tool;
    layer.collect(tool, 200);
    ZSnapTool copy(tool);
    ZSnapTool assigned;
    assigned = tool;
    // Clearing the source before the copies are used would show any list they still shared with
    // it.
    tool.Clear();
    EXPECT_FALSE(tool.IsSnapToGridEnabled());

    for (ZSnapTool* t : {&copy, &assigned}) {
        EXPECT_TRUE(t->IsSnapToGridEnabled());
        QRect r(3090, 1000, 100, 100);  // 90: the copies kept the 200 % tolerance
        // The grid is on as well and moves y to 960, so x alone is checked afterwards.
        EXPECT_EQ(kX, t->AdjustRect(r, nullptr, 0));
        EXPECT_EQ(3000, r.x());
    }
    QRect r(3090, 1010, 100, 100);
    EXPECT_EQ(0u, tool.AdjustRect(r, nullptr, 0));
    EXPECT_EQ(QRect(3090, 1010, 100, 100), r);  // no grid, no edges, no area
}

// ---- empty lists and extreme frames --------------------------------------------------

TEST(SnapToolEmptyLists, NoShapesCollectedMeansNoShapeSnapping) {
    UnboundedGrid grid;  // snap to shapes on
    // Never collected, and collected from a layer without shapes.
    ZSnapTool never;
    // This tool has snapping to shapes switched on but no list to search, a different state from
    // empty below, whose list was built from no shapes.
    never.SetSnapGrid(&grid);
    hostsim::Host host;
    ZSnapTool empty;
    zv_comptr<IZOpWorkSpace> ws;
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(), ws.put()));
    zv_comptr<oldapi::VuxShapeRange> range;
    ASSERT_EQ(0, ws->GetShapeRange(range.put()));
    empty.SetSnapShapes(range.get(), nullptr, host.layer.getContext());
    empty.SetSnapGrid(&grid);

    const QPoint points[] = {{0, 0}, {-1073741800, 1073741800}, {2147483647, -2147483647 - 1}};
    for (ZSnapTool* tool : {&never, &empty}) {
        for (const QPoint& in : points) {
            QPoint p = in;
            hostsim::RecordingPainter painter(nullptr, QTransform(), 1.0);
            EXPECT_EQ(0u, tool->AdjustPoint(p, nullptr, &painter, 0));
            EXPECT_EQ(in, p);
            // Halved so that the far edge, 1000 further on, still fits an int even for the largest
            // points.
            QRect r(in.x() / 2, in.y() / 2, 1000, 1000);
            const QRect before = r;
            EXPECT_EQ(0u, tool->AdjustRect(r, &painter, 0));
            EXPECT_EQ(before, r);
            // A path without elements is still sent to the painter, once for the point and once
            // for the rectangle.
            const QString none = QStringLiteral("invertDrawPath 0 0,0,0,0");
            EXPECT_EQ((QStringList{none, none}), invertedPaths(painter));
        }
    }
}

// Frames near the ends of the coordinate range lie beyond the list's bounds,
// and their right edges beyond 32 bits.
TEST(SnapToolEmptyLists, ExtremeFramesSnapWithoutLeavingTheLists) {
    SnapLayer layer;
    layer.add(QRectF(2147482000, 0, 1000, 100));    // x edges 2147482000, 2147483000
    layer.add(QRectF(-2147483560, 0, 1000, 100));   // x edges -2147483560, -2147482560
    ZSnapTool tool;
    layer.collect(tool);
    UnboundedGrid grid;
    // Replaces the layer's grid, whose area would clamp these coordinates into 0 to 15000, and
    // turns shape snapping on.
    tool.SetSnapGrid(&grid);

    // Right edge at 2^31 (in 32 bits it would wrap to 88 before the first
    // edge): the centre, 148 beyond the last edge, wins.
    QRect r(QPoint(2147482648, 5000), QPoint(2147483647, 5099));  // 1000 wide
    // The centre is 2147483148, so the move is -148. The left is 352 from the nearest edge and the
    // true right edge 648, both outside the tolerance of 180.
    EXPECT_EQ(kX, tool.AdjustRect(r, nullptr, 0));
    EXPECT_EQ(2147482500, r.x());
    // The left, 40 before the first edge, ties with the right and wins.
    QRect s(-2147483600, 5000, 1000, 100);
    EXPECT_EQ(kX, tool.AdjustRect(s, nullptr, 0));
    EXPECT_EQ(-2147483560, s.x());
    QPoint p(2147483647, -2147483647 - 1);
    // x is 647 beyond the last edge, too far to snap. y lies at the other end of the range, where
    // its distance to the edges at 0 and 100 does not fit 32 bits.
    EXPECT_EQ(0u, tool.AdjustPoint(p, nullptr, nullptr, 0));
    QPoint q(2147483100, 5000);
    EXPECT_EQ(kX, tool.AdjustPoint(q, nullptr, nullptr, 0));
    EXPECT_EQ(2147483000, q.x());
}

// ---- the default smart-guides service ------------------------------------------------

TEST(DefaultSmartGuidesService, HasNoGuidesAndLeavesResizePointsAlone) {
    ZDefaultSmartGuidesService service;
    EXPECT_FALSE(service.HasSmartGuide());
    QPointF p(3100.4, 6010.7);
    hostsim::RecordingPainter painter(nullptr, QTransform(), 1.0);
    // This overload takes resize information and no snap tool, and in the default service it does
    // nothing: no bits, no rounding of the point and no drawing.
    EXPECT_EQ(0u, service.AdjustPoint(p, ZResizeInfoStruct(QRectF(3000, 6000, 10, 10), QRectF()), &painter));
    EXPECT_EQ(QPointF(3100.4, 6010.7), p);
    EXPECT_TRUE(painter.calls().isEmpty());
}

TEST(DefaultSmartGuidesService, SnapsPointsThroughTheSnapTool) {
    SnapLayer layer;
    layer.host.snapToShapes = true;
    ZSnapTool tool;
    layer.collect(tool);
    ZDefaultSmartGuidesService service;
    bool mapped = false;
    // The flag records whether the service asks for the resize information; the default one must
    // get by without it.
    auto map = [&mapped](const QPointF&) {
        mapped = true;
        return ZResizeInfoStruct();
    };
    QPointF p(3100.4, 1000.6);
    // The point is rounded to whole units for the snap tool: 3100.4 becomes 3100 and snaps to
    // 3000, while y 1000.6 meets no edge and comes back as 1001.
    EXPECT_EQ(kX, service.AdjustPoint(p, map, &tool, nullptr));
    EXPECT_EQ(QPointF(3000, 1001), p);
    EXPECT_FALSE(mapped);

    QPointF q(3100.4, 1000.6);
    // Without a tool the point is not even rounded, so its fractions survive.
    EXPECT_EQ(0u, service.AdjustPoint(q, map, nullptr, nullptr));
    EXPECT_EQ(QPointF(3100.4, 1000.6), q);
}

TEST(DefaultSmartGuidesService, AdjustsShapesToTheGridOnly) {
    SnapLayer layer;
    layer.host.snapToGrid = true;
    layer.host.snapToShapes = true;
    ZSnapTool tool;
    layer.collect(tool);
    ZDefaultSmartGuidesService service;
    QRectF r(130.4, 250, 100, 100);
    // The grid moves set bits here, as in AdjustRect2 and unlike in AdjustRect: 130.4 goes to 120
    // and 250 to 240, both multiples of the pitch 120.
    EXPECT_EQ(kXY, service.AdjustToShape(r, &tool, nullptr));
    EXPECT_EQ(QRectF(120, 240, 100, 100), r);
    // Next to s1's edge but on the grid: nothing moves.
    QRectF s(3120, 6120, 100, 100);
    // s1's edges at 3000 and 6000 are 120 away, within the tolerance of 180, so a shape snap would
    // have moved this rectangle.
    EXPECT_EQ(0u, service.AdjustToShape(s, &tool, nullptr));
    EXPECT_EQ(QRectF(3120, 6120, 100, 100), s);
    QRectF t(130.4, 250, 100, 100);
    // No tool means no grid to ask, and the rectangle keeps its fractional x.
    EXPECT_EQ(0u, service.AdjustToShape(t, nullptr, nullptr));
    EXPECT_EQ(QRectF(130.4, 250, 100, 100), t);
}
