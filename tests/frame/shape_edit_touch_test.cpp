// The selection handler's touch gestures on a brought-up drawing layer,
// delivered through the layer control as the host sends gesture records.
#include <gtest/gtest.h>

#include <QStringList>

#include "frame/shape_edit.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"

namespace {

using hostsim::Shape;

constexpr uint32_t kPan = 0, kTap = 1, kLongPress = 2, kDragStart = 3, kRotate = 7;
constexpr uint32_t kBegin = 1, kUpdate = 2, kEnd = 3;

// Records the context menus the handler opens.
class MenuRecordingEdit : public ZShapeEdit {
public:
    HRESULT OnRButtonUp(VUX_ShiftState ss, int x, int y, int menuFlag) override {
        menus.push_back({ss, x, y, menuFlag});
        return status::S_OK_;
    }
    struct Menu { VUX_ShiftState ss; int x, y, flag; };
    std::vector<Menu> menus;
};

class ShapeEditTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        a = add("a", QRectF(1500, 1500, 3000, 1500));
        b = add("b", QRectF(6000, 4500, 1500, 1500));
        host.log.take();
    }

    int add(const char* name, QRectF frame) {
        Shape s;
        s.name = QString::fromLatin1(name);
        s.frame = frame;
        return host.model.add(s).id;
    }
    void select(std::initializer_list<int> ids) { host.model.selection = QVector<int>(ids); }
    HRESULT touch(uint32_t kind, uint32_t phase, int x = 3000, int y = 2000, int32_t value = 0) {
        tagVUX_TouchGesture g;
        g.kind = kind;
        g.phase = phase;
        g.x = x;
        g.y = y;
        g.count = uint32_t(value);
        return host.uil.OnTouchGesture(g);
    }
    double rot(int id) { return host.model.find(id)->rot; }
    QStringList logLines(const char* prefix) {
        QStringList out;
        for (const QString& l : host.log.take())
            if (l.startsWith(QLatin1String(prefix))) out << l;
        return out;
    }
    MenuRecordingEdit* installMenuRecording() {
        zbase::ZComObject<MenuRecordingEdit>* e = nullptr;
        EXPECT_EQ(0, zbase::ZComObject<MenuRecordingEdit>::CreateInstance(&e));
        e->Init(&host.layer);
        e->InitShapeTreeCtrl(&host.layer);
        host.uil.SetSelectionUil(e);
        e->Release();  // the layer control keeps it
        return e;
    }
    ZShapeEdit* edit() { return dynamic_cast<ZShapeEdit*>(host.uil.selectionHandler()); }

    hostsim::Host host;
    int a = 0, b = 0;
};

// ---- rotation ---------------------------------------------------------------------------

struct RotationCase {
    const char* name;
    std::vector<int32_t> steps;
    HRESULT status;  // of the end
    double rot;      // of every selected shape afterwards
};

