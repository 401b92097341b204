// The stand-in's shape API: object-model shapes and ranges over the model,
// visuals, connectors under undo, handle geometry, the snap grid, the nudge.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"
#include "support/shape_host_test.h"

using namespace hostsim;

namespace {

// Takes over the reference that an out parameter handed back, so the wrapper releases it. Pointers
// that the tests leave raw are released by hand.
template <class T>
zv_comptr<T> adopt(T* p) { return zv_comptr<T>::adopt(p); }

// The using-declaration keeps the base's add overloads visible, since the add declared here would
// otherwise hide them. gtest builds a new fixture for each test, so shapes, selection and log
// entries do not carry over from one test to the next.
class ShapeApi : public support::ShapeHostTest {
protected:
    using ShapeHostTest::add;
    // A shape turned by rot degrees, mirrored when flipH.
    int add(int type, QRectF frame, double rot, bool flipH = false) {
        // The frame is the unturned rectangle. Rotation and mirroring are kept beside it and do
        // not change its numbers.
        Shape s = shapeOf(type, frame);
        s.rot = rot;
        s.flipH = flipH;
        return add(s);
    }
    // The drawing shape behind an object-model shape.
    static drawing::AbstractShape* core(IUnknown* shape) { return getCoreShape(shape); }
    // Checks with EXPECT because gtest's ASSERT macros return without a value and cannot be used
    // in a function that returns one. The selection object is released on return, so the range has
    // to work without the caller holding it.
    zv_comptr<oldapi::VuxShapeRange> selectionRange() {
        zv_comptr<IZSelection> sel;
        EXPECT_EQ(0, host.layer.getSelection(sel.put()));
        oldapi::VuxShapeRange* r = nullptr;
        EXPECT_EQ(0, sel->get_ShapeRange(&r));
        return adopt(r);
    }
};

TEST_F(ShapeApi, RangeItemsAreOneBasedInSelectionOrder) {
    const int a = add(shapetype::kRect, QRectF(0, 0, 100, 100));
    const int b = add(shapetype::kEllipse, QRectF(200, 0, 100, 100));
    // The order is the reverse of the order of creation, so a range that followed the stacking
    // order would fail the cases below.
    host.model.selection = {b, a};
    zv_comptr<oldapi::VuxShapeRange> range = selectionRange();
    int32_t count = 0;
    ASSERT_EQ(0, range->get_Count(count));
    ASSERT_EQ(2, count);
    struct Case { int32_t index; HRESULT status; int id; };
    // Both ends are tried: 0 and 3 lie just outside the two items, give an error and leave the
    // pointer null, for which shapeIdOf answers 0.
    const Case cases[] = {{0, status::kInvalidArg, 0}, {1, 0, b}, {2, 0, a}, {3, status::kInvalidArg, 0}};
    for (const Case& c : cases) {
        oldapi::VuxShape* s = nullptr;
        EXPECT_EQ(c.status, range->Item(c.index, &s)) << c.index;
        EXPECT_EQ(c.id, Host::shapeIdOf(s)) << c.index;
        if (s) s->Release();
    }
    // The extended interface walks the same items from 0.
    zv_comptr<oldapi::IVuxShapeRangeEx> ex;
    ASSERT_EQ(0, range->QueryInterface(iids::IVuxShapeRangeEx, ex.putVoid()));
    ASSERT_EQ(2, ex->itemCount());
    EXPECT_EQ(b, ex->itemAt(0)->id());
    // Past the end this interface answers with a null pointer, where Item gives a status. Its
    // items are also used here without a release, unlike those from Item.
    EXPECT_EQ(nullptr, ex->itemAt(2));
}

TEST_F(ShapeApi, ChildRangeOnlyWithASubSelection) {
    Shape g;
    g.type = shapetype::kGroup;
    g.frame = QRectF(0, 0, 400, 400);
    const int group = host.model.add(g).id;
    Shape c;
    c.frame = QRectF(0, 0, 100, 100);
    c.parent = group;
    const int child = host.model.add(c).id;
    host.model.selection = {group};
    zv_comptr<IZSelection> sel;
    // The same selection object is asked before and after the child is selected, so it has to
    // answer from the current state and not from the moment it was fetched.
    ASSERT_EQ(0, host.layer.getSelection(sel.put()));
    // Starts as true so that the false expected below must have been written by the call.
    oldapi::VuxTriState has = oldapi::kVuxTrue;
    oldapi::VuxShapeRange* r = nullptr;
    EXPECT_EQ(0, sel->get_HasChildShapeRange(has));
    EXPECT_EQ(oldapi::kVuxFalse, has);
    EXPECT_EQ(status::kFail, sel->get_ChildShapeRange(&r));
    // Selecting the child through the object model makes it the sub-selection.
    ASSERT_EQ(0, host.shapeRef(child)->Select(oldapi::kVuxTrue));
    // The group stays the only entry of the model's selection; the sub-selection is kept apart
    // from it.
    EXPECT_EQ(QVector<int>{group}, host.model.selection);
    EXPECT_EQ(0, sel->get_HasChildShapeRange(has));
    EXPECT_EQ(oldapi::kVuxTrue, has);
    ASSERT_EQ(0, sel->get_ChildShapeRange(&r));
    auto childRange = adopt(r);
    oldapi::VuxShape* item = nullptr;
    ASSERT_EQ(0, childRange->Item(1, &item));
    EXPECT_EQ(child, Host::shapeIdOf(item));
    item->Release();
}

TEST_F(ShapeApi, VisualTransformTurnsAndFlipsAboutTheCentreIntoLayerUnits) {
    struct Case { double rot; bool flipH; QPointF topLeftMapsTo; QRectF bounds; };
    // The centre is (2000, 1500), so the top-left corner lies at (-1000, -500) from it. A turn by
    // 90 degrees, with y pointing down, takes (x, y) to (-y, x): (500, -1000), which is (2500,
    // 500) on the layer. The flip mirrors x only, 4000 - 1000 = 3000, and 180 degrees negates both
    // offsets, giving (3000, 2000).
    const Case cases[] = {
        {0, false, QPointF(1000, 1000), QRectF(1000, 1000, 2000, 1000)},
        {90, false, QPointF(2500, 500), QRectF(1500, 500, 1000, 2000)},
        {0, true, QPointF(3000, 1000), QRectF(1000, 1000, 2000, 1000)},
        {180, false, QPointF(3000, 2000), QRectF(1000, 1000, 2000, 1000)},
    };
    for (const Case& c : cases) {
        const int id = add(shapetype::kRect, QRectF(1000, 1000, 2000, 1000), c.rot, c.flipH);
        drawing::ShapeVisual* v = core(host.shapeRef(id))->getVisual(host.layer.getContext());
        ASSERT_NE(nullptr, v);
        const QTransform t = v->transform(drawing::transformkind::kToLayer);
        // The visual's own rectangle stays unturned in every case; the rotation and the flip are
        // in the transform alone.
        EXPECT_EQ(QRectF(1000, 1000, 2000, 1000), v->boundingRect());
        // A single corner is followed because the unturned, flipped and half-turned cases share
        // the same bounds and could not be told apart by them.
        const QPointF p = t.map(QPointF(1000, 1000));
        EXPECT_NEAR(c.topLeftMapsTo.x(), p.x(), 1e-9) << c.rot << c.flipH;
        EXPECT_NEAR(c.topLeftMapsTo.y(), p.y(), 1e-9) << c.rot << c.flipH;
        const QRectF b = t.mapRect(v->boundingRect());
        // The mapped values come from floating-point trigonometry and get a tolerance, while
        // rotation and flip are compared exactly because they are handed back as stored.
        EXPECT_NEAR(c.bounds.left(), b.left(), 1e-9);
        EXPECT_NEAR(c.bounds.width(), b.width(), 1e-9);
        EXPECT_NEAR(c.bounds.height(), b.height(), 1e-9);
        EXPECT_EQ(c.rot, v->rotation());
        EXPECT_EQ(c.flipH, v->isFlipH());
    }
}

TEST_F(ShapeApi, ConnectionsAreModelStateThatUndoRestores) {
    const int a = add(shapetype::kRect, QRectF(0, 0, 100, 100));
    const int b = add(shapetype::kRect, QRectF(1000, 0, 100, 100));
    const int conn = add(shapetype::kConnector, QRectF(100, 50, 900, 0));
    oldapi::VuxConnectorFormat* raw = nullptr;
    // A plain rectangle has no connector format and the call fails, so callers must check the
    // status before they use the pointer.
    ASSERT_EQ(status::kFail, host.shapeRef(a)->get_ConnectorFormat(&raw));
    ASSERT_EQ(0, host.shapeRef(conn)->get_ConnectorFormat(&raw));
    auto cf = adopt(raw);

    // Both ends are connected inside one transaction, so the single undo below has to take back
    // the two of them together.
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    ASSERT_EQ(0, cf->BeginConnect(host.shapeRef(a), 3));
    ASSERT_EQ(0, cf->EndConnect(host.shapeRef(b), 1));
    ASSERT_EQ(0, host.transactions.CommitTrans("DgUil_Connect", "Connect", VuxCommitTrans_Normal));

    // Asks the connector format each time instead of keeping a result, so the same object is seen
    // to follow undo, redo, rollback and removal. The value starts as false, so a true answer must
    // come from the call.
    auto connected = [&](bool begin) {
        oldapi::VuxTriState v = oldapi::kVuxFalse;
        EXPECT_EQ(0, begin ? cf->get_BeginConnected(v) : cf->get_EndConnected(v));
        return v == oldapi::kVuxTrue;
    };
    EXPECT_TRUE(connected(true));
    EXPECT_TRUE(connected(false));
    oldapi::VuxShape* other = nullptr;
    ASSERT_EQ(0, cf->get_EndConnectedShape(&other));
    EXPECT_EQ(b, Host::shapeIdOf(other));
    other->Release();
    int32_t site = 0;
    EXPECT_EQ(0, cf->get_BeginConnectionSite(site));
    EXPECT_EQ(3, site);

    ASSERT_TRUE(host.transactions.undo());
    EXPECT_FALSE(connected(true));
    EXPECT_FALSE(connected(false));
    // An unconnected end is reported with S_FALSE, which is a success code in COM. A caller that
    // tests only for failure would go on to use a shape it did not get.
    EXPECT_EQ(status::S_FALSE_, cf->get_BeginConnectedShape(&other));
    ASSERT_TRUE(host.transactions.redo());
    EXPECT_TRUE(connected(true));

    // A rolled-back disconnect leaves the connection in place.
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    ASSERT_EQ(0, cf->BeginDisconnect());
    // The disconnect shows at once inside the open transaction, before it is known whether it will
    // be committed or rolled back.
    EXPECT_FALSE(connected(true));
    ASSERT_EQ(0, host.transactions.RollbackTrans());
    EXPECT_TRUE(connected(true));
    // Removing a connected shape drops that connection only.
    host.model.remove(a);
    // The begin end was connected to the removed shape and the other end to b, so only the begin
    // end may come loose.
    EXPECT_FALSE(connected(true));
    EXPECT_TRUE(connected(false));
    // A connector cannot connect to itself or to a shape that is not the host's.
    EXPECT_EQ(status::kInvalidArg, cf->BeginConnect(host.shapeRef(conn), 0));
    EXPECT_EQ(status::kInvalidArg, cf->BeginConnect(nullptr, 0));
    // Sites count from 1 to the shape's four; the model keeps them from 0.
    EXPECT_EQ(status::kInvalidArg, cf->BeginConnect(host.shapeRef(b), 0));
    EXPECT_EQ(status::kInvalidArg, cf->BeginConnect(host.shapeRef(b), 5));
    ASSERT_EQ(0, cf->BeginConnect(host.shapeRef(b), 4));
    EXPECT_EQ(3, host.model.find(conn)->beginSite);
}

TEST_F(ShapeApi, ObjectModelGeometryIsInPoints) {
    const int id = add(shapetype::kRect, QRectF(200, 400, 1000, 600));
    ShapeRef* s = host.shapeRef(id);
    float left = 0, top = 0, width = 0, height = 0;
    s->get_Left(left);
    s->get_Top(top);
    s->get_Width(width);
    s->get_Height(height);
    // Twenty model units make one point: a left of 200 reads as 10, and a width of 1000 as 50.
    EXPECT_FLOAT_EQ(10, left);
    EXPECT_FLOAT_EQ(20, top);
    EXPECT_FLOAT_EQ(50, width);
    EXPECT_FLOAT_EQ(30, height);
    // Increments are in points too and are added to the present place: 3 points move left from 200
    // to 260, and -1 moves top from 400 to 380.
    ASSERT_EQ(0, s->IncrementLeft(3));
    ASSERT_EQ(0, s->IncrementTop(-1));
    EXPECT_EQ(QRectF(260, 380, 1000, 600), host.model.find(id)->frame);
    // Setting the width to 25 points gives 500 units and leaves the top-left corner and the height
    // as they were.
    ASSERT_EQ(0, s->put_Width(25));
    EXPECT_EQ(QRectF(260, 380, 500, 600), host.model.find(id)->frame);
}

TEST_F(ShapeApi, HandlesAreNumberedInTheShapesOwnFrame) {
    // 2000 x 1000 at (3000, 3000), turned 90 degrees: its own top-left corner
    // lies at the top-right of what the user sees.
    const int id = add(shapetype::kRect, QRectF(3000, 3000, 2000, 1000), 90);
    host.model.selection = {id};
    struct Case { QPointF at; uint16_t family; uint16_t handle; };
    // The centre is (4000, 3500). The own top-left corner, (-1000, -500) from it, turns to (500,
    // -1000) and so lies at (4500, 2500). The rotation handle is 800 above the centre in the own
    // frame, 500 to the edge and 300 beyond, which the turn carries to the right, to (4800, 3500).
    const Case cases[] = {
        {QPointF(4500, 2500), 5, 10},        // own top-left
        {QPointF(4500 + 40, 2500 - 40), 5, 10},  // within the half size (4 px = 60 units)
        {QPointF(3500, 4500), 5, 14},        // own bottom-right
        {QPointF(4500, 3500), 5, 11},        // own top middle
        {QPointF(4500 + 300, 3500), 5, 2},   // rotation handle, 20 px "above" the own top edge
        {QPointF(4000, 3500), 0, 0},         // the body is not a handle
    };
    for (const Case& c : cases) {
        VuxHitTest hit;
        ASSERT_EQ(0, host.layer.hitTestHandle(c.at, &hit));
        EXPECT_EQ(c.family, hit.family) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(c.handle, hit.handle) << c.at.x() << "," << c.at.y();
        // A miss leaves family 0, so the object is compared only when a handle was hit.
        if (hit.family) {
            EXPECT_EQ(id, Host::shapeIdOf(hit.object));
        }
    }
    // The handle tester finds only the handles of the range it is given.
    zv_comptr<IZOpWorkSpace> ws;
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(), ws.put()));
    zv_comptr<IZHandleTester> tester;
    ASSERT_EQ(0, ws->GetHandleTester(tester.put()));
    // With the selection empty, its range has no shapes, while the workspace's range still holds
    // the rectangle. The same point must therefore miss with the first range and hit with the
    // second.
    host.model.selection.clear();
    zv_comptr<oldapi::VuxShapeRange> none = selectionRange();
    oldapi::VuxShapeRange* all = nullptr;
    ASSERT_EQ(0, ws->GetShapeRange(&all));
    auto allRange = adopt(all);
    VUX_HitTest out;
    oldapi::VuxShape* shape = nullptr;
    EXPECT_EQ(status::kFail, tester->HitTestHandles(none.get(), 3500, 4500, 1.0f, &shape, 0, 0, &out));
    ASSERT_EQ(0, tester->HitTestHandles(allRange.get(), 3500, 4500, 1.0f, &shape, 0, 0, &out));
    // The code packs the family into the upper sixteen bits and the handle into the lower: 5 and
    // 14 give 0x5000E, the same pair the layer reported for this corner.
    EXPECT_EQ(0x5000Eu, out.code);
    EXPECT_EQ(id, Host::shapeIdOf(shape));
    shape->Release();
}

