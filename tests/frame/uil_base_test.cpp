// The handler services of ZUilBase, driven through the stand-in host.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <type_traits>

#include "create/common_create_filter.h"
#include "frame/gesture_session.h"
#include "frame/dg_uil_trans_guard.h"
#include "frame/select_tool.h"
#include "frame/shape_edit.h"
#include "frame/uil_base.h"
#include "host/auto_test_recorder.h"
#include "hostsim/hostsim.h"

namespace {

// A handler of the kind every filter and tool is: message-handler base first,
// services second. Its rubber band is one rectangle over the start point.
// A drawer nested in the handler: counting and queries go to the handler,
// drawing to its drawRubber.
template <class Owner>
class NestedDrawer final : public IRubberDrawer {
public:
    // Only stores the pointer, which matters because TestHandler passes its this while it is still
    // being constructed.
    explicit NestedDrawer(Owner* owner) : m_owner(owner) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override { return m_owner->QueryInterface(iid, out); }
    uint32_t AddRef() override { return m_owner->AddRef(); }
    uint32_t Release() override { return m_owner->Release(); }
    HRESULT drawRubber(zpt::PainterExt* painter) override { return m_owner->drawRubber(painter); }

private:
    // Not counted. The drawer is a member of its owner and goes with it, and a counted pointer
    // here would be a cycle that keeps the handler alive.
    Owner* m_owner;
};

class TestHandler : public ZMsgHandler<IZMsgHandler>, public ZLegacyUilBase {
public:
    TestHandler() : m_drawer(this) {}

    using ZUilBase::autoTest_UilTool_Record;
    using ZUilBase::GetShellDC;
    using ZUilBase::ReleaseShellDC;

    // Returns whatever the test has put into childCursorAnswer, so the cursor table can play both
    // a subclass that leaves the cursor to the base and one that has chosen it.
    HRESULT LetChildrenSetCursor(uint32_t, VUX_ShiftState) override { return childCursorAnswer; }
    // Reached through the nested drawer, not by an override. It counts the calls and draws a fixed
    // rectangle, so a test can check both that the band was drawn and what reached the painter.
    HRESULT drawRubber(zpt::PainterExt* painter) {
        ++rubberDrawn;
        painter->drawRect(QRectF(10, 20, 30, 40));
        return 0;
    }
    IRubberDrawer* drawer() { return &m_drawer; }

    // kNotHandled lets SetMouseCursor go on to its own choice; 0 makes it leave the cursor alone.
    HRESULT childCursorAnswer = status::kNotHandled;
    int rubberDrawn = 0;

private:
    NestedDrawer<TestHandler> m_drawer;
};

class TestDefaultHandler : public ZMsgHandler<IZMsgHandler>, public ZDefaultUilBase {
public:
    using ZDefaultUilBase::recordInsertEvent;
};

using Handler = zbase::ZComObject<TestHandler>;
using DefaultHandler = zbase::ZComObject<TestDefaultHandler>;

// Handlers embed a transaction guard and a guide object they own.
static_assert(!std::is_copy_constructible<ZUilBase>::value && !std::is_copy_assignable<ZUilBase>::value, "");
static_assert(!std::is_copy_constructible<ZShapeEdit>::value && !std::is_copy_assignable<ZShapeEdit>::value, "");
static_assert(!std::is_copy_constructible<ZSelectTool>::value, "");
static_assert(!std::is_copy_constructible<ZCommonCreateFilter>::value, "");
static_assert(!std::is_copy_constructible<ZDgUILTransGuard>::value, "");

// Each test gets a fresh host and one handler bound to its layer. TearDown releases the handler
// before the members are destroyed, so the host is still there while the handler gives back what
// it holds.
class UilBase : public ::testing::Test {
protected:
    void SetUp() override {
        // If this fails the test body is skipped but TearDown still runs, which is one reason why
        // TearDown checks h for null.
        ASSERT_EQ(0, Handler::CreateInstance(&h));
        h->Init(&host.layer);
        h->InitShapeTreeCtrl(&host.layer);
    }
    void TearDown() override {
        // Null also after a test that released the handler itself and cleared h.
        if (h) h->Release();
    }

    // Adds the shape on top of those already in the model and returns the id the model gave it.
    // The tests keep this id rather than a pointer and look the shape up again when they need it.
    int addShape(const QRectF& frame, double rot = 0, int type = hostsim::shapetype::kRect) {
        hostsim::Shape s;
        s.frame = frame;
        s.rot = rot;
        s.type = type;
        return host.model.add(s).id;
    }
    oldapi::VuxShape* shape(int id) { return host.shapeRef(id); }
    // A handle point of a shape in layer units (its own frame turned as the shape is).
    QPoint turned(int id, const QPointF& own) {
        // The point is given in the coordinates of the unturned shape. The shape's own transform
        // carries it to the layer, and toPoint rounds it to whole units because the hit tests take
        // integers.
        return hostsim::shapeToLayer(*host.model.find(id)).map(own).toPoint();
    }
    // Keeps the drawing order, so comparing the result with a list also checks the order of the
    // circles.
    QStringList ellipses(const QStringList& calls) { return calls.filter(QStringLiteral("drawEllipse")); }

    hostsim::Host host;
    Handler* h = nullptr;
};

// The first string comes back as the key of the undo entry, the second as its text.
const ZDgTransCaption kMove(QStringLiteral("DgUil_Move"), QStringLiteral("Move"));
const ZDgTransCaption kResize(QStringLiteral("DgUil_Resize"), QStringLiteral("Resize"));

}  // namespace

