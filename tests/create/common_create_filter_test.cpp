// The common creation filter on a brought-up drawing layer: a creation button
// arms it, a drag or a click draws one auto shape as one undo step, and the
// ways out (Esc, another command, a refusing document, a failing host) leave
// nothing behind.
#include <gtest/gtest.h>

#include <QStringList>
#include <tuple>

#include "create/common_create_share_info.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

// Button that arms the tool under test. kTextBoxButton below arms a different tool and serves as
// the competing command.
constexpr uint32_t kRectangleButton = 41094;
constexpr uint32_t kTextBoxButton = 41096;
constexpr uint32_t kShapeInserted = 4737;

// Expected rectangle as left, top, width and height. It is compared as text, so a mismatch prints
// readable numbers.
struct Frame {
    double x, y, w, h;
};

// Whole layer units print without decimals, so expectations can be written as plain text such as
// 1000,1000,2000,1500.
QString frameText(const QRectF& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
QString frameText(const Frame& f) { return frameText(QRectF(f.x, f.y, f.w, f.h)); }

class CommonCreateFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
    }

    // Finds the filter by class name among the layer's hooks. It is there before any tool is
    // armed, so tests can also query it idle.
    IZMsgHandler* filter() const {
        for (IZMsgHandler* h : host.uil.hookFilters())
            if (hostsim::classNameOf(h) == "ZCommonCreateFilter") return h;
        return nullptr;
    }

    // Looked up afresh on each call; null when the manager has no such record or the record does
    // not answer to the interface id.
    CommonCreateShareInfo* record() {
        void* out = nullptr;
        IFilterShareInfo* info = host.filterMgr.getShareInfo(CommonCreateShareInfo::kType);
        if (!info || FAILED(info->QueryInterface(CommonCreateShareInfo::kIid, &out))) return nullptr;
        return static_cast<CommonCreateShareInfo*>(out);
    }

    // Layer points; the modifiers are held from the press to the release.
    void drag(QPointF from, QPointF to, uint32_t mods = 0, bool right = false) {
        // The fixed 10 is passed just to reach the button argument behind it; callers of this
        // helper choose points, modifiers and button.
        support::Gesture(host).drag(from, to, mods, 10, right);
    }
    // Moves without pressing or releasing, so a test can stop in the middle of a drag and look at
    // the open state.
    void dragTo(QPointF from, QPointF to, uint32_t mods = 0) { support::Gesture(host).moveTo(from, to, mods); }
    void key(uint32_t vk, uint32_t mods = 0) {
        host.uil.OnKeyboard(keyev::kKeyDown, vk, mods);
        host.uil.OnKeyboard(keyev::kKeyUp, vk, mods);
    }

    // Lists whatever the model holds, which during a drag includes the provisional shape.
    QStringList frames() const {
        QStringList out;
        for (const hostsim::Shape& s : host.model.shapes) out << frameText(s.frame);
        return out;
    }
    QStringList undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
        return out;
    }
    int insertNotifications() const {
        int n = 0;
        // The comparison adds 1 for a matching code and 0 otherwise; posts with other codes are
        // ignored.
        for (const auto& p : host.layerNotifier.posted) n += p.code == int32_t(kShapeInserted);
        return n;
    }
    // Nothing of a drawing is left open.
    void expectNothingOpen() {
        // These are separate leftovers: an open transaction, the layer's capture state and the
        // view's own capture. An aborted gesture has to give back all three.
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_FALSE(host.view.viewportCaptured);
    }

    hostsim::Host host;
};

TEST_F(CommonCreateFilterTest, ADragWithTheRectangleButtonMakesOneSelectedShapeInOneStep) {
    ASSERT_EQ(0, host.exec(kRectangleButton));
    drag({1000, 1000}, {3000, 2500});

    ASSERT_EQ(1, host.model.shapes.size());
    const hostsim::Shape& made = host.model.shapes.first();
    EXPECT_EQ("1000,1000,2000,1500", frameText(made.frame));
    EXPECT_EQ("s1", made.name);
    EXPECT_EQ(QVector<int>{made.id}, host.model.selection);
    // The rectangle button's step carries the content control key and text, unlike the callout
    // tool's DgUil_InsertShape.
    EXPECT_EQ(QStringList{"DgUil_CreateContentControl"}, undoKeys());
    EXPECT_EQ("Create Content Control", host.transactions.undoStack().first().text);
    EXPECT_EQ(1, insertNotifications());
    EXPECT_FALSE(record()->isActive());
    expectNothingOpen();

    // The step undoes to an empty page.
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model.shapes.isEmpty());
}