TEST_F(ShapeApi, HandleRectCoversTheHandlesAtTheScale) {
    const int id = add(shapetype::kRect, QRectF(1500, 1500, 3000, 1500));
    zv_comptr<IVuxShapeEx> ex;
    ASSERT_EQ(0, host.shapeRef(id)->QueryInterface(iids::IVuxShapeEx, ex.putVoid()));
    struct Case { double scale; QRect rect; };
    // Half size 4 px and the rotation handle 20 px above: 60 and 300 units at 100 %.
    const Case cases[] = {{1.0, QRect(1440, 1140, 3120, 1920)}, {2.0, QRect(1470, 1320, 3060, 1710)}};
    for (const Case& c : cases) {
        QRect r;
        ASSERT_EQ(0, ex->GetHandleRect(c.scale, r));
        EXPECT_EQ(c.rect, r) << c.scale;
    }
}

TEST_F(ShapeApi, SnapGridSnapsLeftAndTopToThePitchKeepingTheSize) {
    IVuxSnapGrid* grid = host.layer.getSnapGrid();
    ASSERT_NE(nullptr, grid);
    QPoint p(170, 250);
    QRect r(170, 250, 333, 77);
    EXPECT_EQ(0, grid->GetSnapToGrid());  // off by default
    host.snapToGrid = true;
    EXPECT_EQ(1, grid->GetSnapToGrid());
    // The grid snaps whenever asked; the flag tells callers whether to ask.
    host.gridPitch = 100;
    // With a pitch of 100, 170 goes to 200, and 250, exactly halfway, goes up to 300. For the
    // rectangle only the top-left corner is snapped; its right and bottom edges may end up off the
    // grid.
    grid->SnapPoint(p);
    grid->SnapRect(r);
    EXPECT_EQ(QPoint(200, 300), p);
    EXPECT_EQ(QRect(200, 300, 333, 77), r);
    EXPECT_EQ(QRect(0, 0, 15000, 12000), grid->GetGridArea());
    EXPECT_EQ(nullptr, host.layer.getSmartGuidesService());
}

