// Controls through the control buttons: a button arms the common creation
// tool when the host's policy offers it, and a click or a drag makes the
// control as one undo step; a list entry that is not there makes nothing.
#include <gtest/gtest.h>

#include <QStringList>

#include "commands/cmd_control_creation.h"
#include "create/common_create_filter.h"
#include "create/common_create_share_info.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

constexpr uint32_t kCheckBoxButton = 41128;
constexpr uint32_t kControlList = 41140;
constexpr uint32_t kFirstFormControl = 41152;
constexpr uint32_t kFirstScriptControl = 41264;
constexpr uint32_t kFormControlCreated = 817;
// The list command carries its entry under its own key: kind 0x205.
constexpr uint32_t kListKind = 0x205;
// Leads to a ProgID only in the tests that register it in host.controls.
constexpr const char* kCheckBoxId = "{5A1C0E27-93B4-4D6E-A0F2-7C8E1B3D9F40}";

class ControlCreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime is a single instance that outlives the fixture, so policies and features set
        // by an earlier test would still hold without this. It is reset before the layer comes up.
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, support::bringUpLayer(host));
        // The list of ids lives outside host as well. Tests append to it, and an entry left over
        // would shift the indexes they use.
        getControlListIds().clear();
    }

    CommonCreateShareInfo* record() {
        CommonCreateShareInfo* r = nullptr;
        queryShareInfo(&host.filterMgr, &r);
        return r;
    }
    ZCommonCreateFilter* filter() const {
        for (IZMsgHandler* h : host.uil.hookFilters())
            if (auto* f = dynamic_cast<ZCommonCreateFilter*>(h)) return f;
        return nullptr;
    }
    void click(QPointF at) { support::Gesture(host).click(at); }
    // Gives the keys in stack order. Comparing the whole list checks the number of steps along
    // with their names.
    QStringList undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
        return out;
    }
    void expectNothingOpen() {
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.uil.IsInCaptureState());
    }

    hostsim::Host host;
};

struct ClickCase {
    const char* what;
    uint32_t cmdId;
    QSizeF size;
    const char* step;
};

// The click point becomes the top left corner, and the size depends on the command. 1440 by 1440
// is the plain click size, which a kind without a size of its own keeps; 41154, for one, replaces
// it with 1000 by 400.
constexpr ClickCase kClicks[] = {
    {"a push-button form control", 41154, {1000, 400}, "DgUil_InsertShape"},
    {"a form control of a square size", 41157, {1440, 1440}, "DgUil_InsertShape"},
    {"a form control of the second square type", 41153, {1440, 1440}, "DgUil_InsertShape"},
    {"the first control kind", kFirstScriptControl, {1440, 300}, "DGUil_InsertJdeControl"},
    {"a control kind without a size keeps the click size", 41265, {1440, 1440}, "DGUil_InsertJdeControl"},
    {"the last control kind", 41273, {1000, 250}, "DGUil_InsertJdeControl"},
    {"an ActiveX control gets an empty rectangle", kCheckBoxButton, {0, 0}, "DgUil_CreateContentControl"},
};

TEST_F(ControlCreationTest, AClickMakesTheControlAtItsDefaultSize) {
    for (const ClickCase& c : kClicks) {
        SCOPED_TRACE(c.what);
        // The checks below take the first shape and the whole list of steps as this row's, so both
        // the model and the undo stack start empty.
        host.model = hostsim::Model();
        host.transactions.clear();
        ASSERT_EQ(0, host.exec(c.cmdId));
        click({2000, 3000});
        ASSERT_EQ(1, host.model.shapes.size());
        const hostsim::Shape& made = host.model.shapes.first();
        EXPECT_EQ(QRectF(QPointF(2000, 3000), c.size), made.frame);
        // The finished control must not carry the mark of the dummy used while drawing.
        EXPECT_FALSE(made.props.contains("dummy"));
        EXPECT_EQ(QVector<int>{made.id}, host.model.selection);
        EXPECT_EQ(QStringList{c.step}, undoKeys());
        EXPECT_FALSE(record()->isActive());
        expectNothingOpen();
    }
}