// ---- hit testing ----------------------------------------------------------------------

TEST_F(UilBase, TheLaterOfTwoOverlappingShapesIsHitAsItsBody) {
    // The two squares share the area from 2000 to 4000 both ways, so the point 2500, 2500 lies in
    // both and the stacking order has to decide.
    addShape(QRectF(1000, 1000, 3000, 3000));
    const int upper = addShape(QRectF(2000, 2000, 3000, 3000));
    oldapi::VuxShape* hitShape = nullptr;
    VUX_HitTest hit;
    ASSERT_EQ(0, h->HitTest(2500, 2500, &hitShape, &hit, false));
    ASSERT_TRUE(hitShape);
    EXPECT_EQ(upper, hostsim::Host::shapeIdOf(hitShape));
    EXPECT_EQ(0x50000u, hit.code);
    hitShape->Release();
}

TEST_F(UilBase, OverNothingTheHitFailsWithNoShapeAndTheRawRecord) {
    addShape(QRectF(1000, 1000, 1000, 1000));
    IZOpWorkSpace* ws = nullptr;
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(8000, 8000), &ws));
    oldapi::VuxShape* hitShape = shape(1);  // must be cleared
    VUX_HitTest hit;
    // A made-up code, so the comparison with the raw record below fails if the call leaves the
    // caller's record as it was.
    hit.code = 0x12345;
    EXPECT_EQ(status::kFail, h->HitTestShapes(8000, 8000, ws, &hitShape, &hit, false));
    EXPECT_EQ(nullptr, hitShape);
    const VuxHitTest raw = host.bodyHitAt(8000, 8000);
    // EXPECT_EQ takes its arguments by reference, and a reference cannot be bound to a packed
    // field that may be misaligned.
    IUnknown* const rawObject = raw.object;  // packed records: compare copies
    IUnknown* const hitObject = hit.object;
    EXPECT_EQ(raw.code(), hit.code);
    EXPECT_EQ(rawObject, hitObject);
    ws->Release();
}

TEST_F(UilBase, TheRangeWalkTakesTheTopmostShapeWhenTheWorkspaceCannotConvert) {
    addShape(QRectF(1000, 1000, 3000, 3000));
    const int upper = addShape(QRectF(2000, 2000, 3000, 3000));
    // With the conversion refused, HitTestShapes has to find the shape by walking the range. The
    // answer must be the same as by the direct way: the upper shape, hit on its body.
    host.faults.fail(QStringLiteral("ConvertToShape"));
    IZOpWorkSpace* ws = nullptr;
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(2500, 2500), &ws));
    oldapi::VuxShape* hitShape = nullptr;
    VUX_HitTest hit;
    ASSERT_EQ(0, h->HitTestShapes(2500, 2500, ws, &hitShape, &hit, false));
    EXPECT_EQ(upper, hostsim::Host::shapeIdOf(hitShape));
    EXPECT_EQ(0x50000u, hit.code);
    hitShape->Release();
    ws->Release();
}

TEST_F(UilBase, TheSecondFormWalksTheGivenRangeAndNamesItsControlOnAMiss) {
    const int lower = addShape(QRectF(1000, 1000, 3000, 3000));
    addShape(QRectF(2000, 2000, 3000, 3000));
    host.faults.fail(QStringLiteral("ConvertToShape"));
    IZOpWorkSpace* ws = nullptr;
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(2500, 2500), &ws));
    // Holds just the lower shape, although the upper one covers the point too. Getting the lower
    // one back proves that the given range is walked and not the workspace's own. The range is
    // made with new and ends with its Release below.
    oldapi::VuxShapeRange* onlyLower = new hostsim::ShapeRange(&host, {lower});
    oldapi::VuxShape* hitShape = nullptr;
    VUX_HitTest hit;
    ASSERT_EQ(0, h->HitTestShapes2(2500, 2500, ws, &hitShape, &hit, onlyLower));
    EXPECT_EQ(lower, hostsim::Host::shapeIdOf(hitShape));
    hitShape->Release();
    // On a miss the shape from the earlier hit must not survive in the output, and the record's
    // second object names the workspace's container.
    EXPECT_EQ(status::kFail, h->HitTestShapes2(9000, 9000, ws, &hitShape, &hit, onlyLower));
    EXPECT_EQ(nullptr, hitShape);
    IUnknown* const named = hit.object2;
    EXPECT_EQ(host.workspaceObject.container(), named);
    onlyLower->Release();
    ws->Release();
}

TEST_F(UilBase, AResizeHitStaysRawAndIsTurnedWithTheShape) {
    const int id = addShape(QRectF(3000, 3000, 3000, 1500), 90);
    host.model.selection = {id};
    // The corner is mapped through the shape's transform, since with a turn of 90 degrees it no
    // longer lies at 3000, 3000.
    const QPoint corner = turned(id, QPointF(3000, 3000));  // the shape's own top-left corner
    oldapi::VuxShape* hitShape = nullptr;
    VUX_HitTest hit;
    ASSERT_EQ(0, h->HitTest(corner.x(), corner.y(), &hitShape, &hit, false));
    ASSERT_EQ(id, hostsim::Host::shapeIdOf(hitShape));
    EXPECT_EQ(0x5000Au, hit.code);
    // The hit reports the handle in the shape's own frame, and GetResizeHandle turns it to the
    // side seen on screen. The 90 degrees are two steps of 45, so 0x5000A moves on by two to
    // 0x5000C.
    EXPECT_EQ(0x5000Cu, h->GetResizeHandle(hit.code, hitShape));
    // Codes other than resize handles, and no shape, come back as they are.
    EXPECT_EQ(0x50002u, h->GetResizeHandle(0x50002, hitShape));
    EXPECT_EQ(0x5000Au, h->GetResizeHandle(0x5000A, nullptr));
    hitShape->Release();
}

