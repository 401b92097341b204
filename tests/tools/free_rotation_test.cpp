// The free-rotation mode as the host runs it: the free-rotate command pushes
// it, mouse gestures on the selected shapes turn or move them, and keys,
// characters, commands and presses end it or leave it on.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "tools/free_rotation.h"

using hostsim::Host;
using hostsim::Shape;

namespace {

constexpr double kPi = 3.14159265358979323846;
const QRectF kFrame(3000, 3000, 3000, 1500);
const QPointF kTopLeft = kFrame.topLeft();
// The top-left corner lies 63 degrees left of straight up from the centre
// (atan(750 / 1500) = 26.57 below the horizontal, truncated).
constexpr int kTopLeftAngle = -63;

// The point at a pointer angle about a pivot, half a degree inside the whole
// degree so that the tool's truncation lands on it.
QPointF pointerAt(QPointF pivot, double angle, double distance = 2400) {
    double m = 90.0 - angle;
    m += m >= 0 ? 0.5 : -0.5;
    const double r = m * kPi / 180.0;
    return pivot + distance * QPointF(std::cos(r), -std::sin(r));
}

struct FreeRotation : ::testing::Test {
    Host host;
    support::Gesture gesture{host};
    int id = 0;

    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        Shape s;
        s.type = hostsim::shapetype::kRect;
        s.frame = kFrame;
        id = host.model.add(s).id;
        host.model.selection = {id};
        ASSERT_EQ(0, host.exec(cmdid::kFreeRotate));
        ASSERT_NE(nullptr, mode());
    }
    const Shape& shape() const { return *host.model.find(id); }
    ZFreeRotation* mode() const {
        const auto& modals = host.uil.modalFilters();
        return modals.empty() ? nullptr : dynamic_cast<ZFreeRotation*>(modals.back());
    }
    QStringList undoKeys() const {
        QStringList keys;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) keys << e.key;
        return keys;
    }
    void key(uint32_t code, uint32_t mods = 0) {
        host.uil.OnKeyboard(keyev::kKeyDown, code, mods);
        host.uil.OnKeyboard(keyev::kKeyUp, code, mods);
    }
    void expectModeEnded() {
        EXPECT_EQ(nullptr, mode());
        EXPECT_EQ(0, host.layer.toolMode);
        EXPECT_TRUE(host.rubber.drawers().empty());
    }
    void expectNothingOpen() {
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_FALSE(host.view.viewportCaptured);
    }
};

TEST_F(FreeRotation, ACornerDragTurnsTheShapeAndTheModeStays) {
    EXPECT_EQ(2, host.layer.toolMode);
    gesture.drag(kTopLeft, pointerAt(kFrame.center(), kTopLeftAngle + 90), 0, 4);
    EXPECT_NEAR(90, shape().rot, 1e-3);
    EXPECT_EQ(kFrame, shape().frame);
    EXPECT_EQ(QStringList{QStringLiteral("DgUil_RotateObject")}, undoKeys());
    EXPECT_NE(nullptr, mode());
    hostsim::CommandItem item;
    host.state(cmdid::kFreeRotate, cmdkind::kToggle, &item);
    EXPECT_TRUE(item.checked);

    // The bottom-right corner now lies below and left of the centre: 206 degrees.
    const QPointF corner = hostsim::shapeToLayer(shape()).map(kFrame.bottomRight());
    gesture.drag(corner, pointerAt(kFrame.center(), 206 + 30), 0, 4);
    EXPECT_NEAR(120, shape().rot, 1e-3);
    EXPECT_EQ(2, undoKeys().size());
    EXPECT_NE(nullptr, mode());
    expectNothingOpen();
}

TEST_F(FreeRotation, WithCtrlATopLeftCornerTurnsTheShapeAboutItsBottomRight) {
    const QPointF bottomRight = kFrame.bottomRight();
    // About the bottom-right corner the top-left one lies at -63 as well.
    gesture.drag(kTopLeft, pointerAt(bottomRight, kTopLeftAngle + 37), shift::kCtrl, 4);
    EXPECT_NEAR(37, shape().rot, 1e-3);
    const QPointF now = hostsim::shapeToLayer(shape()).map(shape().frame.bottomRight());
    EXPECT_NEAR(bottomRight.x(), now.x(), 1.0);
    EXPECT_NEAR(bottomRight.y(), now.y(), 1.0);
    EXPECT_EQ(QStringList{QStringLiteral("DgUil_RotateObject")}, undoKeys());
}