TEST_F(ShapeApi, NudgeMovesByTheHostStepAndRecordsTheCall) {
    const int a = add(shapetype::kRect, QRectF(1000, 1000, 100, 100));
    host.model.selection = {a};
    struct Case { int dx, dy; bool fine; QPointF topLeft; const char* line; };
    // The cases build on each other. A normal step is 120 units and a fine one 15, so the second
    // case starts at x = 1120 and lifts y from 1000 to 985.
    const Case cases[] = {
        {1, 0, false, QPointF(1120, 1000), "nudge 1,0 normal s1"},
        {0, -1, true, QPointF(1120, 985), "nudge 0,-1 fine s1"},
    };
    zv_comptr<oldapi::VuxShapeRange> range = selectionRange();
    zv_comptr<oldapi::IVuxShapeRangeEx> ex;
    ASSERT_EQ(0, range->QueryInterface(iids::IVuxShapeRangeEx, ex.putVoid()));
    for (const Case& c : cases) {
        // Taking the log empties it, so the comparison after the nudge sees the line of that call
        // alone.
        host.log.take();
        ASSERT_EQ(0, ex->Nudge(c.dx, c.dy, c.fine));
        EXPECT_EQ(c.topLeft, host.model.find(a)->frame.topLeft());
        EXPECT_EQ(QStringList{c.line}, host.log.take());
    }
    // The injected fault makes the call fail before anything moves, so the shape must still be
    // where the fine step left it.
    host.faults.fail("Nudge");
    EXPECT_EQ(status::kFail, ex->Nudge(1, 0, false));
    EXPECT_EQ(QPointF(1120, 985), host.model.find(a)->frame.topLeft());
}

