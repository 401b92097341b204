// Entering and leaving a text frame's edit through its text edit filter, and
// the filter's text-host services, driven through the drawing layer and the
// text-frame layer's control as the host drives them.
#include <gtest/gtest.h>

#include <vector>

#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/text_filter_stage.h"
#include "text/text_edit_filter.h"
#include "text/tx_filter_helper.h"

namespace {

template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

constexpr HRESULT kNotHandled = status::kNotHandled;

// A drawing layer with one text box (frame 1500,1500 3000x1500) whose
// text-frame layer gets its control from the library's creators.
struct TextEdit : ::testing::Test {
    hostsim::Host host;
    int box = 0;

    void SetUp() override {
        ASSERT_EQ(0, support::bringUpTextBox(host, &box));
        shape().text.setPlainText(QStringLiteral("Hello"));
    }

    hostsim::Shape& shape() { return *host.model.find(box); }
    hostsim::TextFrameLayer* layer() { return host.textServices.textFrameLayer(box); }
    LayerUilControl* control() { return host.textServices.frameControl(box); }
    drawing::ZTextEditFilter* filter() {
        // Asked for first and dropped: the layer has its filter to give once the control has been
        // made.
        control();
        return dynamic_cast<drawing::ZTextEditFilter*>(layer()->textEditFilter());
    }
    // Read from a property of the shape; a missing one converts to 0 and counts as not editing.
    bool editing() { return shape().props.value(QStringLiteral("editing")).toInt() != 0; }
    // An ASSERT that fails in here ends this helper but not the test that called it.
    void enter() {
        ASSERT_EQ(0, host.shapeRef(box)->shapeEx()->EnterTextEdit(nullptr, 0));
        ASSERT_TRUE(editing());
    }
    void click(QPointF p, uint32_t mods = 0) {
        host.mouse.press(p, false, mods);
        host.mouse.release(p, false, mods);
    }
};

// The point 2000,2000 lies inside the frame, which spans 1500 to 4500 across and 1500 to 3000
// down. editCalls stands at 1 during the edit and must be back at 0 afterwards, so begin and end
// are shown to be paired.
TEST_F(TextEdit, AClickOnTheTextSelectsTheBoxAndEntersWithACaret) {
    click(QPointF(2000, 2000));
    EXPECT_TRUE(host.model.selection.contains(box));
    EXPECT_TRUE(editing());
    EXPECT_EQ(TxSel_Caret, layer()->textSelection().selectionType());
    EXPECT_TRUE(layer()->textSelection().isActive());
    EXPECT_EQ(1, layer()->editCalls);
    // A press on the page outside the frame ends the edit first.
    click(QPointF(8000, 8000));
    EXPECT_FALSE(editing());
    EXPECT_EQ(TxSel_None, layer()->textSelection().selectionType());
    EXPECT_FALSE(layer()->textSelection().isActive());
    EXPECT_EQ(0, layer()->editCalls);
}

TEST_F(TextEdit, AnEmptyBoxLetsTheClickPassToTheShapeTree) {
    shape().text.setPlainText(QString());
    // The same point that starts an edit when the box holds text, so the empty text alone makes
    // the difference.
    click(QPointF(2000, 2000));
    EXPECT_FALSE(editing());
}

TEST_F(TextEdit, TheShapesEntryPutsTheCaretAtTheTextsEnd) {
    enter();
    // "Hello" has five characters. Both ends of the selection at 5 make it a caret and not a
    // range.
    EXPECT_EQ(5, layer()->textSelection().insertionPoint());
    EXPECT_EQ(5, layer()->textSelection().referencePoint());
    // Entering again is no second begin-edit of the layer's own.
    EXPECT_EQ(1, layer()->editCalls);
}

TEST_F(TextEdit, LeavingNotificationsEndTheEditAndAnswerTheLowWordOfTheirArgument) {
    for (int code : {773, 779, 782, 783, 784, 785, 794}) {
        SCOPED_TRACE(code);
        // Needed in each round, because the notification of the round before ended the edit.
        enter();
        // The low 32 bits of the argument come back and the upper half, 0xABCD0000, is dropped.
        EXPECT_EQ(HRESULT(0x12345678), host.uil.OnNotify(code, 0xABCD000012345678ull, 0));
        EXPECT_FALSE(editing());
    }
    // Without an edit nothing on the frame's layer takes them.
    EXPECT_EQ(kNotHandled, host.uil.OnNotify(773, 5, 0));
}

// The answer is "not handled" for the leaving commands too, so they travel on to whoever carries
// them out. The last two rows are commands that leave the edit open.
TEST_F(TextEdit, LeavingCommandsEndTheEditAndStillRun) {
    struct Row {
        uint32_t id;
        bool leaves;
    };
    constexpr Row kRows[] = {{41016, true}, {41017, true}, {41018, true}, {41092, true}, {41095, true},
                             {41098, true}, {41100, true}, {41145, true}, {41019, false}, {41097, false}};
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.id);
        enter();
        EXPECT_EQ(kNotHandled, control()->OnCommand(cmdgroup::kShape, row.id, 0, nullptr));
        EXPECT_EQ(!row.leaves, editing());
        // Ends the edit in the rows whose command did not, so that the next round starts from
        // outside.
        filter()->leaveFilter(1, nullptr, nullptr);
    }
}