TEST_F(FreeRotation, APressOnASideMiddleMovesTheShape) {
    const QPointF right(kFrame.right(), kFrame.center().y());
    gesture.drag(right, right + QPointF(300, 150), 0, 4);
    EXPECT_EQ(kFrame.translated(300, 150), shape().frame);
    EXPECT_EQ(0, shape().rot);
    EXPECT_EQ(QStringList{QStringLiteral("DgUil_MoveObject")}, undoKeys());
    EXPECT_NE(nullptr, mode());
    expectNothingOpen();
}

TEST_F(FreeRotation, EscDuringADragKeepsTheModeASecondEndsIt) {
    const QPointF to = pointerAt(kFrame.center(), kTopLeftAngle + 90);
    gesture.press(kTopLeft);
    gesture.moveTo(kTopLeft, to, 0, 4);
    key(vk::kEscape);
    host.mouse.release(to, false, 0);
    EXPECT_EQ(0, shape().rot);
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_NE(nullptr, mode());
    expectNothingOpen();
    key(vk::kEscape);
    expectModeEnded();
}

TEST_F(FreeRotation, EnterDuringADragCommitsTheTurnTheLastMoveShowed) {
    const QPointF to = pointerAt(kFrame.center(), kTopLeftAngle + 90);
    gesture.press(kTopLeft);
    gesture.moveTo(kTopLeft, to, 0, 4);
    // The key's drop point is (0, 0): it must not count.
    key(vk::kReturn);
    EXPECT_NEAR(90, shape().rot, 1e-3);
    host.mouse.release(to, false, 0);
    EXPECT_NEAR(90, shape().rot, 1e-3);
    EXPECT_EQ(1, undoKeys().size());
    EXPECT_NE(nullptr, mode());
    expectNothingOpen();
}

TEST_F(FreeRotation, RotatingBlocksCoOperativeEditingWhenTheHostAllowsIt) {
    mode()->EnterCoopFilterUil();
    const QPointF to = pointerAt(kFrame.center(), kTopLeftAngle + 90);
    gesture.press(kTopLeft);
    gesture.moveTo(kTopLeft, to, 0, 4);
    EXPECT_TRUE(host.uil.coopBlocked());
    host.mouse.release(to, false, 0);
    EXPECT_FALSE(host.uil.coopBlocked());
}

TEST_F(FreeRotation, ShapesThatMayRotateFreelyShowCornerCirclesTheOthersTheirOwnHandles) {
    Shape fixed;
    fixed.type = hostsim::shapetype::kRect;
    fixed.frame = QRectF(9000, 3000, 1500, 1500);
    fixed.props[QStringLiteral("norotate")] = 1;
    host.model.selection.append(host.model.add(fixed).id);
    QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);
    hostsim::RecordingPainter painter(&image, QTransform(), 1.0 / 15);
    EXPECT_EQ(0, mode()->gesturePaint(&painter));
    const QStringList calls = painter.calls();
    auto count = [&](const char* prefix) {
        return std::count_if(calls.begin(), calls.end(), [&](const QString& c) { return c.startsWith(QLatin1String(prefix)); });
    };
    // Four corner circles, and the other shape's eight squares and its rotation handle's circle.
    EXPECT_EQ(5, count("drawEllipse"));
    EXPECT_EQ(8, count("drawRect"));
}

struct EndRow {
    const char* name;
    std::function<HRESULT(Host&, support::Gesture&)> act;
    bool modeStays;
    HRESULT answer;
};

void PrintTo(const EndRow& row, std::ostream* os) { *os << row.name; }