TEST_F(ShapeApi, WorkspaceConvertsHitObjectsIntoItsShapes) {
    const int a = add(shapetype::kRect, QRectF(0, 0, 1000, 1000));
    const int b = add(shapetype::kRect, QRectF(500, 500, 1000, 1000));
    zv_comptr<IZOpWorkSpace> ws;
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(700, 700), ws.put()));
    VuxHitTest raw;
    // The point lies in both squares, which overlap from 500 to 1000. The one added later is on
    // top and has to win.
    ASSERT_EQ(0, host.layer.getHitTester()->HitTest(700, 700, false, &raw));
    EXPECT_EQ(5u, raw.family);
    zv_comptr<IVuxShapeEx> ex;
    ASSERT_EQ(0, raw.object->QueryInterface(iids::IVuxShapeEx, ex.putVoid()));
    oldapi::VuxShape* shape = nullptr;
    ASSERT_EQ(0, ws->ConvertToShape(ex.get(), &shape));
    EXPECT_EQ(b, Host::shapeIdOf(shape));  // the topmost
    shape->Release();
    // The workspace's range is every top-level shape, bottom first.
    oldapi::VuxShapeRange* r = nullptr;
    ASSERT_EQ(0, ws->GetShapeRange(&r));
    auto range = adopt(r);
    oldapi::VuxShape* first = nullptr;
    ASSERT_EQ(0, range->Item(1, &first));
    EXPECT_EQ(a, Host::shapeIdOf(first));
    first->Release();
    // A shape's own hit test.
    zv_comptr<IVuxShapeEx> aex;
    ASSERT_EQ(0, host.shapeRef(a)->QueryInterface(iids::IVuxShapeEx, aex.putVoid()));
    VuxHitTest own;
    EXPECT_EQ(0, aex->HitTest(QPointF(100, 100), own));
    EXPECT_EQ(a, Host::shapeIdOf(own.object));
    // This point lies inside b but outside a, so a shape's own test must not answer for another
    // shape.
    EXPECT_EQ(status::kFail, aex->HitTest(QPointF(1200, 1200), own));
}