TEST_F(UilBase, ATextFrameHitAnswersOne) {
    hostsim::Shape box;
    box.type = hostsim::shapetype::kTextbox;
    box.frame = QRectF(1500, 1500, 3000, 1500);
    const int id = host.model.add(box).id;
    oldapi::VuxShape* hitShape = nullptr;
    VUX_HitTest hit;
    // A hit answers 1 here, not 0 as in the other hit tests, so a caller that compares with 0
    // would take it for a miss.
    ASSERT_EQ(1, h->HitTestTextFrame(2000, 2000, &hitShape, &hit));
    EXPECT_EQ(id, hostsim::Host::shapeIdOf(hitShape));
    EXPECT_NE(0u, hit.code);
    hitShape->Release();
    EXPECT_EQ(status::kFail, h->HitTestTextFrame(9000, 9000, &hitShape, &hit));
    EXPECT_EQ(nullptr, hitShape);
}

TEST_F(UilBase, HandleHitsOfTheWorkspaceShapesNeedANonZeroCode) {
    const int id = addShape(QRectF(3000, 3000, 3000, 1500));
    IZOpWorkSpace* ws = nullptr;
    ASSERT_EQ(0, host.layer.getOpWorkSpace(QPointF(0, 0), &ws));
    oldapi::VuxShape* hitShape = nullptr;
    VUX_HitTest hit;
    // The corner is the frame's origin plus its size: 3000 + 3000 = 6000 across and 3000 + 1500 =
    // 4500 down.
    ASSERT_EQ(0, h->HitTestShapeHandles(6000, 4500, ws, &hitShape, &hit, 0, 0));  // bottom-right
    EXPECT_EQ(0x5000Eu, hit.code);
    EXPECT_EQ(id, hostsim::Host::shapeIdOf(hitShape));
    hitShape->Release();
    // The centre, 3000 + 1500 and 3000 + 750, is inside the shape but on no handle, so a body hit
    // does not count here.
    EXPECT_EQ(status::kFail, h->HitTestShapeHandles(4500, 3750, ws, &hitShape, &hit, 0, 0));  // the middle
    EXPECT_EQ(status::kFail, h->HitTestShapeHandles(6000, 4500, nullptr, &hitShape, &hit, 0, 0));
    ws->Release();
}

// ---- handles and invalidation ------------------------------------------------------------

TEST_F(UilBase, FreeRotateHandlesAreCirclesOfFortyFiveOverTheScale) {
    // The box is 100 by 50 and each circle is centred on a corner. At scale 2 the radius is 45 / 2
    // = 22.5, cut to 22, which gives a width of 44 and, for the far corner, 100 - 22 = 78 and 50 -
    // 22 = 28. At scale 0 the radius stays 45, so the far corner starts at 55, 5. Kind 9 gets
    // circles on the first and last corner only.
    struct Case {
        int kind;
        float scale;
        QStringList ellipses;
    } cases[] = {
        {0, 2.0f,
         {"drawEllipse -22,-22,44,44", "drawEllipse -22,28,44,44", "drawEllipse 78,-22,44,44",
          "drawEllipse 78,28,44,44"}},
        {9, 2.0f, {"drawEllipse -22,-22,44,44", "drawEllipse 78,28,44,44"}},
        // A scale of 0 counts as 100 %.
        {9, 0.0f, {"drawEllipse -45,-45,90,90", "drawEllipse 55,5,90,90"}},
    };
    const int id = addShape(QRectF(3000, 1500, 100, 50), 30);
    IVuxShapeEx* ex = nullptr;
    ASSERT_EQ(0, shape(id)->QueryInterface(iids::IVuxShapeEx, reinterpret_cast<void**>(&ex)));
    for (const Case& c : cases) {
        // The same shape serves all rows; only its kind is changed, so the turn of 30 degrees and
        // the transform stay the same.
        host.model.find(id)->props[QStringLiteral("shapekind")] = c.kind;
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        // A new painter for each row, so that the recorded calls are of this row alone. It starts
        // with the identity, which makes the product with the shape's transform equal to that
        // transform itself.
        hostsim::RecordingPainter painter(&image, QTransform(), 1.0);
        ASSERT_EQ(0, h->DrawFreeRotateHandle(&painter, ex, 100, 50, c.scale));
        EXPECT_EQ(c.ellipses, ellipses(painter.calls())) << c.kind << " " << c.scale;
        EXPECT_TRUE(painter.calls().contains(QStringLiteral("setBrush #90ee90")));
        // Drawn in the shape's own box: its transform multiplied in, and taken off again.
        QTransform t;
        ex->GetTransform(t);
        const QString matrix = QStringList{hostsim::RecordingPainter::num(t.m11()), hostsim::RecordingPainter::num(t.m12()),
                                           hostsim::RecordingPainter::num(t.m21()), hostsim::RecordingPainter::num(t.m22()),
                                           hostsim::RecordingPainter::num(t.dx()), hostsim::RecordingPainter::num(t.dy())}
                                   .join(QLatin1Char(','));
        EXPECT_TRUE(painter.calls().contains(QStringLiteral("setTransform ") + matrix)) << painter.calls().join("\n").toStdString();
        EXPECT_EQ(QStringLiteral("save"), painter.calls().first());
        EXPECT_EQ(QStringLiteral("restore"), painter.calls().last());
        EXPECT_TRUE(painter.transform().isIdentity());
    }
    // Gives back the reference that QueryInterface returned.
    ex->Release();
}

