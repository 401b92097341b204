// The creation filters of curves, scribbles and freeforms, armed from the
// gallery: what the user's clicks, drags and keys give the host's freeform
// builder, and that each shape is one undo step or nothing at all.
#include <gtest/gtest.h>

#include <vector>

#include "create/curve_create_share_info.h"
#include "create/free_curve_create_share_info.h"
#include "create/polygon_create_share_info.h"
#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

constexpr int kCurve = 9, kFreeform = 10, kScribble = 11;

// RawPress: straight to the layer, past the view's mouse handling.
// Wide: a workspace far wider than the view.
// Snap: snapping to the grid on; Notify: the host's release notification.
enum class Op { Click, Press, RawPress, Move, Release, Key, Coop, Wide, Snap, Notify };
struct Step {
    Op op;
    double x = 0, y = 0;  // a key: x is its code
    uint32_t mods = 0;
};

struct Row {
    const char* name;
    int item;
    std::vector<Step> steps;
    QStringList builder;  // the builder's log lines
    const char* undoKey;  // null: nothing made
    bool armedAfter;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

Step click(double x, double y, uint32_t mods = 0) { return {Op::Click, x, y, mods}; }
Step press(double x, double y) { return {Op::Press, x, y}; }
Step move(double x, double y, uint32_t mods = 0) { return {Op::Move, x, y, mods}; }
Step release(double x, double y) { return {Op::Release, x, y}; }
Step key(uint32_t vk) { return {Op::Key, double(vk)}; }

const Row kRows[] = {
    {"CurveClosedNearItsStart",
     kCurve,
     {click(0, 0), click(1000, 0), click(1000, 1000), click(30, 30)},
     {"freeform start 0,0 0", "freeform node 1 0 50,0", "freeform node 1 0 50,50", "freeform node 1 0 0,0",
      "freeform convert 0 9 0"},
     "DgUil_InsertCurve",
     false},
    {"CurveEscEndsAtThePointerStraight",
     kCurve,
     {click(0, 0), click(1000, 0), move(1000, 600), key(vk::kEscape)},
     {"freeform start 0,0 0", "freeform node 1 0 50,0", "freeform node 0 0 50,30", "freeform convert 0 9 1"},
     "DgUil_InsertCurve",
     false},
    {"CurveCtrlClickMakesItsSegmentStraight",
     kCurve,
     {click(0, 0), click(1000, 0, shift::kCtrl), click(1000, 1000), key(vk::kReturn)},
     {"freeform start 0,0 0", "freeform node 0 0 50,0", "freeform node 1 0 50,50", "freeform node 0 0 50,50",
      "freeform convert 0 9 1"},
     "DgUil_InsertCurve",
     false},
    {"CurvePressOutsideTheDrawingAreaKeepsItsCoordinateUnscaled",
     kCurve,
     {{Op::Wide}, click(0, 0), click(1000, 0), {Op::RawPress, 9999999, 0}},
     {"freeform start 0,0 0", "freeform node 1 0 50,0", "freeform node 0 0 9999999,0", "freeform convert 0 9 1"},
     "DgUil_InsertCurve",
     false},
    {"CurveOfOnePointMakesNothing", kCurve, {click(0, 0), move(500, 500), key(vk::kReturn)}, {}, nullptr, false},
    {"CurveBackspaceDropsTheLastPoint",
     kCurve,
     {click(0, 0), click(1000, 0), click(2000, 0), key(vk::kBack), move(1000, 1000), key(vk::kReturn)},
     {"freeform start 0,0 0", "freeform node 1 0 50,0", "freeform node 0 0 50,50", "freeform convert 0 9 1"},
     "DgUil_InsertCurve",
     false},
    {"CurveCoopModeDiscards", kCurve, {click(0, 0), click(1000, 0), {Op::Coop}, press(2000, 0)}, {}, nullptr, false},
    {"ScribbleSampledEach101Units",
     kScribble,
     {press(0, 0), move(50, 50), move(150, 0), move(150, 90), move(150, 200), release(150, 200)},
     {"freeform start 0,0 0", "freeform node 1 0 7.5,0", "freeform node 1 0 7.5,10", "freeform convert 0 11 0"},
     "DgUil_InsertScribble",
     false},
    {"ScribbleReleasedNearItsStartCloses",
     kScribble,
     {press(0, 0), move(200, 0), move(200, 200), move(20, 20), release(20, 20)},
     {"freeform start 0,0 0", "freeform node 1 0 10,0", "freeform node 1 0 10,10", "freeform node 1 0 1,1",
      "freeform node 1 0 0,0", "freeform convert 0 11 0"},
     "DgUil_InsertScribble",
     false},
    {"ScribbleEnterMakesIt",
     kScribble,
     {press(0, 0), move(300, 0), key(vk::kReturn)},
     {"freeform start 0,0 0", "freeform node 1 0 15,0", "freeform convert 0 11 0"},
     "DgUil_InsertScribble",
     false},
    {"ScribbleEscDiscards", kScribble, {press(0, 0), move(150, 0), move(150, 200), key(vk::kEscape)}, {}, nullptr, false},
    {"ScribbleWithoutMovementMakesNothing", kScribble, {press(0, 0), move(100, 100), release(100, 100)}, {}, nullptr,
     false},
    {"FreeformClosedNearItsStart",
     kFreeform,
     {click(0, 0), click(1000, 0), click(1000, 1000), click(20, 20)},
     {"freeform start 0,0 0", "freeform node 0 0 50,0", "freeform node 0 0 50,50", "freeform node 0 0 0,0",
      "freeform convert 0 10 0"},
     "DgUil_InsertFreeForm",
     false},
    {"FreeformDragSamplesVerticesUnsnapped",
     kFreeform,
     {{Op::Snap}, press(0, 0), move(150, 0), move(150, 200), release(150, 200), key(vk::kReturn)},
     {"freeform start 0,0 0", "freeform node 0 0 7.5,0", "freeform node 0 0 7.5,10", "freeform convert 0 10 0"},
     "DgUil_InsertFreeForm",
     false},
    {"FreeformBackspaceDropsAVertexAndItsType",
     kFreeform,
     {click(0, 0), click(1000, 0), click(1000, 1000), key(vk::kBack), click(0, 1000), click(10, 10)},
     {"freeform start 0,0 0", "freeform node 0 0 50,0", "freeform node 0 0 0,50", "freeform node 0 0 0,0",
      "freeform convert 0 10 0"},
     "DgUil_InsertFreeForm",
     false},
    {"FreeformEscMakesWhatWasDrawn",
     kFreeform,
     {click(0, 0), click(1000, 0), move(2000, 2000), key(vk::kEscape)},
     {"freeform start 0,0 0", "freeform node 0 0 50,0", "freeform convert 0 10 0"},
     "DgUil_InsertFreeForm",
     false},
    {"FreeformTrailingDuplicateDropped",
     kFreeform,
     {click(0, 0), click(1000, 0), click(1000, 0), key(vk::kReturn)},
     {"freeform start 0,0 0", "freeform node 0 0 50,0", "freeform convert 0 10 0"},
     "DgUil_InsertFreeForm",
     false},
    {"FreeformCoopModeDiscards", kFreeform, {click(0, 0), click(1000, 0), {Op::Coop}, press(2000, 0)}, {}, nullptr,
     false},
    {"CurveReleaseNotificationEndsItAtThePointer",
     kCurve,
     {click(0, 0), click(1000, 0), move(1000, 1000), {Op::Notify}},
     {"freeform start 0,0 0", "freeform node 1 0 50,0", "freeform node 1 0 50,50", "freeform convert 0 9 0"},
     "DgUil_InsertCurve",
     false},
    {"FreeformReleaseNotificationEndsItAtThePointer",
     kFreeform,
     {click(0, 0), click(1000, 0), move(1000, 1000), {Op::Notify}},
     {"freeform start 0,0 0", "freeform node 0 0 50,0", "freeform node 0 0 50,50", "freeform convert 0 10 0"},
     "DgUil_InsertFreeForm",
     false},
};

class FreeformFilters : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }

    template <class Record>
    Record* record() {
        void* out = nullptr;
        host.filterMgr.getShareInfo(Record::kType)->QueryInterface(Record::kIid, &out);
        return static_cast<Record*>(out);
    }
    bool armed(int item) {
        switch (item) {
        case kCurve: return record<CurveCreateShareInfo>()->isActive();
        case kScribble: return record<FreeCurveCreateShareInfo>()->isActive();
        default: return record<PolygonCreateShareInfo>()->isActive();
        }
    }
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            const QPointF p(s.x, s.y);
            switch (s.op) {
            case Op::Click: gesture.click(p, s.mods); break;
            case Op::Press: gesture.press(p, s.mods); break;
            case Op::RawPress: host.uil.OnMouse(mouse::kLButtonDown, s.mods, int(s.x), int(s.y)); break;
            case Op::Move: host.mouse.move(p, s.mods); break;
            case Op::Release: gesture.release(p, s.mods); break;
            case Op::Key:
                host.uil.OnKeyboard(keyev::kKeyDown, uint32_t(s.x), s.mods);
                host.uil.OnKeyboard(keyev::kKeyUp, uint32_t(s.x), s.mods);
                break;
            case Op::Coop: host.document.coopEditMode = 2; break;
            case Op::Notify: host.uil.OnNotify(771, 0, 0); break;
            case Op::Snap: host.snapToGrid = true; break;
            case Op::Wide: host.workspaceRect = host.gridAreaRect = QRectF(0, 0, 2e7, 2e7); break;
            }
        }
    }
    QStringList builderLines() {
        QStringList out;
        for (const QString& line : host.log.take())
            if (line.startsWith(QLatin1String("freeform "))) out << line;
        return out;
    }
    void expectNothingOpen() {
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_FALSE(host.view.mouseGrabbed);
        EXPECT_TRUE(host.rubber.drawers().empty());
    }

    hostsim::Host host;
    support::Gesture gesture{host};
};