TEST_F(ShapeApi, TextFramesAreHitOverShapesThatHoldText) {
    const int box = add(shapetype::kTextbox, QRectF(0, 0, 1000, 1000));
    const int plain = add(shapetype::kRect, QRectF(2000, 0, 1000, 1000));
    zv_comptr<IZOpWorkSpace> ws;
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(), ws.put()));
    zv_comptr<IZTextFrameTester> tester;
    ASSERT_EQ(0, ws->GetTextFrameTester(tester.put()));
    struct Case { int x; int id; };
    // The text box is hit although it holds no text yet, while the plain rectangle is passed over
    // until it has some.
    const Case cases[] = {{500, box}, {2500, 0}};
    for (const Case& c : cases) {
        VUX_HitTest out;
        oldapi::VuxShape* shape = nullptr;
        const HRESULT hr = tester->HitTest(c.x, 500, 1.0f, &out, &shape);
        // A miss has to leave all three results consistent: a failing status, a code of 0 and a
        // null shape.
        EXPECT_EQ(c.id ? 0 : status::kFail, hr);
        EXPECT_EQ(c.id ? 0x30000u : 0u, out.code);
        EXPECT_EQ(c.id, Host::shapeIdOf(shape));
        if (shape) shape->Release();
    }
    // The text is set straight in the model after the tester was fetched, so the tester must look
    // at the shape's present state.
    host.model.find(plain)->text = QStringLiteral("label");
    VUX_HitTest out;
    // The shape pointer is optional here; the hit object is still delivered in the result
    // structure.
    EXPECT_EQ(0, tester->HitTest(2500, 500, 1.0f, &out, nullptr));
    EXPECT_EQ(plain, Host::shapeIdOf(out.object));
}