TEST_F(CommonCreateFilterTest, TheProvisionalShapeIsDrawnHalfTransparentAtTheDraggedRectangle) {
    // A known workspace, so the clip rectangle in the recorded calls can be predicted.
    host.workspaceRect = QRectF(0, 0, 9000, 9000);
    host.exec(kRectangleButton);
    // Pressed without a release, so the checks run while the drawing is still open.
    host.mouse.press({1000, 1000}, false, 0);
    dragTo({1000, 1000}, {3000, 2500});

    // The dummy lives in the open transaction while the band shows it.
    EXPECT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(1, host.transactions.depth());
    // Clipped to the workspace, and the clip given back afterwards.
    const QStringList& calls = host.rubber.lastCalls;
    const int clip = calls.indexOf("setClipRect 0,0,9000,9000 intersect");
    const int opacity = calls.indexOf("setOpacity 0.5");
    // indexOf gives -1 for a missing call. Anchoring clip at 0 or more makes the two comparisons
    // after it prove presence as well as order: clip, then opacity, then the rectangle.
    ASSERT_GE(clip, 0);
    EXPECT_GT(opacity, clip);
    EXPECT_GT(calls.indexOf("drawRect 1000,1000,2000,1500"), opacity);
    // Restoring the clip has to be the last call, or later drawing would stay confined to the
    // workspace.
    EXPECT_EQ("setClipPath 0 0,0,0,0 replace", calls.last());
}

// One gesture and the frame it must produce. The modifiers are held from press to release.
struct GeometryCase {
    const char* what;
    QPointF from, to;  // equal: a click
    uint32_t mods;
    Frame expected;
};

// Short drags grow to 119 away from the press point: going left, 1000 - 119 = 881. Shift takes the
// longer side: offsets -100 and -300 give 300 x 300 ending at the press point, so the corner is
// 700,700. Ctrl doubles the offsets around the press point: 600 and 300 give 1200 x 600 from
// 1400,1700. With both, the longer offset, 600, counts in each direction: 1200 x 1200 from
// 1400,1400.
constexpr GeometryCase kGeometry[] = {
    {"a click gives the click size at the press point", {2000, 3000}, {2000, 3000}, 0, {2000, 3000, 1440, 1440}},
    {"a short drag right gives the minimum extent, downwards where it did not move",
     {1000, 1000}, {1080, 1000}, 0, {1000, 1000, 119, 119}},
    {"a short drag left keeps its direction", {1000, 1000}, {920, 1000}, 0, {881, 1000, 119, 119}},
    {"a short drag up keeps its direction", {1000, 1000}, {1000, 920}, 0, {1000, 881, 119, 119}},
    {"shift keeps it square on the longer side", {1000, 1000}, {1300, 1100}, shift::kShift, {1000, 1000, 300, 300}},
    {"shift squares a drag up and left too", {1000, 1000}, {900, 700}, shift::kShift, {700, 700, 300, 300}},
    {"ctrl draws from the centre", {2000, 2000}, {2600, 2300}, shift::kCtrl, {1400, 1700, 1200, 600}},
    {"ctrl and shift give a square around the press point", {2000, 2000}, {2600, 2300},
     shift::kCtrl | shift::kShift, {1400, 1400, 1200, 1200}},
};

TEST_F(CommonCreateFilterTest, TheShapesFrameFollowsTheGesture) {
    for (const GeometryCase& c : kGeometry) {
        SCOPED_TRACE(c.what);
        // Model and undo stack start empty for each case, so the single frame and single step
        // found below belong to this gesture.
        host.model = hostsim::Model();
        host.transactions.clear();
        host.exec(kRectangleButton);
        if (c.from == c.to) {
            // Keeps this press from being paired with an earlier one as a double click.
            host.mouse.breakDoubleClick();
            // A click sends no move between press and release. That is what selects the 1440 x
            // 1440 click size over the 119 minimum of a short drag.
            host.mouse.press(c.from, false, c.mods);
            host.mouse.release(c.to, false, c.mods);
        } else {
            drag(c.from, c.to, c.mods);
        }
        EXPECT_EQ(QStringList{frameText(c.expected)}, frames());
        EXPECT_EQ(1, host.transactions.undoStack().size());
    }
}