TEST_P(FreeformFilters, GiveTheBuilderWhatWasDrawnAsOneStep) {
    const Row& row = GetParam();
    ASSERT_EQ(0, host.exec(cmdid::kDynamicShape, row.item));
    host.log.take();
    play(row.steps);

    EXPECT_EQ(row.builder.join(QLatin1String(" | ")).toStdString(), builderLines().join(QLatin1String(" | ")).toStdString());
    const auto& undo = host.transactions.undoStack();
    if (row.undoKey) {
        ASSERT_EQ(1, undo.size());
        EXPECT_EQ(QLatin1String(row.undoKey), undo.last().key);
        ASSERT_EQ(1, host.model.shapes.size());
        EXPECT_EQ(hostsim::shapetype::kFreeform, host.model.shapes.first().type);
        EXPECT_EQ(QVector<int>{host.model.shapes.first().id}, host.model.selection);
    } else {
        EXPECT_TRUE(undo.isEmpty());
        EXPECT_TRUE(host.model.shapes.isEmpty());
    }
    EXPECT_EQ(row.armedAfter, armed(row.item));
    expectNothingOpen();
}

using FreeformTools = FreeformFilters;

// Armed to stay: Enter keeps each tool armed for the next shape (the
// freeform excepted), Esc disarms every one of them.
TEST_F(FreeformTools, LockedToolsStayArmedUntilEsc) {
    struct Case {
        int item;
        std::vector<Step> draw;
        bool armedAfterEnter;
    };
    const Case cases[] = {
        {kCurve, {click(0, 0), click(1000, 0), move(1000, 600)}, true},
        {kScribble, {press(0, 0), move(300, 0)}, true},
        {kFreeform, {click(0, 0), click(1000, 0)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The armed item chosen again with the keep-armed option locks it.
        ASSERT_EQ(0, host.exec(cmdid::kDynamicShape, c.item));
        ASSERT_EQ(0, host.exec(cmdid::kDynamicShape, c.item, cmdopt::kKeepArmed));
        const int made = host.transactions.undoStack().size();
        play(c.draw);
        play({key(vk::kReturn)});
        EXPECT_EQ(made + 1, host.transactions.undoStack().size());
        EXPECT_EQ(c.armedAfterEnter, armed(c.item));
        play({key(vk::kEscape)});
        EXPECT_FALSE(armed(c.item));
        expectNothingOpen();
    }
}



// One point: a straight band to the pointer; more: a smooth curve through them.
TEST_F(FreeformTools, CurveIsStraightUntilItsSecondPoint) {
    ASSERT_EQ(0, host.exec(cmdid::kDynamicShape, kCurve));
    play({click(0, 0), move(1000, 0)});
    EXPECT_TRUE(host.rubber.lastCalls.contains(QStringLiteral("drawPath 2 0,0,1000,0")));
    play({click(1000, 0), move(1000, 1000)});
    const QStringList paths = host.rubber.lastCalls.filter(QStringLiteral("drawPath "));
    ASSERT_EQ(1, paths.size());
    EXPECT_TRUE(paths.first().startsWith(QLatin1String("drawPath 7 ")));  // a start and two cubics
}

// After Backspace the band runs from the new last vertex to the pointer.
TEST_F(FreeformTools, FreeformBackspaceBandFollowsFromTheSecondVertex) {
    ASSERT_EQ(0, host.exec(cmdid::kDynamicShape, kFreeform));
    play({click(0, 0), click(1000, 0), click(1000, 1000), move(500, 2000), key(vk::kBack)});
    EXPECT_TRUE(host.rubber.lastCalls.contains(QStringLiteral("drawPolyline 0,0 1000,0")));
    EXPECT_TRUE(host.rubber.lastCalls.contains(QStringLiteral("drawLine 500,2000,1000,0")));
}

INSTANTIATE_TEST_SUITE_P(Gestures, FreeformFilters, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Each way a drawing ends (a closing click, a key, a press outside the
// drawing, the host's notice, the scribble's release) is the drop of its
// gesture: a build or a commit the host refuses leaves no step, nothing
// open, and the tool disarmed as after a shape that was made.
using RefusedFreeform = FreeformFilters;

TEST_P(RefusedFreeform, ARefusedBuildOrCommitLeavesNoStepAndNothingOpen) {
    const Row& row = GetParam();
    for (const char* fault : {"StartFreeform", "AddNodes", "ConvertToShape", "CommitTrans"}) {
        SCOPED_TRACE(fault);
        host.faults.clear();
        ASSERT_EQ(0, host.exec(cmdid::kDynamicShape, row.item));
        host.faults.fail(QLatin1String(fault));
        play(row.steps);
        host.faults.clear();
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        EXPECT_TRUE(host.model.shapes.isEmpty());
        EXPECT_EQ(row.armedAfter, armed(row.item));
        expectNothingOpen();
    }
}

std::vector<Row> rowsThatMakeAShape() {
    std::vector<Row> out;
    for (const Row& row : kRows)
        if (row.undoKey) out.push_back(row);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Gestures, RefusedFreeform, ::testing::ValuesIn(rowsThatMakeAShape()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