TEST_F(TextEdit, TheFormatPaintersLockStateIsOnWhileEditing) {
    enter();
    uint64_t slot = 0;
    // The slot starts at 0, so the 1 checked next was written by this call. The kind 0x204 for the
    // same id is not answered.
    EXPECT_EQ(0, host.uil.Get(cmdgroup::kShape, cmdkind::packed(0x203, 42028), nullptr, &slot));
    EXPECT_EQ(1u, slot);
    EXPECT_EQ(kNotHandled, control()->Get(cmdgroup::kShape, cmdkind::packed(0x204, 42028), nullptr, &slot));
}

// Captures are counted: the window object is taken at the first and given back at the last, which
// is why the log holds one "on" and one "off" for two pairs of calls.
TEST_F(TextEdit, NestedCapturesReleaseOnTheLastAndCommandsAreSwallowedWhileCaptured) {
    enter();
    IZTextHost* text = filter()->GetTextHost();
    EXPECT_EQ(0, text->TxSetCapture(1));
    EXPECT_EQ(0, text->TxSetCapture(1));
    // 41016 normally leaves the edit and answers "not handled"; the 0 here means it was taken and
    // went no further.
    EXPECT_EQ(0, control()->OnCommand(cmdgroup::kShape, 41016, 0, nullptr));
    EXPECT_TRUE(editing());  // the swallowed command did not leave
    EXPECT_EQ(0, text->TxSetCapture(0));
    EXPECT_TRUE(layer()->windowObject().captured);
    EXPECT_EQ(0, text->TxSetCapture(0));
    EXPECT_FALSE(layer()->windowObject().captured);
    // One release too many is an error and must leave the count at 0, not wrap it round below
    // zero.
    EXPECT_EQ(HRESULT(0x8000FFFFu), text->TxSetCapture(0));
    EXPECT_EQ(0u, filter()->captureCount());
    EXPECT_EQ(1, host.log.count(QStringLiteral("textcapture on")));
    EXPECT_EQ(1, host.log.count(QStringLiteral("textcapture off")));
}