TEST_F(CommonCreateFilterTest, EscDuringTheDragLeavesNothingAndDisarms) {
    host.exec(kRectangleButton);
    host.mouse.press({1000, 1000}, false, 0);
    dragTo({1000, 1000}, {3000, 2500});
    // Makes sure the provisional shape exists, so the empty model after Esc proves a removal.
    ASSERT_EQ(1, host.model.shapes.size());

    key(vk::kEscape);
    // The button comes up after the drawing was abandoned and must find nothing to finish.
    host.mouse.release({3000, 2500}, false, 0);

    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_FALSE(record()->isActive());
    EXPECT_EQ(0, insertNotifications());
    expectNothingOpen();
    // Disarmed: the next drag is the selection handler's.
    drag({1000, 1000}, {3000, 2500});
    EXPECT_TRUE(host.model.shapes.isEmpty());
}

TEST_F(CommonCreateFilterTest, TheKeepArmedOptionDrawsShapeAfterShape) {
    // Keep-armed locks the record: a finished shape then leaves the tool active for the next drag.
    host.exec(kRectangleButton, QVariant(), cmdopt::kKeepArmed);
    drag({1000, 1000}, {3000, 2500});
    drag({5000, 1000}, {6000, 2000});

    EXPECT_EQ((QStringList{"1000,1000,2000,1500", "5000,1000,1000,1000"}), frames());
    EXPECT_EQ("s2", host.model.shapes.last().name);
    EXPECT_EQ(2, host.transactions.undoStack().size());
    EXPECT_TRUE(record()->isActive());
    // Selection moves to the newest shape; the first one does not stay selected with it.
    EXPECT_EQ(QVector<int>{host.model.shapes.last().id}, host.model.selection);

    // Esc gives up a locked tool too.
    key(vk::kEscape);
    EXPECT_FALSE(record()->isActive());
}

TEST_F(CommonCreateFilterTest, ArmingAnotherToolDisarmsTheFirstAndResetsItsFilter) {
    host.exec(kRectangleButton);
    host.mouse.move({500, 500}, 0);  // the filter registers with its armed record
    // The move registered the filter with its record. Disarming must empty this list as well as
    // clear the active flag.
    ASSERT_EQ(1u, record()->registeredFilters().size());

    // The ribbon's own path to the tool start, past the layer.
    hostsim::DataPump pump;
    // Sent to the dispatcher, not the layer, so the armed filter never sees it as a command. The
    // disarming therefore comes from starting the other tool.
    EXPECT_EQ(0, host.dispatcher.Exec(&host.commandGroup, kTextBoxButton, 0, &pump, &host));

    EXPECT_FALSE(record()->isActive());
    EXPECT_TRUE(record()->registeredFilters().empty());
    // The record of this type becomes active through the text-box button, so exactly one of the
    // two tools is left armed.
    EXPECT_TRUE(host.filterMgr.getShareInfo(0x40007)->isActive());
    // The drag is the text-box tool's now.
    drag({1000, 1000}, {3000, 2500});
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(hostsim::shapetype::kTextbox, host.model.shapes.first().type);
}

TEST_F(CommonCreateFilterTest, DisarmingDuringADragAbandonsTheShape) {
    host.exec(kRectangleButton);
    host.mouse.press({1000, 1000}, false, 0);
    dragTo({1000, 1000}, {3000, 2500});

    hostsim::DataPump pump;
    // Starting the other tool in mid-drag resets this filter, which has to roll back the open
    // transaction and give up capture by itself.
    host.dispatcher.Exec(&host.commandGroup, kTextBoxButton, 0, &pump, &host);
    // Arrives after the reset, so it must not complete the rectangle or begin anything for the
    // text box.
    host.mouse.release({3000, 2500}, false, 0);

    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    expectNothingOpen();
}

// A command sent while the tool is armed, the layer's answer to it, and the state the record is
// left in.
struct CommandCase {
    const char* what;
    uint32_t id;
    OLECMDEXECOPT opt;
    HRESULT answer;
    bool stillArmed, locked;
};

// The answer alone does not tell whether the tool survived: the format command and the text-box
// button both pass as not handled, but just the second disarms.
constexpr CommandCase kCommands[] = {
    {"the armed button again disarms", kRectangleButton, 0, 0, false, false},
    {"the armed button with keep-armed locks", kRectangleButton, cmdopt::kKeepArmed, 0, true, true},
    {"the format command passes and leaves the tool armed", 41104, 0, status::kNotHandled, true, false},
    {"another command disarms the tool and passes on to its handler", kTextBoxButton, 0, status::kNotHandled,
     false, false},
};

