// The format painter on a brought-up drawing layer: 42028 of group 2 picks
// the selection's format up and arms it; a click paints a shape (all the
// selected ones, or a whole group), a band from empty space the shapes wholly
// inside; each application is one undo step, and every way out leaves no
// capture behind.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "frame/fmt_painter_share_info.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

// The number alone does not arm the painter. The same command sent to group 1 is not handled, so
// `arm` passes the group explicitly.
constexpr uint32_t kFormatPainter = 42028;
constexpr uint32_t kMenuListGroup = 2;
constexpr uint32_t kToggleKind = 0x204;

// Googletest builds a new fixture for each test, so the host, its model, its undo stack and its
// painter record start afresh. SetUp leaves the source selected, and a test can arm at once.
class FormatPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        // The source far from the others, so that no band reaches it.
        add("src", QRectF(12000, 9000, 1500, 1200));
        // Frames are x, y, width, height, so b covers 1500 to 3000 across and 1500 to 2700 down.
        // The tests click shapes at their centres: b at 2250,2100, c at 5250,2100 and d at
        // 2250,6600.
        add("b", QRectF(1500, 1500, 1500, 1200));
        add("c", QRectF(4500, 1500, 1500, 1200));
        const int d = add("d", QRectF(1500, 6000, 1500, 1200));
        const int e = add("e", QRectF(4500, 6000, 1500, 1200));
        hostsim::Shape g;
        g.name = QStringLiteral("g");
        // Grouping goes by the ids that `add` returned. From here on a click inside d or e can
        // mean either the member or g.
        host.model.group({d, e}, g);
        // Both properties have to arrive together: `painted` counts a shape only if it has this
        // fill and this line, so half a format does not pass.
        shape("src")->props.insert(QStringLiteral("fill"), QStringLiteral("red"));
        shape("src")->props.insert(QStringLiteral("line"), QStringLiteral("blue"));
        select({"src"});
    }

    int add(const char* name, QRectF frame) {
        hostsim::Shape s;
        s.name = QString::fromLatin1(name);
        s.frame = frame;
        return host.model.add(s).id;
    }
    // Callers dereference the result unchecked, so the name must be one that SetUp put into the
    // model.
    hostsim::Shape* shape(const char* name) { return host.model.findByName(QString::fromLatin1(name)); }
    // The order given is the order of the selection, and the tests compare it as a list.
    // `selectedNames` reads it back in the same order.
    void select(std::initializer_list<const char*> names) {
        host.model.selection.clear();
        for (const char* n : names) host.model.selection << shape(n)->id;
    }
    QStringList selectedNames() const {
        QStringList out;
        for (int id : host.model.selection) out << host.model.find(id)->name;
        return out;
    }
    // The shapes besides the source that carry the picked-up format.
    QStringList painted() const {
        // The names come in the model's shape order, not in the order of painting, and expected
        // lists must follow that. The source is left out because it carries the format from the
        // start.
        QStringList out;
        for (const hostsim::Shape& s : host.model.shapes)
            if (s.name != QLatin1String("src") && s.props.value(QStringLiteral("fill")) == QLatin1String("red") &&
                s.props.value(QStringLiteral("line")) == QLatin1String("blue"))
                out << s.name;
        return out;
    }

    HRESULT arm(OLECMDEXECOPT opt = cmdopt::kDefault) { return host.exec(kFormatPainter, QVariant(), opt, kMenuListGroup); }
    // Gives null when no record is registered under the type or when it does not answer the
    // painter's interface. The cast from `void*` relies on QueryInterface having stored a pointer
    // of exactly this class.
    FmtPainterShareInfo* record() {
        void* out = nullptr;
        IFilterShareInfo* info = host.filterMgr.getShareInfo(FmtPainterShareInfo::kType);
        if (!info || FAILED(info->QueryInterface(FmtPainterShareInfo::kIid, &out))) return nullptr;
        return static_cast<FmtPainterShareInfo*>(out);
    }
    // A missing record counts as disarmed, so a test that expects false here does not by itself
    // prove that the record exists.
    bool armed() { return record() && record()->isActive(); }
    // Asks the host for the command's state each time instead of reading the record, so it tests
    // what a button would show, separately from `armed`.
    bool checked() {
        hostsim::CommandItem item;
        host.state(kFormatPainter, kToggleKind, &item);
        return item.checked;
    }
    // Nothing of a band is held any more.
    void expectNoCapture() {
        // The capture is held in three places, the view, the tool and the record. A way out that
        // forgets one of them would leave the others looking right, so all three are checked.
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_FALSE(record()->hasEnterCaptureState());
    }
    int steps() const { return host.transactions.undoStack().size(); }

    // The gesture object lasts for this one call. Tests that look at the state between press and
    // release keep a `Gesture` of their own.
    void click(QPointF at) { support::Gesture(host).click(at); }
    void drag(QPointF from, QPointF to) { support::Gesture(host).drag(from, to); }

    hostsim::Host host;
};

