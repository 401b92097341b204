// The driver's two choices of a tool: the drop at the release rather than at
// the drag end, and the drag's points left to the tool.
#include <gtest/gtest.h>

#include <string>

#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "hostsim/hostsim.h"

namespace {

// Answers that note which of them ran, in order, with the drop's drag flag.
class Noted : public ZGestureAnswers {
public:
    HRESULT gesturePress(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note("press"); }
    HRESULT gestureQuery(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note("query"); }
    HRESULT gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note("begin"); }
    HRESULT gestureDrag(VUX_ShiftState, const QPoint&) override { return note("drag"); }
    HRESULT gestureHover(VUX_ShiftState, const QPoint&) override { return note("hover"); }
    GestureDrop gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint&, bool dragged) override {
        note(dragged ? "drop(dragged)" : "drop");
        return GestureDrop::unchanged(dropStatus);
    }
    HRESULT gestureRelease(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note("release"); }
    HRESULT gestureOther(VUX_MouseEvent, VUX_ShiftState, const QPoint&) override { return note("other"); }

    HRESULT note(const char* what) {
        if (!seen.empty()) seen += ' ';
        seen += what;
        return status::kNotHandled;
    }
    std::string seen;
    HRESULT dropStatus = status::S_OK_;
};

struct Mode {
    const char* name;
    bool dropAtRelease;
    bool ownPoints;
    HRESULT dropStatus;
    const char* seen;
    // What the release event answers.
    HRESULT released;
    // The current point after the release: the release's, or the begin's when the tool places it.
    QPoint cur;
};

class GestureDriverModes : public ::testing::TestWithParam<Mode> {};

TEST_P(GestureDriverModes, RouteTheDragAsTheToolChose) {
    const Mode& m = GetParam();
    hostsim::Host host;
    ZLegacyUilBase owner;
    owner.InitShapeTreeCtrl(&host.layer);
    Noted answers;
    answers.dropStatus = m.dropStatus;
    ZGestureDriver driver(owner, answers);
    driver.dropAtRelease(m.dropAtRelease);
    driver.placesPointsItself(m.ownPoints);
    driver.begin(mouse::kLButtonDown, 0, QPoint(100, 100));

    driver.route(mouse::kLButtonDown, 0, 100, 100);
    driver.route(mouse::kDragQuery, 0, 100, 100);
    driver.route(mouse::kDragStart, 0, 100, 100);
    driver.route(mouse::kMove, shift::kShift, 300, 200);
    EXPECT_EQ(shift::kShift, driver.modifiers());
    driver.route(mouse::kDragEnd, shift::kCtrl, 310, 210);
    // Dropped at the release, the drag runs on past the drag end.
    EXPECT_EQ(m.dropAtRelease, driver.dragging());
    EXPECT_EQ(m.released, driver.route(mouse::kLButtonUp, shift::kAlt, 320, 220));
    EXPECT_FALSE(driver.dragging());
    EXPECT_EQ(std::string(m.seen), answers.seen);
    EXPECT_EQ(m.cur, driver.cur());
    // Modifiers are tracked either way.
    EXPECT_EQ(shift::kAlt, driver.modifiers());
    EXPECT_EQ(shift::kCtrl, driver.prevModifiers());
    driver.cancel();
}

const Mode kModes[] = {
    {"at the drag end", false, false, status::S_OK_, "press query begin drag drop(dragged) release",
     status::kNotHandled, {320, 220}},
    {"at the release", true, false, status::S_OK_, "press query begin drag other drop(dragged) release",
     status::kNotHandled, {320, 220}},
    // The failed drop is the release's answer; the release still ends the gesture's part.
    {"a failed drop at the release", true, false, status::kFail,
     "press query begin drag other drop(dragged) release", status::kFail, {320, 220}},
    {"the tool's own points", false, true, status::S_OK_, "press query begin drag drop(dragged) release",
     status::kNotHandled, {100, 100}},
};

INSTANTIATE_TEST_SUITE_P(Modes, GestureDriverModes, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A release without a drag is still the drop's, told it was no drag.
TEST(GestureDriverModes, AReleaseWithoutDragDropsUndragged) {
    hostsim::Host host;
    ZLegacyUilBase owner;
    owner.InitShapeTreeCtrl(&host.layer);
    Noted answers;
    ZGestureDriver driver(owner, answers);
    driver.dropAtRelease(true);
    driver.begin(mouse::kLButtonDown, 0, QPoint(100, 100));
    driver.route(mouse::kLButtonDown, 0, 100, 100);
    driver.route(mouse::kMove, 0, 110, 100);
    driver.route(mouse::kLButtonUp, 0, 110, 100);
    EXPECT_EQ("press hover drop release", answers.seen);
    driver.cancel();
}

}  // namespace