// Editing that ends in the middle of a drag gives the mouse back.
TEST_F(TextEdit, EndingTheEditMidDragReleasesAHeldCapture) {
    using End = void (*)(TextEdit&);
    // Lambdas without captures, so they convert to plain function pointers; the fixture comes in
    // as the argument.
    const End kEnds[] = {
        [](TextEdit& t) { t.host.uil.OnNotify(773, 0, 0); },
        [](TextEdit& t) { t.filter()->OnLeaveUIL(); },
        [](TextEdit& t) { t.filter()->Destroy(t.layer()); },
        [](TextEdit& t) { t.filter()->enterFilter(nullptr); },
    };
    for (size_t i = 0; i < std::size(kEnds); ++i) {
        SCOPED_TRACE(i);
        if (!filter()->IsDestroyed()) enter();
        // Captured twice, so that ending the edit has to clear the whole count; a single release
        // would leave the mouse held.
        filter()->GetTextHost()->TxSetCapture(1);
        filter()->GetTextHost()->TxSetCapture(1);
        ASSERT_TRUE(layer()->windowObject().captured);
        kEnds[i](*this);
        EXPECT_FALSE(layer()->windowObject().captured);
        EXPECT_EQ(0u, filter()->captureCount());
        if (filter()->IsDestroyed()) break;
    }
}

// A result of 0 means the key was swallowed by the lock, and "not handled" that it passes on.
// Letters and Return are swallowed; Backspace, Delete, Escape and the tested arrows pass. For
// event 0x205 Ctrl passes but Left does not.
TEST_F(TextEdit, UnderTheKeyLockLettersStopAndMovingKeysPassOn) {
    enter();
    host.layer.keyLocked = true;
    struct Row {
        uint32_t ev, key;
        HRESULT result;
    };
    constexpr Row kRows[] = {
        {keyev::kKeyDown, vk::kBack, kNotHandled},   {keyev::kKeyDown, vk::kDelete, kNotHandled},
        {keyev::kKeyDown, vk::kEscape, kNotHandled}, {keyev::kKeyDown, vk::kLeft, kNotHandled},
        {keyev::kKeyDown, vk::kDown, kNotHandled},   {keyev::kKeyUp, vk::kUp, kNotHandled},
        {keyev::kKeyDown, vk::kControl, kNotHandled}, {0x205, vk::kControl, kNotHandled},
        {0x205, vk::kLeft, 0},                       {keyev::kKeyDown, 'A', 0},
        {keyev::kKeyDown, vk::kReturn, 0},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.result, control()->OnKeyboard(row.ev, row.key, 0));
    }
    shape().props.insert(QStringLiteral("readonly"), 1);  // a typed letter would answer read-only
    EXPECT_EQ(0, control()->OnWideChar('x'));
    host.layer.keyLocked = false;
    // The same letter with the lock off gets through to the text, which shows that the 0 above
    // came from the lock.
    EXPECT_EQ(txstatus::kReadOnly, control()->OnWideChar('x'));
}

// With the gate closed all three kinds of input answer "not handled". In mode 2 owner kinds 23, 24
// and 49 keep it open, while 0 and 22 do not.
TEST_F(TextEdit, CoOperativeEditingClosesTheGateUnlessTheOwnerSupportsIt) {
    enter();
    // Makes a letter that gets through the gate recognizable by its read-only answer, without
    // changing the text.
    shape().props.insert(QStringLiteral("readonly"), 1);
    hostsim::Runtime::instance().appName = QStringLiteral("hoz");
    host.document.coopEditMode = 2;
    struct Row {
        int ownerKind;
        HRESULT mouse, key, ch;
    };
    // F4 alone answers 0 in that application once it reaches the engine, a
    // press is taken by the engine, a letter meets the read-only text.
    constexpr Row kRows[] = {
        {0, kNotHandled, kNotHandled, kNotHandled},
        {22, kNotHandled, kNotHandled, kNotHandled},
        {23, 0, 0, txstatus::kReadOnly},
        {24, 0, 0, txstatus::kReadOnly},
        {49, 0, 0, txstatus::kReadOnly},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.ownerKind);
        shape().props.insert(QStringLiteral("ownerkind"), row.ownerKind);
        EXPECT_EQ(row.mouse, control()->OnMouse(mouse::kMove, 0, 100, 100));
        EXPECT_EQ(row.key, control()->OnKeyboard(keyev::kKeyDown, vk::kF4, 0));
        EXPECT_EQ(row.ch, control()->OnWideChar('x'));
    }
    host.document.coopEditMode = 0;
    shape().props.insert(QStringLiteral("ownerkind"), 0);
    // The mode is off, so the gate is open even for owner kind 0, which was shut out above.
    EXPECT_EQ(0, control()->OnKeyboard(keyev::kKeyDown, vk::kF4, 0));
    hostsim::Runtime::instance().appName = QString();
    // The gate is still open but the application name is gone, so the 0 for F4 depended on the
    // name and not on the gate.
    EXPECT_EQ(kNotHandled, control()->OnKeyboard(keyev::kKeyDown, vk::kF4, 0));
}