TEST_F(ShapeApi, GuideLineSnapsTheNearestEdgeWithinTheTolerance) {
    zv_comptr<IVuxGuideLine> guides;
    ASSERT_EQ(0, host.layer.getSnapGrid()->GetGuideLine(0, guides.put()));
    EXPECT_FALSE(guides->IsGuidesOn());
    // The guides are switched on after the object was fetched, so it has to read the host's
    // settings at each call.
    host.guideLine.on = true;
    host.guideLine.xGuides = {1000, 5000};
    host.guideLine.yGuides = {2000};
    guides->SetTolerance(50);
    struct Case { QRect rect; uint32_t flags; QPoint correction; uint32_t xId, yId; };
    // The left edge, centre and right edge compete for each guide, and the smallest distance wins.
    // At 970 with width 200, the left edge is 30 from the guide and the centre 70, so the
    // correction is +30. With width 100 the centre, at 1020, is only 20 away, giving -20. In the
    // third case the right edge is left plus width, 4980; QRect::right() would give 4979 and a
    // correction of 21. Its vertical centre is already at 2000, so the Y flag is set with a
    // correction of 0. The ids are indexes into the guide lists.
    const Case cases[] = {
        {QRect(970, 0, 200, 100), snapflag::kX, QPoint(30, 0), 0, IVuxGuideLine::kNoGuide},
        {QRect(970, 0, 100, 100), snapflag::kX, QPoint(-20, 0), 0, IVuxGuideLine::kNoGuide},  // the centre is nearer
        {QRect(4880, 1960, 100, 80), snapflag::kX | snapflag::kY, QPoint(20, 0), 1, 0},  // right edge, centre
        {QRect(1100, 0, 100, 100), 0, QPoint(0, 0), IVuxGuideLine::kNoGuide, IVuxGuideLine::kNoGuide},
    };
    for (const Case& c : cases) {
        // The outputs start with values that no case expects, so a result that was never written
        // shows up.
        QPoint correction(9, 9);
        uint32_t ids[2] = {7, 7};
        EXPECT_EQ(c.flags, guides->SnapRect(c.rect, nullptr, correction, ids));
        EXPECT_EQ(c.correction, correction);
        EXPECT_EQ(c.xId, ids[0]);
        EXPECT_EQ(c.yId, ids[1]);
    }
    // Attached shapes are forgotten when they leave.
    const int id = add(shapetype::kRect, QRectF(1000, 0, 100, 100));
    EXPECT_EQ(0, guides->AttachShape(host.shapeRef(id), 0, IVuxGuideLine::kNoGuide));
    // There are only two x guides, so index 5 is refused, and the attachment made by the call
    // before stays in place.
    EXPECT_EQ(status::kInvalidArg, guides->AttachShape(host.shapeRef(id), 5, 0));
    EXPECT_TRUE(host.guideLine.attached.contains(id));
    EXPECT_EQ(0, guides->ShapeChanged(-1, host.shapeRef(id)));
    EXPECT_FALSE(host.guideLine.attached.contains(id));
}