// ---- the record ---------------------------------------------------------------------------

TEST_F(FormatPainterTest, BringUpGivesOneRecordThatOnlyTheArmingCommandActivates) {
    FmtPainterShareInfo* info = record();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(0x20000u, info->type());
    EXPECT_EQ(static_cast<IFilterShareInfo*>(info), host.filterMgr.getShareInfo(0x20000));
    // Starts out non-null, so that the null check below proves the refused query cleared the
    // pointer rather than left it alone.
    void* wrong = &wrong;
    EXPECT_EQ(status::kNoInterface, info->QueryInterface(GUID::parse("{CA6DF83F-4225-4297-8F21-9B4E07D0616E}"), &wrong));
    EXPECT_EQ(nullptr, wrong);

    // Initializing with true and the command's id still leaves the record inactive. Activation is
    // a separate step, and `clear` later undoes it while keeping the command id.
    EXPECT_EQ(0, info->initialize(true, kFormatPainter));
    EXPECT_FALSE(info->isActive());
    info->setActive(true);
    info->clear();
    EXPECT_FALSE(info->isActive());
    EXPECT_FALSE(info->isLocked());
    EXPECT_EQ(kFormatPainter, info->cmdID());
}

// ---- a click ------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    // The order counts: the first name is the format's source.
    std::vector<const char*> selected;  // before; the first one's format is picked up
    QPointF at;
    QStringList painted;
    QStringList selectedAfter;
};
// Googletest finds this overload by the argument's type and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the existing fixture, so these cases share its shapes and helpers with the
// plain tests.
class FormatPainterClickTest : public FormatPainterTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(FormatPainterClickTest, PaintsInOneStepAndDisarms) {
    const ClickCase& c = GetParam();
    host.model.selection.clear();
    for (const char* n : c.selected) host.model.selection << shape(n)->id;
    ASSERT_EQ(0, arm());
    ASSERT_TRUE(armed());

    click(c.at);
    EXPECT_EQ(c.painted, painted());
    EXPECT_EQ(c.selectedAfter, selectedNames());
    ASSERT_EQ(1, steps());
    EXPECT_EQ(QStringLiteral("DgUil_FormatPainter"), host.transactions.undoStack().last().key);
    EXPECT_EQ(QStringLiteral("Paste Format"), host.transactions.undoStack().last().text);
    EXPECT_FALSE(armed());
    // A single undo must take the format off every shape, also in the case that paints both b and
    // c.
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(QStringList(), painted());
}