// 31 is turned away as the last code below a space and 32 is the first to be taken. Character 13
// is refused even on read-only text, so the check for low codes comes before the read-only one.
TEST_F(TextEdit, CharactersBelowASpaceAndReadOnlyText) {
    enter();
    EXPECT_EQ(kNotHandled, control()->OnWideChar(31));
    shape().props.insert(QStringLiteral("readonly"), 1);
    EXPECT_EQ(kNotHandled, control()->OnWideChar(13));
    EXPECT_EQ(txstatus::kReadOnly, control()->OnWideChar(32));
}

// ---- what reaches the engine ----------------------------------------------------------------

struct SpyEngine : ZTxFilterHelper {
    // Points into the filter that made the engine and is null until that filter sets it. In spite
    // of the name, moves are recorded as well as presses.
    std::vector<QPoint>* presses = nullptr;
    // Notes the point as the engine gets it, after the filter has changed or stopped it, and then
    // lets the real engine answer, so editing behaves as usual.
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override {
        if (presses) presses->push_back(QPoint(x, y));
        return ZTxFilterHelper::OnMouse(ev, ss, x, y);
    }
};

// A derived filter with its own engine, as the SmartArt and chart filters make theirs.
struct SpyFilter : drawing::ZTextEditFilter {
    std::vector<QPoint> presses;
    // Replaces the engine the base filter would make. The new engine's one reference goes to the
    // caller through the out parameter; on failure that parameter is left untouched.
    HRESULT createTextFilterHelper(IZTextHost* host, IZTxFilterHelper** out) override {
        Obj<SpyEngine>* engine = nullptr;
        if (FAILED(Obj<SpyEngine>::CreateInstance(&engine))) return status::kFail;
        // Set before Init, so that no event can reach the engine unrecorded. The list is a member
        // of this filter and must outlive the engine's use of it.
        engine->presses = &presses;
        drawing::AbstractTextframeVisual* visual = textframeVisual();
        const QRectF r = visual->rect();
        // The engine works in the frame's own units: the rectangle starts at 0,0 and takes just
        // the width and height, cut to whole numbers.
        engine->Init(visual, host, visual->hitTestObject(), tagRECT{0, 0, int(r.width()), int(r.height())});
        *out = engine;
        return status::S_OK_;
    }
};

struct TextEditSpy : TextEdit {
    zv_comptr<DefaultLayerUilControl> spyControl;
    Obj<SpyFilter>* spy = nullptr;

    void SetUp() override {
        // Runs first, because the layer is looked up by the box that it creates.
        TextEdit::SetUp();
        spy = support::pushTextEditFilter<SpyFilter>(layer(), spyControl);
        ASSERT_NE(nullptr, spy);
    }
};

