// The rotate tool, driven as the host drives it: a press on the rotation
// handle of a selected shape, the mouse sequence of a drag, the release (or a
// key), and the stand-in's model and undo stack afterwards.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "tools/shape_rotate.h"

using hostsim::Host;
using hostsim::Shape;

namespace {

constexpr double kPi = 3.14159265358979323846;
const QRectF kFrame(3000, 3000, 3000, 1500);
// From the centre: the rotation handle (20 pixels above the top edge), and a
// point well outside the shape.
constexpr double kHandleDistance = 750 + 300;
constexpr double kFar = 2400;

// The point at a pointer angle (degrees clockwise from straight up) about the
// frame's centre, half a degree inside the whole degree so that the tool's
// truncation lands on it.
QPointF pointerAt(double angle, double distance) {
    double m = 90.0 - angle;
    m += m >= 0 ? 0.5 : -0.5;
    const double r = m * kPi / 180.0;
    return kFrame.center() + distance * QPointF(std::cos(r), -std::sin(r));
}

struct ShapeRotate : ::testing::Test {
    Host host;
    support::Gesture gesture{host};

    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers)); }

    int add(const QRectF& frame, double rot = 0, bool flipH = false, const QVariantMap& props = {}) {
        Shape s;
        s.type = hostsim::shapetype::kRect;
        s.frame = frame;
        s.rot = rot;
        s.flipH = flipH;
        s.props = props;
        const int id = host.model.add(s).id;
        host.model.selection.append(id);
        return id;
    }
    const Shape& shape(int id) const { return *host.model.find(id); }
    QStringList undoKeys() const {
        QStringList keys;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) keys << e.key + QLatin1Char('/') + e.text;
        return keys;
    }
    ZShapeRotate* tool() {
        return dynamic_cast<ZShapeRotate*>(host.uil.localUils()->toolFor(0x50002));
    }
    void key(uint32_t code, uint32_t mods = 0) {
        host.uil.OnKeyboard(keyev::kKeyDown, code, mods);
        host.uil.OnKeyboard(keyev::kKeyUp, code, mods);
    }
    void expectNothingOpen() {
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_TRUE(host.rubber.drawers().empty());
    }
};

struct SweepRow {
    const char* name;
    double rotation;  // the shape's before the drag
    bool flipH;
    int sweep;        // the pointer's, degrees clockwise
    uint32_t mods;
    double want;
};

void PrintTo(const SweepRow& row, std::ostream* os) { *os << row.name; }

const SweepRow kSweeps[] = {
    {"QuarterTurn", 0, false, 90, 0, 90},
    {"UnsteppedSweep", 0, false, 44, 0, 44},
    {"ShiftStepsForward", 0, false, 44, shift::kShift, 30},
    // Taken on the sweep -44, not on 316 (which would step to 315).
    {"ShiftStepsBack", 0, false, -44, shift::kShift, 330},
    // 89 lies within 3 of 90.
    {"SnapsOntoTheAxis", 10, false, 79, 0, 90},
    {"ClearOfTheAxis", 10, false, 83, 0, 93},
    // Measured on the page, a mirrored shape turns the way the pointer does.
    {"MirroredShapeTurnsWithThePointer", 0, true, 60, 0, 60},
};

struct RotateSweep : ShapeRotate, ::testing::WithParamInterface<SweepRow> {};

TEST_P(RotateSweep, TheHandleDragTurnsTheShapeInOneStep) {
    const SweepRow& row = GetParam();
    const int id = add(kFrame, row.rotation, row.flipH);
    gesture.drag(pointerAt(row.rotation, kHandleDistance), pointerAt(row.rotation + row.sweep, kFar), row.mods, 4);
    EXPECT_NEAR(row.want, shape(id).rot, 1e-3);
    EXPECT_EQ(kFrame, shape(id).frame);
    EXPECT_EQ(QStringList{QStringLiteral("DgUil_RotateObject/Rotate Object")}, undoKeys());
    EXPECT_EQ(1, host.log.count(QStringLiteral("change-complete")));
    expectNothingOpen();
}

INSTANTIATE_TEST_SUITE_P(Sweeps, RotateSweep, ::testing::ValuesIn(kSweeps),
                         [](const ::testing::TestParamInfo<SweepRow>& info) { return std::string(info.param.name); });