TEST_F(UilBase, InvalidatingHandlesUsesThePaintersScale) {
    // At 200 % the expected area is worked out with a scale of 2.0, so an invalidation that
    // ignores the painter's scale gives a different rectangle.
    host.view.zoomPercent = 200;
    const int shown = addShape(QRectF(1500, 1500, 3000, 1500));
    const int hidden = addShape(QRectF(6000, 1500, 1500, 1500));
    host.model.find(hidden)->props[QStringLiteral("hidden")] = 1;
    EXPECT_EQ(0, h->InvalidateShapeHandle(shape(shown)));
    ASSERT_EQ(1, host.view.invalidated.size());
    EXPECT_EQ(host.handleRect(*host.model.find(shown), 2.0), host.view.invalidated[0]);
    // A hidden shape and a null one both answer 1, which is no failure but says that nothing was
    // done. The count of invalidated areas therefore stays at one.
    EXPECT_EQ(1, h->InvalidateShapeHandle(shape(hidden)));
    EXPECT_EQ(1, h->InvalidateShapeHandle(nullptr));
    EXPECT_EQ(1, host.view.invalidated.size());
    // The painter is given back every time.
    EXPECT_EQ(nullptr, host.painterSource.painterOut());
    EXPECT_EQ(nullptr, h->heldPainter());
}

TEST_F(UilBase, ANullRangeInvalidatesNothing) {
    addShape(QRectF(1500, 1500, 3000, 1500));
    // Empties the log, so that the check below sees only what InvalidateRangeHandle causes.
    host.log.take();
    EXPECT_EQ(1, h->InvalidateRangeHandle(nullptr));
    EXPECT_TRUE(host.view.invalidated.isEmpty());
    EXPECT_TRUE(host.log.take().isEmpty());
}

TEST_F(UilBase, TheSelectionsHandleAreasAreInvalidatedShapeByShape) {
    const int a = addShape(QRectF(1500, 1500, 3000, 1500));
    const int b = addShape(QRectF(6000, 1500, 1500, 1500));
    // The reverse of the order in which they were added, so the expected list shows that the
    // selection's order is followed and not the model's.
    host.model.selection = {b, a};
    h->FreshSeletState(&host.selection);
    const QVector<QRect> expected = {host.handleRect(*host.model.find(b), 1.0),
                                     host.handleRect(*host.model.find(a), 1.0)};
    EXPECT_EQ(expected, host.view.invalidated);
}

// ---- cursors ----------------------------------------------------------------------------

TEST_F(UilBase, TheCursorOfAHitCode) {
    const int locked = addShape(QRectF(1500, 1500, 1500, 1500));
    // Two different lock bits. Over the body, 0x10 changes the cursor from 1 to 3, while 0x1
    // leaves it at 1 like a shape without a lock.
    host.model.find(locked)->props[QStringLiteral("lock")] = 0x10;
    const int otherLock = addShape(QRectF(4500, 1500, 1500, 1500));
    host.model.find(otherLock)->props[QStringLiteral("lock")] = 0x1;
    // Gives one code outside the built-in ones a translation. The neighbouring 0x90025 has none
    // and falls back to cursor 3.
    host.uil.localUils()->RegisterCursor(0x90024, 42);
    // Put into the view before each call. No row expects it from a real choice, so finding it
    // afterwards means that no cursor was set.
    constexpr int kUnchanged = -100;
    struct Case {
        uint32_t code;
        VUX_ShiftState ss;
        // 0 stands for no shape and is passed as a null pointer.
        int shapeId;
        HRESULT childAnswer;
        HRESULT result;
        int cursor;
    } cases[] = {
        {0x50000, shift::kCtrl, locked, status::kNotHandled, 0, 4},
        {0x50000, 0, locked, status::kNotHandled, 0, 3},
        {0x50000, 0, otherLock, status::kNotHandled, 0, 1},
        {0x50000, 0, 0, status::kNotHandled, 0, 1},
        {0x50002, 0, 0, status::kNotHandled, 0, 11},
        {0x50004, 0, 0, status::kNotHandled, 0, 17},
        {0x50009, 0, 0, status::kNotHandled, 0, 10},
        {0x5000E, 0, 0, status::kNotHandled, 0, 15},
        {0x50011, 0, 0, status::kNotHandled, 0, 14},
        {0x50012, 0, 0, status::kNotHandled, 0, 7},
        {0x50013, 0, 0, status::kNotHandled, 0, 7},
        {0x50013, shift::kCtrl, 0, status::kNotHandled, 0, 8},
        {0x50013, shift::kCtrl, 0, 0, 0, kUnchanged},  // the subclass chose
        {0x50014, 0, 0, status::kNotHandled, 0, 5},
        {0x50015, 0, 0, status::kNotHandled, 0, kUnchanged},
        {0x5001E, 0, 0, status::kNotHandled, 0, kUnchanged},
        {0x50030, 0, 0, status::kNotHandled, 0, 111},
        {0x50031, 0, 0, status::kNotHandled, 0, 112},
        {0x90024, 0, 0, status::kNotHandled, 0, 42},  // the registry's translation
        {0x90025, 0, 0, status::kNotHandled, 0, 3},   // no translation
        {0x50040, 0, 0, status::kNotHandled, 0, 3},
    };
    for (const Case& c : cases) {
        host.view.cursor = kUnchanged;
        h->childCursorAnswer = c.childAnswer;
        // The call answers 0 even in the rows where the cursor stays unchanged, so the result
        // alone does not tell whether one was set.
        EXPECT_EQ(c.result, h->SetMouseCursor(c.code, c.ss, c.shapeId ? shape(c.shapeId) : nullptr))
            << std::hex << c.code;
        EXPECT_EQ(c.cursor, host.view.cursor) << std::hex << c.code << " ss " << c.ss;
    }
}

