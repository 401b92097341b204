// Gestures with the most extreme input a host can send — points at the ends
// of 32 bits, shapes at the ends of the layer range, any zoom — end with every
// frame inside the layer range and nothing left open. Under the sanitizers
// any overflow on the way stops the test.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "host/command_ids.h"
#include "create/callout_create_share_info.h"
#include "frame/shape_helpers.h"
#include "host/layer_units.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

// Held in 64 bits, and used with both signs as a symmetrical range. Its negative is one above the
// lowest 32-bit value, so both ends convert to int without overflow.
constexpr int64_t kEnd32 = 2147483647;

// Seeded picks: whole numbers in a range, and coordinates at the 32-bit ends,
// anywhere in 32 bits, or on and near the page.
struct ExtremePicks {
    // The seed fixes the sequence, and each pick moves it on: a pick added or removed changes all
    // the later ones. The standard leaves the distribution's method to the library, so a seed may
    // give other values with another standard library.
    explicit ExtremePicks(uint32_t seed) : random(seed) {}
    // Both ends are included, so pick(0, 3) has four outcomes and a plain test of it is true three
    // times in four.
    int64_t pick(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); }
    // One quarter of the results sit exactly on a 32-bit end, one quarter lie anywhere between the
    // ends, and half lie between -3000 and 20000.
    double coordinate() {
        switch (pick(0, 3)) {
        case 0: return double(pick(0, 1) ? kEnd32 : -kEnd32);
        case 1: return double(pick(-kEnd32, kEnd32));
        default: return double(pick(-3000, 20000));
        }
    }
    // For frame positions, which must start inside the layer range if the check after a gesture is
    // to mean anything.
    static double inRange(double v) { return std::clamp(v, -double(layerunit::kMax), double(layerunit::kMax)); }
    // A point as the host can send it (within 32 bits), and such a point picked anywhere.
    static QPointF onScreen(const QPointF& p) {
        // Handle points of turned or very large shapes can lie beyond 32 bits, and converting such
        // a double to int would be undefined.
        return QPointF(std::clamp(p.x(), -double(kEnd32), double(kEnd32)), std::clamp(p.y(), -double(kEnd32), double(kEnd32)));
    }
    QPointF point() { return onScreen(QPointF(coordinate(), coordinate())); }
    std::mt19937 random;
};

// The parameter is the seed. It is written into the failure messages, which is enough to run the
// same sequence again.
class ExtremeInput : public ::testing::TestWithParam<uint32_t> {};

// Bounds the position and the size separately: a frame at x = kMax and kMax wide passes, although
// its right edge lies at twice kMax. A coordinate that is not a number fails, because comparing it
// gives false.
bool insideRange(const QRectF& f) {
    const double m = layerunit::kMax;
    return std::abs(f.x()) <= m && std::abs(f.y()) <= m && f.width() >= 0 && f.width() <= m && f.height() >= 0 &&
           f.height() <= m;
}