TEST_F(TextEditSpy, RightToLeftFlowMirrorsTheMouseAndSwallowedPressesNeverReachTheEngine) {
    // The narrow width keeps the mirrored value easy to follow: 200 - 10 = 190, with y unchanged.
    shape().frame = QRectF(1500, 1500, 200, 1500);
    shape().props.insert(QStringLiteral("flowkind"), 3);
    EXPECT_EQ(0, spyControl->OnMouse(mouse::kLButtonDown, 0, 10, 40));
    ASSERT_EQ(1u, spy->presses.size());
    EXPECT_EQ(QPoint(190, 40), spy->presses[0]);
    EXPECT_TRUE(editing());
    EXPECT_EQ(0, spyControl->OnMouse(mouse::kLButtonDown, shift::kNoSelect, 10, 40));
    EXPECT_EQ(0, spyControl->OnMouse(mouse::kMove, shift::kHitTestOnly, 10, 40));
    // Still 1: both events above answered 0, yet neither was handed to the engine.
    EXPECT_EQ(1u, spy->presses.size());
    shape().props.remove(QStringLiteral("flowkind"));
    EXPECT_EQ(0, spyControl->OnMouse(mouse::kMove, 0, 10, 40));
    // Without the flow kind, x arrives as it was sent, 10 and not 190.
    EXPECT_EQ(QPoint(10, 40), spy->presses.back());
}

TEST_F(TextEditSpy, APressWithShiftOrCtrlOnAnotherFrameOnlyAddsItToTheSelection) {
    // Emptied so that the box counts as a frame that is not selected, which is what makes Shift
    // matter.
    host.model.selection = {};
    EXPECT_EQ(kNotHandled, spyControl->OnMouse(mouse::kLButtonDown, shift::kShift, 10, 40));
    EXPECT_TRUE(spy->presses.empty());
    // Without the modifier the press selects the box alone and enters.
    EXPECT_EQ(0, spyControl->OnMouse(mouse::kLButtonDown, 0, 10, 40));
    // The selection must equal the box exactly, so a press without a modifier leaves nothing else
    // selected.
    EXPECT_EQ(hostsim::IdSelection({box}), host.model.selection);
    EXPECT_TRUE(editing());
}

// ---- the caret ------------------------------------------------------------------------------

TEST_F(TextEdit, TheCaretScrollsIntoViewOnlyWhenItMovesNearTheEdge) {
    enter();
    IZTextHost* text = filter()->GetTextHost();
    text->ShowCaret(1);
    // Showing the caret writes to the log too, so the counting starts after it.
    host.log.clear();
    // The view shows layer 0..15000: the frame's own units end at 13500 on the right.
    EXPECT_EQ(0, text->SetCaretPos(13440, 100, 10, 200));
    // The caret's 13440 is 13440 + 1500 = 14940 in the layer, 60 units short of the edge at 15000,
    // which is still outside the margin.
    EXPECT_EQ(0, host.log.count(QStringLiteral("make-visible")));
    // Less than a pixel wide: the caret object draws one.
    EXPECT_EQ(1, host.log.count(QStringLiteral("caret 996,106,1,13 on")));
    // The logged rectangle follows from 15 layer units to a pixel: 14940 / 15 = 996, 1600 / 15
    // gives 106 and 200 / 15 gives 13, with fractions dropped. The width, 10 / 15, would come to 0
    // and is raised to 1.
    EXPECT_TRUE(layer()->caretObject().visible);
    // Within the margin of the right edge: the view is asked to show the caret.
    EXPECT_EQ(0, text->SetCaretPos(13450, 100, 10, 200));
    // Ten units further on, at 14950, the distance to the edge is 50 and the margin is reached.
    EXPECT_EQ(1, host.log.count(QStringLiteral("make-visible 14950,1600 1")));
    // The same rectangle again only places the caret.
    EXPECT_EQ(0, text->SetCaretPos(13450, 100, 10, 200));
    EXPECT_EQ(1, host.log.count(QStringLiteral("make-visible")));
    // Past the right edge the view is asked to show the margin beyond it.
    EXPECT_EQ(0, text->SetCaretPos(13600, 100, 10, 200));
    // The caret is at 13600 + 1500 = 15100 in the layer, and the margin of 55 is added to give
    // 15155.
    EXPECT_EQ(1, host.log.count(QStringLiteral("make-visible 15155,1600 1")));
    // Near the top edge (the frame's -1500) the view scrolls to the caret itself.
    EXPECT_EQ(0, text->SetCaretPos(100, -1480, 10, 200));
    // Here no margin is added: 100 + 1500 = 1600 and -1480 + 1500 = 20.
    EXPECT_EQ(1, host.log.count(QStringLiteral("make-visible 1600,20 1")));
    // A forced hide keeps the caret hidden whatever is asked.
    text->SetForceCaretHidden(1);
    text->ShowCaret(1);
    EXPECT_FALSE(layer()->caretObject().visible);
    // The second argument overrides the forced hiding, which ShowCaret alone could not do.
    filter()->ShowCaretEx(1, 1);
    EXPECT_TRUE(layer()->caretObject().visible);
    // Placing a hidden caret keeps it hidden.
    text->ShowCaret(0);
    EXPECT_EQ(0, text->SetCaretPos(200, 100, 10, 200));
    EXPECT_FALSE(layer()->caretObject().visible);
}