TEST_F(UilBase, TheCursorOverAResizeHandleTurnsWithTheShape) {
    // The cursor follows the turn in steps of 45 degrees, rounded to the nearest. 22 degrees is
    // still below the half step of 22.5 and keeps cursor 15, 23 is past it and gives 13, and 90 is
    // two steps and gives 16.
    struct Case {
        double rot;
        int cursor;
    } cases[] = {{0, 15}, {22, 15}, {23, 13}, {90, 16}};
    for (const Case& c : cases) {
        // An empty model for each row, so that the shape of the row before cannot be hit at the
        // new corner.
        host.model = hostsim::Model();
        const int id = addShape(QRectF(3000, 3000, 3000, 1500), c.rot);
        host.model.selection = {id};
        const QPoint corner = turned(id, QPointF(3000, 3000));
        ASSERT_EQ(0, h->ResetMouseCursor(0, corner.x(), corner.y())) << c.rot;
        EXPECT_EQ(c.cursor, host.view.cursor) << c.rot;
    }
}

// ---- capture, painter -----------------------------------------------------------------------

TEST_F(UilBase, ViewportCaptureDecidesAutoScrolling) {
    // Five pixels inside the right edge, at 15 layer units a pixel: 75 units.
    const int nearEdge = int(host.view.visibleLayerRect().right()) - 5 * 15;
    // The same point gives 0 before the capture and 1 after it, so being near the edge is not
    // enough. With the capture held, a point well inside still gives 0.
    EXPECT_EQ(0, h->IsScrolling(nearEdge, 6000));
    ASSERT_EQ(0, h->SetViewportCapture(3000, 3000));
    EXPECT_TRUE(host.view.viewportCaptured);
    EXPECT_EQ(1, h->IsScrolling(nearEdge, 6000));
    EXPECT_EQ(0, h->IsScrolling(7500, 6000));
    ASSERT_EQ(0, h->ReleaseViewportCapture());
    EXPECT_FALSE(host.view.viewportCaptured);
    EXPECT_EQ(0, h->SetScrollRepeat(true));
    EXPECT_TRUE(host.layer.autoScrollRepeat);
    ASSERT_EQ(0, h->CaptureMouse());
    EXPECT_TRUE(host.view.mouseGrabbed);
    ASSERT_EQ(0, h->ReleaseMouse());
    EXPECT_FALSE(host.view.mouseGrabbed);

    // A handler that was never given a layer. Taking and releasing the capture fail, while
    // IsScrolling just answers 0, since it is a question and not a request.
    Handler* unbound = nullptr;
    ASSERT_EQ(0, Handler::CreateInstance(&unbound));
    EXPECT_EQ(status::kFail, unbound->SetViewportCapture(1, 1));
    EXPECT_EQ(status::kFail, unbound->ReleaseViewportCapture());
    EXPECT_EQ(0, unbound->IsScrolling(nearEdge, 6000));
    unbound->Release();
}

TEST_F(UilBase, ASecondShellPainterIsRefusedWhileOneIsHeld) {
    // The flag chooses between the source's two painters, false for the normal one and true for
    // the alternate. One held painter blocks both, whichever is asked for next.
    ASSERT_EQ(0, h->GetShellDC(false));
    zpt::PainterExt* first = h->heldPainter();
    ASSERT_TRUE(first);
    EXPECT_EQ(status::kFail, h->GetShellDC(false));
    EXPECT_EQ(status::kFail, h->GetShellDC(true));
    // The refused calls must leave the first painter in place, as it still has to be given back
    // through ReleaseShellDC.
    EXPECT_EQ(first, h->heldPainter());
    EXPECT_EQ(2, host.painterSource.refCount());  // the host's and the held one
    ASSERT_EQ(0, h->ReleaseShellDC(false));
    EXPECT_EQ(nullptr, host.painterSource.painterOut());
    EXPECT_EQ(1, host.painterSource.refCount());
}

TEST_F(UilBase, ARefusedReleaseKeepsTheSource) {
    zpt::PainterExt* painter = nullptr;
    // Asking for the alternate painter also has the view prepare it, which the host counts.
    ASSERT_EQ(0, h->GetGpHandle(&painter, true));
    EXPECT_EQ(1, host.view.paintersPrepared);
    EXPECT_EQ(host.painterSource.altPainterOut(), painter);
    host.faults.fail(QStringLiteral("releaseAltPainter"));
    EXPECT_EQ(status::kFail, h->ReleaseGpHandle(painter, true));
    // After a refused release the handler no longer offers the painter for drawing but still holds
    // its reference to the source. That makes 2 with the host's own; a count of 1 would mean the
    // source was let go while its painter is still out.
    EXPECT_EQ(nullptr, h->heldPainter());
    EXPECT_EQ(2, host.painterSource.refCount());
}