TEST_F(ShapeRotate, EveryShapeThatMayRotateTurnsAboutItsOwnCentre) {
    const int dragged = add(kFrame);
    const QRectF other(9000, 1000, 1200, 600);
    const int turned = add(other, 20);
    const int locked = add(QRectF(9000, 6000, 1200, 600), 0, false, {{QStringLiteral("rotatelock"), 1}});
    gesture.drag(pointerAt(0, kHandleDistance), pointerAt(90, kFar));
    EXPECT_NEAR(90, shape(dragged).rot, 1e-3);
    EXPECT_NEAR(110, shape(turned).rot, 1e-3);
    EXPECT_EQ(other, shape(turned).frame);
    EXPECT_EQ(0, shape(locked).rot);
    EXPECT_EQ(1, undoKeys().size());
}

TEST_F(ShapeRotate, TheReleaseOfEachButtonEndsTheToolWithItsOwnAnswer) {
    struct Case {
        bool right;
        HRESULT want;
    };
    for (const Case c : {Case{false, status::S_OK_}, Case{true, status::kNotHandled}}) {
        SCOPED_TRACE(c.right ? "right" : "left");
        add(kFrame, 40);
        gesture.press(pointerAt(40, kHandleDistance), 0, c.right);
        ASSERT_EQ(tool(), host.uil.localTool());
        const VUX_MouseEvent up = c.right ? mouse::kRButtonUp : mouse::kLButtonUp;
        EXPECT_EQ(c.want, tool()->OnMouse(up, 0, 4500, 2700));
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_TRUE(undoKeys().isEmpty());
        host.model.shapes.clear();
        host.model.selection.clear();
    }
}

TEST_F(ShapeRotate, AKeyCommitBeforeAnyMoveChangesNoRotation) {
    const int id = add(kFrame, 40);
    const QPointF press = pointerAt(40, kHandleDistance);
    gesture.press(press);
    // The drag starts without a move reaching the tool.
    host.uil.OnMouse(mouse::kDragQuery, 0, int(press.x()), int(press.y()));
    host.uil.OnMouse(mouse::kDragStart, 0, int(press.x()), int(press.y()));
    key(vk::kReturn);
    EXPECT_EQ(40, shape(id).rot);
    EXPECT_TRUE(undoKeys().isEmpty());
    host.mouse.release(press, false, 0);
    expectNothingOpen();
}

TEST_F(ShapeRotate, KeysDuringTheDragCommitWhatWasShownOrNothing) {
    struct Case {
        uint32_t key;
        double want;
        int steps;
    };
    for (const Case c : {Case{vk::kReturn, 90, 1}, Case{vk::kSpace, 90, 1}, Case{vk::kEscape, 0, 0}}) {
        SCOPED_TRACE(c.key);
        const int id = add(kFrame);
        const QPointF from = pointerAt(0, kHandleDistance), to = pointerAt(90, kFar);
        gesture.press(from);
        gesture.moveTo(from, to, 0, 4);
        key(c.key);
        // The key ends the turn at once, its step settled.
        ASSERT_NE(nullptr, tool());
        EXPECT_EQ(ZShapeRotate::kFinished, tool()->rotateState());
        EXPECT_EQ(0, host.transactions.depth());
        host.mouse.release(to, false, 0);
        EXPECT_NEAR(c.want, shape(id).rot, 1e-3);
        EXPECT_EQ(c.steps, undoKeys().size());
        expectNothingOpen();
        host.model.shapes.clear();
        host.model.selection.clear();
        host.transactions.clear();
    }
}

TEST_F(ShapeRotate, AFailedRotationWriteTakesTheWholeTurnBack) {
    const int first = add(kFrame);
    const int second = add(QRectF(9000, 1000, 1200, 600));
    host.faults.fail(QStringLiteral("put_Rotation"), 2);
    gesture.drag(pointerAt(0, kHandleDistance), pointerAt(90, kFar));
    EXPECT_EQ(0, shape(first).rot);
    EXPECT_EQ(0, shape(second).rot);
    EXPECT_TRUE(undoKeys().isEmpty());
    expectNothingOpen();
}

}  // namespace