TEST_F(ControlCreationTest, TheCheckBoxButtonHandsItsProgIdToTheFactoryAndADragKeepsItsRectangle) {
    ASSERT_EQ(0, host.exec(kCheckBoxButton));
    support::Gesture(host).drag({1000, 1000}, {3000, 1600});
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(QRectF(1000, 1000, 2000, 600), host.model.shapes.first().frame);
    EXPECT_EQ("Forms.CheckBox.1", host.model.shapes.first().props.value("progid").toString());
    // The factory gets the rectangle as left, top, width and height: 1000,1000 to 3000,1600 is
    // 2000 by 600.
    EXPECT_TRUE(host.log.lines().contains("activex \"Forms.CheckBox.1\" 1000,1000,2000,600"));
    EXPECT_EQ(QStringList{"DgUil_CreateContentControl"}, undoKeys());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model.shapes.isEmpty());
}

TEST_F(ControlCreationTest, AFormControlOfTheFirstKindTellsTheLayer) {
    ASSERT_EQ(0, host.exec(41154));
    support::Gesture(host).drag({1000, 1000}, {2500, 1800});
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(QRectF(1000, 1000, 1500, 800), host.model.shapes.first().frame);
    EXPECT_EQ(0, host.model.shapes.first().props.value("formcontrol").toInt());
    int told = 0;
    // Counting instead of searching catches a notice posted twice as well as a missing one.
    // Notices with other codes are allowed.
    for (const auto& p : host.layerNotifier.posted) told += p.code == int32_t(kFormControlCreated);
    EXPECT_EQ(1, told);
}

struct CornerCase {
    const char* what;
    QPointF from, to;
    int handle;
};

// The four drags span the same box, 1000,1000 to 2500,1800, and differ only in the corner where
// the mouse ends. That corner gives the handle: 10 top left, 12 top right, 14 bottom right, 16
// bottom left.
constexpr CornerCase kCorners[] = {
    {"down and right", {1000, 1000}, {2500, 1800}, 14},
    {"up and left", {2500, 1800}, {1000, 1000}, 10},
    {"up and right", {1000, 1800}, {2500, 1000}, 12},
    {"down and left", {2500, 1000}, {1000, 1800}, 16},
};

TEST_F(ControlCreationTest, AFormControlsDummyTakesItsFrameFromTheCornerDragged) {
    for (const CornerCase& c : kCorners) {
        SCOPED_TRACE(c.what);
        host.model = hostsim::Model();
        host.log.clear();
        ASSERT_EQ(0, host.exec(41154));
        support::Gesture(host).drag(c.from, c.to);
        ASSERT_EQ(1, host.model.shapes.size());
        EXPECT_EQ(QRectF(1000, 1000, 1500, 800), host.model.shapes.first().frame);
        EXPECT_TRUE(host.log.lines().contains(QString("frame-edit %1 1000,1000,1500,800").arg(c.handle)));
    }
}

TEST_F(ControlCreationTest, AFormControlsDummyFollowsTheBandAtEveryDraw) {
    ASSERT_EQ(0, host.exec(41154));
    support::Gesture g(host);
    g.press({2500, 1800});
    // Cleared after the press, so that the lines read next come from the move alone.
    host.log.clear();
    g.moveTo({2500, 1800}, {1000, 1000});
    const QStringList drawn = host.log.lines();
    EXPECT_TRUE(drawn.contains("frame-edit 10 1000,1000,1500,800"));
    // More than one write through the top left handle shows that the dummy follows on the way and
    // does not jump into place at the end.
    EXPECT_GT(drawn.filter("frame-edit 10 ").size(), 1);
    g.release({1000, 1000});
    ASSERT_EQ(1, host.model.shapes.size());
}

TEST_F(ControlCreationTest, ADummyThatCannotTakeItsFrameMakesNoFormControl) {
    // The dummy gets its frame through this call. When it fails, the dummy must leave the model
    // and the transaction must close without an undo step.
    host.faults.fail("EditFrame");
    ASSERT_EQ(0, host.exec(41154));
    support::Gesture(host).drag({1000, 1000}, {2500, 1800});
    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    expectNothingOpen();
}