// ---- the engine's typing step ---------------------------------------------------------------

TEST_F(TextEdit, ACachedStepOverTwoChangesIsOneUndoEntryAndARolledBackChangeLeavesNone) {
    enter();
    IZTextTransactionTool* tool = queryTextTransactionTool(&host.transactions);
    ASSERT_TRUE(tool);
    // Entering the edit has lent the layer's selection to the cached step; the end of the test
    // checks that leaving takes it back.
    EXPECT_EQ(&layer()->textSelection(), host.cachedTrans.selection());
    IZTxFilterHelper* engine = filter()->getFilterHelper();
    ASSERT_TRUE(engine);

    tool->SetMode(1, QStringLiteral("DgUil_TextTyping"), QStringLiteral("Typing"));
    shape().text.setPlainText(QStringLiteral("Hello!"));
    tool->Commit();
    // The first Commit leaves the step open, so this second change under the same key joins it and
    // makes no entry of its own.
    tool->SetMode(1, QStringLiteral("DgUil_TextTyping"), QStringLiteral("Typing"));
    shape().text.setPlainText(QStringLiteral("Hello!!"));
    tool->Commit();
    // Closes the step and puts it on the undo stack. Both changes are then one entry, so a single
    // undo goes from "Hello!!" straight back to "Hello".
    EXPECT_EQ(0, engine->EndCacheTrans());
    EXPECT_FALSE(host.cachedTrans.isStepOpen());
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_TextTyping"), host.transactions.undoStack().last().key);
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(QStringLiteral("Hello"), shape().text.plainText());

    host.transactions.clear();
    tool->SetMode(1, QStringLiteral("DgUil_TextTyping"), QStringLiteral("Typing"));
    shape().text.setPlainText(QStringLiteral("Gone"));
    // Puts the old text back and leaves the step empty, so closing it adds nothing to the undo
    // stack.
    tool->Rollback();
    EXPECT_EQ(0, engine->EndCacheTrans());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_EQ(QStringLiteral("Hello"), shape().text.plainText());

    // Leaving takes the selection back from the tool.
    filter()->leaveFilter(1, nullptr, nullptr);
    EXPECT_EQ(nullptr, host.cachedTrans.selection());
}