TEST_F(CommonCreateFilterTest, TheArmedToolAnswersCommandsThroughTheLayer) {
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.what);
        // Clears what an earlier case left armed. Without it, the plain button press on the next
        // line would meet an armed tool and disarm it, as the first case shows.
        host.filterMgr.deActive(4);
        host.exec(kRectangleButton);
        hostsim::DataPump pump;
        EXPECT_EQ(c.answer, host.uil.OnCommand(host.commandGroup, c.id, c.opt, &pump));
        EXPECT_EQ(c.stillArmed, record()->isActive());
        EXPECT_EQ(c.locked, record()->bLocked());
    }
}

// A key or character sent while the tool is armed but nothing is being drawn.
struct KeyCase {
    const char* what;
    OLECMDEXECOPT opt;
    uint32_t key;  // 0: a character
    bool stillArmed;
};

// Locking protects against typed characters alone; Delete disarms a locked tool as well.
constexpr KeyCase kIdleKeys[] = {
    {"a character disarms", 0, 0, false},
    {"a character leaves a locked tool armed", cmdopt::kKeepArmed, 0, true},
    {"delete disarms a locked tool too", cmdopt::kKeepArmed, vk::kDelete, false},
    {"esc disarms", 0, vk::kEscape, false},
};

TEST_F(CommonCreateFilterTest, KeysWhileArmedAndIdle) {
    for (const KeyCase& c : kIdleKeys) {
        SCOPED_TRACE(c.what);
        host.exec(kRectangleButton, QVariant(), c.opt);
        // Characters reach the layer through OnWideChar, not OnKeyboard, so key 0 selects that
        // path.
        if (c.key)
            key(c.key);
        else
            host.uil.OnWideChar('a');
        EXPECT_EQ(c.stillArmed, record()->isActive());
        EXPECT_TRUE(host.model.shapes.isEmpty());
        // The locked case ends still armed, and the next case has to start from a disarmed tool.
        host.filterMgr.deActive(4);
    }
}

TEST_F(CommonCreateFilterTest, EnterDuringTheDragCreatesWhenTheShapeIsLargeEnough) {
    // Locked on purpose: a normal release would leave the tool armed, so the disarmed record at
    // the end is due to Enter.
    host.exec(kRectangleButton, QVariant(), cmdopt::kKeepArmed);
    host.mouse.press({1000, 1000}, false, 0);
    // Offsets of 100 and 200: the width is raised to the minimum of 119, while the height is
    // already above it and stays 200.
    dragTo({1000, 1000}, {1100, 1200});
    EXPECT_EQ(0, host.uil.OnKeyboard(keyev::kKeyDown, vk::kReturn, 0));
    EXPECT_EQ(0, host.uil.OnKeyboard(keyev::kKeyUp, vk::kReturn, 0));
    // The shape was created by Enter, so this release must not add a second one.
    host.mouse.release({1100, 1200}, false, 0);

    EXPECT_EQ(QStringList{"1000,1000,119,200"}, frames());
    EXPECT_EQ(1, host.transactions.undoStack().size());
    EXPECT_FALSE(record()->isActive());  // Enter ends a locked tool
    expectNothingOpen();
}

TEST_F(CommonCreateFilterTest, ModifierKeysReshapeTheDragAtOnce) {
    host.exec(kRectangleButton);
    host.mouse.press({1000, 1000}, false, 0);
    dragTo({1000, 1000}, {1600, 1200});
    // No mouse move follows the key, yet the band is redrawn at once: the 600 x 200 drag becomes
    // 600 x 600 on its longer side.
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kShift, shift::kShift);
    EXPECT_TRUE(host.rubber.lastCalls.contains("drawRect 1000,1000,600,600"));
    // Shift is still held here, so the final shape matches the square last shown.
    host.mouse.release({1600, 1200}, false, shift::kShift);
    EXPECT_EQ(QStringList{"1000,1000,600,600"}, frames());
}

// What the filter answers to the release of each button, and whether the host is then asked for
// its follow-up.
struct ButtonCase {
    const char* what;
    bool right;
    HRESULT releaseAnswer;
    bool followUp;
};

constexpr ButtonCase kButtons[] = {
    {"the left button ends with the follow-up", false, 0, true},
    {"the right button's release also goes to the host", true, status::kNotHandled, false},
};