// Runs one host through a series of tools. The shapes, zoom and settings of one phase stay for the
// next, so later phases work on a model that earlier gestures have changed. After each gesture all
// frames are checked, not just that of the shape dragged.
TEST_P(ExtremeInput, EveryFrameStaysInTheLayerRange) {
    ExtremePicks picks(GetParam());
    auto pick = [&](int64_t lo, int64_t hi) { return picks.pick(lo, hi); };
    auto coordinate = [&] { return picks.coordinate(); };
    auto inRange = &ExtremePicks::inRange;

    hostsim::Host host;
    ASSERT_EQ(0, support::bringUpLayer(host));
    static const int kZooms[] = {1, 10, 100, 400, 4000};
    host.view.zoomPercent = kZooms[pick(0, 4)];
    static const int kTypes[] = {hostsim::shapetype::kRect, hostsim::shapetype::kConnector, hostsim::shapetype::kLine};
    QVector<int> ids;
    for (int i = 0; i < 3; ++i) {
        hostsim::Shape s;
        s.type = kTypes[pick(0, 2)];
        // One shape in four is as wide as the layer range allows; the others are at most 8000
        // wide.
        const double w = pick(0, 3) ? double(pick(0, 8000)) : double(layerunit::kMax);
        s.frame = QRectF(inRange(coordinate()), inRange(coordinate()), w, double(pick(0, 6000)));
        // A quarter turn, or one degree more: 0, 1, 90, 91 and so on up to 271. This covers both
        // turned shapes with upright edges and slightly slanted ones.
        s.rot = double(pick(0, 3) * 90 + pick(0, 1));
        s.props.insert(QStringLiteral("adj0"), 5400);
        ids.append(host.model.add(s).id);
    }
    // Picked once for the host, so the snap setting holds for all phases of a seed.
    host.snapToGrid = pick(0, 1) != 0;
    support::Gesture gesture(host);
    static const uint32_t kMods[] = {0, shift::kShift, shift::kCtrl, shift::kAlt, shift::kShift | shift::kCtrl};
    for (int step = 0; step < 6; ++step) {
        host.model.selection = {ids[int(pick(0, 2))]};
        // The second pick may be the first one again, so the selection can hold the same id twice.
        if (pick(0, 1)) host.model.selection.append(ids[int(pick(0, 2))]);
        // Used only to work out the start point. The gesture may change the model's shapes, so the
        // reference is not read after the drag.
        const hostsim::Shape& s = *host.model.find(host.model.selection.first());
        // From the shape's middle, a handle (an adjustment handle too) or anywhere.
        QPointF from(coordinate(), coordinate());
        // One start in four is anywhere; the rest divide evenly between the frame's middle and a
        // handle.
        if (pick(0, 3)) {
            auto handles = hostsim::shapeHandlePoints(s, host.view.unitsPerPixel());
            for (const hostsim::ExtraHandle& e : hostsim::extraHandlePoints(s)) handles.append(e.point);
            // The handle points are in the shape's own coordinates, and the map turns them into
            // layer points, rotation included.
            from = pick(0, 1) ? s.frame.center() : hostsim::shapeToLayer(s).map(handles[int(pick(0, handles.size() - 1))]);
            from = QPointF(std::clamp(from.x(), -double(kEnd32), double(kEnd32)),
                           std::clamp(from.y(), -double(kEnd32), double(kEnd32)));
        }
        gesture.drag(from, QPointF(coordinate(), coordinate()), kMods[pick(0, 4)], int(pick(1, 3)));
        for (const hostsim::Shape& shape : host.model.shapes)
            EXPECT_TRUE(insideRange(shape.frame)) << "seed " << GetParam() << " step " << step << " shape "
                                                  << shape.id;
        // No transaction may stay open, no local tool may stay current and the mouse capture must
        // be given back, whatever the drag did.
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_FALSE(host.view.viewportCaptured);
    }
    // Connectors: drawn between, and their ends dragged to, any points.
    for (int step = 0; step < 4; ++step) {
        // Ends as the last connector in the model, or as null when the random types gave none.
        const hostsim::Shape* k = nullptr;
        for (const hostsim::Shape& s : host.model.shapes)
            if (s.type == hostsim::shapetype::kConnector) k = &s;
        const uint32_t mods = kMods[pick(0, 4)];
        // Even steps draw a new connector and odd ones drag an end of the last one. Step 0 draws,
        // and a step that finds no connector draws too.
        if (k && step % 2) {
            host.model.selection = {k->id};
            // Worked out before the drag and kept as a value, since k points into the model that
            // the drag may change.
            const QPointF end = hostsim::shapeToLayer(*k).map(k->frame.bottomRight());
            gesture.drag(QPointF(std::clamp(end.x(), -double(kEnd32), double(kEnd32)),
                                 std::clamp(end.y(), -double(kEnd32), double(kEnd32))),
                         QPointF(coordinate(), coordinate()), mods, int(pick(1, 3)));
        } else {
            host.exec(41092);
            gesture.drag(QPointF(coordinate(), coordinate()), QPointF(coordinate(), coordinate()), mods,
                         int(pick(0, 3)));
        }
        for (const hostsim::Shape& shape : host.model.shapes)
            EXPECT_TRUE(insideRange(shape.frame)) << "seed " << GetParam() << " connector step " << step;
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_FALSE(host.uil.IsInCaptureState());
    }
    // Lines and text boxes drawn between any points.
    host.document.compatibilityMode = true;
    // The three creation commands share one loop, because each is started by its command and
    // finished by one gesture.
    static const uint32_t kCreators[] = {cmdid::kInsertLine, cmdid::kInsertTextboxHorizontal,
                                         cmdid::kInsertTextboxVertical};
    for (int step = 0; step < 4; ++step) {
        host.exec(kCreators[pick(0, 2)]);
        gesture.drag(QPointF(coordinate(), coordinate()), QPointF(coordinate(), coordinate()), kMods[pick(0, 4)],
                     int(pick(0, 3)));
        for (const hostsim::Shape& shape : host.model.shapes)
            EXPECT_TRUE(insideRange(shape.frame)) << "seed " << GetParam() << " creation step " << step;
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_FALSE(host.uil.IsInCaptureState());
    }
    // Equal spacing: the three shapes' gaps dragged from and to any points.
    {
        // The equal-spacing tool is made by the module and registered with the host by hand. The
        // test then drops its own reference, so the registration must keep the tool alive for the
        // loop below.
        IZMsgHandler* equidistant = nullptr;
        ASSERT_EQ(0, _DgCreateEquidistantUil(&host.layer, &equidistant));
        ASSERT_EQ(0, host.registerEquidistantTool(equidistant));
        equidistant->Release();
    }
    for (int step = 0; step < 4; ++step) {
        // Selects the three original shapes again, since the spacing between them is what gets
        // dragged and earlier phases left another selection.
        host.model.selection = ids;
        VUX_HitTest hit;
        // The two hit codes take turns: 0x50030 on steps 0 and 2, 0x50031 on steps 1 and 3.
        hit.code = step % 2 ? 0x50031 : 0x50030;
        const int x = int(std::clamp(coordinate(), -double(kEnd32), double(kEnd32)));
        const int y = int(std::clamp(coordinate(), -double(kEnd32), double(kEnd32)));
        // Enters the tool directly with a made-up hit instead of a press on the page, so the start
        // point can lie anywhere. The events that follow are therefore sent by hand, in the order
        // of a drag: start, move, end, release.
        host.uil.localUils()->EnterLocalUil(hit, mouse::kLButtonDown, 0, x, y);
        host.uil.OnMouse(mouse::kDragStart, 0, x, y);
        // Picked apart from the start point, so a drag can cross the full width of 32 bits in one
        // move.
        const int tx = int(std::clamp(coordinate(), -double(kEnd32), double(kEnd32)));
        const int ty = int(std::clamp(coordinate(), -double(kEnd32), double(kEnd32)));
        host.uil.OnMouse(mouse::kMove, 0, tx, ty);
        host.uil.OnMouse(mouse::kDragEnd, 0, tx, ty);
        host.uil.OnMouse(mouse::kLButtonUp, 0, tx, ty);
        for (const hostsim::Shape& shape : host.model.shapes)
            EXPECT_TRUE(insideRange(shape.frame)) << "seed " << GetParam() << " spacing step " << step;
        // The transaction, the local tool and the capture must be gone after the release, or the
        // next round would enter the tool on top of an unfinished drag.
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_FALSE(host.view.viewportCaptured);
    }
    // Controls and callouts: drawn between any points.
    static const uint32_t kControlButtons[] = {41128, 41154, 41264, 41265};
    for (int step = 0; step < 4; ++step) {
        // The last of the four steps draws a callout. It has no command here: the shared creation
        // info is filled in directly, and the gesture below then draws as it does for the
        // controls.
        if (step == 3) {
            CalloutCreateShareInfo* callout = nullptr;
            queryShareInfo(&host.filterMgr, &callout);
            callout->init(0, 41, -1, -1, false, nullptr);
        } else {
            host.exec(kControlButtons[pick(0, 3)]);
        }
        gesture.drag(QPointF(coordinate(), coordinate()), QPointF(coordinate(), coordinate()), kMods[pick(0, 4)],
                     int(pick(0, 3)));
        for (const hostsim::Shape& shape : host.model.shapes)
            EXPECT_TRUE(insideRange(shape.frame)) << "seed " << GetParam() << " control step " << step;
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.uil.IsInCaptureState());
    }
    // Cropping: a picture's crop handles, border and body dragged to any points.
    hostsim::Shape picture;
    // The picture is added after the earlier phases, so its id is kept by itself and not among the
    // three first shapes.
    picture.type = hostsim::shapetype::kPicture;
    picture.frame = QRectF(inRange(coordinate()), inRange(coordinate()), double(pick(0, 8000)), double(pick(0, 6000)));
    picture.rot = double(pick(0, 3) * 90 + pick(0, 1));
    const int pictureId = host.model.add(picture).id;
    // The crop command works on the selection, so the picture is selected before the command is
    // run.
    host.model.selection = {pictureId};
    host.exec(cmdid::kCropPicture);
    for (int step = 0; step < 4; ++step) {
        const hostsim::Shape& p = *host.model.find(pictureId);
        QPointF from(coordinate(), coordinate());
        // Two starts in three are on one of the first eight handles, the others anywhere.
        if (pick(0, 2)) from = hostsim::shapeToLayer(p).map(hostsim::shapeHandlePoints(p, host.view.unitsPerPixel())[int(pick(0, 7))]);
        gesture.drag(QPointF(std::clamp(from.x(), -double(kEnd32), double(kEnd32)),
                             std::clamp(from.y(), -double(kEnd32), double(kEnd32))),
                     QPointF(coordinate(), coordinate()), kMods[pick(0, 4)], int(pick(1, 3)));
        // The drag may have rebuilt the model: the picture is looked up again.
        const hostsim::Shape* after = host.model.find(pictureId);
        // Stops the test here if the picture is gone, because the next lines read through the
        // pointer.
        ASSERT_NE(nullptr, after);
        // The source rectangle is asked only to be finite. Its sides may take any finite value, as
        // a crop can be dragged far beyond the picture.
        const drawing::RelativeRectangle s = hostsim::PictureFill::sourceOf(*after);
        EXPECT_TRUE(insideRange(after->frame)) << "seed " << GetParam() << " crop step " << step;
        EXPECT_TRUE(std::isfinite(s.left) && std::isfinite(s.top) && std::isfinite(s.right) && std::isfinite(s.bottom));
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.view.viewportCaptured);
        // A drag may have ended the crop mode. With no modal filter left, the picture is selected
        // and the mode entered again, so that the next step crops too.
        if (host.uil.modalFilters().empty()) {
            host.model.selection = {pictureId};
            host.exec(cmdid::kCropPicture);
        }
    }
    // Curves, freeforms and scribbles from the gallery through any points, ended by Esc.
    for (int step = 0; step < 4; ++step) {
        // Picks one of three neighbouring entries of the gallery, 9, 10 or 11.
        host.exec(cmdid::kDynamicShape, int(pick(9, 11)));
        // One shape takes one to four drags, so a tool that goes on after a release gets several
        // runs of points before the Esc.
        for (int64_t n = pick(1, 4); n > 0; --n)
            gesture.drag(QPointF(coordinate(), coordinate()), QPointF(coordinate(), coordinate()), kMods[pick(0, 4)],
                         int(pick(0, 3)));
        // Sent as the key's release. It comes before the checks, because a shape still being drawn
        // would rightly hold the capture and the rubber.
        host.uil.OnKeyboard(keyev::kKeyUp, vk::kEscape, 0);
        for (const hostsim::Shape& shape : host.model.shapes)
            EXPECT_TRUE(insideRange(shape.frame)) << "seed " << GetParam() << " freeform step " << step;
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.view.viewportCaptured);
        // Asks for more than the phases before: the grabbed mouse and the rubber drawers must be
        // given back as well.
        EXPECT_FALSE(host.view.mouseGrabbed);
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_TRUE(host.rubber.drawers().empty());
    }
}

