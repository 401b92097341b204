// The shared shape helpers, driven over the stand-in's shapes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "frame/shape_helpers.h"
#include "host/layer_units.h"
#include "hostsim/hostsim.h"
#include "host/smartart_tree.h"
#include "hostsim/plain_msg_handler.h"
#include "support/shape_host_test.h"

using namespace hostsim;

namespace {

// Deduces T from the pointer, or takes it from the caller: range() names oldapi::VuxShapeRange so
// that a new ShapeRange ends up behind the interface pointer the helpers accept.
template <class T>
zv_comptr<T> adopt(T* p) { return zv_comptr<T>::adopt(p); }

// The using-declaration is needed because the four-argument add declared in this class hides every
// inherited overload of that name. With both in scope a test builds a nested tree from ids: it
// adds a group first, then passes the group's id as the parent of the next shape.
class ShapeHelpers : public support::ShapeHostTest {
protected:
    using ShapeHostTest::add;
    // A shape inside the group `parent`.
    int add(int type, QRectF frame, QVariantMap props, int parent) {
        // The parent goes into the Shape before the base add takes it, since what comes back is an
        // id and not the shape.
        Shape s = shapeOf(type, frame, props);
        s.parent = parent;
        return add(s);
    }
    // Many tests call range(...).get() inside a larger expression. That works because the
    // temporary zv_comptr lives until the end of the full expression; keeping the raw pointer past
    // it would leave it without this owner.
    zv_comptr<oldapi::VuxShapeRange> range(const QVector<int>& ids) { return adopt<oldapi::VuxShapeRange>(new ShapeRange(&host, ids)); }
    drawing::ShapeVisual* visual(int id) { return getShapeVisual(host.shapeRef(id), host.layer.getContext()); }
};

// ---- geometry -------------------------------------------------------------------

TEST(ConstrainLineAngle, SnapsToFifteenDegreesShorteningTheGrowingAxis) {
    // The angle is rounded to the nearest 15 degrees and one axis is kept. (100, 30) lies at 16.7
    // degrees, so y becomes 100 * tan 15 = 26.8, rounded to 27. (100, 45) lies at 24.2 and goes to
    // 30 degrees; keeping x would lengthen y to 58, so y stays and x shrinks to 45 / tan 30 =
    // 77.9, rounded to 78. Mirrored, -77.9 + 0.5 = -77.4 is cut to -77.
    struct Case { QPoint end, expected; };
    const Case cases[] = {
        {QPoint(100, 30), QPoint(100, 27)}, {QPoint(100, 45), QPoint(78, 45)}, {QPoint(-100, 45), QPoint(-77, 45)},
        {QPoint(100, 13), QPoint(100, 0)},  {QPoint(1, 100), QPoint(0, 100)},  {QPoint(0, 50), QPoint(0, 50)},
        {QPoint(100, 100), QPoint(100, 100)},
        // "+ 0.5, then the integer part" rounds a negative value towards zero.
        {QPoint(100, -30), QPoint(100, -26)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, constrainLineAngle(QPoint(0, 0), c.end)) << c.end.x() << "," << c.end.y();
    // Relative to the start point.
    EXPECT_EQ(QPoint(1100, 1027), constrainLineAngle(QPoint(1000, 1000), QPoint(1100, 1030)));
    // A pointer far beyond the layer: the offsets pass the int range; the
    // snapped end stays in the layer (a 45-degree line, cut where it ends).
    const int m = layerunit::kMax;
    // The two offsets differ by 5 in more than two thousand million, which is 45 degrees for the
    // snap. The diagonal from one corner of the layer leaves it at the opposite corner, so the
    // expected end is exact.
    EXPECT_EQ(QPoint(m, m), constrainLineAngle(QPoint(-m, -m), QPoint(INT_MAX, INT_MAX - 5)));
    // The same diagonal mirrored in x, where the offset passes the lower end of int instead of the
    // upper one.
    EXPECT_EQ(QPoint(-m, m), constrainLineAngle(QPoint(m, -m), QPoint(INT_MIN, INT_MAX - 5)));
}

// Rounding at a band limit has to be decided one way, and this fixes it: 7.5 degrees exactly goes
// to 0, not to 15. The test needs integer offsets whose quotient equals the limit as a double, so
// it searches for them instead of hard-coding a pair.
TEST(ConstrainLineAngle, ASlopeExactlyOnTheBoundaryFallsIntoTheBandBelow) {
    // A fraction dy/dx that is exactly tan(7.5 degrees) as a double: walk the
    // continued-fraction convergents of the slope.
    const double t = std::tan(7.5 * 3.14159265358979323846 / 180.0);
    // p1/q1 is the newest convergent and p0/q0 the one before. The seeds 0/1 and 1/0 make the
    // recurrence work from the first term: tan 7.5 is about 0.13165, so the terms 0, 7, 1 give
    // 0/1, 1/7 and 1/8.
    long long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double x = t;
    int dx = 0, dy = 0;
    // Denominators below 2^30 keep dx, and the smaller dy, inside int. The count of 60 is a second
    // stop should the expansion not get there.
    for (int i = 0; i < 60 && q1 < (1LL << 30); ++i) {
        const long long a = static_cast<long long>(std::floor(x));
        const long long p2 = a * p1 + p0, q2 = a * q1 + q0;
        p0 = p1, q0 = q1, p1 = p2, q1 = q2;
        // The comparison is exact on purpose: a quotient merely close to t would lie clearly on
        // one side of the limit and prove nothing about the limit itself. q1 > 0 keeps the
        // division defined.
        if (q1 > 0 && q1 < (1LL << 30) && double(p1) / double(q1) == t) {
            dx = int(q1), dy = int(p1);
            break;
        }
        // No fraction is left, so the reciprocal in the next step would divide by zero.
        if (x == double(a)) break;
        x = 1.0 / (x - double(a));
    }
    // dx keeps its initial 0 when the search finds nothing; stopping here avoids checking the snap
    // with a zero-length line.
    ASSERT_GT(dx, 0) << "no integer slope equals tan(7.5)";
    EXPECT_EQ(QPoint(dx, 0), constrainLineAngle(QPoint(0, 0), QPoint(dx, dy)));
    // One unit more in dy puts the slope just above the limit, so the line must now go to the
    // 15-degree band and y can no longer be 0.
    EXPECT_NE(0, constrainLineAngle(QPoint(0, 0), QPoint(dx, dy + 1)).y());
}

TEST(Geometry, RectanglesAndDistances) {
    // The size is the plain difference of the coordinates, 10 - 4 = 6 and 20 - 2 = 18. QRect's own
    // constructor from two corners counts both ends and would give 7 and 19. The corners may come
    // in either order.
    EXPECT_EQ(QRect(4, 2, 6, 18), rectFromTwoPoints(QPoint(10, 20), QPoint(4, 2)));
    EXPECT_EQ(QRect(4, 2, 6, 18), rectFromTwoPoints(QPoint(4, 2), QPoint(10, 20)));
    struct Case { QRect in, out; };
    const Case rects[] = {{QRect(5, 5, 0, 0), QRect(5, 5, 1, 1)}, {QRect(5, 5, 0, 7), QRect(5, 5, 1, 7)},
                          {QRect(5, 5, 3, 7), QRect(5, 5, 3, 7)}};
    // Case is taken by value because ensureRectNotEmpty changes the rectangle in place and the
    // table is const. Width and height are raised to 1 independently, so a height of 7 survives a
    // width of 0.
    for (Case c : rects) {
        ensureRectNotEmpty(c.in);
        EXPECT_EQ(c.out, c.in);
    }
    EXPECT_EQ(5, pointDistance(QPoint(0, 0), QPoint(3, -4)));
    EXPECT_EQ(1, pointDistance(QPoint(0, 0), QPoint(1, 1)));  // truncated
    EXPECT_DOUBLE_EQ(std::sqrt(2.0), pointDistanceF(QPointF(0, 0), QPointF(1, 1)));
}

TEST_F(ShapeHelpers, ResizeHandleTurnsWithRotationAndFlips) {
    struct Case { int handle; double rot; bool flipH, flipV; int expected; };
    // Handles 10 to 17 form a ring, and each 45 degrees moves one place along it, rounded: 22
    // degrees moves none, 23 moves one. The ring wraps both ways: 17 at 90 degrees is 19, hence
    // 11, and 10 at -90 is 8, hence 16. Flips come before the turn: 10 flipped horizontally is 12,
    // and 90 degrees then makes it 14. Handle 5 lies outside the ring and is returned as it is.
    const Case cases[] = {
        {10, 0, false, false, 10}, {10, 23, false, false, 11}, {10, 22, false, false, 10},
        {10, 90, false, false, 12}, {17, 90, false, false, 11}, {10, -90, false, false, 16},
        {10, 0, true, false, 12},   {10, 90, true, false, 14},  {11, 0, false, true, 15},
        {10, 0, true, true, 14},    {5, 90, false, false, 5},
    };
    for (const Case& c : cases) {
        Shape s;
        s.frame = QRectF(0, 0, 100, 50);
        s.rot = c.rot;
        s.flipH = c.flipH;
        s.flipV = c.flipV;
        const int id = host.model.add(s).id;
        EXPECT_EQ(c.expected, getRotatedResizeHandle(c.handle, visual(id)))
            << c.handle << " at " << c.rot << " flips " << c.flipH << c.flipV;
    }
    // Without a visual there is no rotation or flip to read, so the handle comes back unchanged.
    EXPECT_EQ(13, getRotatedResizeHandle(13, nullptr));
}

TEST_F(ShapeHelpers, HandleAndClipUnionsOverTheRange) {
    const int a = add(shapetype::kRect, QRectF(1500, 1500, 1500, 1500));
    const int b = add(shapetype::kRect, QRectF(6000, 6000, 1000, 2000));
    // Turning b about its centre (6500, 7000) swaps its extents. The clip union therefore ends at
    // x 7500 and y 7500; with the unturned frame it would end at 7000 and 8000.
    host.model.find(b)->rot = 90;
    auto r = range({a, b});
    QRect handles;
    EXPECT_EQ(0, unionShapeHandleRects(1.0, r.get(), handles));
    // The expected union is built from the shapes' own handle rectangles at the same scale, so the
    // test does not depend on how far handles reach beyond a frame.
    QRect ha, hb;
    host.shapeRef(a)->shapeEx()->GetHandleRect(1.0, ha);
    host.shapeRef(b)->shapeEx()->GetHandleRect(1.0, hb);
    EXPECT_EQ(ha.united(hb), handles);
    // Clip bounds in layer units: b's frame turned about its centre (5500..7500, 6500..7500).
    EXPECT_EQ(QRectF(1500, 1500, 6000, 6000), calcClipBounds2Layer(r.get(), host.layer.getContext(), 0));
    EXPECT_TRUE(calcClipBounds2Layer(nullptr, host.layer.getContext(), 0).isNull());
}

// ---- nudge ----------------------------------------------------------------------

TEST_F(ShapeHelpers, NudgeDisconnectsOnlyAConnectorLeftWithoutItsShapes) {
    struct Case { const char* name; bool withStart, withEnd; bool stays; };
    // One connected shape moving along is enough to keep both ends attached, including the end at
    // the shape that stays behind. Both ends are dropped only when the connector is nudged by
    // itself.
    const Case cases[] = {
        {"with its start shape", true, false, true},
        {"with its end shape", false, true, true},
        {"alone", false, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own Host because the nudge moves the shapes and may clear the
        // connection, which would spoil the next case.
        Host h;
        Shape sa, sb, sc;
        sa.frame = QRectF(0, 0, 1000, 1000);
        sb.frame = QRectF(3000, 0, 1000, 1000);
        const int a = h.model.add(sa).id, b = h.model.add(sb).id;
        sc.type = shapetype::kConnector;
        // The connector runs from a's right edge at x 1000 to b's left edge at x 3000, half way
        // down both. After the nudge its left must be 1000 + 120, whether or not it is still
        // attached.
        sc.frame = QRectF(1000, 500, 2000, 0);
        sc.beginShape = a, sc.beginSite = 3, sc.endShape = b, sc.endSite = 1;
        const int conn = h.model.add(sc).id;
        QVector<int> ids{conn};
        if (c.withStart) ids << a;
        if (c.withEnd) ids << b;
        auto r = adopt<oldapi::VuxShapeRange>(new ShapeRange(&h, ids));
        ASSERT_EQ(0, Nudge(r.get(), NudgeRight, false)) << c.name;
        const Shape* after = h.model.find(conn);
        EXPECT_EQ(c.stays ? a : 0, after->beginShape) << c.name;
        EXPECT_EQ(c.stays ? b : 0, after->endShape) << c.name;
        EXPECT_EQ(1120.0, after->frame.left()) << c.name;
    }
}

TEST_F(ShapeHelpers, NudgeStepsByDirectionAndAChartAloneGoesFine) {
    const int chart = add(shapetype::kRect, QRectF(1000, 1000, 500, 500), {{"kind", "chart"}});
    const int rect = add(shapetype::kRect, QRectF(3000, 1000, 500, 500));
    struct Case { QVector<int> ids; NudgeDirection dir; bool fine; const char* line; };
    // A chart by itself is nudged in fine steps although the caller passes false; with another
    // shape in the range the normal step applies again. Up and left are the negative directions in
    // the logged offsets.
    const Case cases[] = {
        {{chart}, NudgeUp, false, "nudge 0,-1 fine s1"},
        {{chart, rect}, NudgeDown, false, "nudge 0,1 normal s1 s2"},
        {{rect}, NudgeLeft, false, "nudge -1,0 normal s2"},
        {{rect}, NudgeRight, true, "nudge 1,0 fine s2"},
    };
    for (const Case& c : cases) {
        // take() empties the log, so the comparison below sees nothing but this nudge, not the
        // lines left by adding shapes or by earlier cases.
        host.log.take();
        auto r = range(c.ids);
        EXPECT_EQ(0, Nudge(r.get(), c.dir, c.fine));
        EXPECT_EQ(QStringList{c.line}, host.log.take());
    }
    host.log.take();
    auto r = range({rect});
    // A direction value other than the four in the table must not fall through to some default
    // move, so nothing may reach the log.
    Nudge(r.get(), NudgeDirection(7), false);
    EXPECT_TRUE(host.log.take().isEmpty());
}

// ---- predicates -----------------------------------------------------------------

TEST_F(ShapeHelpers, PredicatesAnswerFromTheDrawingShapes) {
    using RangePred = bool (*)(oldapi::VuxShapeRange*);
    using ShapePred = bool (*)(oldapi::VuxShape*);
    // Exactly one of onRange and onShape is set in each row; the loop tests onRange and calls the
    // other when it is null.
    struct Case { const char* key; QVariant value; RangePred onRange; ShapePred onShape; };
    const Case cases[] = {
        {"kind", "diagram", IsDiagramElement, nullptr},
        {"kind", "smartart", hasDiagramShape, nullptr},
        {"kind", "lockedcanvas", dg_Uilhelper::hasLockedCanvas, nullptr},
        {"kind", "webext", hasWebExtHostShape, nullptr},
        {"kind", "comment", nullptr, dg_Uilhelper::isCommentShape},
        {"kind", "diagram", nullptr, isDiagramNodeShape},
        {"kind", "chart", nullptr, isFormatPainterSkipType},
        {"omtype", 3, nullptr, isFormatPainterSkipType},
        {"omtype", 103, nullptr, isShapeType103},
        {"state", 2, nullptr, isFormatPainterSkipState},
    };
    const int plain = add(shapetype::kRect, QRectF(0, 0, 100, 100));
    for (const Case& c : cases) {
        // A fresh shape is added per row, so a property set for one predicate cannot make another
        // one answer true.
        const int marked = add(shapetype::kRect, QRectF(0, 0, 100, 100), {{c.key, c.value}});
        const QString what = QStringLiteral("%1=%2").arg(c.key, c.value.toString());
        if (c.onRange) {
            // The unmarked shape is listed first: a predicate that looked at the first shape alone
            // would fail here. One match in the range is enough.
            EXPECT_TRUE(c.onRange(range({plain, marked}).get())) << what.toStdString();
            EXPECT_FALSE(c.onRange(range({plain}).get())) << what.toStdString();
            EXPECT_FALSE(c.onRange(nullptr));
        } else {
            EXPECT_TRUE(c.onShape(host.shapeRef(marked))) << what.toStdString();
            EXPECT_FALSE(c.onShape(host.shapeRef(plain))) << what.toStdString();
            EXPECT_FALSE(c.onShape(nullptr));
        }
    }
    // Skipped by state only when it takes no format and is protected.
    EXPECT_FALSE(isFormatPainterSkipState(host.shapeRef(add(shapetype::kRect, QRectF(), {{"state", 3}}))));
}

TEST_F(ShapeHelpers, DiagramShapeInsideAGroup) {
    const int group = add(shapetype::kGroup, QRectF(0, 0, 1000, 1000));
    add(shapetype::kRect, QRectF(0, 0, 100, 100), {}, group);
    // The range holds the group's id alone, so the answer has to come from its children. A plain
    // child gives false, and the second child added below turns the same query true.
    EXPECT_FALSE(hasDiagramShape(range({group}).get()));
    add(shapetype::kRect, QRectF(0, 0, 100, 100), {{"kind", "smartart"}}, group);
    EXPECT_TRUE(hasDiagramShape(range({group}).get()));
}

TEST_F(ShapeHelpers, VisualStateIsLookedForUpThroughTheParents) {
    const int outer = add(shapetype::kGroup, QRectF(0, 0, 1000, 1000));
    const int inner = add(shapetype::kGroup, QRectF(0, 0, 500, 500), {}, outer);
    const int leaf = add(shapetype::kRect, QRectF(0, 0, 100, 100), {}, inner);
    EXPECT_FALSE(checkVisualStateUpParents(&host.layer, host.shapeRef(leaf)));
    // The state sits two levels above the leaf, so a check that stopped at the direct parent would
    // miss it.
    host.model.find(outer)->props["vstate"] = 1;
    EXPECT_TRUE(checkVisualStateUpParents(&host.layer, host.shapeRef(leaf)));
    EXPECT_FALSE(checkVisualStateUpParents(nullptr, host.shapeRef(leaf)));
}

TEST_F(ShapeHelpers, MouseMovingByTouchAsksTheControlThenTheLinkedLayers) {
    EXPECT_FALSE(isMouseMovingByTouch(&host.view));
    host.uil.touchMoving = true;
    EXPECT_FALSE(isMouseMovingByTouch(&host.view));  // neither captured nor in a tool
    // The control's touch flag counts once it has captured the mouse; the flag alone, set above,
    // was not enough.
    host.uil.EnterCaptureState();
    EXPECT_TRUE(isMouseMovingByTouch(&host.view));
    // With capture gone the control answers false again although its flag is still set, so the
    // next true can come only from the linked layers.
    host.uil.LeaveCaptureState();
    Layer linked(&host), further(&host);
    host.layer.next = &linked;
    linked.next = &further;
    // The flag is on the second layer of the chain, which shows that the walk follows next beyond
    // the first link.
    further.touchMoving = true;
    EXPECT_TRUE(isMouseMovingByTouch(&host.view));
    host.layer.touchMoving = true;  // the control's own layer is not asked
    further.touchMoving = false;
    EXPECT_FALSE(isMouseMovingByTouch(&host.view));
    EXPECT_FALSE(isMouseMovingByTouch(nullptr));
}

TEST_F(ShapeHelpers, SingleShapeKind) {
    const int a = add(shapetype::kRect, QRectF(), {{"shapekind", 9}});
    const int b = add(shapetype::kRect, QRectF());
    struct Case { QVector<int> ids; int32_t kind; };
    // A single shape reports its own kind, or 0 when it has none. An empty range and a range of
    // two both give 2, so callers cannot tell these apart by the kind.
    const Case cases[] = {{{a}, 9}, {{b}, 0}, {{a, b}, 2}, {{}, 2}};
    for (const Case& c : cases) {
        int32_t kind = -1;
        EXPECT_EQ(0, getSingleShapeKind(range(c.ids).get(), kind));
        EXPECT_EQ(c.kind, kind);
    }
    // Starting at -1 shows that the out value is written even on failure: a null range returns an
    // error and still sets 2.
    int32_t kind = -1;
    EXPECT_EQ(status::kFail, getSingleShapeKind(nullptr, kind));
    EXPECT_EQ(2, kind);
}

TEST_F(ShapeHelpers, LeafRangeIsTheChildRangeWhenThereIsOne) {
    const int group = add(shapetype::kGroup, QRectF(0, 0, 1000, 1000));
    const int child = add(shapetype::kRect, QRectF(0, 0, 100, 100), {}, group);
    host.model.selection = {group};
    // GetLeafShapeRange hands its reference to the caller, hence the Release after each success. A
    // sub-selection takes precedence over the selected group.
    oldapi::VuxShapeRange* r = nullptr;
    ASSERT_EQ(0, dg_Uilhelper::GetLeafShapeRange(&host, &r));
    EXPECT_EQ(QVector<int>{group}, static_cast<ShapeRange*>(r)->ids());
    r->Release();
    host.model.subSelection = {child};
    ASSERT_EQ(0, dg_Uilhelper::GetLeafShapeRange(&host, &r));
    EXPECT_EQ(QVector<int>{child}, static_cast<ShapeRange*>(r)->ids());
    r->Release();
    host.hasDocument = false;
    EXPECT_EQ(status::kFail, dg_Uilhelper::GetLeafShapeRange(&host, &r));
    // r still held the released range from the call before, so the null shows that a failed call
    // clears the out pointer.
    EXPECT_EQ(nullptr, r);
    EXPECT_EQ(status::kFail, dg_Uilhelper::GetLeafShapeRange(nullptr, &r));
}

// ---- SmartArt host mapping ----------------------------------------------------------

// A SmartArt shape-tree layer (kind 5) hosted in the stand-in's layer.
class SmartArtLayerDouble : public drawing::ShapeTreeControl,
                            public drawing::smartart::SmartArtShapeTree,
                            public drawing::smartart::SmartArtLayer,
                            public drawing::smartart::HostShapeTree {
public:
    // The host is borrowed and must outlive this object. One object plays all four roles, which is
    // why the role getters below return this.
    explicit SmartArtLayerDouble(Host* host) : m_host(host) {}
    LayerUilControl* getUilControl() override { return nullptr; }
    IZView* getView() override { return &m_host->view; }
    AbstractContext* getContext() override { return &m_host->view; }
    GlobalFilterMgr* getGlobalFilterMgr() override { return nullptr; }
    IZTransactionTool* getTransactionTool() override { return nullptr; }
    int layerType() const override { return 5; }
    HRESULT hitTest(double, double, int, VuxHitTest*) override { return status::kFail; }
    void* layerCookie() override { return nullptr; }
    drawing::smartart::SmartArtShapeTree* getSmartArtShapeTree() override { return this; }
    drawing::smartart::SmartArtLayer* getSmartArtLayer() override { return this; }
    drawing::smartart::HostShapeTree* getHostShapeTree() override { return this; }
    bool getHostTransform(drawing::ShapeVisual* v, QTransform& out) override {
        // The transform is a pure shift by the top left of the visual's bounds, so the mapped
        // values in the test can be worked out by adding.
        out = QTransform::fromTranslate(v->boundingRect().x(), v->boundingRect().y());
        return true;
    }
    int32_t id() const override { return 7; }
    bool isActive() const override { return active; }
    drawing::ShapeVisual* getVisual(AbstractContext* ctx) override {
        // The shape is looked up at each call, so a test may set hostShape after construction, as
        // long as it does so before mapping anything.
        return getShapeVisual(m_host->shapeRef(hostShape), ctx);
    }
    drawing::ShapeTreeControl* getShapeTreeControl(AbstractContext*) override { return &m_host->layer; }
    bool active = true;
    int hostShape = 0;

private:
    Host* m_host;
};

TEST_F(ShapeHelpers, SmartArtMappingIsTheIdentityOnADrawingLayer) {
    EXPECT_FALSE(dg_utils::isSmartartShapeTreeControl(&host.layer));
    VuxShapeIdSet ids;
    addSmartArtLayerIdToSet(&host.layer, ids);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(getSmartArtHostTransform(&host.layer).isIdentity());
    EXPECT_EQ(nullptr, getSmartArtHostShapeTreeControl(&host.layer));
    EXPECT_EQ(QPoint(3, 4), mapPointBySmartArtHostTransform(&host.layer, QPoint(3, 4)));
    EXPECT_EQ(QRectF(1, 2, 3, 4), mapRectBySmartArtHostTransform(nullptr, QRectF(1, 2, 3, 4)));
}

TEST_F(ShapeHelpers, SmartArtLayerMapsIntoItsHostDocument) {
    SmartArtLayerDouble smartArt(&host);
    smartArt.hostShape = add(shapetype::kRect, QRectF(1000, 500, 3000, 2000), {{"kind", "smartart"}});
    ASSERT_TRUE(dg_utils::isSmartartShapeTreeControl(&smartArt));
    // The host shape's corner (1000, 500) is added: 1000 + 10 and 500 + 20. Rectangles shift the
    // same way and keep their size.
    EXPECT_EQ(QPoint(1010, 520), mapPointBySmartArtHostTransform(&smartArt, QPoint(10, 20)));
    EXPECT_EQ(QRectF(1001, 502, 3, 4), mapRectBySmartArtHostTransform(&smartArt, QRectF(1, 2, 3, 4)));
    EXPECT_EQ(&host.layer, getSmartArtHostShapeTreeControl(&smartArt));
    VuxShapeIdSet ids;
    addSmartArtLayerIdToSet(&smartArt, ids);
    EXPECT_EQ(VuxShapeIdSet{7}, ids);
    // An inactive layer adds no id. The set is cleared first because 7 from the call above would
    // otherwise still be in it.
    smartArt.active = false;
    ids.clear();
    addSmartArtLayerIdToSet(&smartArt, ids);
    EXPECT_TRUE(ids.isEmpty());
}

// ---- touch gestures ------------------------------------------------------------------

// Records every OnMouse and answers from a script.
class Recorder : public hostsim::PlainMsgHandler<> {
public:
    struct Call { VUX_MouseEvent ev; VUX_ShiftState ss; int x, y; };
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override {
        // The call is stored before the answer is picked, so size() - 1 is the index of this
        // call's answer. Calls beyond the end of the script are answered with 0.
        calls.push_back({ev, ss, x, y});
        return calls.size() <= answers.size() ? answers[calls.size() - 1] : 0;
    }
    std::vector<HRESULT> answers;
    std::vector<Call> calls;
};

struct Sent { VUX_MouseEvent ev; VUX_ShiftState ss; };
struct GestureCase {
    const char* name;
    uint32_t kind, phase, count;
    std::vector<HRESULT> answers;
    std::vector<Sent> sent;
    HRESULT result;
};

// replay is a plain function pointer, which accepts both the helpers themselves and lambdas
// without captures.
void expectReplay(const GestureCase& c, HRESULT (*replay)(IZMsgHandler*, const tagVUX_TouchGesture&)) {
    Recorder r;
    r.answers = c.answers;
    tagVUX_TouchGesture g;
    g.kind = c.kind;
    g.phase = c.phase;
    g.count = c.count;
    g.x = 150;
    g.y = 300;
    EXPECT_EQ(c.result, replay(&r, g)) << c.name;
    // A differing number of calls stops here, before the loop would index past the recorded ones.
    ASSERT_EQ(c.sent.size(), r.calls.size()) << c.name;
    for (size_t i = 0; i < c.sent.size(); ++i) {
        EXPECT_EQ(c.sent[i].ev, r.calls[i].ev) << c.name << " call " << i;
        EXPECT_EQ(c.sent[i].ss, r.calls[i].ss) << c.name << " call " << i;
        EXPECT_EQ(150, r.calls[i].x);
        EXPECT_EQ(300, r.calls[i].y);
    }
}

TEST(TouchReplay, GesturesBecomeMouseSequences) {
    // The result is that of the last call made: a pan's start sends 0x101 and then 0x106, and the
    // 7 answered to the second is returned. kNotHandled to the first ends the sequence and is
    // returned itself. Phases 3 and 4 send the same event, and a tap's phase 2 sends something
    // only for a count of 1.
    const GestureCase cases[] = {
        {"pan begins", 0, 1, 0, {0, 7}, {{0x101, 0x8}, {0x106, 0x8}}, 7},
        {"refused press", 0, 1, 0, {status::kNotHandled}, {{0x101, 0x8}}, status::kNotHandled},
        {"pan moves", 0, 2, 0, {5}, {{0xFFFF0103u, 0x8}}, 5},
        {"pan ends", 0, 3, 0, {0}, {{0x102, 0x8}}, 0},
        {"pan cancelled", 0, 4, 0, {0}, {{0x102, 0x8}}, 0},
        {"pan other phase", 0, 9, 0, {}, {}, 0},
        {"tap begins", 1, 1, 0, {3, 4}, {{0xFFFF0103u, 0x8}, {0x101, 0x8}}, 4},
        {"single tap update", 1, 2, 1, {6}, {{0x101, 0x48}}, 6},
        {"double tap update", 1, 2, 2, {}, {}, 0},
        {"tap ends", 1, 3, 0, {0}, {{0x102, 0x8}}, 0},
        {"other kind", 2, 1, 0, {}, {}, 0},
    };
    for (const GestureCase& c : cases) expectReplay(c, dispatchTouchGestureAsMouse);
    tagVUX_TouchGesture g;
    EXPECT_EQ(status::kFail, dispatchTouchGestureAsMouse(nullptr, g));
}

TEST(TouchReplay, PanAndTapHelpers) {
    // The lambdas fix the third argument of onPanGesture so that it fits expectReplay, and capture
    // nothing so that they convert to a function pointer.
    auto panIdle = [](IZMsgHandler* h, const tagVUX_TouchGesture& g) { return dg_Uilhelper::onPanGesture(h, g, false); };
    auto panDragging = [](IZMsgHandler* h, const tagVUX_TouchGesture& g) { return dg_Uilhelper::onPanGesture(h, g, true); };
    // While no drag is running, the first move is preceded by 0x106 and the end by 0x107. The
    // answers to these two are dropped and the second call's answer is returned. With the flag
    // true, as in panDragging, the move goes out by itself.
    const GestureCase idle[] = {
        {"pan press", 0, 1, 0, {2}, {{0x101, 0x8}}, 2},
        {"pan first move", 0, 2, 0, {1, 9}, {{0x106, 0x8}, {0xFFFF0103u, 0x8}}, 9},
        {"pan end", 0, 3, 0, {1, 8}, {{0x107, 0x8}, {0x102, 0x8}}, 8},
        {"pan other", 0, 5, 0, {}, {}, 0},
    };
    for (const GestureCase& c : idle) expectReplay(c, panIdle);
    expectReplay({"pan dragging move", 0, 2, 0, {9}, {{0xFFFF0103u, 0x8}}, 9}, panDragging);
    const GestureCase taps[] = {
        {"tap press", 1, 1, 1, {4}, {{0x101, 0x208}}, 4},
        {"tap update", 1, 2, 1, {}, {}, 0},
        {"tap release", 1, 4, 1, {3}, {{0x102, 0x208}}, 3},
    };
    for (const GestureCase& c : taps) expectReplay(c, dg_Uilhelper::onTapGesture);
    tagVUX_TouchGesture g;
    // A missing handler gives kNotHandled here, but kFail from dispatchTouchGestureAsMouse;
    // callers that tell the two apart depend on it.
    EXPECT_EQ(status::kNotHandled, dg_Uilhelper::onPanGesture(nullptr, g, false));
}

}  // namespace