// In the second case the click hits c, which is selected, so b is painted too and the selection
// stays as it was. In the third the point lies in d, yet g receives the format and the selection,
// not d.
INSTANTIATE_TEST_SUITE_P(
    Targets, FormatPainterClickTest,
    ::testing::Values(
        ClickCase{"AnUnselectedShapeIsPaintedAndSelected", {"src"}, {2250, 2100}, {"b"}, {"b"}},
        ClickCase{"OneOfSeveralSelectedPaintsThemAll", {"src", "b", "c"}, {5250, 2100}, {"b", "c"}, {"src", "b", "c"}},
        ClickCase{"AGroupMemberPaintsTheWholeGroup", {"src"}, {2250, 6600}, {"g"}, {"g"}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(FormatPainterTest, AGroupThatAddressesItsChildrenPaintsTheMemberAlone) {
    // With this property set, the same point that painted g in the click cases reaches d.
    shape("g")->props.insert(QStringLiteral("childhit"), 1);
    ASSERT_EQ(0, arm());
    click({2250, 6600});
    EXPECT_EQ(QStringList({"d"}), painted());
}

TEST_F(FormatPainterTest, ATapPaintsAsAClickDoes) {
    ASSERT_EQ(0, arm());
    // Sent straight to the tool, without the mouse events of `Gesture`. The point is the centre of
    // b, so the result can be compared with the click's.
    tagVUX_TouchGesture tap;
    tap.kind = 1;
    tap.phase = 3;
    tap.x = 2250;
    tap.y = 2100;
    EXPECT_EQ(0, host.uil.OnTouchGesture(tap));
    EXPECT_EQ(QStringList({"b"}), painted());
    EXPECT_FALSE(armed());
}

// ---- a band -------------------------------------------------------------------------------

struct BandCase {
    const char* name;
    QPointF from, to;
    QStringList painted;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class FormatPainterBandTest : public FormatPainterTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(FormatPainterBandTest, PaintsTheShapesWhollyInsideAndEnds) {
    const BandCase& c = GetParam();
    ASSERT_EQ(0, arm());
    drag(c.from, c.to);
    EXPECT_EQ(c.painted, painted());
    // The band's shapes replace the selection. When it holds none, the source is deselected as
    // well and no empty undo step is left.
    EXPECT_EQ(c.painted, selectedNames());
    EXPECT_EQ(c.painted.isEmpty() ? 0 : 1, steps());
    EXPECT_FALSE(armed());
    expectNoCapture();
}

// A band to 6750,3300 passes the far corners of b (3000,2700) and c (6000,2700). One that ends at
// x 5250 cuts through c, which runs from 4500 to 6000, so only b counts. One that ends at
// 1350,1350 stops short of b's corner at 1500,1500.
INSTANTIATE_TEST_SUITE_P(
    Bands, FormatPainterBandTest,
    ::testing::Values(BandCase{"HoldingTwoShapes", {750, 750}, {6750, 3300}, {"b", "c"}},
                      BandCase{"TouchingButNotHoldingAShape", {750, 750}, {5250, 3300}, {"b"}},
                      BandCase{"HoldingNoShape", {750, 750}, {1350, 1350}, {}}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST_F(FormatPainterTest, TheBandIsADashedHairlineOverTheLayersOverlay) {
    ASSERT_EQ(0, arm());
    support::Gesture gesture(host);
    gesture.press({750, 750});
    // From 750,750 to 3000,2250 gives the expected rectangle of 2250 by 1500. In Qt a pen of width
    // 0 stays one pixel wide at any zoom, and style 2 is the dashed line.
    gesture.moveTo({750, 750}, {3000, 2250});
    // The overlay (save, restore) first; clipped to the workspace; the pen and the clip given back.
    EXPECT_EQ(QStringList({"save", "restore", "setClipRect 0,0,15000,12000 replace", "setPen #000000 0 style=2",
                           "drawRect 750,750,2250,1500", "setPen #000000 1", "setClipPath 0 0,0,0,0 replace"}),
              host.rubber.lastCalls);
    gesture.release({3000, 2250});
}

// ---- lock, disarming, the command state ---------------------------------------------------

TEST_F(FormatPainterTest, ALockedPainterPaintsClickAfterClickUntilEmptySpace) {
    ASSERT_EQ(0, arm(cmdopt::kKeepArmed));
    EXPECT_TRUE(checked());
    click({2250, 2100});
    EXPECT_TRUE(armed());
    click({5250, 2100});
    EXPECT_TRUE(armed());
    EXPECT_TRUE(checked());
    EXPECT_EQ(QStringList({"b", "c"}), painted());
    EXPECT_EQ(2, steps());

    // Empty space: b and c end at x 6000 and the source begins at 12000. The click ends the lock
    // but adds no third step.
    click({9000, 4500});
    EXPECT_FALSE(armed());
    EXPECT_FALSE(checked());
    EXPECT_EQ(2, steps());
}

// Only a band's drag ends in the band's drop: a drag from a shape painted
// that shape at its press and leaves a locked painter armed.
TEST_F(FormatPainterTest, ALockedPainterDraggedFromAShapePaintsItOnceAndStaysArmed) {
    ASSERT_EQ(0, arm(cmdopt::kKeepArmed));
    drag({2250, 2100}, {6750, 3300});
    EXPECT_EQ(QStringList({"b"}), painted());
    EXPECT_EQ(QStringList({"b"}), selectedNames());
    // One step in all: the press made it, and neither the moves nor the release may add another.
    EXPECT_EQ(1, steps());
    EXPECT_TRUE(armed());
    expectNoCapture();
}

TEST_F(FormatPainterTest, TheCommandAgainDisarms) {
    ASSERT_EQ(0, arm());
    EXPECT_TRUE(checked());
    EXPECT_EQ(0, arm());
    EXPECT_FALSE(armed());
    EXPECT_FALSE(checked());
    // The click on b shows that the painter is really off, not just shown as unchecked.
    click({2250, 2100});
    EXPECT_EQ(QStringList(), painted());
}

TEST_F(FormatPainterTest, TheCommandWithKeepArmedLocksAnArmedPainterOnlyWhereTheHostLetsIt) {
    ASSERT_EQ(0, arm());
    EXPECT_EQ(0, arm(cmdopt::kKeepArmed));
    EXPECT_FALSE(armed()) << "without the switch the painter's command disarms";

    // With the switch on, the same second command locks the armed painter instead of disarming it.
    // The plain arming before it must leave the lock off, or the last check would prove nothing.
    hostsim::Runtime::instance().featureStates.insert(featureid::kLockFormatPainter);
    ASSERT_EQ(0, arm());
    EXPECT_FALSE(record()->isLocked());
    EXPECT_EQ(0, arm(cmdopt::kKeepArmed));
    EXPECT_TRUE(armed());
    EXPECT_TRUE(record()->isLocked());
}

TEST_F(FormatPainterTest, ACommandOfTheShapeGroupsEndsThePainterAndGoesOn) {
    ASSERT_EQ(0, arm());
    // The not-handled answer lets the command travel on to its real handler, although the painter
    // has already reacted by disarming.
    EXPECT_EQ(status::kNotHandled, host.uil.OnCommand(cmdgroup::kShape, 41000, cmdopt::kDefault, nullptr));
    EXPECT_FALSE(armed());
}

TEST_F(FormatPainterTest, OnlyGroupTwosCommandArmsAndNothingWithoutASelection) {
    // The two refusals differ: a command of the wrong group is not handled, while the right one
    // without a selection is handled and fails.
    EXPECT_EQ(status::kNotHandled, host.exec(kFormatPainter));  // group 1
    EXPECT_FALSE(armed());
    host.model.selection.clear();
    EXPECT_EQ(status::kFail, arm());  // nothing to pick up
    EXPECT_FALSE(armed());
}

// ---- keys ---------------------------------------------------------------------------------

struct DeleteCase {
    const char* name;
    uint32_t selectionKind;
    bool staysArmed;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class FormatPainterDeleteTest : public FormatPainterTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(FormatPainterDeleteTest, DeleteEndsThePainterUnlessTheHostsSelectionKindTakesIt) {
    const DeleteCase& c = GetParam();
    // The kind alone decides who gets the Delete key; the selected shape is the same in each case.
    host.selection.kind = c.selectionKind;
    ASSERT_EQ(0, arm());
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kDelete, 0);
    EXPECT_EQ(c.staysArmed, armed());
}

// The upper end of the range is exclusive: 0x40003 keeps the painter armed, 0x50000 no longer
// does.
INSTANTIATE_TEST_SUITE_P(Kinds, FormatPainterDeleteTest,
                         ::testing::Values(DeleteCase{"AnOrdinarySelection", 0, false},
                                           DeleteCase{"KindInTheHostsRange", 0x40003, true},
                                           DeleteCase{"KindJustAboveIt", 0x50000, false}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// ---- ways out -------------------------------------------------------------------------------

TEST_F(FormatPainterTest, AReleaseWithoutADragOnEmptySpaceGivesTheCaptureBack) {
    ASSERT_EQ(0, arm(cmdopt::kKeepArmed));
    support::Gesture gesture(host);
    gesture.press({9000, 4500});
    // The press alone takes the capture, before any move. These asserts make sure there is
    // something for the release to give back.
    ASSERT_TRUE(host.view.viewportCaptured);
    ASSERT_TRUE(host.uil.IsInCaptureState());
    gesture.release({9000, 4500});
    expectNoCapture();
    EXPECT_FALSE(armed()) << "even a locked painter ends";
    EXPECT_EQ(0, steps());
}

TEST_F(FormatPainterTest, EscUnderABandGivesEverythingBack) {
    ASSERT_EQ(0, arm());
    support::Gesture gesture(host);
    gesture.press({750, 750});
    gesture.moveTo({750, 750}, {6750, 3300});
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
    expectNoCapture();
    EXPECT_FALSE(armed());
    EXPECT_FALSE(host.layer.autoScrollRepeat);
    // The button still comes up after Esc. This band would have held b and c, so a late release
    // that still dropped it would show up as painted shapes.
    gesture.release({6750, 3300});
    EXPECT_EQ(QStringList(), painted());
    EXPECT_EQ(0, steps());
}

TEST_F(FormatPainterTest, ABandRefusedItsStepPaintsNothing) {
    ASSERT_EQ(0, arm());
    // Set after arming, so the refused call is the one that the band's drop makes.
    host.faults.fail(QStringLiteral("StartTrans"), 1);
    drag({750, 750}, {6750, 3300});
    EXPECT_EQ(QStringList(), painted());
    EXPECT_EQ(0, steps());
    // A transaction left open would not show on the undo stack, so the depth is checked
    // separately.
    EXPECT_EQ(0, host.transactions.depth());
    expectNoCapture();
}

// Disarmed from outside under a band (another tool starting): the record must
// not stay in capture state, or it would swallow the commands of the next arming.
TEST_F(FormatPainterTest, DisarmedUnderABandTheRecordLeavesCaptureState) {
    ASSERT_EQ(0, arm());
    support::Gesture gesture(host);
    gesture.press({750, 750});
    gesture.moveTo({750, 750}, {6750, 3300});
    // Ends the painter through the filter manager, with no key or release reaching the tool while
    // the band is still open.
    host.filterMgr.deActive(2);
    EXPECT_FALSE(record()->hasEnterCaptureState());
    EXPECT_FALSE(host.layer.autoScrollRepeat);
    ASSERT_EQ(0, arm());
    EXPECT_EQ(0, arm()) << "the command again disarms";
    EXPECT_FALSE(armed());
}

struct FailCase {
    const char* name;
    std::vector<const char*> selected;
    QPointF at;
    const char* op;
    int nth;  // the failing call, counted from the click
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class FormatPainterFailTest : public FormatPainterTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FormatPainterFailTest, AFailingApplicationPaintsNothingAndLeavesNoStep) {
    const FailCase& c = GetParam();
    host.model.selection.clear();
    for (const char* n : c.selected) host.model.selection << shape(n)->id;
    ASSERT_EQ(0, arm());
    // Taken after arming and compared after the click, since a failed application must not change
    // the selection either.
    const QStringList before = selectedNames();
    host.faults.fail(QString::fromLatin1(c.op), c.nth);
    click(c.at);
    EXPECT_EQ(QStringList(), painted());
    EXPECT_EQ(before, selectedNames());
    EXPECT_EQ(0, steps());
    EXPECT_EQ(0, host.transactions.depth());
}

// With three shapes selected, failing the third apply means that two have already succeeded, so
// the test shows that those are rolled back. A failure in selecting the clicked shape must
// likewise leave b without the format.
INSTANTIATE_TEST_SUITE_P(
    Failures, FormatPainterFailTest,
    ::testing::Values(FailCase{"TheClickedShapesApply", {"src"}, {2250, 2100}, "ShapeApply", 1},
                      FailCase{"TheLastSelectedShapesApply", {"src", "b", "c"}, {5250, 2100}, "ShapeApply", 3},
                      FailCase{"SelectingTheClickedShape", {"src"}, {2250, 2100}, "SelectShape", 1},
                      FailCase{"ARefusedStepForTheClickedShape", {"src"}, {2250, 2100}, "StartTrans", 1},
                      FailCase{"ARefusedStepForTheSelection", {"src", "b", "c"}, {5250, 2100}, "StartTrans", 1}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

}  // namespace
