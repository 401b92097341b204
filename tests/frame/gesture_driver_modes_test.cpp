// The drag's points left to the tool: the driver then tracks only the
// modifiers, whichever event is the drop.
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
    ZGestureDriver::DropAt dropAt;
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
    ZGestureDriver driver(owner, answers, m.dropAt);
    driver.placesPointsItself(m.ownPoints);
    driver.begin(mouse::kLButtonDown, 0, QPoint(100, 100));

    driver.route(mouse::kLButtonDown, 0, 100, 100);
    driver.route(mouse::kDragQuery, 0, 100, 100);
    driver.route(mouse::kDragStart, 0, 100, 100);
    driver.route(mouse::kMove, shift::kShift, 300, 200);
    EXPECT_EQ(shift::kShift, driver.modifiers());
    driver.route(mouse::kDragEnd, shift::kCtrl, 310, 210);
    // Dropped at the release, the drag runs on past the drag end.
    EXPECT_EQ(m.dropAt == ZGestureDriver::DropAt::Release, driver.dragging());
    EXPECT_EQ(m.released, driver.route(mouse::kLButtonUp, shift::kAlt, 320, 220));
    EXPECT_FALSE(driver.dragging());
    EXPECT_EQ(std::string(m.seen), answers.seen);
    EXPECT_EQ(m.cur, driver.cur());
    // Modifiers are tracked either way.
    EXPECT_EQ(shift::kAlt, driver.modifiers());
    EXPECT_EQ(shift::kCtrl, driver.prevModifiers());
    driver.cancel();
}

using DropAt = ZGestureDriver::DropAt;
const Mode kModes[] = {
    {"tracked, dropped at the drag end", DropAt::DragEnd, false, status::S_OK_,
     "press query begin drag drop(dragged) release", status::kNotHandled, {320, 220}},
    {"tracked, dropped at the release", DropAt::Release, false, status::S_OK_,
     "press query begin drag other drop(dragged)", status::S_OK_, {320, 220}},
    {"the tool's own points", DropAt::DragEnd, true, status::S_OK_, "press query begin drag drop(dragged) release",
     status::kNotHandled, {100, 100}},
    {"the tool's own points, dropped at the release", DropAt::Release, true, status::S_OK_,
     "press query begin drag other drop(dragged)", status::S_OK_, {100, 100}},
};

INSTANTIATE_TEST_SUITE_P(Modes, GestureDriverModes, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