// The host is never left without its painter: a refused one goes back before
// the next is asked for, or when the gesture ends.
TEST_F(UilBase, ARefusedPainterIsGivenBackBeforeTheNextOne) {
    ASSERT_EQ(0, h->GetShellDC(false));
    // The 1 lets a single release fail. The handler's own second try, made inside the next
    // GetShellDC, then succeeds.
    host.faults.fail(QStringLiteral("releasePainter"), 1);
    EXPECT_EQ(status::kFail, h->ReleaseShellDC(false));
    EXPECT_NE(nullptr, host.painterSource.painterOut());

    // Two steps in one call: the normal painter left over from the refused release goes back
    // first, then the alternate one is fetched. The checks below look at both.
    ASSERT_EQ(0, h->GetShellDC(true));
    EXPECT_EQ(nullptr, host.painterSource.painterOut());
    EXPECT_EQ(host.painterSource.altPainterOut(), h->heldPainter());
    ASSERT_EQ(0, h->ReleaseShellDC(true));
    EXPECT_EQ(1, host.painterSource.refCount());
}

TEST_F(UilBase, ARefusedPainterIsGivenBackWhenTheGestureEnds) {
    ZGestureSession session(*h);
    // Opens the gesture whose end, here by cancel, is the last chance to give a refused painter
    // back.
    session.begin(mouse::kLButtonDown, 0, QPoint());
    ASSERT_EQ(0, h->GetShellDC(false));
    host.faults.fail(QStringLiteral("releasePainter"), 1);
    EXPECT_EQ(status::kFail, h->ReleaseShellDC(false));
    // Refused for good while the gesture lasts: no other painter is handed out.
    host.faults.fail(QStringLiteral("releasePainter"));
    // GetShellDC first tries to return the old painter. As that is refused again, it fails rather
    // than have two painters out at once.
    EXPECT_EQ(status::kFail, h->GetShellDC(false));
    host.faults.clear();
    // The faults are cleared before this, so the try made at the end of the gesture goes through
    // and the count drops to the host's own reference.
    session.cancel();
    EXPECT_EQ(nullptr, host.painterSource.painterOut());
    EXPECT_EQ(1, host.painterSource.refCount());
}

TEST_F(UilBase, AZeroZoomCountsAsFullSize) {
    // The scale is a divisor for the guide tolerance, so a zoom of 0 must not reach it as 0. Taken
    // as 1.0, it gives 50 / 1.0 = 50.
    host.view.zoomPercent = 0;
    EXPECT_EQ(1.0, h->GetViewScale());
    host.guideLine.on = true;
    EXPECT_EQ(0, h->InitGuideLine());
    EXPECT_EQ(50, host.guideLine.tolerance);
}

// ---- rubber bands -------------------------------------------------------------------------

TEST_F(UilBase, TheRubberServiceDrawsTheBandOnDoRubber) {
    h->beginRubber(h->drawer());
    // beginRubber only registers the drawer; nothing is drawn until doRubber.
    EXPECT_EQ(0, h->rubberDrawn);
    h->doRubber();
    EXPECT_EQ(1, h->rubberDrawn);
    EXPECT_TRUE(host.rubber.lastCalls.contains(QStringLiteral("drawRect 10,20,30,40")));
    h->endRubber(h->drawer());
    // The drawer was taken off by endRubber, so this call must leave the count at 1.
    h->doRubber();
    EXPECT_EQ(1, h->rubberDrawn);
    EXPECT_TRUE(host.rubber.drawers().empty());
    // Without a rubber service nothing is registered.
    host.layer.hasRubberService = false;
    // beginRubber returns nothing, so a missing service passes silently and shows only in the
    // empty list of drawers.
    h->beginRubber(h->drawer());
    host.layer.hasRubberService = true;
    EXPECT_TRUE(host.rubber.drawers().empty());
}

TEST_F(UilBase, TheNestedDrawerSharesTheHandlersCount) {
    IZMsgHandler* viaDrawer = nullptr;
    ASSERT_EQ(0, h->drawer()->QueryInterface(iids::IZMsgHandler, reinterpret_cast<void**>(&viaDrawer)));
    // The cast picks the handler's IZMsgHandler base, the address a query made on the handler
    // itself would give.
    EXPECT_EQ(static_cast<IZMsgHandler*>(h), viaDrawer);
    // Returns the query's reference before the count is read, or the starting value would be one
    // too high.
    viaDrawer->Release();
    const int32_t before = h->refCount();
    h->beginRubber(h->drawer());
    // The rubber service holds a reference to the drawer, and the drawer passes it on to the
    // handler. A registered band therefore keeps the whole handler alive until endRubber.
    EXPECT_EQ(before + 1, h->refCount());
    h->endRubber(h->drawer());
    EXPECT_EQ(before, h->refCount());
}

// ---- undo transactions ------------------------------------------------------------------------

TEST_F(UilBase, AMarkedTransactionIsOneUndoEntryAnUnmarkedOneRollsBack) {
    const int id = addShape(QRectF(1500, 1500, 1500, 1500));
    const hostsim::Model before = host.model;

    ASSERT_EQ(0, h->StartTrans(kMove, VuxCommitTrans_Normal));
    // The change is made straight in the model, so only the rollback in EndTrans can undo it.
    host.model.find(id)->frame.translate(300, 0);
    h->EndTrans();
    EXPECT_EQ(before, host.model);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_FALSE(host.transactions.IsInTrans());

    ASSERT_EQ(0, h->StartTrans(kMove, VuxCommitTrans_Normal));
    host.model.find(id)->frame.translate(300, 0);
    h->CommitTrans();
    h->EndTrans();
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_Move"), host.transactions.undoStack()[0].key);
    EXPECT_EQ(QStringLiteral("Move"), host.transactions.undoStack()[0].text);
    // Applied to the present model, the undo entry must give the model as it was before the move.
    EXPECT_EQ(before, host.transactions.undoStack()[0].before(host.model));
    EXPECT_FALSE(h->hasOpenTrans());
}

