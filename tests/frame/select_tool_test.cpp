// The select-objects mode on a brought-up drawing layer: command 41024 turns
// it on and off, a band from free page selects, the band is drawn through the
// rubber service, and presses it does not own go where they went without it.
#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>
#include <string>
#include <vector>

#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

constexpr uint32_t kSelectObjects = 41024;
constexpr uint32_t kCheckedKind = 0x204;
// Options of a tool that keeps its band presses and is not cancelled by the user.
constexpr int32_t kConsuming[] = {0, 1, 0};
constexpr int32_t kNotCancelled[] = {0, 0, 0};

class SelectToolTest : public ::testing::Test {
protected:
    // The host's bring-up; with options, a layer whose only select tool is
    // the one registered with them.
    void bringUp(const int32_t* options = nullptr) {
        if (!options) {
            ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        } else {
            ASSERT_EQ(0, _Dg_InitializeUilGbl(host.uil.getCmdDispatch(), nullptr));
            ASSERT_EQ(0, _Dg_InitializeUil(nullptr, &host.uil));
            ASSERT_EQ(0, _Dg_RegisterSelectTool(&host.uil, options));
        }
        a = add("a", QRectF(1000, 1000, 1000, 1000));
        b = add("b", QRectF(3000, 1000, 1000, 1000));
        c = add("c", QRectF(6000, 1000, 2000, 1000));
        host.log.take();
    }
    int add(const char* name, QRectF frame) {
        hostsim::Shape s;
        s.name = QString::fromLatin1(name);
        s.frame = frame;
        return host.model.add(s).id;
    }
    bool checked() {
        hostsim::CommandItem item;
        host.state(kSelectObjects, kCheckedKind, &item);
        return item.checked;
    }
    std::string lastRubberCalls() const { return host.rubber.lastCalls.join(QLatin1Char('\n')).toStdString(); }

    hostsim::Host host;
    support::Gesture gesture{host};
    int a = 0, b = 0, c = 0;
};

TEST_F(SelectToolTest, TheCommandTurnsTheModeOnAndASecondOneOff) {
    bringUp();
    EXPECT_FALSE(checked());
    EXPECT_EQ(0, host.exec(kSelectObjects));
    EXPECT_TRUE(checked());
    EXPECT_EQ(0, host.exec(kSelectObjects));
    EXPECT_FALSE(checked());
    // Off, a drag on free page leaves the selection to the selection handler alone.
    host.model.selection = {c};
    gesture.drag(QPointF(500, 500), QPointF(5000, 3000));
    EXPECT_EQ(QVector<int>(), host.model.selection);
    EXPECT_FALSE(host.view.viewportCaptured);
}

// ---- the band's selection ---------------------------------------------------------------