TEST_F(ShapeApi, SelectionHandlesAreDrawnThroughThePainter) {
    const int id = add(shapetype::kRect, QRectF(1500, 1500, 3000, 1500));
    host.model.selection = {id};
    QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
    // The painter's scale is one device pixel to fifteen model units, the ratio that the handle
    // sizes are converted with.
    RecordingPainter painter(&img, QTransform::fromScale(1.0 / 15, 1.0 / 15), 1.0 / 15);
    zv_comptr<IZSelection> sel;
    ASSERT_EQ(0, host.layer.getSelection(sel.put()));
    ASSERT_EQ(0, host.layer.drawShapeHandle(&painter, sel.get()));
    // Seven device pixels square at the corners and edge midpoints, then the rotation handle.
    EXPECT_EQ(8, painter.calls().filter(QStringLiteral("drawRect")).size());
    // Seven pixels are 105 units, so the square starts 52.5 before the corner at 1500. The area
    // that can be hit reaches 60 units and is slightly larger than what is drawn.
    EXPECT_TRUE(painter.calls().contains(QStringLiteral("drawRect 1447.5,1447.5,105,105")));
    // The stem runs from the middle of the top edge up by 300 units, which is 20 pixels.
    EXPECT_TRUE(painter.calls().contains(QStringLiteral("drawLine 3000,1500,3000,1200")));
    // Nothing is sub-selected inside a group, so drawing child handles reports failure.
    EXPECT_EQ(status::kFail, host.layer.drawChildShapeHandle(&painter, sel.get()));
}

}  // namespace