TEST_F(UilBase, StartingASecondTransactionEndsTheFirst) {
    const int id = addShape(QRectF(1500, 1500, 1500, 1500));
    const hostsim::Model before = host.model;
    h->StartTrans(kMove, VuxCommitTrans_Normal);
    host.model.find(id)->frame.translate(300, 0);
    // The open transaction is finished before the new one starts, so they do not nest and the
    // depth is 1, not 2. Whether the first is kept depends on CommitTrans having marked it: the
    // move is lost here, the resize below is kept.
    ASSERT_EQ(0, h->StartTrans(kResize, VuxCommitTrans_Normal));
    EXPECT_EQ(before, host.model);  // the unmarked first one was rolled back
    EXPECT_EQ(1, host.transactions.depth());

    host.model.find(id)->frame.setWidth(3000);
    h->CommitTrans();
    h->StartTrans(kMove, VuxCommitTrans_Normal);  // the marked one is committed
    EXPECT_EQ(1, host.transactions.depth());
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_Resize"), host.transactions.undoStack()[0].key);
    h->EndTrans();
    EXPECT_EQ(0, host.transactions.depth());
}

TEST_F(UilBase, ARenamedCaptionOutlivesTheCallersString) {
    const int id = addShape(QRectF(1500, 1500, 1500, 1500));
    h->StartTrans(kMove, VuxCommitTrans_Normal);
    {
        // Goes out of scope before the transaction ends, so the new key and text must have been
        // copied or shared by then. A kept pointer or reference to the caption would dangle when
        // EndTrans uses it.
        const ZDgTransCaption temporary(QStringLiteral("DgUil_InsertShape"), QStringLiteral("Insert Shape"));
        h->RenameTrans(temporary);
    }
    host.model.find(id)->frame.translate(0, 300);
    h->CommitTrans();
    h->EndTrans();
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_InsertShape"), host.transactions.undoStack()[0].key);
    EXPECT_EQ(QStringLiteral("Insert Shape"), host.transactions.undoStack()[0].text);
}