struct BandCase {
    const char* name;
    bool consuming;  // registered with options (0, 1, 0)
    bool contain;    // `band-contain`
    uint32_t mods;
    QVector<const char*> before, after;  // selections by name, in selection order
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

// The band runs from (500, 500) to (3500, 2500): a wholly inside, b half, c outside.
const BandCase kBandCases[] = {
    {"ContainTakesOnlyTheShapesWhollyInside", false, true, 0, {}, {"a"}},
    {"TouchTakesEveryShapeTheBandMeets", false, false, 0, {}, {"a", "b"}},
    {"WithoutShiftThePressClearsTheEarlierSelection", false, false, 0, {"c"}, {"a", "b"}},
    {"ShiftTogglesTheShapesInsideAndKeepsTheRest", true, false, shift::kShift, {"a", "c"}, {"c", "b"}},
};

class SelectToolBand : public SelectToolTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(SelectToolBand, SelectsByTheApplicationsRule) {
    const BandCase& row = GetParam();
    bringUp(row.consuming ? kConsuming : nullptr);
    host.bandContain = row.contain;
    auto ids = [this](const QVector<const char*>& names) {
        QVector<int> out;
        for (const char* n : names) out << host.model.findByName(QString::fromLatin1(n))->id;
        return out;
    };
    host.model.selection = ids(row.before);
    host.exec(kSelectObjects);
    gesture.drag(QPointF(500, 500), QPointF(3500, 2500), row.mods);
    EXPECT_EQ(ids(row.after), host.model.selection);
    // The band's capture is given back and the tool stays on.
    EXPECT_FALSE(host.view.viewportCaptured);
    EXPECT_TRUE(checked());
    EXPECT_TRUE(host.transactions.undoStack().empty());
}

INSTANTIATE_TEST_SUITE_P(, SelectToolBand, ::testing::ValuesIn(kBandCases),
                         [](const ::testing::TestParamInfo<BandCase>& i) { return std::string(i.param.name); });

// ---- the band's drawing ----------------------------------------------------------------

TEST_F(SelectToolTest, TheBandIsOneDashedRectangleInTheHostsColours) {
    bringUp();
    host.keys.options[9] = 0xFF102030u;
    host.keys.options[10] = 0x80405060u;
    host.exec(kSelectObjects);
    gesture.press(QPointF(600, 600));
    gesture.moveTo(QPointF(600, 600), QPointF(3600, 2100), 0, 3);
    // One rectangle as dragged, then the painter's own pen and brush back.
    const QStringList expected = {
        QStringLiteral("setPen #102030 0 style=6 cap=flat dash=2,1"),
        QStringLiteral("setBrush #405060@128"),
        QStringLiteral("drawRects 600,600,3000,1500"),
        QStringLiteral("setPen #000000 1"),
        QStringLiteral("setBrush none"),
    };
    EXPECT_EQ(expected.join(QLatin1Char('\n')).toStdString(), lastRubberCalls());
    gesture.release(QPointF(3600, 2100));
    EXPECT_TRUE(host.rubber.drawers().empty());
}

TEST_F(SelectToolTest, ABandOfZeroSizeDrawsNothing) {
    bringUp();
    host.exec(kSelectObjects);
    gesture.press(QPointF(600, 600));
    host.mouse.move(QPointF(1600, 1600), 0);
    host.mouse.move(QPointF(600, 600), 0);
    EXPECT_EQ("", lastRubberCalls());
    gesture.release(QPointF(600, 600));
}

// ---- switching off -------------------------------------------------------------------------

struct EscCase {
    const char* name;
    const int32_t* options;
    bool staysOn;
};

void PrintTo(const EscCase& c, std::ostream* os) { *os << c.name; }

const EscCase kEscCases[] = {
    {"TurnsTheModeOff", nullptr, false},
    {"IsPassedOnWhenTheUserMayNotCancel", kNotCancelled, true},
};

class SelectToolEsc : public SelectToolTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(SelectToolEsc, DuringABand) {
    bringUp(GetParam().options);
    host.model.selection = {c};
    host.exec(kSelectObjects);
    gesture.press(QPointF(500, 500));
    gesture.moveTo(QPointF(500, 500), QPointF(3500, 2500));
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
    EXPECT_EQ(GetParam().staysOn, checked());
    if (!GetParam().staysOn) {
        // The band is gone with its capture; the release selects nothing.
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_TRUE(host.rubber.drawers().empty());
    }
    gesture.release(QPointF(3500, 2500));
    EXPECT_EQ(GetParam().staysOn ? QVector<int>({a, b}) : QVector<int>(), host.model.selection);
}

INSTANTIATE_TEST_SUITE_P(, SelectToolEsc, ::testing::ValuesIn(kEscCases),
                         [](const ::testing::TestParamInfo<EscCase>& i) { return std::string(i.param.name); });

TEST_F(SelectToolTest, ATypedCharacterOrADoubleClickOnEmptyPageTurnsTheModeOff) {
    bringUp();
    host.exec(kSelectObjects);
    host.uil.OnWideChar('x');
    EXPECT_FALSE(checked());
    host.exec(kSelectObjects);
    host.mouse.breakDoubleClick();
    for (int i = 0; i < 2; ++i) {
        host.mouse.press(QPointF(500, 500), false, 0);
        host.mouse.release(QPointF(500, 500), false, 0);
    }
    EXPECT_FALSE(checked());
    EXPECT_FALSE(host.view.viewportCaptured);
}

// ---- presses the band does not own ---------------------------------------------------------

// The drag query captures the view whether or not a band runs; the release gives it back.
struct CaptureCase {
    const char* name;
    bool claimed;        // the shape-tree control claims the press point
    const char* fault;   // a host operation that fails
    QPointF press;
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

const CaptureCase kCaptureCases[] = {
    {"APointTheShapeTreeClaims", true, nullptr, QPointF(500, 500)},
    {"AShapePressTheRegistryRefuses", false, "LocalUils.EnterLocalUil", QPointF(1500, 1500)},
};

class SelectToolCapture : public SelectToolTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(SelectToolCapture, IsGivenBackAtTheReleaseWithoutABand) {
    bringUp(kConsuming);
    host.layer.pointClaimed = GetParam().claimed;
    if (GetParam().fault) host.faults.fail(QString::fromLatin1(GetParam().fault));
    host.exec(kSelectObjects);
    gesture.press(GetParam().press);
    gesture.moveTo(GetParam().press, GetParam().press + QPointF(2000, 2000));
    EXPECT_TRUE(host.view.viewportCaptured);
    gesture.release(GetParam().press + QPointF(2000, 2000));
    EXPECT_FALSE(host.view.viewportCaptured);
    EXPECT_EQ(QVector<int>(), host.model.selection);
    EXPECT_EQ(QRectF(1000, 1000, 1000, 1000), host.model.find(a)->frame);
}

INSTANTIATE_TEST_SUITE_P(, SelectToolCapture, ::testing::ValuesIn(kCaptureCases),
                         [](const ::testing::TestParamInfo<CaptureCase>& i) { return std::string(i.param.name); });

TEST_F(SelectToolTest, APressOnAResizeHandleStillResizes) {
    bringUp();
    host.model.selection = {a};
    host.exec(kSelectObjects);
    gesture.drag(QPointF(2000, 2000), QPointF(2600, 2900));
    EXPECT_EQ(QRectF(1000, 1000, 1600, 1900), host.model.find(a)->frame);
    ASSERT_EQ(1u, host.transactions.undoStack().size());
    EXPECT_EQ(QVector<int>{a}, host.model.selection);
    EXPECT_TRUE(checked());
}

TEST_F(SelectToolTest, ALeftPressWhileARightSequenceRunsIsAnsweredZeroAndIgnored) {
    bringUp(kConsuming);
    host.model.selection = {c};
    host.exec(kSelectObjects);
    // The right press starts no band but clears the selection.
    EXPECT_EQ(0, host.uil.OnMouse(mouse::kRButtonDown, 0, 500, 500));
    EXPECT_EQ(QVector<int>(), host.model.selection);
    host.model.selection = {c};
    EXPECT_EQ(0, host.uil.OnMouse(mouse::kLButtonDown, 0, 700, 700));
    EXPECT_FALSE(host.view.viewportCaptured);
    EXPECT_TRUE(host.rubber.drawers().empty());
    EXPECT_EQ(QVector<int>{c}, host.model.selection);
}

// One button sequence at a time: after the events of a row, a right press on
// empty page is either answered 0 and ignored (the selection stays) or the
// tool's (it clears the selection).
struct SequenceCase {
    const char* name;
    bool consuming;     // registered with options (0, 1, 0)
    const char* fault;  // a host operation that fails
    struct Event {
        VUX_MouseEvent ev;
        bool outside;  // past the view's right edge, else at the point
        QPoint at;
    };
    std::vector<Event> before;
    bool ignored;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

const SequenceCase kSequenceCases[] = {
    {"APressOutsideTheViewHoldsItsButton", true, nullptr, {{mouse::kLButtonDown, true, {}}}, true},
    {"ItsReleaseEndsTheSequence",
     true,
     nullptr,
     {{mouse::kLButtonDown, true, {}}, {mouse::kLButtonUp, true, {}}},
     false},
    {"ABandPressKeptHoldsItsButton", true, nullptr, {{mouse::kLButtonDown, false, {500, 500}}}, true},
    {"ABandPressPassedOnLetsItsButtonGo", false, nullptr, {{mouse::kLButtonDown, false, {500, 500}}}, false},
    {"TheDragQueryAfterARefusedToolPressHoldsItsButton",
     true,
     "LocalUils.EnterLocalUil",
     {{mouse::kLButtonDown, false, {1500, 1500}}, {mouse::kDragQuery, false, {1500, 1500}}},
     true},
};

class SelectToolSequence : public SelectToolTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SelectToolSequence, DecidesWhetherTheOtherButtonIsHeard) {
    const SequenceCase& row = GetParam();
    bringUp(row.consuming ? kConsuming : nullptr);
    host.exec(kSelectObjects);
    if (row.fault) host.faults.fail(QString::fromLatin1(row.fault));
    const QRectF visible = host.view.visibleLayerRect();
    for (const SequenceCase::Event& e : row.before) {
        const QPoint at = e.outside ? QPoint(int(visible.right()) + 100, int(visible.top()) + 100) : e.at;
        host.uil.OnMouse(e.ev, 0, at.x(), at.y());
    }
    host.faults.clear();
    host.model.selection = {c};
    const HRESULT answer = host.uil.OnMouse(mouse::kRButtonDown, 0, 700, 700);
    if (row.ignored) {
        EXPECT_EQ(0, answer);
    }
    EXPECT_EQ(row.ignored ? QVector<int>{c} : QVector<int>(), host.model.selection);
}

INSTANTIATE_TEST_SUITE_P(, SelectToolSequence, ::testing::ValuesIn(kSequenceCases),
                         [](const ::testing::TestParamInfo<SequenceCase>& i) { return std::string(i.param.name); });

TEST_F(SelectToolTest, APressOutsideTheViewStartsNothing) {
    bringUp(kConsuming);
    host.exec(kSelectObjects);
    const QRectF visible = host.view.visibleLayerRect();
    EXPECT_EQ(status::kHandledStop,
              host.uil.OnMouse(mouse::kLButtonDown, 0, int(visible.right()) + 100, int(visible.top()) + 100));
    EXPECT_FALSE(host.view.viewportCaptured);
    EXPECT_TRUE(host.rubber.drawers().empty());
}

// A second press, outside the view, before the band's release: the band ends
// with nothing of it left behind, and its release selects nothing.
TEST_F(SelectToolTest, ASecondPressOutsideTheViewEndsTheRunningBand) {
    bringUp(kConsuming);
    host.exec(kSelectObjects);
    gesture.press({500, 500});
    gesture.moveTo({500, 500}, {2500, 2500});
    ASSERT_FALSE(host.rubber.drawers().empty());
    const QRectF visible = host.view.visibleLayerRect();
    host.uil.OnMouse(mouse::kLButtonDown, 0, int(visible.right()) + 100, int(visible.top()) + 100);
    EXPECT_TRUE(host.rubber.drawers().empty());
    EXPECT_FALSE(host.view.viewportCaptured);
    host.uil.OnMouse(mouse::kLButtonUp, 0, 2500, 2500);
    EXPECT_EQ(QVector<int>(), host.model.selection);
}

}  // namespace
