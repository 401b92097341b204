// The drag's points left to the tool: the driver then tracks only the
// modifiers, whichever event is the drop, and stores the places the tool
// answers (a move's place, a drop's point, the data dropped back, the press
// a tool is entered with).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

// Answers that put each move where the next of their places says and note
// where the driver's points were when each answer ran.
class Placing : public ZGestureAnswers {
public:
    std::optional<QPoint> gesturePlace(VUX_ShiftState, const QPoint& pt) override {
        asked.push_back(pt);
        if (places.empty()) return std::nullopt;
        const std::optional<QPoint> at = places.front();
        places.erase(places.begin());
        return at;
    }
    HRESULT gestureDrag(VUX_ShiftState, const QPoint&) override {
        atDrag.push_back({driver->cur(), driver->prev()});
        return status::S_OK_;
    }
    GestureDrop gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint&, bool) override {
        atDrop = driver->cur();
        GestureDrop drop = dropStatus == status::S_OK_ ? GestureDrop::unchanged() : GestureDrop::failed(dropStatus);
        drop.at = dropAt;
        return drop;
    }
    HRESULT gestureDropped(VUX_MouseEvent, VUX_ShiftState, const QPoint&, HRESULT settled) override {
        atDropped = driver->cur();
        return settled;
    }

    ZGestureDriver* driver = nullptr;
    std::vector<std::optional<QPoint>> places;
    std::vector<QPoint> asked;
    std::vector<std::pair<QPoint, QPoint>> atDrag;  // current, previous
    std::optional<QPoint> dropAt;
    HRESULT dropStatus = status::S_OK_;
    QPoint atDrop, atDropped;
};

class GesturePlaces : public ::testing::Test {
protected:
    void SetUp() override {
        owner.InitShapeTreeCtrl(&host.layer);
        answers.driver = &driver;
        driver.placesPointsItself(true);
        driver.begin(mouse::kLButtonDown, 0, QPoint(100, 100));
        driver.route(mouse::kDragStart, 0, 100, 100);
    }
    void TearDown() override { driver.cancel(); }

    hostsim::Host host;
    ZLegacyUilBase owner;
    Placing answers;
    ZGestureDriver driver{owner, answers, ZGestureDriver::DropAt::Release};
};

// A move's place is the current and the previous point before the drag
// answer runs; no place leaves both where they were.
TEST_F(GesturePlaces, AMovesPlaceIsWhereTheDragAnswerFindsTheDrag) {
    answers.places = {QPoint(400, 100), std::nullopt, QPoint(-5, 7)};
    driver.route(mouse::kMove, 0, 300, 200);
    driver.route(mouse::kMove, 0, 350, 250);
    driver.route(mouse::kMove, 0, 360, 260);
    EXPECT_EQ((std::vector<QPoint>{{300, 200}, {350, 250}, {360, 260}}), answers.asked);
    using Points = std::pair<QPoint, QPoint>;
    EXPECT_EQ((std::vector<Points>{{{400, 100}, {400, 100}}, {{400, 100}, {400, 100}}, {{-5, 7}, {-5, 7}}}),
              answers.atDrag);
    EXPECT_EQ(QPoint(100, 100), driver.start());
}

// A place only while dragging, and only for a tool that places its points.
TEST_F(GesturePlaces, OnlyAPlacingToolsDragIsPlaced) {
    ZLegacyUilBase otherOwner;
    otherOwner.InitShapeTreeCtrl(&host.layer);
    Placing tracked;
    ZGestureDriver other(otherOwner, tracked);
    tracked.driver = &other;
    tracked.places = {QPoint(1, 1)};
    other.begin(mouse::kLButtonDown, 0, QPoint(10, 10));
    other.route(mouse::kDragStart, 0, 10, 10);
    other.route(mouse::kMove, 0, 20, 30);
    EXPECT_TRUE(tracked.asked.empty());
    EXPECT_EQ(QPoint(20, 30), other.cur());
    other.cancel();

    driver.route(mouse::kDragEnd, 0, 30, 30);
    driver.route(mouse::kLButtonUp, 0, 30, 30);
    answers.places = {QPoint(1, 1)};
    driver.route(mouse::kMove, 0, 40, 40);
    EXPECT_TRUE(answers.asked.empty()) << "a hover is not placed";
}

// The point a drop answers is the current point once the drop is answered,
// before what follows its step, whether the drop failed or not; a data drop's
// point is current before its answer runs.
TEST_F(GesturePlaces, ADropsPointIsCurrentBeforeWhatFollowsItsStep) {
    struct Case {
        const char* name;
        VUX_MouseEvent how;  // 0xFFFF: the release
        std::optional<QPoint> at;
        HRESULT status;
        QPoint atDrop, atDropped;
    };
    const Case cases[] = {
        {"a release that moves the point", 0xFFFF, QPoint(700, 800), status::S_OK_, {100, 100}, {700, 800}},
        {"a failed drop that moved it", 0xFFFF, QPoint(700, 800), status::kFail, {100, 100}, {700, 800}},
        {"a release that leaves it", 0xFFFF, std::nullopt, status::S_OK_, {100, 100}, {100, 100}},
        {"a key", ZGestureDriver::kKeyDrop, std::nullopt, status::S_OK_, {100, 100}, {100, 100}},
        {"the tool's data back at 50, 60", ZGestureDriver::kDataDrop, std::nullopt, status::S_OK_, {50, 60}, {50, 60}},
        {"the data back, then placed", ZGestureDriver::kDataDrop, QPoint(9, 9), status::S_OK_, {50, 60}, {9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.begin(mouse::kLButtonDown, 0, QPoint(100, 100));
        driver.route(mouse::kDragStart, 0, 100, 100);
        answers.dropAt = c.at;
        answers.dropStatus = c.status;
        if (c.how == 0xFFFF)
            driver.route(mouse::kLButtonUp, 0, 300, 300);
        else
            driver.dropBy(c.how, 0, QPoint(50, 60));
        EXPECT_EQ(c.atDrop, answers.atDrop);
        EXPECT_EQ(c.atDropped, answers.atDropped);
    }
}

// The press a tool is entered with, before its gesture opens: a way out
// then starts from the press and the press's modifiers.
TEST_F(GesturePlaces, TheEnteringPressIsCurrentBeforeTheGestureOpens) {
    driver.cancel();
    driver.entering(shift::kCtrl, QPoint(1234, 567));
    EXPECT_FALSE(driver.isOpen());
    EXPECT_EQ(QPoint(1234, 567), driver.cur());
    EXPECT_EQ(shift::kCtrl, driver.modifiers());
    // The layer's range holds: a press past it is its edge.
    driver.entering(0, QPoint(layerunit::kMax + 10, 0));
    EXPECT_EQ(QPoint(layerunit::kMax, 0), driver.cur());
    EXPECT_EQ(shift::kCtrl, driver.prevModifiers());
}

}  // namespace