TEST_F(CommonCreateFilterTest, EitherButtonCreates) {
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.what);
        // A fresh model also restarts the shape names, which is why both cases can look for s1.
        host.model = hostsim::Model();
        // Empties the log, so a follow-up line found below cannot be left over from the previous
        // case.
        host.log.take();
        host.exec(kRectangleButton);
        // Both cases press at the same point, so the second could otherwise count as a double
        // click.
        host.mouse.breakDoubleClick();
        host.mouse.press({1000, 1000}, c.right, 0);
        dragTo({1000, 1000}, {3000, 2500});
        // The filter's own answer: what the rest of the layer makes of it is theirs.
        const VUX_MouseEvent release = c.right ? mouse::kRButtonUp : mouse::kLButtonUp;
        EXPECT_EQ(c.releaseAnswer, filter()->OnMouse(release, 0, 3000, 2500));
        host.mouse.release({3000, 2500}, c.right, 0);  // ends the host's sequence; the tool is gone
        EXPECT_EQ(QStringList{"1000,1000,2000,1500"}, frames());
        EXPECT_EQ(c.followUp, host.log.take().contains("followup s1"));
    }
}

TEST_F(CommonCreateFilterTest, ATouchPanDrawsLikeADrag) {
    host.exec(kRectangleButton);
    tagVUX_TouchGesture pan;
    pan.kind = 0;
    // Phases 1, 2 and 3 act as press, move and release. The last repeats the point of the second,
    // so the frame is already settled when the pan ends. Naming std::tuple in the first element
    // gives the other two their type.
    for (const auto& [phase, x, y] : {std::tuple{1u, 1000, 1000}, {2u, 3000, 2500}, {3u, 3000, 2500}}) {
        pan.phase = phase;
        pan.x = x;
        pan.y = y;
        host.uil.OnTouchGesture(pan);
    }
    EXPECT_EQ(QStringList{"1000,1000,2000,1500"}, frames());
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

TEST_F(CommonCreateFilterTest, TheHostsReleaseNotificationEndsTheDrag) {
    host.exec(kRectangleButton);
    host.mouse.press({1000, 1000}, false, 0);
    dragTo({1000, 1000}, {3000, 2500});
    // No mouse release is sent in this test: the notification alone has to commit the shape and
    // give up capture.
    EXPECT_EQ(0, host.uil.OnNotify(771, 0, 0));
    EXPECT_EQ(QStringList{"1000,1000,2000,1500"}, frames());
    expectNothingOpen();
}

TEST_F(CommonCreateFilterTest, APressOfTheOtherButtonDuringTheDragIsSwallowed) {
    host.exec(kRectangleButton);
    host.mouse.press({1000, 1000}, false, 0);
    dragTo({1000, 1000}, {3000, 2500});
    // Answering 0 keeps the other button's press and release from travelling on to the host as a
    // click of its own.
    EXPECT_EQ(0, host.uil.OnMouse(mouse::kRButtonDown, 0, 3000, 2500));
    EXPECT_EQ(0, host.uil.OnMouse(mouse::kRButtonUp, 0, 3000, 2500));
    // Still exactly one open transaction: the other button neither ended the drawing nor began a
    // second one.
    EXPECT_EQ(1, host.transactions.depth());
    host.mouse.release({3000, 2500}, false, 0);
    EXPECT_EQ(QStringList{"1000,1000,2000,1500"}, frames());
}

// The host call made to fail, with a label for the trace.
struct FailureCase {
    const char* what;
    const char* fault;
};

// The failures fall at different stages, from finding the workspace to selecting the finished
// shape. A failed selection undoes the shape here, whereas the callout tool keeps its shape when
// activation fails.
constexpr FailureCase kFailures[] = {
    {"no provisional shape", "CreateDummyShape"},
    {"no final shape", "CreateShapeFromDummy"},
    {"no selection of it", "Select"},
    {"no workspace under the press", "getOpWorkSpace"},
    {"no undo transaction", "StartTrans"},
};

TEST_F(CommonCreateFilterTest, AFailingHostLeavesNothingBehind) {
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's fault, so each pass has one failing call.
        host.faults.clear();
        host.faults.fail(c.fault);
        host.exec(kRectangleButton);
        drag({1000, 1000}, {3000, 2500});
        EXPECT_TRUE(host.model.shapes.isEmpty());
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        // The notice must not go out ahead of a step that can still fail, or listeners would hear
        // of a shape that was rolled back.
        EXPECT_EQ(0, insertNotifications());
        EXPECT_FALSE(record()->isActive());
        expectNothingOpen();
    }
}