TEST_F(UilBase, ARefusedTransactionLeavesNoneOpen) {
    host.faults.fail(QStringLiteral("StartTrans"));
    EXPECT_EQ(status::kFail, h->StartTrans(kMove, VuxCommitTrans_Normal));
    EXPECT_FALSE(h->hasOpenTrans());
    // With no transaction open, marking, renaming and ending must all do nothing, so a caller may
    // go through its usual sequence after a refused start.
    h->CommitTrans();
    h->RenameTrans(kResize);
    h->EndTrans();
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

TEST_F(UilBase, AHandlerDestroyedWithAnOpenTransactionRollsItBack) {
    const int id = addShape(QRectF(1500, 1500, 1500, 1500));
    const hostsim::Model before = host.model;
    h->StartTrans(kMove, VuxCommitTrans_Normal);
    host.model.find(id)->frame.translate(300, 0);
    // Drops the only reference and so destroys the handler with its transaction still open and
    // unmarked. The guard it embeds must then roll the move back.
    h->Release();
    // Keeps TearDown from releasing it a second time.
    h = nullptr;
    EXPECT_EQ(before, host.model);
    EXPECT_EQ(0, host.transactions.depth());
}

// ---- menus -------------------------------------------------------------------------------------

TEST_F(UilBase, APopupNameOverrideIsShownInsteadOfTheMenu) {
    host.view.screenOrigin = QPointF(100, 50);
    host.popupNameOverride = QStringLiteral("ZOverrideMenu");
    host.log.take();
    ASSERT_EQ(0, h->ShowPopMenu(1500, 3000, QStringLiteral("ZShapeMenu"), 0));
    // The order counts: the cursor is reset before the menu opens. The name passed by the caller
    // must not appear at all.
    EXPECT_EQ((QStringList{"cursor -2", "menu ZOverrideMenu"}), host.log.take());
    ASSERT_EQ(1, host.commandBars.shown.size());
    // Across 1500 / 15 + 100 = 200, down 3000 / 15 + 50 = 250.
    EXPECT_EQ(QPoint(200, 250), host.commandBars.shown[0].at);  // 15 layer units a pixel, then the origin
}

TEST_F(UilBase, AMissingPopupFailsAfterTheMiniToolbar) {
    host.commandBars.missingPopups << QStringLiteral("ZShapeMenu");
    host.miniToolBars.toolBars << QStringLiteral("ZShapeMenu");
    host.log.take();
    // The mini toolbar comes up before the popup is looked for, so it has already been shown when
    // the call fails.
    EXPECT_EQ(status::kFail, h->ShowPopMenu(1500, 3000, QStringLiteral("ZShapeMenu"), 1));
    EXPECT_EQ(QStringList{"minitoolbar ZShapeMenu"}, host.log.take());
    EXPECT_TRUE(host.commandBars.shown.isEmpty());
    host.hasCommandBars = false;
    EXPECT_EQ(status::kFail, h->ShowPopMenu(1500, 3000, QStringLiteral("ZOther"), 0));
}

// ---- guides, snapping, the host ----------------------------------------------------------------

TEST_F(UilBase, TheGuideToleranceFollowsTheZoom) {
    host.guideLine.on = true;
    // The tolerance is 50 divided by the scale and cut to a whole number: 50 / 2 = 25, 50 / 1.5 =
    // 33.3 and so 33, 50 / 0.5 = 100. On screen it stays about the same size at every zoom.
    struct Case {
        int zoom, tolerance;
    } cases[] = {{200, 25}, {150, 33}, {100, 50}, {50, 100}};
    for (const Case& c : cases) {
        host.view.zoomPercent = c.zoom;
        EXPECT_EQ(0, h->InitGuideLine());
        EXPECT_EQ(c.tolerance, host.guideLine.tolerance) << c.zoom;
        EXPECT_EQ(&host.document, host.guideLine.document);
        EXPECT_EQ(&host.guideLine, h->guideLineObject());
    }
}

TEST_F(UilBase, GuidesFoundOffDropTheCachedObject) {
    host.guideLine.on = true;
    h->InitGuideLine();
    // Release returns the count that is left, so adding a reference and dropping it again reads
    // the count without changing it.
    auto refs = [&] {
        host.guideLine.AddRef();
        return host.guideLine.Release();
    };
    const uint32_t held = refs();
    host.guideLine.on = false;
    // A value InitGuideLine would not set itself. Finding it again below shows that guides that
    // are off are not set up.
    host.guideLine.tolerance = 7;
    EXPECT_EQ(0, h->InitGuideLine());
    EXPECT_EQ(nullptr, h->guideLineObject());
    // One less than before: the handler has given back the reference it held, not merely forgotten
    // the pointer.
    EXPECT_EQ(held - 1, refs());
    EXPECT_EQ(7, host.guideLine.tolerance);
}

TEST_F(UilBase, TheSnapToolCollectsTheWorkspaceShapesButTheExcluded) {
    addShape(QRectF(3000, 3000, 1500, 1500));
    const int excluded = addShape(QRectF(9000, 3000, 1500, 1500));
    host.snapToShapes = true;
    // The rectangle lies at 6000 down, far from the shapes' edges between 3000 and 4500, and its
    // right side is about 700 from theirs. Only its left edge can snap, and the check reads just
    // that.
    struct Case {
        int zoom;
        int left;        // of a dragged rectangle
        int snappedLeft;
    } cases[] = {
        {100, 3100, 3000},  // 100 from the kept shape's left: snaps at 100 %
        {200, 3100, 3100},  // ... but not at 200 % (tolerance 90)
        {100, 9100, 9100},  // the excluded shape's edge is not collected
    };
    for (const Case& c : cases) {
        host.view.zoomPercent = c.zoom;
        // Collects the shapes anew for each row, after the zoom is set and before AdjustRect uses
        // them.
        ASSERT_EQ(0, h->ResetSnapTool(0, 0, VuxShapeIdSet{excluded}));
        QRect r(c.left, 6000, 700, 700);
        h->snapTool().AdjustRect(r, nullptr, 0);
        EXPECT_EQ(c.snappedLeft, r.left()) << c.zoom << " " << c.left;
    }
    // The grid's flags are read at the reset.
    host.snapToGrid = true;
    // The host's grid is already on, but the tool keeps what it read at its last reset.
    EXPECT_FALSE(h->snapTool().IsSnapToGridEnabled());
    ASSERT_EQ(0, h->ResetSnapTool(0, 0, VuxShapeIdSet{}));
    EXPECT_TRUE(h->snapTool().IsSnapToGridEnabled());
    host.faults.fail(QStringLiteral("getOpWorkSpace"));
    EXPECT_EQ(status::kFail, h->ResetSnapTool(0, 0, VuxShapeIdSet{}));
    // A failed reset does not leave the former settings in place: the grid was on in the tool and
    // is now off, though the host still has it on.
    EXPECT_FALSE(h->snapTool().IsSnapToGridEnabled());
}

TEST_F(UilBase, AToolActionIsRecordedOnlyWhileTheRecorderRecords) {
    // The first call comes while the recorder is idle and must leave no record. The second is the
    // same call with recording on.
    h->autoTest_UilTool_Record(7);
    EXPECT_TRUE(host.autoTestRecorder.records.isEmpty());
    host.autoTestRecorder.recording = true;
    h->autoTest_UilTool_Record(7);
    ASSERT_EQ(1, host.autoTestRecorder.records.size());
    const QByteArray bytes = host.autoTestRecorder.records[0];
    // Eight words of four bytes. The tool's action is the seventh; the other words must have the
    // fixed values listed below.
    ASSERT_EQ(32, bytes.size());
    int32_t words[8];
    // Copied out, since the byte array's data need not be aligned for int32_t and should not be
    // read through such a pointer.
    std::memcpy(words, bytes.constData(), sizeof words);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 0, 0, -1, 7, -1}), std::vector<int32_t>(words, words + 8));
}

TEST(UilBaseDefault, AnInsertIsReportedToTheApplicationsEventSink) {
    hostsim::Host host;
    DefaultHandler* h = nullptr;
    ASSERT_EQ(0, DefaultHandler::CreateInstance(&h));
    h->Init(&host.layer);
    // Gives the handler the host layer as well, besides the layer from Init, before the event is
    // recorded.
    h->InitHost(&host.hostLayer, &host.layer);
    h->recordInsertEvent();
    ASSERT_EQ(1, host.eventSink.events.size());
    EXPECT_EQ(4, host.eventSink.events[0].event);
    ASSERT_EQ(1, host.eventSink.events[0].args.size());
    // The event carries the application as a bare void pointer. The host has to be cast to
    // IZApplication first, because the address of that base may differ from the address of the
    // whole object.
    EXPECT_EQ(static_cast<void*>(static_cast<IZApplication*>(&host)),
              host.eventSink.events[0].args[0].value<void*>());
    h->Release();
}