const EndRow kEnds[] = {
    // Consumed: without that the shape-selection handler would push the mode again.
    {"TheFreeRotateCommandAgain", [](Host& h, support::Gesture&) { return h.exec(cmdid::kFreeRotate); }, false, 0},
    {"TheExitCommand", [](Host& h, support::Gesture&) { return h.uil.OnCommand(cmdgroup::kShape, cmdid::kExitRotate, 0, nullptr); },
     false, 0},
    {"AnotherDrawingCommandPassesOn",
     [](Host& h, support::Gesture&) { return h.uil.OnCommand(cmdgroup::kShape, cmdid::kInsertRectangle, 0, nullptr); },
     false, status::kNotHandled},
    {"TheHostsKeepCommand", [](Host& h, support::Gesture&) { return h.uil.OnCommand(GUID(), 42021, 0, nullptr); },
     true, status::kNotHandled},
    {"ACharacterPassesOn", [](Host& h, support::Gesture&) { return h.uil.OnWideChar('a'); }, false, status::kNotHandled},
    {"TheEndToolsNotification", [](Host& h, support::Gesture&) { return h.uil.OnNotify(0x303, 0, 0); }, false,
     status::kNotHandled},
    {"APressOffTheShapes",
     [](Host& h, support::Gesture& g) {
         g.click({12000, 10000});
         return h.mouse.lastResult();
     },
     false, status::kNotHandled},
};

struct FreeRotationEnds : FreeRotation, ::testing::WithParamInterface<EndRow> {};

TEST_P(FreeRotationEnds, TheModeEndsOrStays) {
    const EndRow& row = GetParam();
    ZFreeRotation* before = mode();
    const HRESULT answer = row.act(host, gesture);
    if (row.modeStays) {
        EXPECT_EQ(before, mode());
        EXPECT_EQ(row.answer, answer);
    } else {
        expectModeEnded();
        // What the mode passes on is the next handler's to answer.
        if (row.answer == 0) {
            EXPECT_EQ(0, answer);
        }
    }
    expectNothingOpen();
}

INSTANTIATE_TEST_SUITE_P(Ends, FreeRotationEnds, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndRow>& info) { return std::string(info.param.name); });

TEST(FreeRotateCommand, APushTheLayerRefusesStartsNoModeAndReturnsTheFailure) {
    Host host;
    ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
    host.faults.fail(QStringLiteral("PushFilterUil"));
    EXPECT_EQ(status::kFail, host.exec(cmdid::kFreeRotate));
    EXPECT_TRUE(host.uil.modalFilters().empty());
    EXPECT_EQ(0, host.layer.toolMode);
    EXPECT_TRUE(host.rubber.drawers().empty());
}

}  // namespace

namespace {

// Ctrl moves the pivot between the centre and the corner opposite the press:
// a key down takes its shift state, a key up the inverted one.
TEST_F(FreeRotation, CtrlKeysMoveThePivotBetweenTheCentreAndTheOppositeCorner) {
    gesture.press(kTopLeft);
    gesture.moveTo(kTopLeft, pointerAt(kFrame.center(), kTopLeftAngle + 30), 0, 4);
    ASSERT_EQ(ZFreeRotation::kRotating, mode()->rotateState());
    EXPECT_EQ(kFrame.center(), mode()->pivot());
    struct Step {
        VUX_KeyEvent ev;
        VUX_ShiftState ss;
        QPointF pivot;
    };
    const Step steps[] = {
        {keyev::kKeyDown, shift::kCtrl, kFrame.bottomRight()},
        {keyev::kKeyDown, shift::kCtrl, kFrame.bottomRight()},
        // The release as the host reports it, Ctrl still down: inverted, no Ctrl.
        {keyev::kKeyUp, shift::kCtrl, kFrame.center()},
        // A release reported without Ctrl inverts to a state with it.
        {keyev::kKeyUp, 0, kFrame.bottomRight()},
    };
    for (const Step& s : steps) {
        host.uil.OnKeyboard(s.ev, vk::kControl, s.ss);
        EXPECT_EQ(s.pivot, mode()->pivot()) << s.ev << " " << s.ss;
    }
    host.mouse.release(pointerAt(kFrame.center(), kTopLeftAngle + 30), false, 0);
}

}  // namespace