TEST_F(CommonCreateFilterTest, ADocumentEditedInModeTwoRefusesThePress) {
    // The refusal shows at the press: no transaction is opened, and the tool is disarmed instead
    // of waiting for another try.
    host.document.coopEditMode = 2;
    host.exec(kRectangleButton);
    drag({1000, 1000}, {3000, 2500});
    EXPECT_TRUE(host.model.shapes.isEmpty());
    // Neither count can be negative, so a sum of 0 means both are 0.
    EXPECT_EQ(0, host.transactions.undoStack().size() + host.transactions.depth());
    EXPECT_FALSE(record()->isActive());
}

TEST_F(CommonCreateFilterTest, ARecordIsValidOnlyForTheModeOfDocumentItWasArmedIn) {
    host.exec(kRectangleButton);
    // Changed after arming, so the record no longer matches its document. The filter lets the drag
    // pass without drawing and keeps the record as it was.
    host.document.compatibilityMode = true;
    drag({1000, 1000}, {3000, 2500});
    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_TRUE(record()->isActive());  // transparent, not disarmed

    // The record is still active, but the button arms it again for the new mode instead of
    // switching it off as it does when the modes agree.
    host.exec(kRectangleButton);  // armed anew in the compatibility-mode document
    ASSERT_TRUE(record()->isActiveByCompatibilityModeDoc());
    drag({1000, 1000}, {3000, 2500});
    EXPECT_EQ(1, host.model.shapes.size());
}

TEST_F(CommonCreateFilterTest, AnArmedToolKeepsHandleToolsOffTheWorkspace) {
    // The same point gives opposite answers before and after arming, so the result depends on the
    // tool and not just on the position.
    EXPECT_FALSE(filter()->HitControlHandleTypeUil(mouse::kLButtonDown, 0, {1000, 1000}));
    host.exec(kRectangleButton);
    EXPECT_TRUE(filter()->HitControlHandleTypeUil(mouse::kLButtonDown, 0, {1000, 1000}));
    // This point lies off the workspace, where handle tools keep working even while the tool is
    // armed.
    EXPECT_FALSE(filter()->HitControlHandleTypeUil(mouse::kLButtonDown, 0, {20000, 1000}));
}

// A commit the host refuses makes no shape, and nothing says one was made.
TEST_F(CommonCreateFilterTest, ARefusedCommitMakesNoShapeAndNoNotice) {
    ASSERT_EQ(0, host.exec(kRectangleButton));
    // Set after arming, so the whole drawing succeeds and just the final commit is refused. The
    // finished shape must then be rolled back and the notice withheld.
    host.faults.fail(QStringLiteral("CommitTrans"));
    drag({1000, 1000}, {3000, 2500});
    host.faults.clear();
    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_EQ(QStringList{}, undoKeys());
    EXPECT_EQ(0, insertNotifications());
    expectNothingOpen();
}

// A second press of the same button while a drawing is dragged is no new gesture.
TEST_F(CommonCreateFilterTest, ASecondPressWhileDrawingIsIgnored) {
    ASSERT_EQ(0, host.exec(kRectangleButton));
    support::Gesture gesture(host);
    gesture.press({1000, 1000});
    gesture.moveTo({1000, 1000}, {2000, 2000});
    ASSERT_EQ(1, host.transactions.depth());
    // Answered 0, so it is swallowed. The depth stays 1 and capture is kept, which shows that the
    // running gesture was neither restarted nor nested.
    EXPECT_EQ(0, host.uil.OnMouse(mouse::kLButtonDown, 0, 2500, 2500));
    EXPECT_EQ(1, host.transactions.depth());
    EXPECT_TRUE(host.uil.IsInCaptureState());
    // The drag goes on from where it was. The frame still starts at the first press, 1000,1000,
    // and not at the ignored one at 2500,2500.
    gesture.moveTo({2000, 2000}, {3000, 2500});
    gesture.release({3000, 2500});
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ("1000,1000,2000,1500", frameText(host.model.shapes.first().frame));
    EXPECT_EQ(QStringList{"DgUil_CreateContentControl"}, undoKeys());
    expectNothingOpen();
}

}  // namespace