class ShapeEditTouchRotationTest : public ShapeEditTouchTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(ShapeEditTouchRotationTest, TheEndTurnsTheSelectionOnceByTheSum) {
    const RotationCase& c = GetParam();
    select({a, b});
    for (int32_t step : c.steps) EXPECT_EQ(status::S_OK_, touch(kRotate, kUpdate, 3000, 2000, step));
    EXPECT_TRUE(logLines("rotate").isEmpty()) << "nothing turns before the end";
    EXPECT_EQ(c.status, touch(kRotate, kEnd));
    EXPECT_DOUBLE_EQ(c.rot, rot(a));
    EXPECT_DOUBLE_EQ(c.rot, rot(b));
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ShapeEditTouchRotationTest,
    ::testing::Values(RotationCase{"MinusThirtyIsThreeThirty", {-10, -10, -10}, status::S_OK_, 330},
                      RotationCase{"StepsThatCancelRotateNothing", {10, -10}, status::kFail, 0},
                      RotationCase{"PositiveSteps", {40, 5}, status::S_OK_, 45},
                      RotationCase{"AnEndWithoutUpdates", {}, status::kFail, 0}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

TEST_F(ShapeEditTouchTest, RotationRunsTheHostsBandKeepsTheCursorAndCallsEachShapeAfter) {
    select({a, b});
    touch(kRotate, kUpdate, 3000, 2000, -10);
    touch(kRotate, kUpdate, 3000, 2000, -10);
    touch(kRotate, kEnd);
    EXPECT_EQ(QStringList({"rubber begin", "rubber draw 1", "rubber draw 1", "rotate a b by 340", "after-rotation a",
                           "after-rotation b", "cursor 0", "rubber end"}),
              host.log.take());
}

TEST_F(ShapeEditTouchTest, TheAccumulatorsStartAgainAfterAnEnd) {
    select({a});
    touch(kRotate, kUpdate, 3000, 2000, 10);
    touch(kRotate, kUpdate, 3000, 2000, -10);
    EXPECT_EQ(status::kFail, touch(kRotate, kEnd));
    touch(kRotate, kUpdate, 3000, 2000, 20);
    EXPECT_EQ(status::S_OK_, touch(kRotate, kEnd));
    EXPECT_DOUBLE_EQ(20, rot(a));
}

TEST_F(ShapeEditTouchTest, AnEndWithoutABeginLeavesTheCursorAndBandAlone) {
    select({a});
    EXPECT_EQ(status::kFail, touch(kRotate, kEnd));
    EXPECT_TRUE(host.log.take().isEmpty());
}

TEST_F(ShapeEditTouchTest, WithoutASelectionTheRotationFailsAndStillResets) {
    touch(kRotate, kUpdate, 3000, 2000, 30);
    EXPECT_EQ(status::kFail, touch(kRotate, kEnd));
    EXPECT_EQ(QStringList({"cursor 0"}), logLines("cursor"));
    select({a});
    touch(kRotate, kUpdate, 3000, 2000, 5);
    EXPECT_EQ(status::S_OK_, touch(kRotate, kEnd));
    EXPECT_DOUBLE_EQ(5, rot(a));
}

TEST_F(ShapeEditTouchTest, AFailingRangeRotationIsTheAnswer) {
    select({a});
    host.faults.fail(QStringLiteral("RangeIncrementRotation"));
    touch(kRotate, kUpdate, 3000, 2000, 30);
    EXPECT_EQ(status::kFail, touch(kRotate, kEnd));
    EXPECT_DOUBLE_EQ(0, rot(a));
}

TEST_F(ShapeEditTouchTest, TheHostsInputModeTwoKeepsTheRotation) {
    select({a});
    host.layer.inputMode = 2;
    EXPECT_EQ(status::S_OK_, touch(kRotate, kUpdate, 3000, 2000, 30));
    EXPECT_EQ(status::S_OK_, touch(kRotate, kEnd));
    EXPECT_DOUBLE_EQ(0, rot(a));
    EXPECT_TRUE(host.log.take().isEmpty());
}

TEST_F(ShapeEditTouchTest, OtherRotationPhasesAndKindsPassOn) {
    select({a});
    EXPECT_EQ(status::kNotHandled, touch(kRotate, kBegin));
    EXPECT_EQ(status::kNotHandled, touch(kRotate, 4));
    EXPECT_EQ(status::kNotHandled, touch(5, kBegin));
    EXPECT_EQ(status::kNotHandled, touch(8, kEnd));
}

TEST_F(ShapeEditTouchTest, AFloatNoiseAngleRotatesNothing) {
    select({a});
    EXPECT_EQ(status::kFail, edit()->OnShapeRotate(1e-7f));
    EXPECT_DOUBLE_EQ(0, rot(a));
}

struct SnapCase {
    const char* name;
    int32_t step;
    double rot;
};

class ShapeEditTouchSnapTest : public ShapeEditTouchTest, public ::testing::WithParamInterface<SnapCase> {};

// The snap takes the step it is given back out: the update that follows adds it.
TEST_P(ShapeEditTouchSnapTest, ANearRightAngleIsPulledToIt) {
    const SnapCase& c = GetParam();
    select({a});
    touch(kRotate, kUpdate, 3000, 2000, c.step);
    edit()->_AdjustIncrementAngle(0);
    touch(kRotate, kEnd);
    EXPECT_DOUBLE_EQ(c.rot, rot(a));
}

INSTANTIATE_TEST_SUITE_P(Angles, ShapeEditTouchSnapTest,
                         ::testing::Values(SnapCase{"EightyEightToNinety", 88, 90}, SnapCase{"FortyFiveStays", 45, 45},
                                           SnapCase{"OneEightyTwoToOneEighty", 182, 180},
                                           SnapCase{"ThreeFiftyEightToZero", 358, 0}),
                         [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

// ---- taps, long presses and drag starts -------------------------------------------------

TEST_F(ShapeEditTouchTest, ATapOnAShapeSelectsItAndTheReleaseGoesToTheToolThePressEntered) {
    EXPECT_EQ(status::S_OK_, touch(kTap, kBegin, 3000, 2000, 1));
    EXPECT_EQ(QVector<int>({a}), host.model.selection);
    EXPECT_EQ(nullptr, host.uil.localTool()) << "the tool had its release";
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_EQ(host.model.find(a)->frame, QRectF(1500, 1500, 3000, 1500));
}

TEST_F(ShapeEditTouchTest, ATapOnEmptyPageClearsTheSelection) {
    select({a, b});
    EXPECT_EQ(status::kNotHandled, touch(kTap, kBegin, 12000, 10000, 1));
    EXPECT_TRUE(host.model.selection.isEmpty());
    EXPECT_EQ(nullptr, host.uil.localTool());
}

TEST_F(ShapeEditTouchTest, OtherTapPhasesAnswerZero) {
    EXPECT_EQ(status::S_OK_, touch(kTap, kUpdate, 3000, 2000, 1));
    EXPECT_EQ(status::S_OK_, touch(kTap, 4, 3000, 2000, 1));
    EXPECT_EQ(status::S_OK_, touch(kTap, kEnd, 3000, 2000, 3));
    EXPECT_TRUE(host.model.selection.isEmpty());
}

TEST_F(ShapeEditTouchTest, ALongPressShowsTheRightClickMenu) {
    MenuRecordingEdit* e = installMenuRecording();
    select({a});
    EXPECT_EQ(status::S_OK_, touch(kLongPress, kBegin, 3000, 2000));
    ASSERT_EQ(1u, e->menus.size());
    EXPECT_EQ(shift::kLongPressReplay, e->menus[0].ss);
    EXPECT_EQ(3000, e->menus[0].x);
    EXPECT_EQ(2000, e->menus[0].y);
    EXPECT_EQ(1, e->menus[0].flag);
    EXPECT_EQ(nullptr, host.uil.localTool());
    EXPECT_EQ(status::kNotHandled, touch(kLongPress, kEnd, 3000, 2000));
    EXPECT_EQ(1u, e->menus.size());
}

TEST_F(ShapeEditTouchTest, ADragStartInsideTheSelectionSelectsTheShapeUnderTheFingerAlone) {
    for (uint32_t kind : {kPan, kDragStart}) {
        select({a, b});
        EXPECT_EQ(status::S_OK_, touch(kind, kBegin, 3000, 2000)) << kind;
        EXPECT_EQ(QVector<int>({a}), host.model.selection) << kind;
        EXPECT_NE(nullptr, host.uil.localTool()) << "the press entered the move tool";
        host.uil.LeaveLocalUil(0);
    }
}

TEST_F(ShapeEditTouchTest, ADragStartOutsideTheSelectionReplaysNothing) {
    select({b});
    EXPECT_EQ(status::S_OK_, touch(kDragStart, kBegin, 3000, 2000));
    EXPECT_EQ(QVector<int>({b}), host.model.selection);
    EXPECT_EQ(nullptr, host.uil.localTool());
}

TEST_F(ShapeEditTouchTest, ADragStartOnAShapeWhoseVisualStateIsSetPressesItOutsideTheSelection) {
    select({b});
    host.model.find(a)->props.insert(QStringLiteral("vstate"), 1);
    EXPECT_EQ(status::S_OK_, touch(kDragStart, kBegin, 3000, 2000));
    EXPECT_EQ(QVector<int>({a}), host.model.selection) << "the replayed press selected it";
    EXPECT_NE(nullptr, host.uil.localTool());
    host.uil.LeaveLocalUil(0);
}

TEST_F(ShapeEditTouchTest, ADragStartOffEveryShapeFailsAndLaterPhasesReplayNothing) {
    select({a});
    // The base's hit test fails off every shape.
    EXPECT_EQ(status::kFail, touch(kDragStart, kBegin, 12000, 10000));
    EXPECT_EQ(status::S_OK_, touch(kDragStart, kUpdate, 3000, 2000));
    EXPECT_EQ(QVector<int>({a}), host.model.selection);
    EXPECT_EQ(nullptr, host.uil.localTool());
}

}  // namespace