TEST_F(ControlCreationTest, AControlKindIsNotSelectedInTheDesignState) {
    // In this state the control is still made as one undo step but left unselected; in the click
    // rows the same command selects its control.
    host.menus.controlState = 1;
    ASSERT_EQ(0, host.exec(kFirstScriptControl));
    click({2000, 3000});
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_TRUE(host.model.selection.isEmpty());
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

TEST_F(ControlCreationTest, TheListedControlIsMadeFromItsRegisteredProgId) {
    host.controls.registered.insert(kCheckBoxId, "Forms.CheckBox.1");
    // Entry 0 is well formed but not registered, so only index 1 can lead to the check box.
    getControlListIds() << "{00000000-0000-0000-0000-000000000001}" << kCheckBoxId;
    ASSERT_EQ(0, host.exec(kControlList, 1u, 0, 0, kListKind));
    EXPECT_EQ(958, record()->getShapeType());
    click({2000, 3000});
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ("Forms.CheckBox.1", host.model.shapes.first().props.value("progid").toString());
}

struct ListCase {
    const char* what;
    uint32_t index;
    // Whether the entry got as far as the class registry.
    bool registryAsked;
};

// The test's list has two entries, so 2 is the first index past its end. 0xFFFFFFFE is -2 as a
// signed 32-bit number; -1 would not do, because it is the rebuild value and arms nothing. Entry 0
// fails on its form alone, entry 1 only once the registry has been asked.
constexpr ListCase kBadEntries[] = {
    {"an index past the list", 2, false},
    {"a negative index", 0xFFFFFFFE, false},
    {"an entry that is no class identifier", 0, false},
    {"a class that is not registered", 1, true},
};

TEST_F(ControlCreationTest, AListEntryThatIsNotThereMakesNothing) {
    getControlListIds() << "not a class" << "{00000000-0000-0000-0000-000000000001}";
    for (const ListCase& c : kBadEntries) {
        SCOPED_TRACE(c.what);
        host.faults.clear();
        ASSERT_EQ(0, host.exec(kControlList, c.index, 0, 0, kListKind));
        support::Gesture(host).press({2000, 3000});
        // A bad entry stops neither the command nor the press, which opens the transaction; it
        // comes to light at the release. Press and release are sent apart to show this, as an
        // empty undo stack would prove little if no drawing had begun.
        ASSERT_EQ(1, host.transactions.depth());
        host.mouse.release({2000, 3000}, false, 0);
        // The calls are counted by name even when none is set to fail, which tells how far the
        // entry got.
        EXPECT_EQ(c.registryAsked ? 1 : 0, host.faults.calls("ProgIDFromCLSID"));
        EXPECT_EQ(0, host.faults.calls("CreateActiveXControl"));
        EXPECT_TRUE(host.model.shapes.isEmpty());
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        expectNothingOpen();
    }
}

TEST_F(ControlCreationTest, WhileTheRegistryIsAskedTheFilterIgnoresWhatReachesIt) {
    host.controls.registered.insert(kCheckBoxId, "Forms.CheckBox.1");
    getControlListIds() << kCheckBoxId;
    ASSERT_EQ(0, host.exec(kControlList, 0u, 0, 0, kListKind));
    bool armedMeanwhile = false;
    int depthMeanwhile = 0;
    // The failure serves as a hook: onFail runs inside the lookup, while the filter is still
    // waiting for its answer.
    host.faults.fail("ProgIDFromCLSID");
    // The lambda refers to locals of this test, so it is good only for calls made before the body
    // ends.
    host.faults.onFail = [&](const QString&, int) {
        // An Esc pumped while the registry answers.
        host.uil.OnKeyboard(keyev::kKeyUp, vk::kEscape, 0);
        armedMeanwhile = record()->isActive();
        depthMeanwhile = host.transactions.depth();
    };
    click({2000, 3000});
    // The Esc neither disarmed the tool nor closed the transaction under the waiting call. The
    // failed lookup then ends the drawing and leaves nothing.
    EXPECT_TRUE(armedMeanwhile);
    EXPECT_EQ(1, depthMeanwhile);
    EXPECT_TRUE(host.model.shapes.isEmpty());
    expectNothingOpen();
}

TEST_F(ControlCreationTest, TheFactorysMemberNotFoundKeepsTheTransactionOpen) {
    // This answer is treated apart from other failures: the click leaves the tool armed and its
    // transaction open, so expectNothingOpen() does not apply here.
    host.shapeFactory.activeXAnswer = status::kMemberNotFound;
    ASSERT_EQ(0, host.exec(kCheckBoxButton));
    click({2000, 3000});
    EXPECT_EQ(1, host.transactions.depth());
    EXPECT_TRUE(record()->isActive());
}

struct GateCase {
    const char* what;
    uint32_t cmdId;
    bool refuseMacros, noScriptControls, shieldScripts;
    bool arms;
};

// The macro policy holds back ActiveX and form controls. A control kind ignores it and depends on
// the host's offer and the script shield instead.
constexpr GateCase kGates[] = {
    {"an ActiveX button under a macro policy", kCheckBoxButton, false, false, false, true},
    {"an ActiveX button without macros", kCheckBoxButton, true, false, false, false},
    {"a form control without macros", kFirstFormControl, true, false, false, false},
    {"a control kind does not ask for macros", kFirstScriptControl, true, false, false, true},
    {"a control kind the host does not offer", kFirstScriptControl, false, true, false, false},
    {"a control kind under the script shield", kFirstScriptControl, false, false, true, false},
};

TEST_F(ControlCreationTest, TheHostsPolicyDecidesWhichButtonsArm) {
    for (const GateCase& c : kGates) {
        SCOPED_TRACE(c.what);
        // Refused policies and features would add up from row to row. The scriptControls switch
        // belongs to host and is written anew in each row.
        hostsim::Runtime::instance().reset();
        host.controls.scriptControls = !c.noScriptControls;
        if (c.refuseMacros) hostsim::Runtime::instance().refusedPolicies.insert("VbaSupport");
        if (c.shieldScripts) hostsim::Runtime::instance().features["ShieldJSIDE"] = true;
        host.log.take();
        // The command answers 0 even when the policy refuses it, so only the record and the log
        // show whether the tool was armed.
        EXPECT_EQ(0, host.exec(c.cmdId));
        EXPECT_EQ(c.arms, record()->isActive());
        EXPECT_EQ(c.arms, host.log.take().contains("prepare-control 0"));
        // No gesture follows that would end the tool, so the record is cleared by hand for the
        // next row.
        record()->clear();
    }
}

TEST_F(ControlCreationTest, AControlKindResetsTheScriptControlsBeforeArming) {
    ASSERT_EQ(0, host.exec(41266, QVariant(), cmdopt::kKeepArmed));
    const QStringList log = host.log.take();
    EXPECT_TRUE(log.contains("script-control reset 0"));
    EXPECT_LT(log.indexOf("prepare-control 0"), log.indexOf("script-control reset 0"));
    EXPECT_TRUE(record()->bLocked());
    // A control kind arms with type 959, where the control list uses 958. Both indexes are -1, as
    // no gallery item stands behind the tool.
    EXPECT_EQ(959, record()->getShapeType());
    EXPECT_EQ(-1, record()->getGrpIdx());
    EXPECT_EQ(-1, record()->getItemIdx());
}

TEST_F(ControlCreationTest, TheListsRebuildValueArmsNothing) {
    // This value stops before the host is asked to prepare a control, unlike 0xFFFFFFFE above,
    // which arms the tool and fails at the release.
    ASSERT_EQ(0, host.exec(kControlList, 0xFFFFFFFFu, 0, 0, kListKind));
    EXPECT_FALSE(record()->isActive());
    EXPECT_FALSE(host.log.lines().contains("prepare-control 0"));
}

}  // namespace