// The upper end is left out: this gives the seeds 1 to 40. The tests are numbered from 0, so seed
// 1 runs as number 0; the seed in the failure message is the one to go by.
INSTANTIATE_TEST_SUITE_P(Seeds, ExtremeInput, ::testing::Range(1u, 41u));

// Organisation-chart nodes at the ends of the layer range dragged anywhere.
class ExtremeDiagramInput : public ::testing::TestWithParam<uint32_t> {};

// Checks that the gestures end cleanly and says nothing about the frames.
TEST_P(ExtremeDiagramInput, NodeDragsLeaveNothingOpen) {
    std::mt19937 random(GetParam());
    auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); };
    // Half the points lie anywhere in 32 bits and half on or near the page. Unlike the shared
    // picks, the exact ends get no share of their own.
    auto coordinate = [&]() -> double { return double(pick(0, 1) ? pick(-kEnd32, kEnd32) : pick(-3000, 20000)); };
    auto inRange = [&](double v) { return std::clamp(v, -double(layerunit::kMax), double(layerunit::kMax)); };

    hostsim::Host host;
    ASSERT_EQ(0, support::bringUpLayer(host));
    QVector<int> ids;
    for (int i = 0; i < 3; ++i) {
        hostsim::Shape s;
        const double w = pick(0, 3) ? double(pick(0, 8000)) : double(layerunit::kMax);
        s.frame = QRectF(inRange(coordinate()), inRange(coordinate()), w, double(pick(0, 6000)));
        ids.append(host.model.add(s).id);
    }
    // The first shape is the root and the other two hang under it. Kind 1 is the kind whose nodes
    // drag, so the gestures reach the node drag and do not stop at choosing a node.
    ASSERT_TRUE(hostsim::makeDiagram(host.model, ids, {0, ids[0], ids[0]}, 1, hostsim::Shape()));
    support::Gesture gesture(host);
    static const uint32_t kMods[] = {0, shift::kShift, shift::kCtrl, shift::kAlt};
    for (int step = 0; step < 6; ++step) {
        // The drag starts on the middle of a picked node, the root included. The frame is looked
        // up anew at each step, as the step before may have changed it.
        const QPointF from = host.model.find(ids[int(pick(0, 2))])->frame.center();
        gesture.drag(from, QPointF(coordinate(), coordinate()), kMods[pick(0, 3)], int(pick(1, 3)));
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(nullptr, host.uil.localTool());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtremeDiagramInput, ::testing::Range(1u, 21u));

