// The resize tool, driven as the host drives it: a press on a resize handle of
// a selected shape, the mouse sequence of a drag, the release (or a key), and
// the stand-in's model, undo stack and logs afterwards.
#include <gtest/gtest.h>

#include "host/layer_units.h"

#include <QRegularExpression>
#include <QStringList>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "module/exports.h"
#include "tools/shape_resize.h"

using hostsim::Host;
using hostsim::Shape;

namespace {

// The values start at 10 because handlePoint subtracts 10 to get an index, and they run clockwise
// from the top-left corner. The order matters: Right is 13 and so picks point 3 of the handle
// points. The tool is registered for codes 0x5000A to 0x50011, whose low parts are these same
// numbers 10 to 17.
enum Handle { TopLeft = 10, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

constexpr uint32_t kShift = shift::kShift;
constexpr uint32_t kCtrl = shift::kCtrl;
constexpr uint32_t kAlt = shift::kAlt;

// GoogleTest builds a new fixture for each test, so the host, its model, undo stack and logs start
// afresh. A test adds shapes, which selects them, drags a handle of one of them, then reads the
// model and logs. Tests that look at the state during the drag call pressAndMove and send the
// release or the key themselves.
struct ShapeResize : ::testing::Test {
    Host host;

    void SetUp() override {
        // At 200 % a corner handle of a 200 x 100 shape lies clear of the edge handles.
        host.view.zoomPercent = 200;
        // A failed ASSERT in SetUp keeps the test body from running, so no test drives a layer
        // that did not come up.
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
    }

    // Appends the new shape to the selection as well as to the model, so shapes added one after
    // another are resized together. A test that wants a shape present but not resized has to set
    // the selection again afterwards.
    int add(const QRectF& frame, const QVariantMap& props = {}, double rot = 0, bool flipH = false,
            bool flipV = false, int type = hostsim::shapetype::kRect) {
        Shape s;
        s.type = type;
        s.frame = frame;
        s.rot = rot;
        s.flipH = flipH;
        s.flipV = flipV;
        s.props = props;
        const int id = host.model.add(s).id;
        host.model.selection.append(id);
        return id;
    }
    // The id must belong to a shape in the model, because the result of find is dereferenced
    // directly. Tests that compare with an earlier state copy the Shape first.
    const Shape& shape(int id) const { return *host.model.find(id); }
    // The connector "link" from the bottom midpoint of from (site 2) to to, which
    // a move or resize of from previews.
    void addLink(int from, int to) {
        // Goes into the model directly and not through add, so the connector is not selected and
        // takes part just by being attached.
        Shape link;
        link.type = hostsim::shapetype::kConnector;
        link.name = QStringLiteral("link");
        link.frame = QRectF(1250, 1500, 0, 1500);
        link.beginShape = from;
        link.beginSite = 2;
        link.endShape = to;
        host.model.add(link);
    }