TEST_F(TextEdit, APressClosesTheTypingStep) {
    enter();
    IZTextTransactionTool* tool = queryTextTransactionTool(&host.transactions);
    tool->SetMode(1, QStringLiteral("DgUil_TextTyping"), QStringLiteral("Typing"));
    shape().text.setPlainText(QStringLiteral("Hello!"));
    tool->Commit();
    // A move must not break up a run of typing; the press below, which can place the caret
    // elsewhere, does.
    control()->OnMouse(mouse::kMove, 0, 100, 100);
    EXPECT_TRUE(host.cachedTrans.isStepOpen());
    control()->OnMouse(mouse::kLButtonDown, 0, 100, 100);
    EXPECT_FALSE(host.cachedTrans.isStepOpen());
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

// ---- life cycle -----------------------------------------------------------------------------

TEST_F(TextEdit, RemovingTheShapeDetachesItsFilter) {
    enter();
    // Holds a reference of the test's own, so the filter can still be asked after the shape and
    // its layer have let go of it.
    zv_comptr<drawing::ZTextEditFilter> kept(filter());
    host.model.selection = {box};
    auto* range = new hostsim::ShapeRange(&host, {box});
    EXPECT_EQ(0, range->Delete());
    range->Release();
    EXPECT_TRUE(kept->IsDestroyed());
    // A destroyed filter has no frame left to edit and must refuse to enter.
    EXPECT_EQ(status::kFail, kept->enterFilter(nullptr));
}

TEST_F(TextEdit, ACopyOfTheFilterHoldsItsOwnEngine) {
    enter();
    drawing::ZTextEditFilter* original = filter();
    IZTxFilterHelper* engine = original->getFilterHelper();
    ASSERT_TRUE(engine);
    Obj<drawing::ZTextEditFilter>* copy = nullptr;
    ASSERT_EQ(0, Obj<drawing::ZTextEditFilter>::CreateInstance(&copy, *original));
    // The copy points to the very same engine and does not make another. It has its own hold on
    // it, so releasing the copy must not take the engine from the original.
    EXPECT_EQ(engine, copy->getFilterHelper());
    copy->Release();
    // The original's engine lives on and still answers.
    EXPECT_EQ(1, engine->GetSelectionType());
    EXPECT_EQ(0, original->leaveFilter(1, nullptr, nullptr));
    EXPECT_FALSE(editing());
}

// ---- turned text ----------------------------------------------------------------------------

TEST(TextAngle, RotationFlipOrientationAndDirectionAddUp) {
    struct Row {
        float rotation;
        int32_t direction, flip, orientation;
        float angle;
    };
    constexpr Row kRows[] = {
        {0, 0, 0, 1, 0},   {30.7f, 0, 0, 1, 30}, {0, 0, 1, 1, 180}, {0, 0, 0, 2, 90}, {0, 1, 0, 1, 90},
        {0, 3, 0, 2, 0},   {-90, 0, 0, 1, 270},  {350, 2, 0, 1, 170}, {10, 0, 1, 1, 190}, {0, 4, 0, 1, 0},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.rotation);
        EXPECT_EQ(row.angle, calcTextAngle(row.rotation, row.direction, row.flip, row.orientation));
    }
}

// The key is changed to the one that matches the direction on the turned text: at 90 degrees Left
// becomes Down, at 180 Right and at 270 Up. Layout kinds 3 and 5 reverse the sideways arrows at
// 90, so Left becomes Up. An angle of 45 and keys such as Home are left as they are.
TEST(TextAngle, ArrowsFollowTheTurnedText) {
    struct Row {
        int32_t angle, layoutKind;
        uint32_t key, moved;
    };
    constexpr Row kRows[] = {
        {90, 0, vk::kLeft, vk::kDown},   {90, 3, vk::kLeft, vk::kUp},   {90, 0, vk::kUp, vk::kLeft},
        {90, 5, vk::kRight, vk::kDown},  {90, 0, vk::kRight, vk::kUp},  {90, 0, vk::kDown, vk::kRight},
        {180, 0, vk::kLeft, vk::kRight}, {180, 0, vk::kUp, vk::kDown},  {270, 0, vk::kLeft, vk::kUp},
        {270, 0, vk::kDown, vk::kLeft},  {45, 0, vk::kLeft, vk::kLeft}, {180, 0, vk::kHome, vk::kHome},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.angle);
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.moved, remapArrowKey(row.angle, row.key, row.layoutKind));
    }
}

}  // namespace