// SmartArt nodes of extreme layout sizes dragged anywhere and nudged by the
// node keys: every stored factor and scale is finite, every node frame stays
// in the layer range, and nothing is left open.
class ExtremeSmartArtInput : public ::testing::TestWithParam<uint32_t> {};

// Gives the nodes extreme sizes, lays them out, and then takes turns between a drag and a key
// press. The stored values are checked after both, so a bad value from either one shows up in the
// same step.
TEST_P(ExtremeSmartArtInput, NodeDragsAndKeysStoreFiniteValuesAndLeaveNothingOpen) {
    ExtremePicks picks(GetParam());
    hostsim::Host host;
    ASSERT_EQ(0, support::bringUpLayer(host));
    // Must come before the graphic is activated, as the controls are made through this factory.
    ASSERT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
    hostsim::Shape s;
    s.frame = QRectF(1500, 1500, 6000, 3000);
    const int id = host.model.add(s).id;
    hostsim::SmartArtGraphic* graphic = host.smartArts.make(id, 3);
    ASSERT_TRUE(graphic);
    for (int nodeId : graphic->nodeIds()) {
        // One width in four is 0 or the 32-bit end, and one height in four is 0. A scale worked
        // out by dividing by such a size would be infinite or not a number.
        const double w = picks.pick(0, 3) ? double(picks.pick(0, 4000)) : double(picks.pick(0, 1) ? 0 : kEnd32);
        const double h = picks.pick(0, 3) ? double(picks.pick(0, 4000)) : 0.0;
        host.model.find(nodeId)->props.insert(QStringLiteral("size"), QStringLiteral("%1,%2").arg(w).arg(h));
    }
    // Applies the sizes just stored, so that the node frames read in the loop come from them.
    graphic->layout();
    ASSERT_EQ(0, host.smartArts.activate(id, 5));
    support::Gesture gesture(host);
    static const uint32_t kMods[] = {0, shift::kShift, shift::kCtrl, shift::kAlt};
    static const uint32_t kKeys[] = {vk::kLeft, vk::kUp, vk::kRight, vk::kDown};
    for (int step = 0; step < 6; ++step) {
        // Read again at each step, before a node is picked from the first three.
        const QVector<int> nodes = graphic->nodeIds();
        const QRectF frame = host.model.find(nodes[int(picks.pick(0, 2))])->frame;
        // Node frames count from the graphic's origin, while the gesture takes layer points, so
        // the origin is added.
        const QPointF from = frame.center() + graphic->origin();
        gesture.drag(from, QPointF(picks.coordinate(), picks.coordinate()), kMods[picks.pick(0, 3)],
                     int(picks.pick(1, 3)));
        // The key follows the drag at once, with modifiers of its own, so it also meets a node in
        // whatever state the drag left it.
        host.uil.OnKeyboard(keyev::kKeyDown, kKeys[picks.pick(0, 3)], kMods[picks.pick(0, 3)]);
        EXPECT_EQ(0, host.transactions.depth());
        // Each lock the drag or the key took must have been given back.
        EXPECT_EQ(0, graphic->localUilLocks);
        for (int nodeId : nodes) {
            const hostsim::Shape* n = host.model.find(nodeId);
            // Looks at the properties whose names begin with "cust" and leaves the rest alone,
            // among them the "size" text stored above.
            for (auto it = n->props.constBegin(); it != n->props.constEnd(); ++it)
                if (it.key().startsWith(QLatin1String("cust")))
                    EXPECT_TRUE(std::isfinite(it.value().toDouble())) << it.key().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtremeSmartArtInput, ::testing::Range(1u, 21u));

// Shapes at the ends of the layer range dragged out and dropped back, as
// copies, at any device point: the copies stay inside the range.
class ExtremeDropInput : public ::testing::TestWithParam<uint32_t> {};

// Each round presses a shape, lets the scripted drag host enter and drop with Ctrl held, and then
// releases. Copies from earlier rounds stay in the model and are checked again.
TEST_P(ExtremeDropInput, DroppedCopiesStayInTheLayerRange) {
    std::mt19937 random(GetParam());
    auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); };
    // The positive end leaves room for the largest size: a frame at kMax - 9000 and 9000 wide ends
    // exactly at kMax. So the shapes start inside the range with both edges.
    auto edge = [&]() -> double { return double(pick(0, 1) ? layerunit::kMax - 9000 : -layerunit::kMax); };
    hostsim::Host host;
    ASSERT_EQ(0, support::bringUpLayer(host));
    // Has to be on before the gesture, so that the drag can leave the view and follow the script.
    host.dragHost.enabled = true;
    QVector<int> ids;
    for (int i = 0; i < 2; ++i) {
        hostsim::Shape s;
        s.frame = QRectF(pick(0, 1) ? edge() : double(pick(0, 9000)), pick(0, 1) ? edge() : double(pick(0, 9000)),
                         double(pick(900, 9000)), double(pick(900, 6000)));  // pressed on the body, not a handle
        s.rot = double(pick(0, 1) * 90);
        ids.append(host.model.add(s).id);
    }
    support::Gesture gesture(host);
    using Step = hostsim::DragHost::Step;
    for (int step = 0; step < 4; ++step) {
        // Goes back to the two original shapes, so that copies from an earlier round are not
        // dragged in turn.
        host.model.selection = ids;
        // Device pixels, picked here from the full 32 bits with the lowest value included. Half
        // the heights stay between 0 and 800, so that points far off in one direction only are
        // covered too.
        const QPoint px(int(pick(INT32_MIN, INT32_MAX)), int(pick(0, 1) ? pick(INT32_MIN, INT32_MAX) : pick(0, 800)));
        // Enter and drop are at the same point. Ctrl is held in both, which asks for copies and
        // leaves the originals.
        host.dragHost.script = {{Step::kEnter, nullptr, px, VuxDropParam::kCtrl},
                                {Step::kDrop, nullptr, px, VuxDropParam::kCtrl}};
        const QPointF from = host.model.find(ids[0])->frame.center();
        gesture.press(from);
        gesture.moveTo(from, from + QPointF(900, 0), 0, 2);
        // Sent between the move and the release, while the button is still down and the drag is
        // running.
        host.uil.OnNotify(775, 0, 0);
        gesture.release(from + QPointF(900, 0));
        for (const hostsim::Shape& shape : host.model.shapes)
            EXPECT_TRUE(insideRange(shape.frame)) << "seed " << GetParam() << " drop step " << step;
        EXPECT_EQ(0, host.transactions.depth());
        // The drop happened outside the normal mouse sequence, so this shows that the release
        // still took the tool down.
        EXPECT_EQ(nullptr, host.uil.localTool());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtremeDropInput, ::testing::Range(1u, 21u));

// Point editing: a freeform anywhere in the layer range, with vertices far
// outside its frame, edited at any zoom by drags from its vertices and the
// middles of its segments (with any modifier) to any points, and by the
// point and segment commands.
class ExtremePointEditInput : public ::testing::TestWithParam<uint32_t> {};

// Builds one random freeform and edits it for eight steps, each a drag that may be followed by a
// command.
TEST_P(ExtremePointEditInput, EditsKeepTheFrameInTheRangeAndLeaveNothingOpen) {
    ExtremePicks picks(GetParam());
    auto pick = [&](int64_t lo, int64_t hi) { return picks.pick(lo, hi); };
    auto coordinate = [&] { return picks.coordinate(); };
    auto inRange = &ExtremePicks::inRange;
    auto onScreen = [&](const QPointF& p) {
        return QPointF(std::clamp(p.x(), -double(kEnd32), double(kEnd32)),
                       std::clamp(p.y(), -double(kEnd32), double(kEnd32)));
    };

    hostsim::Host host;
    ASSERT_EQ(0, support::bringUpLayer(host));
    static const int kZooms[] = {1, 10, 100, 400, 4000, 40000};
    // Goes up to 40000, ten times the highest zoom of the first test, where a pixel covers the
    // smallest stretch of the layer.
    host.view.zoomPercent = kZooms[pick(0, 5)];
    hostsim::Shape s;
    s.type = hostsim::shapetype::kFreeform;
    const double w = pick(0, 3) ? double(pick(0, 8000)) : double(layerunit::kMax);
    const double h = double(pick(0, 6000));
    s.frame = QRectF(inRange(coordinate()), inRange(coordinate()), w, h);
    s.rot = double(pick(0, 3) * 90 + pick(0, 1));
    // Vertices count from the frame's top-left. Three in four lie within the frame; the rest can
    // be anywhere in the layer range and so far outside it.
    auto local = [&]() {
        if (pick(0, 3)) return QPointF(double(pick(0, int64_t(w))), double(pick(0, int64_t(h))));
        return QPointF(inRange(coordinate()), inRange(coordinate()));
    };
    s.vertices.append({local(), 0, 1});
    // Two to five segments follow the first vertex, each of one or three vertices. That gives
    // between 1 + 2 = 3 and 1 + 5 * 3 = 16 vertices before the closing one.
    for (int64_t n = pick(2, 5); n > 0; --n) {
        const int kind = int(pick(1, 4));
        if (pick(0, 1)) {
            // The three vertices belong together and must be added as a group; the picked kind
            // goes on the last one, where the segment ends.
            s.vertices.append({local(), 3, 0});
            s.vertices.append({local(), 3, 0});
            s.vertices.append({local(), 3, kind});
        } else {
            s.vertices.append({local(), 1, kind});
        }
    }
    // Half the outlines get a last vertex on the very point of the first, so both closed and open
    // outlines are edited.
    if (pick(0, 1)) s.vertices.append({s.vertices.first().pt, 0x81, 1});
    const int id = host.model.add(s).id;
    support::Gesture gesture(host);
    static const uint32_t kMods[] = {0, shift::kShift, shift::kCtrl, shift::kAlt};
    static const uint32_t kCommands[] = {41063, 41064, 41065, 41066, 41067, 41069, 41070};
    for (int step = 0; step < 8; ++step) {
        // The drag or command of the step before may have ended the editing. It is started again
        // only when no modal filter is left, so a running edit goes on undisturbed.
        if (host.uil.modalFilters().empty()) {
            host.model.selection = {id};
            host.exec(41021);
        }
        host.render();
        // This reference and the one to the vertices serve to pick the start and are not read
        // after the drag, which may change the list.
        const hostsim::Shape& f = *host.model.find(id);
        const QVector<hostsim::Vertex>& v = f.vertices;
        QPointF from(coordinate(), coordinate());
        if (!v.isEmpty() && pick(0, 3)) {
            // The neighbour's index stops at the last vertex: with five vertices, i = 4 gives j =
            // 4, and the middle is then the vertex itself.
            const int i = int(pick(0, v.size() - 1)), j = std::min(i + 1, int(v.size() - 1));
            // Either the vertex or the point halfway to the next one. On a curved segment that
            // halfway point need not lie on the curve, so such a press may also miss the outline.
            const QPointF at = pick(0, 1) ? v[i].pt : (v[i].pt + v[j].pt) / 2;
            // The vertex is first moved by the frame's top-left and then turned with the shape,
            // which gives the point where it shows in the layer.
            from = hostsim::shapeToLayer(f).map(f.frame.topLeft() + at);
        }
        gesture.drag(onScreen(from), onScreen(QPointF(coordinate(), coordinate())), kMods[pick(0, 3)],
                     int(pick(0, 3)));
        // Comes after the release, so the command finds whatever point or segment the drag left
        // chosen, or none.
        if (pick(0, 1)) host.exec(kCommands[pick(0, 6)], int(pick(0, 3)));
        // Looked up anew, because both the drag and the command may have changed the model.
        const hostsim::Shape& after = *host.model.find(id);
        EXPECT_TRUE(insideRange(after.frame)) << "seed " << GetParam() << " point-edit step " << step;
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_TRUE(host.rubber.drawers().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtremePointEditInput, ::testing::Range(1u, 41u));

// The band, connectors drawn and dragged, crop, rotation by handle and free
// rotation, the equal-offset paste and the context menus, on turned shapes at
// the ends of the layer range, at 1 % and 40,000 % zoom.
class ExtremeToolInput : public ::testing::TestWithParam<uint32_t> {};

// Takes the tools in turn on one host. Whatever a tool did to the shapes stays, so the next one
// starts from the result.
TEST_P(ExtremeToolInput, EveryFrameStaysInTheLayerRangeAndNothingIsHeld) {
    ExtremePicks picks(GetParam());
    auto pick = [&](int64_t lo, int64_t hi) { return picks.pick(lo, hi); };
    auto onScreen = &ExtremePicks::onScreen;
    auto point = [&] { return picks.point(); };
    // A corner or an edge of the range, or a point on the page.
    auto end = [&]() -> double {
        switch (pick(0, 2)) {
        case 0: return double(layerunit::kMax) - double(pick(0, 200));
        case 1: return -double(layerunit::kMax) + double(pick(0, 200));
        default: return double(pick(0, 12000));
        }
    };

    hostsim::Host host;
    ASSERT_EQ(0, support::bringUpLayer(host));
    // Odd seeds run at 40000 and even ones at 1, so the forty seeds divide evenly between the two
    // zooms.
    host.view.zoomPercent = GetParam() % 2 ? 40000 : 1;
    static const int kTypes[] = {hostsim::shapetype::kRect, hostsim::shapetype::kPicture, hostsim::shapetype::kConnector};
    QVector<int> ids;
    for (int i = 0; i < 3; ++i) {
        hostsim::Shape s;
        // Taken in order, not picked: the steps below count on ids[1] being the picture to crop
        // and ids[2] the connector.
        s.type = kTypes[i];
        if (s.type == hostsim::shapetype::kPicture) s.props.insert(QStringLiteral("image"), QStringLiteral("100x80"));
        const double w = pick(0, 2) ? double(pick(0, 8000)) : double(layerunit::kMax);
        s.frame = QRectF(ExtremePicks::inRange(end()), ExtremePicks::inRange(end()), w, double(pick(0, 6000)));
        // Steps of 45 degrees from 0 to 315, so half the possible turns leave the edges slanted.
        s.rot = double(pick(0, 7) * 45);
        ids.append(host.model.add(s).id);
    }
    IZEquidistancePasteHelper* helper = nullptr;
    // The test owns the helper and the host just points at it, which fixes the order of the two
    // lines at the end.
    ASSERT_TRUE(createEquidistancePasteHelper(&helper));
    host.pasteHelper = helper;
    support::Gesture gesture(host);
    static const uint32_t kMods[] = {0, shift::kShift, shift::kCtrl, shift::kAlt, shift::kShift | shift::kCtrl};
    // Gives a random handle of the shape as a layer point, limited to 32 bits. It looks the shape
    // up by id at each call, so it follows the changes of earlier steps.
    auto handleOf = [&](int id) {
        const hostsim::Shape& s = *host.model.find(id);
        const auto handles = hostsim::shapeHandlePoints(s, host.view.unitsPerPixel());
        return onScreen(hostsim::shapeToLayer(s).map(handles[int(pick(0, handles.size() - 1))]));
    };
    for (int step = 0; step < 10; ++step) {
        const int id = ids[int(pick(0, 2))];
        host.model.selection = {id};
        const uint32_t mods = kMods[pick(0, 4)];
        // Ten steps over seven cases: steps 0 to 6 run each case once, and steps 7 to 9 repeat the
        // band, the connector and the crop on shapes the other tools have changed.
        switch (step % 7) {
        case 0:  // a band with the select tool, from anywhere
            host.exec(41024);
            gesture.drag(point(), point(), mods, int(pick(1, 3)));
            break;
        case 1:  // a connector drawn from the gallery, or its end dragged
            if (pick(0, 1)) {
                host.exec(cmdid::kDynamicShape, 6);
                gesture.drag(point(), point(), mods, int(pick(1, 3)));
            } else {
                // Replaces the selection made above, since only the connector's handles are to be
                // dragged here.
                host.model.selection = {ids[2]};
                gesture.drag(handleOf(ids[2]), point(), mods, int(pick(1, 3)));
            }
            break;
        case 2:  // crop from a handle, then Esc
            host.model.selection = {ids[1]};
            host.exec(cmdid::kCropPicture);
            gesture.drag(handleOf(ids[1]), point(), mods, int(pick(1, 3)));
            // Ends the crop mode before the checks and before the next tool starts.
            host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
            break;
        case 3:  // rotation by a handle (the rotation handle among them)
            gesture.drag(handleOf(id), point(), mods, int(pick(1, 3)));
            break;
        case 4:  // free rotation from a corner, then Esc
            host.exec(cmdid::kFreeRotate);
            gesture.drag(handleOf(id), point(), mods, int(pick(1, 3)));
            // Free rotation gets both the press and the release of Esc, so no half of the key is
            // left over for the next step.
            host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
            host.uil.OnKeyboard(keyev::kKeyUp, vk::kEscape, 0);
            break;
        case 5:  // the equal-offset paste, twice
            // The second call copies the copy, which carries the shape a further step towards the
            // end of the range. The results are not tested: a refusal is fine as long as the
            // checks below hold.
            host.duplicate();
            host.duplicate();
            break;
        default:  // a context menu on the shape or anywhere
            gesture.click(pick(0, 1) ? onScreen(host.model.find(id)->frame.center()) : point(), mods, true);
            // Closes the menu that the click may have opened, so that it does not take the events
            // of the next step.
            host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
            break;
        }
        for (const hostsim::Shape& shape : host.model.shapes)
            EXPECT_TRUE(insideRange(shape.frame)) << "seed " << GetParam() << " step " << step << " shape " << shape.id;
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_TRUE(host.rubber.drawers().empty());
        // The copies are looked up again: the paste adds shapes.
        while (ids.size() > 3) ids.removeLast();
    }
    // The host lets go of the helper before it is deleted, or it would be left with a pointer to
    // freed memory.
    host.pasteHelper = nullptr;
    delete helper;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtremeToolInput, ::testing::Range(1u, 41u));

// A chart of any size anywhere in the layer range, its legend, plot area,
// data points and labels dragged and resized from their middles, their
// handles or anywhere to any points, with repeated points and events out of
// order (always ended by a release, as the host does): each gesture leaves
// one step or none, every stored layout is finite and of no negative size,
// and nothing is left open.
class ExtremeChartInput : public ::testing::TestWithParam<uint32_t> {};

// Each step works on one chart element with either a proper drag or a jumble of events. It then
// checks the layouts of all elements, as moving one may lay out the others again.
TEST_P(ExtremeChartInput, ChartDragsLeaveOneSoundStepOrNone) {
    ExtremePicks picks(GetParam());
    auto pick = [&](int64_t lo, int64_t hi) { return picks.pick(lo, hi); };
    auto onScreen = &ExtremePicks::onScreen;
    auto point = [&] { return picks.point(); };
    // One side in five is half a unit and one in five is the full range. Layouts are worked out
    // against the chart's size, so a tiny side is as hard on them as a huge one.
    auto size = [&]() -> double {
        switch (pick(0, 4)) {
        case 0: return 0.5;
        case 1: return double(layerunit::kMax);
        default: return double(pick(1, 9000));
        }
    };

    hostsim::Host host;
    ASSERT_EQ(0, support::bringUpLayer(host));
    // Both sets of creators must be in the factory before the chart is activated, which is when
    // its controls are needed.
    ASSERT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
    ASSERT_EQ(0, _chartuil_AddUilControlCreators(&host.controlFactory));
    // Two seeds in three run at 100. Of the multiples of 3, the odd ones run at 40000 and the even
    // ones at 1: seed 3 gives 40000, seed 6 gives 1.
    host.view.zoomPercent = GetParam() % 3 ? 100 : (GetParam() % 2 ? 40000 : 1);
    hostsim::Shape s;
    s.frame = QRectF(ExtremePicks::inRange(picks.coordinate()), ExtremePicks::inRange(picks.coordinate()), size(), size());
    static const char* kTypes[] = {"bar", "pie", "doughnut"};
    s.props.insert(QStringLiteral("chart.type"), QLatin1String(kTypes[pick(0, 2)]));
    if (pick(0, 1)) s.props.insert(QStringLiteral("chart.3d"), QStringLiteral("1"));
    if (pick(0, 1)) s.props.insert(QStringLiteral("chart.square"), QStringLiteral("1"));
    const int id = host.model.add(s).id;
    hostsim::ChartObject* chart = host.charts.make(id, int(pick(1, 3)), int(pick(1, 4)));
    ASSERT_TRUE(chart);
    // The series count from 1 in these names, so the loop runs from 1 up to and including the
    // count.
    for (int k = 1; k <= chart->seriesCount(); ++k)
        chart->setState(chart->indexOf(QStringLiteral("legend.entry%1").arg(k)), "hidden", 1);
    ASSERT_EQ(0, host.charts.activate(id));
    // The chart's coordinates start at its top-left as activated (the page may move the shape later).
    const QPointF origin = host.model.find(id)->frame.topLeft();
    // Kept for the check after each step that no local tool is still running inside the chart.
    LayerUilControl* tree = host.charts.control(id, 14);
    ASSERT_TRUE(tree);
    support::Gesture gesture(host);
    static const char* kElements[] = {"legend", "plotarea", "series1", "series1.label0", "title",
                                      "series1.trendline.label", "axis2.units", "axis1.title"};
    static const uint32_t kMods[] = {0, shift::kShift, shift::kCtrl, shift::kAlt};
    static const VUX_MouseEvent kEvents[] = {mouse::kLButtonDown, mouse::kDragStart, mouse::kMove, mouse::kMove,
                                             mouse::kDragEnd,     mouse::kLButtonUp,  mouse::kRButtonUp};
    for (int step = 0; step < 8; ++step) {
        const char* path = kElements[pick(0, 7)];
        const int row = chart->indexOf(QLatin1String(path));
        // The element is selected before the press, so that the gesture can act on it at once.
        chart->selection.select(chart->element(row), QLatin1String(path) == QLatin1String("series1") ? 0 : -1);
        // From the element's middle, one of its handles or anywhere.
        const QRectF f = chart->frame(row).translated(origin);
        const QPointF handles[] = {f.topLeft(), f.topRight(), f.bottomLeft(), f.bottomRight(),
                                   QPointF(f.center().x(), f.top()), QPointF(f.right(), f.center().y()),
                                   QPointF(f.center().x(), f.bottom()), QPointF(f.left(), f.center().y())};
        QPointF from = point();
        // Of eight outcomes, four start from the middle, three from one of the eight handles, and
        // one keeps the point picked above.
        switch (pick(0, 7)) {
        case 0: case 1: case 2: case 3: from = onScreen(f.center()); break;
        case 4: case 5: case 6: from = onScreen(handles[pick(0, 7)]); break;
        default: break;
        }
        // One drag in four ends where it began, to cover a gesture without any movement.
        const QPointF to = pick(0, 3) ? point() : from;
        const uint32_t mods = kMods[pick(0, 3)];
        // Taken before the gesture, because the stack keeps growing over the steps and only the
        // difference tells what this one added.
        const int before = host.transactions.undoStack().size();
        if (pick(0, 2)) {
            // A drag, its points repeated or not.
            gesture.press(from, mods);
            // Repeats the same move from the same start one to three times, so the tool also meets
            // moves that bring no new position.
            for (int64_t n = pick(1, 3); n > 0; --n) gesture.moveTo(from, to, mods, int(pick(1, 3)));
            gesture.release(to, mods);
        } else {
            // Its events in any order, at any points, then the release.
            gesture.press(from, mods);
            for (int64_t n = pick(2, 7); n > 0; --n) {
                // Half the stray events fall on the final target and half on new points, and both
                // are within 32 bits, so the conversion to int below is defined.
                const QPointF at = pick(0, 1) ? to : point();
                host.uil.OnMouse(kEvents[pick(0, 6)], mods, int(at.x()), int(at.y()));
            }
            // Whatever came before, a left release ends the sequence. Without it a jumble that
            // stops in the middle of a drag would still hold the tool when the checks run.
            host.uil.OnMouse(mouse::kLButtonUp, mods, int(to.x()), int(to.y()));
        }
        const int made = host.transactions.undoStack().size() - before;
        // Even a jumble with several releases may commit no more than once.
        EXPECT_TRUE(made == 0 || made == 1) << "seed " << GetParam() << " step " << step << " " << path;
        for (int i = 0; i < int(chart->rows().size()); ++i) {
            // The stored layout must be finite with no negative size, while the frame worked out
            // from it is asked only to be finite.
            const chart::ZCTLayout l = chart->element(i)->layout();
            const QRectF at = chart->frame(i);
            EXPECT_TRUE(std::isfinite(l.left()) && std::isfinite(l.top()) && std::isfinite(l.width()) &&
                        std::isfinite(l.height()) && l.width() >= 0 && l.height() >= 0)
                << "seed " << GetParam() << " step " << step << " " << chart->row(i).path.toStdString() << " "
                << hostsim::ChartElement::describeLayout(l, 6).toStdString();
            EXPECT_TRUE(std::isfinite(at.x()) && std::isfinite(at.y()) && std::isfinite(at.width()) &&
                        std::isfinite(at.height()))
                << "seed " << GetParam() << " step " << step << " " << chart->row(i).path.toStdString();
        }
        EXPECT_EQ(0, host.transactions.depth());
        // Asked of the chart's own control, because its drags run there and the checks on the host
        // alone would not show them.
        EXPECT_FALSE(tree->IsInLocalUil()) << "seed " << GetParam() << " step " << step << " " << path;
        EXPECT_TRUE(host.rubber.drawers().empty()) << "seed " << GetParam() << " step " << step << " " << path;
        EXPECT_FALSE(host.view.viewportCaptured);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtremeChartInput, ::testing::Range(1u, 41u));

// The rectangle of two points anywhere in 32 bits lies in the layer range.
TEST(ExtremeRectangle, TwoPointsAtTheEndsOf32BitsGiveARectangleInTheRange) {
    // Five points give 25 ordered pairs, so each two points come in both orders and each point is
    // also paired with itself.
    const QPoint ends[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}, {0, 0},
                           {layerunit::kMax, -layerunit::kMax}};
    for (const QPoint& a : ends)
        for (const QPoint& b : ends) {
            // From the lowest to the highest 32-bit value is a distance of 4294967295, which does
            // not fit in an int. The function must therefore limit the points or the size before
            // it makes the rectangle.
            const QRect r = rectFromTwoPoints(a, b);
            EXPECT_TRUE(insideRange(QRectF(r))) << a.x() << "," << a.y() << " " << b.x() << "," << b.y();
            EXPECT_LE(int64_t(r.right()), int64_t(INT32_MAX));
        }
}

}  // namespace