    // A handle's layer point: the shape's own handle point, turned and flipped with it.
    QPointF handlePoint(int id, int handle) const {
        const Shape& s = shape(id);
        // The handle points depend on the zoom through unitsPerPixel, so a test that changes the
        // zoom has to do so before asking. Mapping through shapeToLayer means that Right of a
        // mirrored shape gives a point on the left as shown.
        return hostsim::shapeToLayer(s).map(hostsim::shapeHandlePoints(s, host.view.unitsPerPixel())[handle - 10]);
    }
    // Press on the handle and move by d in four steps; the button stays down.
    void pressAndMove(int id, int handle, QPointF d, uint32_t mods = 0) {
        // Taken before the press, so the whole path is measured from the handle's place at the
        // start of the gesture.
        const QPointF from = handlePoint(id, handle);
        support::Gesture gesture(host);
        gesture.press(from, mods);
        gesture.moveTo(from, from + d, mods, 4);
        // Kept for the release, which has to come at the point where the moves ended: drag and the
        // tests that release by themselves both read it.
        m_end = from + d;
    }
    // The modifiers are held through the release too. The result is applied at the release, so
    // dropping Shift, Ctrl or Alt there could give another frame than the moves showed.
    void drag(int id, int handle, QPointF d, uint32_t mods = 0) {
        pressAndMove(id, handle, d, mods);
        host.mouse.release(m_end, false, mods);
    }
    void key(uint32_t code) {
        host.uil.OnKeyboard(keyev::kKeyDown, code, 0);
        host.uil.OnKeyboard(keyev::kKeyUp, code, 0);
    }
    // Joins key and text of each undo entry, so that one comparison with a list checks the number
    // of steps and what each of them is called.
    QStringList undoKeys() const {
        QStringList keys;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) keys << e.key + QLatin1Char('/') + e.text;
        return keys;
    }
    QPointF m_end;
};

// Exactly one entry: a resize of several shapes, or one that also flips, still has to be a single
// undo step.
const QStringList kOneResize{QStringLiteral("DgUil_ResizeObject/Resize Object")};

// ---- one shape by one handle -----------------------------------------------------------

struct HandleCase {
    const char* name;
    // The frame before the drag. With the plain 1000 x 500 shape the right handle starts at x 2000
    // and the bottom one at y 1500, so a move of -1200 ends at 800, which is 200 past the left
    // edge at 1000.
    QRectF frame;
    // The handle names a side of the shape itself, not of the screen. Mirrored, the right handle
    // of (1000, 1000, 1000, 500) shows at x 1000; pulled by -300 it goes to 700, and the frame
    // becomes 700 to 2000, 1300 wide.
    bool flipH;
    double rot;
    const char* prop;  // KEY=1 set on the shape, or null
    int handle;
    QPointF d;
    // With Ctrl both sides move: 100 to the right gives 1000 + 2 x 100 = 1200 around the centre
    // 1500, so left is 900. With Shift on a corner the larger scale wins: 200 to 301 is 1.505, and
    // 100 becomes 150.5, rounded to 151.
    uint32_t mods;
    // The unturned frame, which turns about its centre. For the row at 90 degrees the shape shows
    // from y 750 to 1750; 300 further down makes that 2050, so the centre goes from (1500, 1250)
    // to (1500, 1400), and a 1300 x 500 frame around it starts at (850, 1150).
    QRectF expected;
    // Given apart from the frame because a drag across the opposite edge does not flip each kind
    // of shape: the chart and the nomirror shape get the same frame (800, 1000, 200, 500) as the
    // plain one but stay unflipped.
    bool expectFlipH, expectFlipV;
};
// GoogleTest finds this overload by the argument's type and prints the row's name in failure
// messages instead of the raw bytes of the struct. It has to stand in the namespace of the struct.
void PrintTo(const HandleCase& c, std::ostream* os) { *os << c.name; }

// Rows cover crossing, the minimum side of 120, modifiers, and flipped or turned shapes. The
// minimum is measured from the edge that stays: -900 leaves 1100 - 1000 = 100, raised to 120 on
// the right of 1000; -1050 ends at 950, so the 50 beyond the edge becomes 120 on its left, from
// 880 to 1000. With Ctrl, -480 leaves 1000 - 960 = 40, raised to 120 around the centre 1500, from
// 1440.
const HandleCase kHandleCases[] = {
    {"right past the left edge mirrors", {1000, 1000, 1000, 500}, false, 0, nullptr, Right, {-1200, 0}, 0,
     {800, 1000, 200, 500}, true, false},
    {"right nearly to the left edge stops at 120", {1000, 1000, 1000, 500}, false, 0, nullptr, Right, {-900, 0}, 0,
     {1000, 1000, 120, 500}, false, false},
    {"right just past the left edge keeps that edge", {1000, 1000, 1000, 500}, false, 0, nullptr, Right,
     {-1050, 0}, 0, {880, 1000, 120, 500}, true, false},
    {"bottom past the top edge mirrors", {1000, 1000, 1000, 500}, false, 0, nullptr, Bottom, {0, -700}, 0,
     {1000, 800, 1000, 200}, false, true},
    {"top-left inward keeps the bottom-right", {1000, 1000, 1000, 500}, false, 0, nullptr, TopLeft, {990, 490}, 0,
     {1880, 1380, 120, 120}, false, false},
    {"Ctrl grows from the centre", {1000, 1000, 1000, 500}, false, 0, nullptr, Right, {100, 0}, kCtrl,
     {900, 1000, 1200, 500}, false, false},
    {"Ctrl below the minimum keeps the centre", {1000, 1000, 1000, 500}, false, 0, nullptr, Right, {-480, 0},
     kCtrl, {1440, 1000, 120, 500}, false, false},
    {"a corner without Shift, the low side raised to 120", {1000, 1000, 200, 100}, false, 0, nullptr, BottomRight,
     {100, 0}, 0, {1000, 1000, 300, 120}, false, false},
    {"Shift on a corner grows the other side", {1000, 1000, 200, 100}, false, 0, nullptr, BottomRight, {100, 0},
     kShift, {1000, 1000, 300, 150}, false, false},
    {"Shift rounds the grown side half away from zero", {1000, 1000, 200, 100}, false, 0, nullptr, BottomRight,
     {101, 0}, kShift, {1000, 1000, 301, 151}, false, false},
    {"Shift never shrinks to keep proportions", {1000, 1000, 200, 100}, false, 0, nullptr, BottomRight, {0, 100},
     kShift, {1000, 1000, 400, 200}, false, false},
    {"Shift on an edge handle", {1000, 1000, 200, 100}, false, 0, nullptr, Right, {100, 0}, kShift,
     {1000, 1000, 300, 120}, false, false},
    {"a locked aspect ratio keeps proportions", {1000, 1000, 200, 100}, false, 0, "lockaspect", BottomRight,
     {100, 0}, 0, {1000, 1000, 300, 150}, false, false},
    {"a mirrored shape by its own right handle, which shows on the left", {1000, 1000, 1000, 500}, true, 0,
     nullptr, Right, {-300, 0}, 0, {700, 1000, 1300, 500}, true, false},
    {"a turned shape by its right handle, which shows at the bottom", {1000, 1000, 1000, 500}, false, 90, nullptr,
     Right, {0, 300}, 0, {850, 1150, 1300, 500}, false, false},
    {"a chart is not mirrored", {1000, 1000, 1000, 500}, false, 0, "kind=chart", Right, {-1200, 0}, 0,
     {800, 1000, 200, 500}, false, false},
    {"nor is a shape the host keeps from mirroring", {1000, 1000, 1000, 500}, false, 0, "nomirror", Right,
     {-1200, 0}, 0, {800, 1000, 200, 500}, false, false},
};

// Adds a table row to the fixture, so TEST_P bodies have the same host and helpers as the TEST_F
// ones.
struct ResizeByHandle : ShapeResize, ::testing::WithParamInterface<HandleCase> {};

TEST_P(ResizeByHandle, GivesTheFrameAndFlipsInOneUndoStep) {
    const HandleCase& c = GetParam();
    QVariantMap props;
    if (c.prop) {
        const QString p = QLatin1String(c.prop);
        const int eq = p.indexOf(QLatin1Char('='));
        // A property without an equals sign, such as lockaspect, is set to the number 1; with one,
        // the text after the sign is the value, so kind=chart sets kind to chart.
        props.insert(eq < 0 ? p : p.left(eq), eq < 0 ? QVariant(1) : QVariant(p.mid(eq + 1)));
    }
    const int id = add(c.frame, props, c.rot, c.flipH);
    // A copy and not a reference, since the drag changes the shape and the undo below is compared
    // with its old state.
    const Shape before = shape(id);

    drag(id, c.handle, c.d, c.mods);

    EXPECT_EQ(c.expected, shape(id).frame);
    EXPECT_EQ(c.expectFlipH, shape(id).flipH);
    EXPECT_EQ(c.expectFlipV, shape(id).flipV);
    EXPECT_DOUBLE_EQ(c.rot, shape(id).rot);
    EXPECT_EQ(kOneResize, undoKeys());
    // After the release no tool may stay active, or the next mouse event would still go to the
    // finished drag.
    EXPECT_EQ(nullptr, host.uil.localTool());

    ASSERT_TRUE(host.transactions.undo());
    // Compares the whole shape, so the one undo has to bring back the flips along with the frame.
    EXPECT_EQ(before, shape(id));
}

// The row's name in camel case, so that a failure names its case:
// "right past the left edge mirrors" -> RightPastTheLeftEdgeMirrors.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    bool upper = true;
    for (const char* p = info.param.name; *p; ++p) {
        // GoogleTest allows no spaces or punctuation in these names, so such characters are
        // dropped and the next letter is raised. Names in one table have to stay different after
        // this. The cast is needed because isalnum and toupper are undefined for negative char
        // values.
        if (!std::isalnum(static_cast<unsigned char>(*p))) {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizeByHandle, ::testing::ValuesIn(kHandleCases), caseName<HandleCase>);

// ---- several shapes ---------------------------------------------------------------------

struct TurnCase {
    const char* name;
    double rot;
    // For 90 degrees the shape shows 500 wide, from x 3250 to 3750. Growing by 0.4 makes it 700,
    // from 3250 to 3950, so the centre moves from 3500 to 3600. Along the drag lies the shape's
    // own height, so the frame is 1000 x 700 around (3600, 1250), which starts at (3100, 900).
    QRectF expected;  // of the second shape, (3000, 1000, 1000, 500) before
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

// The first shape's right handle dragged by 400 of its 1000: the second grows
// by 0.4 of its side that lies along the drag, away from its side that faces
// the other way.
const TurnCase kTurnCases[] = {
    {"rot 0", 0, {3000, 1000, 1400, 500}},
    {"rot 90", 90, {3100, 900, 1000, 700}},
    {"rot 180", 180, {3000, 1000, 1400, 500}},
    {"rot 270", 270, {3100, 900, 1000, 700}},
};

struct ResizeTurned : ShapeResize, ::testing::WithParamInterface<TurnCase> {};

TEST_P(ResizeTurned, FollowsTheDragAsTheUserSeesIt) {
    const int a = add({1000, 1000, 1000, 500});
    const int b = add({3000, 1000, 1000, 500}, {}, GetParam().rot);
    // The bounds as shown, with the turn applied. Comparing these before and after states the rule
    // in one form for all four angles: the shown left and height stay, and the shown width grows
    // by 0.4.
    const QRectF seenBefore = hostsim::shapeToLayer(shape(b)).mapRect(shape(b).frame);

    drag(a, Right, {400, 0});

    EXPECT_EQ(QRectF(1000, 1000, 1400, 500), shape(a).frame);
    EXPECT_EQ(GetParam().expected, shape(b).frame);
    const QRectF seenAfter = hostsim::shapeToLayer(shape(b)).mapRect(shape(b).frame);
    EXPECT_DOUBLE_EQ(seenBefore.left(), seenAfter.left());
    EXPECT_DOUBLE_EQ(seenBefore.height(), seenAfter.height());
    EXPECT_DOUBLE_EQ(seenBefore.width() + 0.4 * seenBefore.width(), seenAfter.width());
    EXPECT_EQ(kOneResize, undoKeys());
}

INSTANTIATE_TEST_SUITE_P(Turns, ResizeTurned, ::testing::ValuesIn(kTurnCases), caseName<TurnCase>);

TEST_F(ShapeResize, AMirroredShapeGrowsAwayFromItsSideThatStays) {
    const int a = add({1000, 1000, 1000, 500});
    const int b = add({3000, 1000, 1000, 500}, {}, 0, true);

    drag(a, Right, {400, 0});

    // Its own left edge shows on the right: that one moves, the shown left stays.
    EXPECT_EQ(QRectF(3000, 1000, 1400, 500), shape(b).frame);
    EXPECT_TRUE(shape(b).flipH);
}

// A flat shape against the top of the layer: the press on its middle lands on
// its bottom handle, and the frame grows to its minimum height past the
// layer's edge; it is moved back inside.
TEST_F(ShapeResize, AFrameGrownToItsMinimumAtTheLayersEdgeStaysInside) {
    // Undoes the 200 % of SetUp for this test.
    host.view.zoomPercent = 100;
    const int a = add({67, -layerunit::kMax, 3280, 62});
    // The press point is the middle of the frame: 67 + 3280 / 2 = 1707 and 62 / 2 = 31 below the
    // top. The move is purely sideways, which a bottom handle does not follow, so the change in
    // height comes from the minimum alone: 62 is raised to 120.
    support::Gesture(host).drag({1707, -layerunit::kMax + 31}, {2607, -layerunit::kMax + 31}, 0, 2);
    const QRectF f = shape(a).frame;
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QRectF(67, -layerunit::kMax, 3280, 120), f);
}

// Both shapes are selected, yet only the line under the mouse changes. The drag ends 1400 across
// and 550 down from the line's start. On its slope of 500 to 1000 that offers (1400, 700) or
// (1100, 550), and Shift takes the second. Without Shift the end goes where the mouse is.
TEST_F(ShapeResize, ADraggedLineIsResizedAloneAndShiftKeepsItsSlope) {
    const int line = add({1000, 1000, 1000, 500}, {}, 0, false, false, hostsim::shapetype::kLine);
    const int other = add({3000, 1000, 1000, 500});

    drag(line, BottomRight, {400, 50}, kShift);

    // Of the two points on the slope, the nearer one to the line's start.
    EXPECT_EQ(QRectF(1000, 1000, 1100, 550), shape(line).frame);
    EXPECT_EQ(QRectF(3000, 1000, 1000, 500), shape(other).frame);

    // Puts the line back to 1000 x 500, so that the second drag starts from the same handle point
    // as the first.
    ASSERT_TRUE(host.transactions.undo());
    drag(line, BottomRight, {400, 50});
    EXPECT_EQ(QRectF(1000, 1000, 1400, 550), shape(line).frame);
    EXPECT_EQ(QRectF(3000, 1000, 1000, 500), shape(other).frame);
}

// ---- what may be resized --------------------------------------------------------------

struct PermissionCase {
    const char* name;
    QVariantMap props;  // of the second shape
    int handle;         // of the first shape, dragged outward by 400
    // Whether the second shape follows. The first one is plain and has to be resized in each row.
    bool resized;
};
void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

// The fix rows depend on the direction of the drag: fixmask 4 holds the shape against a drag of
// the bottom handle, while fixmask 2 lets a drag of the right handle through unless hostdir is 1
// as well.
const PermissionCase kPermissionCases[] = {
    {"plain", {}, Right, true},
    {"marked", {{"marked", 1}}, Right, false},
    {"smart art", {{"kind", "smartart"}}, Right, true},
    {"smart art refusing", {{"kind", "smartart"}, {"noresize", 1}}, Right, false},
    {"refusing outside smart art", {{"noresize", 1}}, Right, true},  // only SmartArt asks its part
    {"workspace refuses", {{"wsrefuse", 1}}, Right, false},
    {"workspace pins", {{"wspin", 1}}, Right, false},
    // In a text flow that fixes its height, the height stays; the width may change.
    {"fixed height", {{"hostkind", 2}, {"fixmask", 4}}, Bottom, false},
    {"fixed width, free height", {{"hostkind", 2}, {"fixmask", 2}}, Right, true},
    {"fixed width across", {{"hostkind", 2}, {"fixmask", 2}, {"hostdir", 1}}, Right, false},
};

struct ResizePermission : ShapeResize, ::testing::WithParamInterface<PermissionCase> {};

TEST_P(ResizePermission, LeavesARefusedShapeAndResizesTheOthers) {
    const int a = add({1000, 1000, 1000, 500});
    const int b = add({3000, 1000, 1000, 500}, GetParam().props);
    // The table uses just Right and Bottom; a row with another handle would need its own outward
    // direction here.
    const QPointF outward = GetParam().handle == Right ? QPointF(400, 0) : QPointF(0, 400);

    drag(a, GetParam().handle, outward);

    // A refusing shape drops out by itself: it must neither stop the drag for the first shape nor
    // add a second undo step.
    EXPECT_NE(QRectF(1000, 1000, 1000, 500), shape(a).frame);
    EXPECT_EQ(GetParam().resized, shape(b).frame != QRectF(3000, 1000, 1000, 500));
    EXPECT_EQ(kOneResize, undoKeys());
}

INSTANTIATE_TEST_SUITE_P(Props, ResizePermission, ::testing::ValuesIn(kPermissionCases), caseName<PermissionCase>);

// ---- connectors -----------------------------------------------------------------------

TEST_F(ShapeResize, AFreeConnectorIsRoutedAnewAndKeepsItsDirection) {
    // Rising: from the bottom-left corner to the top-right one.
    const int c = add({1000, 1000, 1000, 1000}, {}, 0, false, true, hostsim::shapetype::kConnector);

    drag(c, Right, {500, 0});

    EXPECT_EQ(QRectF(1000, 1000, 1500, 1000), shape(c).frame);
    EXPECT_FALSE(shape(c).flipH);
    EXPECT_TRUE(shape(c).flipV);
    // Routed, not framed like a shape.
    EXPECT_TRUE(host.resize.layerFrames.isEmpty());
    EXPECT_EQ(kOneResize, undoKeys());
}

TEST_F(ShapeResize, AConnectedConnectorIsResizedLikeAShape) {
    const int target = add({4000, 1000, 500, 500});
    const int c = add({1000, 1000, 1000, 1000}, {}, 0, false, false, hostsim::shapetype::kConnector);
    // The end is attached after add, because add has no parameter for it. The selection is then
    // set to the connector alone, since add had selected the target too.
    host.model.find(c)->endShape = target;
    host.model.selection = {c};

    drag(c, Right, {500, 0});

    EXPECT_EQ(QRectF(1000, 1000, 1500, 1000), shape(c).frame);
    // The frame write is logged here, unlike for a free connector, which shows that the connector
    // took the path of ordinary shapes.
    ASSERT_EQ(1, host.resize.layerFrames.size());
    EXPECT_EQ(c, host.resize.layerFrames[0].shapeId);
}

// ---- the drag -------------------------------------------------------------------------

TEST_F(ShapeResize, WhileDraggingOnlyTheRubberShowsTheNewFrameAndTheAttachedConnectors) {
    const int a = add({1000, 1000, 1000, 500});
    addLink(a, add({1000, 3000, 500, 500}));
    // The link's target was selected by add; without this line it would be resized along with the
    // first shape.
    host.model.selection = {a};
    // Takes out the lines logged so far, so that the routing line looked for below comes from the
    // drag.
    host.log.take();

    pressAndMove(a, Right, {400, 0});

    // Until the release the new frame exists in the rubber alone: the model and the undo stack are
    // still as before the press.
    EXPECT_EQ(QRectF(1000, 1000, 1000, 500), shape(a).frame);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    const QStringList& calls = host.rubber.lastCalls;
    EXPECT_TRUE(calls.contains(QStringLiteral("setOpacity 0.5")));
    EXPECT_TRUE(calls.contains(QStringLiteral("drawRect 1000,1000,1400,500"))) << calls.join('\n').toStdString();
    EXPECT_TRUE(host.log.lines().contains(QStringLiteral("route link straight")));

    // A move the host only asks about changes nothing.
    host.uil.OnMouse(mouse::kMove, shift::kHitTestOnly, 3000, 1250);
    host.mouse.release(m_end, false, 0);
    EXPECT_EQ(QRectF(1000, 1000, 1400, 500), shape(a).frame);
}

// Each paint routes the attached connector from the rubber of that paint,
// gesture after gesture: its start on the bottom midpoint follows the drawn frame.
TEST_F(ShapeResize, EachPaintRoutesTheAttachedConnectorFromThatPaintsRubber) {
    const int a = add({1000, 1000, 1000, 500});
    addLink(a, add({1000, 3000, 500, 500}));
    host.model.selection = {a};
    // Computed once for all three gestures, which works because a cancelled drag leaves the shape
    // where it was.
    const QPointF from = handlePoint(a, Right);
    // The distances differ from gesture to gesture and the first one comes back at the end, so a
    // connector routed from an earlier rubber would show. The vertical part is there to be ignored
    // by the right handle: a move by (400, 300) draws 1000,1000,1400,500 and the line has to start
    // at (1700, 1500).
    for (const auto& [by, steps] : {std::pair{QPointF(400, 300), 1}, {QPointF(800, -200), 5}, {QPointF(400, 300), 3}}) {
        const QStringList calls = support::Gesture(host).lastPaintOfCancelledDrag(from, from + by, steps);
        const std::vector<int> r = support::callNumbers(calls, "drawRect"), l = support::callNumbers(calls, "drawLine");
        // Checks that four numbers came from each call before they are indexed below: x, y, width
        // and height of the rectangle, and the start and end of the line.
        ASSERT_TRUE(r.size() == 4 && l.size() == 4) << calls.join('\n').toStdString();
        EXPECT_EQ(QPoint(r[0] + r[2] / 2, r[1] + r[3]), QPoint(l[0], l[1])) << steps << " steps";
    }
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

TEST_F(ShapeResize, TheRubberIsClippedToTheWorkspaceWhenTheDocumentAsks) {
    host.resize.clipNeeded = true;
    // The right edge at 1200 cuts through the shape, so the clip matters; the rectangle is still
    // drawn with its full width of 1400 and is cut by the painter's clip.
    host.workspaceRect = QRectF(0, 0, 1200, 3000);
    const int a = add({1000, 1000, 1000, 500});

    pressAndMove(a, Right, {400, 0});

    const QStringList& calls = host.rubber.lastCalls;
    const int clip = calls.indexOf(QStringLiteral("setClipRect 0,0,1200,3000 intersect"));
    const int drawn = calls.indexOf(QStringLiteral("drawRect 1000,1000,1400,500"));
    const int unclip = calls.indexOf(QRegularExpression(QStringLiteral("^setClipPath .* replace$")));
    // indexOf gives -1 for a missing call. With clip known to be at least 0, the two comparisons
    // that follow also fail when the drawing or the restoring of the clip is missing.
    ASSERT_GE(clip, 0) << calls.join('\n').toStdString();
    EXPECT_LT(clip, drawn);
    EXPECT_LT(drawn, unclip);
    host.mouse.release(m_end, false, 0);
}

struct KeyCase {
    const char* name;
    uint32_t key;
    // True where the key ends the drag like a release, false where it drops the resize.
    bool commits;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase kKeyCases[] = {
    {"escape", vk::kEscape, false},
    {"return", vk::kReturn, true},
    {"space", vk::kSpace, true},
};

struct ResizeKeys : ShapeResize, ::testing::WithParamInterface<KeyCase> {};

TEST_P(ResizeKeys, EndTheDragWithOrWithoutTheResize) {
    const int a = add({1000, 1000, 1000, 500});
    // Turned by 90 degrees, so a commit by key has to go through the same work for turned shapes
    // as a release; the expected frame is that of the 90 degree row above.
    const int b = add({3000, 1000, 1000, 500}, {}, 90);
    const hostsim::Model before = host.model;

    pressAndMove(a, Right, {400, 0});
    // Makes sure a drag is in progress before the key is sent, since otherwise the check for no
    // tool afterwards would prove nothing.
    ASSERT_NE(nullptr, host.uil.localTool());
    EXPECT_TRUE(host.rubber.lastCalls.contains(QStringLiteral("drawRect 1000,1000,1400,500")));
    key(GetParam().key);

    EXPECT_EQ(nullptr, host.uil.localTool());
    // No transaction may stay open, whichever way the drag ended.
    EXPECT_EQ(0, host.transactions.depth());
    if (GetParam().commits) {
        EXPECT_EQ(QRectF(1000, 1000, 1400, 500), shape(a).frame);
        EXPECT_EQ(QRectF(3100, 900, 1000, 700), shape(b).frame);
        EXPECT_EQ(kOneResize, undoKeys());
    } else {
        // The whole model is compared, so Escape must leave no trace in either shape.
        EXPECT_EQ(before, host.model);
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    }

    // The release that follows finds no tool and changes nothing more.
    const hostsim::Model after = host.model;
    host.mouse.release(m_end, false, 0);
    EXPECT_EQ(after, host.model);
}

INSTANTIATE_TEST_SUITE_P(Keys, ResizeKeys, ::testing::ValuesIn(kKeyCases), caseName<KeyCase>);

// ---- snapping -------------------------------------------------------------------------

struct SnapCase {
    const char* name;
    // The host's two snapping switches, set before the drag. Alt reverses the first for the time
    // it is held.
    bool grid, shapes;
    uint32_t mods;
    // The left edge stays at 1000, so the width is the snapped position less 1000: the grid line
    // at 2280 gives 1280, the other shape's edge at 2300 gives 1300, and the unsnapped 2310 gives
    // 1310.
    double width;  // after the right handle went from 2000 to 2310
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

const SnapCase kSnapCases[] = {
    {"none", false, false, 0, 1310},
    {"grid", true, false, 0, 1280},     // onto the grid line at 2280
    {"grid with alt", true, false, kAlt, 1310},  // Alt turns the grid round
    {"shapes", false, true, 0, 1300},     // onto the other shape's left edge at 2300
    {"alt alone", false, false, kAlt, 1280},
};

struct ResizeSnap : ShapeResize, ::testing::WithParamInterface<SnapCase> {};

TEST_P(ResizeSnap, PullsTheDraggedEdge) {
    host.snapToGrid = GetParam().grid;
    host.snapToShapes = GetParam().shapes;
    const int a = add({1000, 1000, 1000, 500});
    // Its left edge is 10 from where the drag ends, while it lies far below, so just the
    // horizontal position can snap to it. The selection is set back to the first shape so that
    // this one is not resized.
    add({2300, 3000, 500, 500});
    host.model.selection = {a};

    drag(a, Right, {310, 0}, GetParam().mods);

    EXPECT_DOUBLE_EQ(GetParam().width, shape(a).frame.width());
    EXPECT_DOUBLE_EQ(1000, shape(a).frame.left());
}

INSTANTIATE_TEST_SUITE_P(Snap, ResizeSnap, ::testing::ValuesIn(kSnapCases), caseName<SnapCase>);

// A resize that leaves every frame as it was is no step.
TEST_F(ShapeResize, AResizeThatChangesNothingMakesNoStep) {
    struct Case {
        const char* name;
        QRectF frame;
        bool grid;
        QPointF d;
    };
    // In the first row the right edge goes from 2000 to 2040 and snaps back to 2000 at a pitch of
    // 100. In the second the width would become 120 - 40 = 80 and is raised to 120 again. Both
    // ways the mouse moved but the frame did not.
    const Case cases[] = {
        {"snapped back to the grid", {1000, 1000, 1000, 500}, true, {40, 0}},
        {"held at the smallest width", {1000, 1000, 120, 500}, false, {-40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.snapToGrid = c.grid;
        host.gridPitch = 100;  // the edges sit on the grid
        // The host is shared by the rows, and the shape of the row before is still in the model;
        // left selected, it would be resized too.
        host.model.selection.clear();
        const int a = add(c.frame);
        drag(a, Right, c.d);
        EXPECT_EQ(c.frame, shape(a).frame);
        EXPECT_EQ(QStringList{}, undoKeys());
        EXPECT_EQ(nullptr, host.uil.localTool());
    }
}

// The resize tool with the status of its last apply kept.
class KeptResize : public ZShapeResize {
public:
    // Runs the tool's own apply unchanged and notes its status, which the mouse sequence does not
    // hand back to the test.
    GestureDrop applyResize(VUX_ShiftState ss, const QPoint& pt) override {
        const GestureDrop drop = ZShapeResize::applyResize(ss, pt);
        lastApply = drop.hr;
        return drop;
    }
    // Starts at 1, which FAILED does not count as a failure. The test's check therefore passes
    // only if applyResize ran and returned an error.
    HRESULT lastApply = 1;
};

// Without its transaction the resize writes nothing and says so.
TEST_F(ShapeResize, AResizeWithoutItsTransactionChangesNothingAndFails) {
    zbase::ZComObject<KeptResize>* tool = nullptr;
    ASSERT_EQ(0, zbase::ZComObject<KeptResize>::CreateInstance(&tool));
    tool->Init(&host.layer);
    tool->InitShapeTreeCtrl(&host.layer);
    // One code per handle, in the order of the Handle enum. All of them go to this tool, so the
    // drag below runs through it and lastApply can be read.
    for (uint32_t code = 0x5000A; code <= 0x50011; ++code) ASSERT_EQ(0, host.uil.localUils()->RegisterLocalUil(code, tool));
    const int a = add({1000, 1000, 1000, 500});
    const hostsim::Model before = host.model;
    // Set after the tool is registered and before the press, so the fault is in place when the
    // resize asks for its transaction.
    host.faults.fail(QStringLiteral("StartTrans"));
    drag(a, Right, {400, 0});
    EXPECT_TRUE(FAILED(tool->lastApply));
    EXPECT_TRUE(before.shapes == host.model.shapes);
    EXPECT_EQ(QStringList{}, undoKeys());
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_EQ(nullptr, host.uil.localTool());
    // Comes after the last read of lastApply, as the test may not use the tool once it has given
    // up its reference.
    tool->Release();
}

// One refused frame write takes the whole resize back, and nothing is committed.
TEST_F(ShapeResize, AFailedFrameWriteOfAnyShapeTakesTheWholeResizeBack) {
    // The two operations are refused in turn, so a failure in either kind of write has to take
    // back both shapes.
    for (const char* op : {"setLayerFrame", "setShapeRect"}) {
        SCOPED_TRACE(op);
        host.model.selection.clear();
        const int a = add({1000, 1000, 1000, 500});
        const int b = add({3000, 1000, 1000, 500});
        const hostsim::Model before = host.model;
        pressAndMove(a, Right, {400, 0});
        // Refuses the second call from here on. The first write of the release goes through, so
        // there is something to take back. The calls are counted after the moves, so that what
        // those did does not shift the number.
        host.faults.fail(QString::fromLatin1(op), host.faults.calls(QString::fromLatin1(op)) + 2);
        host.mouse.release(m_end, false, 0);
        EXPECT_EQ(before.find(a)->frame, shape(a).frame);
        EXPECT_EQ(before.find(b)->frame, shape(b).frame);
        EXPECT_EQ(QStringList{}, undoKeys());
        EXPECT_EQ(0, host.transactions.depth());
        // Without this the fault would still be set when the next operation is tried.
        host.faults.clear();
    }
}

// Mirroring an ink drawing turns its traces too; when that is refused, nothing flips.
TEST_F(ShapeResize, ARefusedTraceFlipLeavesTheInkAsItWas) {
    const int a = add({1000, 1000, 1000, 500}, {{"kind", "ink"}, {"points", "0,0 1000,500"}});
    const hostsim::Model before = host.model;
    // Refuses the very next trace flip. The drag ends at 800, past the left edge at 1000, so the
    // resize needs a flip.
    host.faults.fail(QStringLiteral("flipTraceVec"), host.faults.calls(QStringLiteral("flipTraceVec")) + 1);
    drag(a, Right, {-1200, 0});
    EXPECT_TRUE(before.shapes == host.model.shapes);
    EXPECT_EQ(QStringList{}, undoKeys());
    host.faults.clear();
    // The same drag again with the fault gone. It starts from the same handle, since the first try
    // left the frame alone, and shows that the traces do turn when nothing is refused.
    drag(a, Right, {-1200, 0});
    EXPECT_TRUE(shape(a).flipH);
    EXPECT_NE(before.find(a)->props.value("points"), shape(a).props.value("points"));
    EXPECT_EQ(kOneResize, undoKeys());
}

TEST_F(ShapeResize, GuidesPullTheDraggedEdgeOfAShapeResizedAlone) {
    host.guideLine.on = true;
    // The right edge is dragged from 2000 to 2310, 10 beyond the guide, and is pulled back to it
    // for a width of 1300.
    host.guideLine.xGuides = {2300};  // within the tolerance of 25 at 200 %
    struct Case {
        uint32_t mods;
        bool second;  // a second shape selected
        double width;
    };
    const Case cases[] = {
        {0, false, 1300},
        {kAlt, false, 1280},  // no guides; Alt turns the grid on
        {0, true, 1310},
    };
    for (const Case& c : cases) {
        // A fresh model also empties the selection, so each row has just the shapes it adds.
        host.model = hostsim::Model();
        host.guideLine.moveEnds = 0;
        const int a = add({1000, 1000, 1000, 500});
        if (c.second) add({3000, 1000, 1000, 500});

        drag(a, Right, {310, 0}, c.mods);

        EXPECT_DOUBLE_EQ(c.width, shape(a).frame.width()) << c.mods << c.second;
        // The guides are told once that the move has ended, even in the rows where they did not
        // pull.
        EXPECT_EQ(1, host.guideLine.moveEnds);
    }
}

struct SmartGuides final : ISmartGuidesService {
    // Keeps the ids it is given, so the test can check that all the shapes being resized, and not
    // just the dragged one, are left out as targets.
    HRESULT ResetService(drawing::ShapeTreeControl*, const VuxShapeIdSet& ids, bool) override {
        excluded = ids;
        return 0;
    }
    uint32_t AdjustToShape(QRectF&, ZSnapTool*, zpt::PainterExt*) override { return 0; }
    void ClearCache() override { ++clears; }
    uint32_t AdjustPoint(QPointF&, const ZResizeInfoStruct&, zpt::PainterExt*) override { return 0; }
    // Pulls x onto its guide within 50, and keeps what the tool says the point would do.
    uint32_t AdjustPoint(QPointF& pt, const std::function<ZResizeInfoStruct(const QPointF&)>& map, ZSnapTool*,
                         zpt::PainterExt*) override {
        // Asked before the point is pulled, so info describes the frame at the mouse position, not
        // at the guide.
        info = map(pt);
        // The limit is inclusive: a point exactly 50 away is still pulled. Returning 0 reports
        // that nothing was changed.
        if (std::abs(pt.x() - guideX) > 50) return 0;
        pt.setX(guideX);
        return snapflag::kX;
    }
    void Paint(zpt::PainterExt*) override { ++paints; }
    bool HasSmartGuide() override { return true; }

    // 40 from the end of the drag at 2310, so within reach. The earlier steps, at 2077.5, 2155 and
    // 2232.5, are too far away.
    double guideX = 2350;
    VuxShapeIdSet excluded;
    ZResizeInfoStruct info;
    int clears = 0, paints = 0;
};

TEST_F(ShapeResize, SmartGuidesSeeWhereTheFrameWouldGoAndMayPullThePoint) {
    SmartGuides guides;
    host.smartGuides = &guides;
    const int a = add({1000, 1000, 1000, 500});
    const int b = add({3000, 1000, 1000, 500}, {}, 30);

    drag(a, Right, {310, 0});

    // The pulled point counts, not the mouse: 2350 - 1000 gives 1350, where the mouse alone would
    // give 1310.
    EXPECT_EQ(QRectF(1000, 1000, 1350, 500), shape(a).frame);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((VuxShapeIdSet{a, b}), guides.excluded);
    // At the last point asked about, 2310: the frame turned with the shape, and its bounds before.
    EXPECT_EQ(QRectF(1000, 1000, 1310, 500), guides.info.first);
    EXPECT_EQ(QRectF(1000, 1000, 1000, 500), guides.info.second);
    EXPECT_EQ(Right, guides.info.code);
    EXPECT_GT(guides.paints, 0);
    EXPECT_EQ(1, guides.clears);
}

// A drawing object's participant: it turns the shape and sets an adjustment
// value at the commit.
struct Hook final : IZShapeResizeHook {
    // Offers no further interface, and clears the out pointer as COM asks of a failed query.
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return status::kNoInterface;
    }
    // The count is kept for the test to check and nothing is deleted at zero, because the hook
    // lives on the test's stack.
    uint32_t AddRef() override { return uint32_t(++refs); }
    uint32_t Release() override { return uint32_t(--refs); }
    // Called for the previews with commit 0 and once more at the end with a nonzero value. A
    // preview leaves the rubber as it is, so the turn appears with the commit alone.
    HRESULT OnResize(int32_t handle, VuxRubberStruct& rubber, int32_t commit) override {
        handles.push_back(handle);
        if (!commit) {
            ++previews;
            return 0;
        }
        ++commits;
        // The flags say which of the fields set below are meant. They are added with or, so flags
        // already in the rubber stay.
        rubber.flags |= rubberflag::kRotation | rubberflag::kAdjust;
        rubber.rotation = 45;
        // Fills entry 1 and leaves entry 0, so the test can check that adj1 becomes 5400 and adj0
        // is not written.
        rubber.adjust[1] = {1, 5400};
        return 0;
    }
    // The count starts at 1 for the test's own reference and has to be back at 1 when the drag is
    // over.
    int refs = 1, previews = 0, commits = 0;
    std::vector<int32_t> handles;
};

TEST_F(ShapeResize, AResizeHookMayTurnTheShapeAndSetItsAdjustments) {
    Hook hook;
    const int a = add({1000, 1000, 1000, 500});
    host.resize.hooks[a] = &hook;

    drag(a, Right, {400, 0});

    EXPECT_GT(hook.previews, 0);
    EXPECT_EQ(1, hook.commits);
    for (const int32_t handle : hook.handles) EXPECT_EQ(Right, handle);
    EXPECT_EQ(QRectF(1000, 1000, 1400, 500), shape(a).frame);
    EXPECT_DOUBLE_EQ(45, shape(a).rot);
    EXPECT_EQ(5400, shape(a).props.value(QStringLiteral("adj1")).toInt());
    EXPECT_FALSE(shape(a).props.contains(QStringLiteral("adj0")));
    EXPECT_EQ(1, hook.refs);  // every reference the records took is given back
}

// ---- incremental backup ----------------------------------------------------------------

struct BackupCase {
    const char* name;
    int handle;
    QPointF d;
    int32_t documentKind;
    // 0 stands for a horizontal flip and 1 for a vertical one. Crossing both edges gives two
    // records, the horizontal one first.
    QList<int> flips;  // the recorded Flip arguments
};
void PrintTo(const BackupCase& c, std::ostream* os) { *os << c.name; }

// A flip needs the handle to pass the opposite edge. The top-left handle goes from (1000, 1000) to
// (2200, 1700), past both 2000 and 1500; the right one moved by -900 stops at 1100, short of 1000,
// and records nothing.
const BackupCase kBackupCases[] = {
    {"right across", Right, {-1200, 0}, 0, {0}},
    {"bottom across", Bottom, {0, -700}, 0, {1}},
    {"top left across both", TopLeft, {1200, 700}, 0, {0, 1}},
    {"right not across", Right, {-900, 0}, 0, {}},
    {"document without backup", Right, {-1200, 0}, 2, {}},  // a document that keeps no backup of tool changes
};

struct ResizeBackup : ShapeResize, ::testing::WithParamInterface<BackupCase> {};

TEST_P(ResizeBackup, RecordsEachFlipAsTheObjectModelCall) {
    // Turned on before the drag, since the flips are recorded while the resize is carried out.
    host.recorder = true;
    host.resize.documentKind = GetParam().documentKind;
    const int a = add({1000, 1000, 1000, 500});

    drag(a, GetParam().handle, GetParam().d);
    // Makes sure the resize took place, so that an empty list of flips means none were recorded
    // and not that nothing happened.
    EXPECT_NE(QRectF(1000, 1000, 1000, 500), shape(a).frame);

    QList<int> flips;
    for (const hostsim::IncRecorder::Record& r : host.incRecorder.records) {
        EXPECT_EQ(QStringLiteral("VuxShape"), r.className);
        EXPECT_EQ(QStringLiteral("Flip"), r.method);
        EXPECT_EQ(a, r.shapeId);
        ASSERT_EQ(1, r.args.size());
        flips << r.args[0].toInt();
    }
    EXPECT_EQ(GetParam().flips, flips);
    // The new frame goes to the backup whenever the document keeps one.
    EXPECT_EQ(GetParam().documentKind == 2 ? 0 : 1, host.resize.backupFrames.size());
}

INSTANTIATE_TEST_SUITE_P(Backup, ResizeBackup, ::testing::ValuesIn(kBackupCases), caseName<BackupCase>);

// ---- the host's observer and delegate ------------------------------------------------------

struct Observer final : IZResizeObserver {
    // Copies what it is given, so that the test can look at the frames after the drag is over.
    void OnShapesResized(const QPoint& p, const QPointF& c, const VuxResizeFrames& b, const VuxResizeFrames& d,
                         const VuxResizeFrames& a) override {
        ++calls;
        press = p;
        current = c;
        before = b;
        drawn = d;
        after = a;
    }
    int calls = 0;
    QPoint press;
    QPointF current;
    VuxResizeFrames before, drawn, after;
};

TEST_F(ShapeResize, TheObserverSeesTheFramesBeforeDrawnAndAfter) {
    Observer observer;
    host.resize.observer = &observer;
    const int a = add({1000, 1000, 1000, 500});
    // The frame lists are keyed by the drawing shape, not by the id, so the test needs this
    // pointer to look its shape up.
    drawing::AbstractShape* core = host.shapeRef(a)->drawingShape();

    drag(a, Right, {400, 0});

    ASSERT_EQ(1, observer.calls);
    // The press is at the middle of the right edge, x 1000 + 1000 and y 1000 + 500 / 2; the
    // current point is 400 further right.
    EXPECT_EQ(QPoint(2000, 1250), observer.press);
    EXPECT_EQ(QPointF(2400, 1250), observer.current);
    EXPECT_EQ(QRectF(1000, 1000, 1000, 500), observer.before.value(core));
    EXPECT_EQ(QRectF(1000, 1000, 1400, 500), observer.drawn.value(core));
    EXPECT_EQ(QRectF(1000, 1000, 1400, 500), observer.after.value(core));
}

// A resize whose commit is refused is taken back, and the observer hears nothing of it.
TEST_F(ShapeResize, TheObserverHearsNothingOfARefusedCommit) {
    Observer observer;
    host.resize.observer = &observer;
    const int a = add({1000, 1000, 1000, 500});
    pressAndMove(a, Right, {400, 0});
    // Refuses the next commit, counted after the moves, so it is the one made by the release.
    host.faults.fail(QStringLiteral("CommitTrans"), host.faults.calls(QStringLiteral("CommitTrans")) + 1);
    host.mouse.release(m_end, false, 0);
    // So the observer may be called only after the commit has succeeded; told earlier, it would
    // have heard of a resize that was then taken back.
    EXPECT_EQ(0, observer.calls);
    EXPECT_EQ(QRect(1000, 1000, 1000, 500), shape(a).frame.toRect());
    EXPECT_EQ(QStringList{}, undoKeys());
    host.faults.clear();
}

struct Delegate final : IZOperationDelegate {
    // Read from a field, so that one test can switch the same delegate from taking over to
    // declining.
    bool TakesOver() override { return takes; }
    HRESULT Run() override {
        ++runs;
        return 0;
    }
    void NotifyObserver(int32_t code) override { notices.push_back(code); }
    bool takes = false;
    int runs = 0;
    std::vector<int32_t> notices;
};

TEST_F(ShapeResize, ADelegateThatTakesTheResizeOverDoesItInstead) {
    Delegate delegate;
    delegate.takes = true;
    host.resize.operationDelegate = &delegate;
    const int a = add({1000, 1000, 1000, 500});

    drag(a, Right, {400, 0});

    EXPECT_EQ(1, delegate.runs);
    // Run here does no resizing, so an unchanged frame shows that the tool kept its hands off as
    // well.
    EXPECT_EQ(QRectF(1000, 1000, 1000, 500), shape(a).frame);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());

    // One that declines is told of the resize the tool did.
    delegate.takes = false;
    drag(a, Right, {400, 0});
    EXPECT_EQ(1, delegate.runs);
    // The list covers both drags. A single notice means that the resize the delegate took over was
    // not announced to it.
    EXPECT_EQ(std::vector<int32_t>{1}, delegate.notices);
    EXPECT_EQ(QRectF(1000, 1000, 1400, 500), shape(a).frame);
}

}  // namespace
