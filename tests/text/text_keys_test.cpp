// Keys and caret movement in edited text: the key table as the host's key
// events reach it through the frame layer's control, and the movements by
// character, word, line, paragraph, line end, page and whole text seen
// through an engine cloned with a recording text host, which also sees the
// notices of a move that ends at the top or the bottom.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "hostsim/text_para_source.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/recording_text_host.h"
#include "support/text_filter_stage.h"
#include "support/text_key_stage.h"
#include "text/text_edit_filter.h"
#include "text/tx_filter_helper.h"

namespace {

// The concrete COM object for an engine class: the tests create it with CreateInstance and end it
// with Release.
template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

constexpr HRESULT kNotHandled = status::kNotHandled;
constexpr VUX_ShiftState kShift = shift::kShift, kCtrl = shift::kCtrl;
constexpr uint32_t kKeyA = 'A', kKeyX = 'X';

using Keys = std::vector<std::pair<uint32_t, VUX_ShiftState>>;
using Codes = std::vector<unsigned>;

// The engine's render-cache steps, opened for the tests.
struct StepEngine : ZTxFilterHelper {
    using ZTxFilterHelper::nextCaretPosition;
    using ZTxFilterHelper::prevCaretPosition;
};

// A text box (frame 1500,1500 3000x1500, characters 180 wide, lines 450
// high, a page of 1500) entered as the shape's own entry does.
struct TextKeys : ::testing::Test, support::TextKeyStage {
    // The cloned engine gets a pointer to this recorder, so the recorder must live for as long as
    // the clone.
    support::RecordingTextHost rec;
    // Made by recorded() when a test first asks for it, and owned by the fixture; null in tests
    // that send their keys through the frame.
    IZTextEdit* copy = nullptr;

    void SetUp() override { ASSERT_EQ(0, bringUp()); }
    // Releases the clone here, while the recorder it reports to still exists; the members are
    // destroyed only after TearDown.
    void TearDown() override {
        if (copy) copy->Release();
    }

    // Adds to the stage's entry the check that the text is really being edited, since the same
    // keys do other things while only the frame is selected.
    void enter() {
        ASSERT_EQ(0, TextKeyStage::enter());
        ASSERT_TRUE(selection().isActive());
    }
    // Takes the insertion point first and the reference second. The inverted reference goes back
    // to -1, its value when no extension is under way, so nothing is left over from an earlier
    // one.
    void select(int ins, int ref, TxSelectionType kind) {
        selection().setRange(ins, ref);
        selection().setSelectionType(kind);
        selection().setInvertedReference(-1);
    }
    // The frame's engine cloned with the recorder as its host, in the frame's
    // environment (keeping the caret visible when asked).
    IZTextEdit* recorded(bool keepVisible) {
        // One clone serves the whole test: a later call returns the same engine and ignores its
        // argument.
        if (copy) return copy;
        IZTxFilterHelper* engine = filter()->textEditFilterHelper();
        // The recorder is given the frame's own host before Clone hands the recorder to the new
        // engine.
        rec.inner = filter()->GetTextHost();
        EXPECT_EQ(0, engine->Clone(&copy, &rec));
        TxEditEnv env;
        filter()->textframeVisual()->fillEditEnv(env);
        // The lowest option bit is what keeps the caret visible. The page keys and the scroll
        // notices depend on it, so rows that expect them ask for it.
        if (keepVisible) env.options |= 1u;
        copy->UpdateEditEnv(nullptr, &env, 1);
        return copy;
    }
    // An engine of the tests' own over the frame (or over none); the caller releases it.
    Obj<StepEngine>* stepEngine(bool overTheFrame) {
        // Without a frame the visual, the host and the hit-test object are all null, which gives
        // an engine that has no text at all.
        Obj<StepEngine>* probe = nullptr;
        EXPECT_EQ(0, Obj<StepEngine>::CreateInstance(&probe));
        drawing::AbstractTextframeVisual* visual = overTheFrame ? filter()->textframeVisual() : nullptr;
        probe->Init(visual, overTheFrame ? filter()->GetTextHost() : nullptr, visual ? visual->hitTestObject() : nullptr,
                    tagRECT{0, 0, 3000, 1500});
        return probe;
    }
    // Sends the key straight to the given engine. key() goes through the frame's control instead
    // and would never reach the clone.
    HRESULT press(IZTextEdit* engine, uint32_t code, VUX_ShiftState ss) {
        return engine->OnKeyBoard(keyev::kKeyDown, code, ss, 0);
    }
};

::testing::AssertionResult selectionIs(drawing::TextSelection& s, int ins, int ref, TxSelectionType kind) {
    // Compares all three parts at once, so a failure prints the whole selection found beside the
    // one expected.
    if (s.insertionPoint() == ins && s.referencePoint() == ref && s.selectionType() == kind)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "selection " << s.insertionPoint() << "," << s.referencePoint() << " kind "
                                         << int(s.selectionType()) << ", not " << ins << "," << ref << " kind "
                                         << int(kind);
}

// ---- the key table ---------------------------------------------------------------------------

struct KeyRow {
    // Also the googletest parameter name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QStringList text;
    // Runs once the text is being edited, for instance to leave it again or make it read-only;
    // null when the row needs no preparation.
    std::function<void(TextKeys&)> before;  // after entering
    uint32_t key;
    VUX_ShiftState ss;
    // What the key answers: 0 when it was handled, kNotHandled when the host is to go on with it.
    HRESULT result;
    // The selection expected afterwards, insertion point first.
    int ins, ref;
    TxSelectionType kind;
    // Whether the text is still, or again, being edited after the key; false means that only the
    // frame is selected.
    bool active;
};

const QStringList kHello{QStringLiteral("Hello world")};

// "Hello world" has 11 characters and a final mark, so the last caret position is 11 and a range
// can end at 12. Entering leaves the caret at 11, which is what a row expects when its key changes
// nothing. Ctrl+A takes 0 to 12 with the mark, F2 only 0 to 11. In read-only text the editing keys
// answer 0 and change nothing, so the host does not act on them either, while arrows still move.
const KeyRow kKeyRows[] = {
    {"ShiftDeleteIsTheHostsCut", kHello, nullptr, vk::kDelete, kShift, kNotHandled, 11, 11, TxSel_Caret, true},
    {"CtrlASelectsTheFinalMarkToo", kHello, nullptr, kKeyA, kCtrl, 0, 0, 12, TxSel_All, true},
    {"CtrlAOnEmptyTextLeavesACaret", {}, nullptr, kKeyA, kCtrl, 0, 0, 0, TxSel_Caret, true},
    {"CtrlShiftAIsNotSelectAll", kHello, nullptr, kKeyA, kCtrl | kShift, kNotHandled, 11, 11, TxSel_Caret, true},
    {"F2WithTheFrameSelectedSelectsTheTextWithoutItsMark", kHello,
     [](TextKeys& t) { EXPECT_EQ(0, t.key(vk::kEscape)); }, vk::kF2, 0, 0, 0, 11, TxSel_All, true},
    {"F2WhileEditingSelectsTheFrame", kHello, nullptr, vk::kF2, 0, 0, 11, 11, TxSel_Caret, false},
    {"EscSelectsTheFrame", kHello, nullptr, vk::kEscape, 0, 0, 11, 11, TxSel_Caret, false},
    {"PageUpWithoutKeepingTheCaretVisible", kHello, nullptr, vk::kPrior, 0, kNotHandled, 11, 11, TxSel_Caret, true},
    {"PageDownWithoutKeepingTheCaretVisible", kHello, nullptr, vk::kNext, 0, kNotHandled, 11, 11, TxSel_Caret, true},
    {"ArrowsWhileTheFrameIsSelected", kHello, [](TextKeys& t) { EXPECT_EQ(0, t.key(vk::kEscape)); }, vk::kLeft, 0,
     kNotHandled, 11, 11, TxSel_Caret, false},
    {"ALetterWhileTheFrameIsSelectedEntersTheText", kHello,
     [](TextKeys& t) {
         // Escape has to come first, so that the range is set while only the frame is selected.
         // The letter then enters the text, reduces the range 7,3 to a caret at its insertion
         // point 7, and passes on.
         EXPECT_EQ(0, t.key(vk::kEscape));
         t.selection().setRange(7, 3);
     },
     kKeyX, 0, kNotHandled, 7, 7, TxSel_Caret, true},
    {"ReadOnlyBackspaceIsSwallowed", kHello,
     [](TextKeys& t) { t.shape().props.insert(QStringLiteral("readonly"), 1); }, vk::kBack, 0, 0, 11, 11,
     TxSel_Caret, true},
    {"ReadOnlyEnterIsSwallowed", kHello,
     [](TextKeys& t) { t.shape().props.insert(QStringLiteral("readonly"), 1); }, vk::kReturn, 0, 0, 11, 11,
     TxSel_Caret, true},
    {"ReadOnlyTabIsSwallowed", kHello, [](TextKeys& t) { t.shape().props.insert(QStringLiteral("readonly"), 1); },
     vk::kTab, 0, 0, 11, 11, TxSel_Caret, true},
    {"AFunctionKeyPassesToTheHost", kHello, nullptr, vk::kF1 + 2, 0, kNotHandled, 11, 11, TxSel_Caret, true},
    {"ShiftAloneChangesNothing", kHello, nullptr, vk::kShift, kShift, kNotHandled, 11, 11, TxSel_Caret, true},
    {"ReadOnlyTextStillMoves", kHello, [](TextKeys& t) { t.shape().props.insert(QStringLiteral("readonly"), 1); },
     vk::kLeft, 0, 0, 10, 10, TxSel_Caret, true},
};

struct KeyTable : TextKeys, ::testing::WithParamInterface<KeyRow> {};

// Sends one key through the frame's control and checks the answer, the selection, the editing
// state and the text together. No key in this table may change the text, whether it is handled or
// not.
TEST_P(KeyTable, AnswersAndLeavesTheSelection) {
    const KeyRow& row = GetParam();
    setText(row.text);
    enter();
    if (row.before) row.before(*this);
    // Read after the row's preparation, so the comparison covers the key alone.
    const QString text = shape().text.text();
    EXPECT_EQ(row.result, key(row.key, row.ss));
    EXPECT_TRUE(selectionIs(selection(), row.ins, row.ref, row.kind));
    EXPECT_EQ(row.active, selection().isActive());
    EXPECT_EQ(text, shape().text.text());
    // Whichever way editing switched, the frame's shape stays the one selected.
    EXPECT_EQ(QVector<int>{box}, host.model.selection);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTable, ::testing::ValuesIn(kKeyRows),
                         [](const ::testing::TestParamInfo<KeyRow>& i) { return std::string(i.param.name); });

// The releases are counted from the value after entering, since entering may release the font too.
// A handled Left adds one; the function key, which passes on, adds none.
TEST_F(TextKeys, AHandledMoveReleasesTheTypingFontAndAPassedKeyDoesNot) {
    setText(kHello);
    enter();
    const int before = selection().tempFontReleases;
    EXPECT_EQ(0, key(vk::kLeft));
    EXPECT_EQ(before + 1, selection().tempFontReleases);
    EXPECT_EQ(kNotHandled, key(vk::kF1 + 2));
    EXPECT_EQ(before + 1, selection().tempFontReleases);
}

// Empty text has nothing to select, so the selection stays a caret and must remain visible. With
// text the range runs to 12, the inverted reference holds that end, and the caret is hidden.
TEST_F(TextKeys, SelectAllOverEmptyTextKeepsTheCaretShown) {
    setText({});
    enter();
    EXPECT_EQ(0, key(kKeyA, kCtrl));
    EXPECT_TRUE(selectionIs(selection(), 0, 0, TxSel_Caret));
    EXPECT_TRUE(layer()->caretObject().visible);
    // Over text the range hides it.
    setText(kHello);
    EXPECT_EQ(0, key(kKeyA, kCtrl));
    EXPECT_TRUE(selectionIs(selection(), 0, 12, TxSel_All));
    EXPECT_EQ(12, selection().invertedReference());
    EXPECT_FALSE(layer()->caretObject().visible);
}

TEST_F(TextKeys, EscEndsADoubleClickOnTheSelectionFirst) {
    setText(kHello);
    enter();
    // Both flags are set by hand to stand for a mouse action still under way. Escape must set
    // shieldMove as well as leave the text.
    selection().pitch = true;
    selection().drag = true;
    EXPECT_EQ(0, key(vk::kEscape));
    EXPECT_TRUE(selection().shieldMove);
    EXPECT_FALSE(selection().isActive());
}

// Position 7 is two characters into "bbbb", which starts at 5, so the column is 2 * 180 = 360. Up
// stores it and Down goes on using it. Shift alone must not disturb it, and Left resets it to -1.
TEST_F(TextKeys, OnlyUpAndDownKeepTheRememberedColumn) {
    setText({QStringLiteral("aaaa"), QStringLiteral("bbbb")});
    enter();
    select(7, 7, TxSel_Caret);
    EXPECT_EQ(0, key(vk::kUp));
    EXPECT_EQ(360, selection().xPos());
    EXPECT_EQ(0, key(vk::kDown));
    EXPECT_EQ(360, selection().xPos());
    key(vk::kShift, kShift);
    EXPECT_EQ(360, selection().xPos());
    EXPECT_EQ(0, key(vk::kLeft));
    EXPECT_EQ(-1, selection().xPos());
}

// ---- movements and their notices -------------------------------------------------------------

struct MoveRow {
    // Also the googletest parameter name, so it must be unique among the rows.
    const char* name;
    QStringList text;
    // Runs before entering, unlike the hook of the key table, so the turned frame, the direction
    // or the word stops are already there when editing begins.
    std::function<void(TextKeys&)> setup;  // before entering
    // The selection set just before the keys, insertion point first.
    int ins, ref;
    TxSelectionType kind;
    // Pressed one after the other on the same engine; the selection is checked only after the last
    // one.
    Keys keys;
    // Whether the engine keeps the caret visible, which decides if scrolls and some of the edge
    // notices are told.
    bool keepVisible;
    // With Shift the insertion point stays as the anchor and the reference moves: Shift+Home from
    // 17 gives 17 and 15.
    int wantIns, wantRef;
    TxSelectionType wantKind;
    Codes codes;  // the notices above 2, in order
};

// "aaaa bbbb cccc " (0..14) wraps before "dddd" and its mark (15..19).
const QStringList kWrapped{QStringLiteral("aaaa bbbb cccc dddd")};
// The first mark is at 2, "cd" starts at 3 and the final mark is at 5. The last caret position is
// therefore 5, and a range that takes the final mark ends at 6.
const QStringList kTwo{QStringLiteral("ab"), QStringLiteral("cd")};
// The paragraphs start at 0, 9 and 12, with marks at 8, 11 and 20. Position 18 is column 6 of the
// last one. Going up, the short line stops the caret at 11, and a second Up still reaches column 6
// of the first line, position 6.
const QStringList kShortMiddle{QStringLiteral("aaaaaaaa"), QStringLiteral("bb"), QStringLiteral("cccccccc")};
// Six one-line paragraphs "aN" of 3 positions each: a page (1500) holds three and a third.
const QStringList kSix{QStringLiteral("a0"), QStringLiteral("a1"), QStringLiteral("a2"),
                       QStringLiteral("a3"), QStringLiteral("a4"), QStringLiteral("a5")};

// Turning the frame remaps the arrows: at 180 degrees Left takes the caret from 2 to 3, and at 90
// degrees Up takes it from 2 to 1.
void rotate(TextKeys& t, double degrees) { t.shape().rot = degrees; }

void rightToLeft(TextKeys& t) {
    // Only the first paragraph is switched, which is enough because the rows that use this have
    // just one.
    t.shape().text.applyParagraphs(0, 1, [](hostsim::ParaProps& p) { p.dir = 2; });
}

// The stops are text positions separated by commas. They count from the start of the whole text,
// so Thai after "ab " needs "3,9" where Thai alone needs "0,6".
void wordStops(TextKeys& t, const char* stops) {
    t.shape().props.insert(QStringLiteral("wordstops"), QString::fromLatin1(stops));
}

// Ten units with vowel marks at 2, 5 and 8, each belonging to the letter before it. Right from 1
// therefore lands on 3. Behind "ab " everything shifts by three, so two steps from 4 go over 6 to
// 7.
const QString kThai = QString::fromUtf8("\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u0e04\u0e23\u0e31\u0e1a");

// Down from 2 in the wrapped text keeps column 2 of the line starting at 15 and lands on 17. A
// page of 1500 holds three whole lines of 450, so Page Down from 1 goes three paragraphs of 3
// positions on, to 10. From 7, in the third line, Down reaches a line ending at 1800, below the
// page, which tells scroll 7. Codes 3 and 4 come from plain moves that end at the top or bottom; 5
// and 6 come from steps and extensions that find no more room there.
const MoveRow kMoveRows[] = {
    // Line starts and ends.
    {"HomeOnTheFirstLineGoesToTheStartAndTellsTheTop", kWrapped, nullptr, 7, 7, TxSel_Caret, {{vk::kHome, 0}},
     true, 0, 0, TxSel_Caret, {3}},
    {"HomeWithoutKeepingTheCaretVisibleTellsNothing", kWrapped, nullptr, 7, 7, TxSel_Caret, {{vk::kHome, 0}}, false,
     0, 0, TxSel_Caret, {}},
    {"HomeAtTheStartOnlyReappliesTheCaret", kWrapped, nullptr, 0, 0, TxSel_Caret, {{vk::kHome, 0}}, true, 0, 0,
     TxSel_Caret, {}},
    {"HomeOnTheSecondLine", kWrapped, nullptr, 17, 17, TxSel_Caret, {{vk::kHome, 0}}, true, 15, 15, TxSel_Caret, {}},
    {"ShiftHomeExtendsByALine", kWrapped, nullptr, 17, 17, TxSel_Caret, {{vk::kHome, kShift}}, false, 17, 15,
     TxSel_Lines, {}},
    {"EndStopsBeforeTheParagraphMark", kTwo, nullptr, 0, 0, TxSel_Caret, {{vk::kEnd, 0}}, true, 2, 2,
     TxSel_CaretLineEnd, {}},
    {"EndAtTheTextsEndTellsTheBottom", kWrapped, nullptr, 16, 16, TxSel_Caret, {{vk::kEnd, 0}}, true, 19, 19,
     TxSel_CaretLineEnd, {4}},
    {"EndOfAWrappedLineStaysOnIt", kWrapped, nullptr, 2, 2, TxSel_Caret, {{vk::kEnd, 0}}, true, 15, 15,
     TxSel_CaretLineEnd, {}},
    {"EndTwiceBeforeTheMarkStaysOnTheLine", kTwo, nullptr, 0, 0, TxSel_Caret, {{vk::kEnd, 0}, {vk::kEnd, 0}}, true,
     2, 2, TxSel_CaretLineEnd, {}},
    {"ShiftEndReachesPastTheLinesMark", kTwo, nullptr, 0, 0, TxSel_Caret, {{vk::kEnd, kShift}}, false, 0, 3,
     TxSel_Lines, {}},
    {"CtrlEndGoesToTheLastPosition", kTwo, nullptr, 0, 0, TxSel_Caret, {{vk::kEnd, kCtrl}}, true, 5, 5,
     TxSel_CaretLineEnd, {4}},
    {"CtrlShiftEndTakesTheFinalMark", kTwo, nullptr, 0, 0, TxSel_Caret, {{vk::kEnd, kCtrl | kShift}}, false, 0, 6,
     TxSel_All, {}},
    // Lines.
    {"DownOnTheLastLineLeavesTheCaretAndTellsTheBottom", kWrapped, nullptr, 17, 17, TxSel_Caret, {{vk::kDown, 0}},
     false, 17, 17, TxSel_Caret, {4}},
    {"UpOnTheFirstLineTellsTheTop", kWrapped, nullptr, 3, 3, TxSel_Caret, {{vk::kUp, 0}}, false, 3, 3, TxSel_Caret,
     {3}},
    {"ShiftDownOnTheLastLineExtendsToTheEndBoundary", kWrapped, nullptr, 17, 17, TxSel_Caret, {{vk::kDown, kShift}},
     false, 17, 20, TxSel_Lines, {6}},
    {"ShiftUpOnTheFirstLineExtendsToTheStart", kWrapped, nullptr, 3, 3, TxSel_Caret, {{vk::kUp, kShift}}, false, 3,
     0, TxSel_Lines, {5}},
    {"DownKeepsTheColumn", kWrapped, nullptr, 2, 2, TxSel_Caret, {{vk::kDown, 0}}, false, 17, 17, TxSel_Caret, {}},
    {"DownPastAShortLineStopsBeforeItsMark", kShortMiddle, nullptr, 6, 6, TxSel_Caret, {{vk::kDown, 0}}, false, 11,
     11, TxSel_Caret, {}},
    {"UpThenDownAcrossAShorterLineReturnsToTheColumn", kShortMiddle, nullptr, 18, 18, TxSel_Caret,
     {{vk::kUp, 0}, {vk::kDown, 0}}, false, 18, 18, TxSel_Caret, {}},
    {"UpTwiceAcrossAShorterLineKeepsTheColumn", kShortMiddle, nullptr, 18, 18, TxSel_Caret,
     {{vk::kUp, 0}, {vk::kUp, 0}}, false, 6, 6, TxSel_Caret, {}},
    {"DownOntoAWrappedLinesEndIsACaretAtItsEnd", {QString(16, QLatin1Char('a')), kWrapped[0]}, nullptr, 16, 16,
     TxSel_Caret, {{vk::kDown, 0}}, false, 32, 32, TxSel_CaretLineEnd, {}},
    // Paragraphs.
    {"CtrlDownGoesToTheNextParagraph", kTwo, nullptr, 1, 1, TxSel_Caret, {{vk::kDown, kCtrl}}, false, 3, 3,
     TxSel_Caret, {}},
    {"CtrlDownInTheLastParagraphGoesToTheLastPosition", kTwo, nullptr, 4, 4, TxSel_Caret, {{vk::kDown, kCtrl}},
     false, 5, 5, TxSel_Caret, {6}},
    {"CtrlUpAtAParagraphStartGoesToThePreviousOne", kTwo, nullptr, 3, 3, TxSel_Caret, {{vk::kUp, kCtrl}}, false, 0,
     0, TxSel_Caret, {}},
    {"CtrlUpInsideAParagraphGoesToItsStart", kTwo, nullptr, 4, 4, TxSel_Caret, {{vk::kUp, kCtrl}}, false, 3, 3,
     TxSel_Caret, {}},
    {"CtrlShiftDownExtendsByParagraphs", kTwo, nullptr, 1, 1, TxSel_Caret, {{vk::kDown, kCtrl | kShift}}, false, 1,
     3, TxSel_Paragraphs, {}},
    // Pages.
    {"PageUpOnTheFirstLineGoesToTheStart", kWrapped, nullptr, 5, 5, TxSel_Caret, {{vk::kPrior, 0}}, true, 0, 0,
     TxSel_Caret, {3}},
    {"PageDownOnTheLastLineGoesToTheEnd", kWrapped, nullptr, 16, 16, TxSel_Caret, {{vk::kNext, 0}}, true, 19, 19,
     TxSel_CaretLineEnd, {4}},
    {"PageDownGoesAPageDownAtTheColumnAndTellsItsScroll", kSix, nullptr, 1, 1, TxSel_Caret, {{vk::kNext, 0}}, true,
     10, 10, TxSel_CaretLineEnd, {10}},
    {"DownPastThePageBottomTellsTheForwardScroll", kSix, nullptr, 7, 7, TxSel_Caret, {{vk::kDown, 0}}, true, 10, 10,
     TxSel_Caret, {7}},
    {"UpAboveThePageTopTellsTheBackwardScroll", kSix, nullptr, 7, 7, TxSel_Caret,
     {{vk::kDown, 0}, {vk::kUp, 0}, {vk::kUp, 0}, {vk::kUp, 0}}, true, 1, 1, TxSel_Caret, {7, 8}},
    {"ScrollsAreNotToldWithoutKeepingTheCaretVisible", kSix, nullptr, 7, 7, TxSel_Caret, {{vk::kDown, 0}}, false,
     10, 10, TxSel_Caret, {}},
    {"SelectAllTellsTheScrollToTheEnd", kSix, nullptr, 1, 1, TxSel_Caret, {{kKeyA, kCtrl}}, true, 0, 18, TxSel_All,
     {7}},
    {"PageUpComesBack", kSix, nullptr, 10, 10, TxSel_Caret, {{vk::kPrior, 0}}, true, 1, 1, TxSel_CaretLineEnd, {}},
    {"ShiftPageDownOnTheLastLineTakesTheFinalMark", kWrapped, nullptr, 16, 16, TxSel_Caret, {{vk::kNext, kShift}},
     true, 16, 20, TxSel_All, {}},
    // Characters and words.
    {"LeftAtTheStartFindsNoRoom", kWrapped, nullptr, 0, 0, TxSel_Caret, {{vk::kLeft, 0}}, false, 0, 0, TxSel_Caret,
     {5}},
    {"RightAtTheEndFindsNoRoom", kWrapped, nullptr, 19, 19, TxSel_Caret, {{vk::kRight, 0}}, false, 19, 19,
     TxSel_Caret, {6}},
    {"LeftWithARangePutsTheCaretAtItsStartAndNoFurther", kWrapped, nullptr, 9, 5, TxSel_Range, {{vk::kLeft, 0}},
     false, 5, 5, TxSel_Caret, {}},
    {"RightWithARangePutsTheCaretAtItsEnd", kWrapped, nullptr, 5, 9, TxSel_Range, {{vk::kRight, 0}}, false, 9, 9,
     TxSel_Caret, {}},
    {"CtrlLeftWithARangeGoesOneWordLeftOfItsStart", kWrapped, nullptr, 12, 7, TxSel_Range, {{vk::kLeft, kCtrl}},
     false, 5, 5, TxSel_Caret, {}},
    {"ShiftLeftExtendsByACharacter", kWrapped, nullptr, 5, 5, TxSel_Caret, {{vk::kLeft, kShift}}, false, 5, 4,
     TxSel_Range, {}},
    {"ShiftRightBackToTheCaretIsACaret", kWrapped, nullptr, 5, 5, TxSel_Caret,
     {{vk::kLeft, kShift}, {vk::kRight, kShift}}, false, 5, 5, TxSel_Caret, {}},
    {"ShiftRightAtTheLastPositionTakesTheFinalMark", kWrapped, nullptr, 19, 19, TxSel_Caret, {{vk::kRight, kShift}},
     false, 19, 20, TxSel_Range, {}},
    {"CtrlLeftStopsAtTheWordSearchsStart", {QStringLiteral("Hello, big world")}, nullptr, 13, 13, TxSel_Caret,
     {{vk::kLeft, kCtrl}, {vk::kLeft, kCtrl}}, false, 7, 7, TxSel_Caret, {}},
    {"CtrlRightStopsAtTheNextWordsStart", {QStringLiteral("Hello, big world")}, nullptr, 7, 7, TxSel_Caret,
     {{vk::kRight, kCtrl}}, false, 11, 11, TxSel_Caret, {}},
    {"CtrlShiftRightExtendsByWords", {QStringLiteral("Hello, big world")}, nullptr, 7, 7, TxSel_Caret,
     {{vk::kRight, kCtrl | kShift}}, false, 7, 11, TxSel_Words, {}},
    {"RightStepsOverASurrogatePair", {QString::fromUtf8("a\U0010FFFF b")}, nullptr, 1, 1, TxSel_Caret,
     {{vk::kRight, 0}}, false, 3, 3, TxSel_Caret, {}},
    {"LeftStepsOverASurrogatePair", {QString::fromUtf8("a\U0010FFFF b")}, nullptr, 3, 3, TxSel_Caret,
     {{vk::kLeft, 0}}, false, 1, 1, TxSel_Caret, {}},
    {"APairWithAHighHalfFromDB80IsOneStop", {QString::fromUtf8("a\U000F0000b")}, nullptr, 3, 3, TxSel_Caret,
     {{vk::kLeft, 0}, {vk::kRight, 0}}, false, 3, 3, TxSel_Caret, {}},
    {"RightStepsOverACombiningMark", {QString::fromUtf8("xe\u0301y")}, nullptr, 1, 1, TxSel_Caret,
     {{vk::kRight, 0}}, false, 3, 3, TxSel_Caret, {}},
    {"LeftStepsOverACombiningMark", {QString::fromUtf8("xe\u0301y")}, nullptr, 3, 3, TxSel_Caret, {{vk::kLeft, 0}},
     false, 1, 1, TxSel_Caret, {}},
    {"RightStepsOverAThaiCluster", {kThai}, nullptr, 1, 1, TxSel_Caret, {{vk::kRight, 0}}, false, 3, 3, TxSel_Caret,
     {}},
    {"CtrlLeftInThaiStopsAtTheMarkedWordStops", {kThai}, [](TextKeys& t) { wordStops(t, "0,6"); }, 9, 9,
     TxSel_Caret, {{vk::kLeft, kCtrl}}, false, 6, 6, TxSel_Caret, {}},
    {"CtrlRightInThaiStopsAtTheMarkedWordStops", {kThai}, [](TextKeys& t) { wordStops(t, "0,6"); }, 1, 1,
     TxSel_Caret, {{vk::kRight, kCtrl}}, false, 6, 6, TxSel_Caret, {}},
    {"ThaiAfterLatinKeepsItsOwnClusters", {QStringLiteral("ab ") + kThai}, [](TextKeys& t) { wordStops(t, "3,9"); },
     4, 4, TxSel_Caret, {{vk::kRight, 0}, {vk::kRight, 0}}, false, 7, 7, TxSel_Caret, {}},
    {"ThaiAfterLatinKeepsItsOwnWordStops", {QStringLiteral("ab ") + kThai}, [](TextKeys& t) { wordStops(t, "3,9"); },
     12, 12, TxSel_Caret, {{vk::kLeft, kCtrl}, {vk::kLeft, kCtrl}}, false, 3, 3, TxSel_Caret, {}},
    // Turned and right-to-left text.
    {"At180DegreesLeftMovesAsRight", kWrapped, [](TextKeys& t) { rotate(t, 180); }, 2, 2, TxSel_Caret,
     {{vk::kLeft, 0}}, false, 3, 3, TxSel_Caret, {}},
    {"At90DegreesUpMovesAsLeft", kWrapped, [](TextKeys& t) { rotate(t, 90); }, 2, 2, TxSel_Caret, {{vk::kUp, 0}},
     false, 1, 1, TxSel_Caret, {}},
    {"LeftMovesRightInARightToLeftParagraph", kWrapped, rightToLeft, 2, 2, TxSel_Caret, {{vk::kLeft, 0}}, false, 3,
     3, TxSel_Caret, {}},
    {"RightMovesLeftInARightToLeftParagraph", kWrapped, rightToLeft, 2, 2, TxSel_Caret, {{vk::kRight, 0}}, false, 1,
     1, TxSel_Caret, {}},
};

struct Moves : TextKeys, ::testing::WithParamInterface<MoveRow> {};

// The order matters: the row's setup must precede entering, the clone needs the edited frame's
// filter, and the selection is set last so that the keys start from it.
TEST_P(Moves, LandWhereTheyShouldAndTellTheHost) {
    const MoveRow& row = GetParam();
    setText(row.text);
    if (row.setup) row.setup(*this);
    enter();
    IZTextEdit* engine = recorded(row.keepVisible);
    select(row.ins, row.ref, row.kind);
    // Every key here answers 0, including those that find no room and leave the caret where it
    // was.
    for (const auto& k : row.keys) EXPECT_EQ(0, press(engine, k.first, k.second));
    EXPECT_TRUE(selectionIs(selection(), row.wantIns, row.wantRef, row.wantKind));
    EXPECT_EQ(row.codes, rec.movementCodes());
    // The moves take paragraph objects from the text source; a count above zero would mean that
    // one of them was not released.
    EXPECT_EQ(0, hostsim::TextParaSource::liveParagraphs());
}

INSTANTIATE_TEST_SUITE_P(Keys, Moves, ::testing::ValuesIn(kMoveRows),
                         [](const ::testing::TestParamInfo<MoveRow>& i) { return std::string(i.param.name); });

// The codes compared in the table above leave out 2 and below, so the selection notice is checked
// on its own here. It must be the last notice of the move.
TEST_F(TextKeys, AMoveTellsTheHostTheSelectionChanged) {
    setText(kWrapped);
    enter();
    IZTextEdit* engine = recorded(false);
    select(5, 5, TxSel_Caret);
    EXPECT_EQ(0, press(engine, vk::kLeft, 0));
    // Must stop the test when nothing was recorded, because back() may not be called on an empty
    // vector.
    ASSERT_FALSE(rec.notices.empty());
    EXPECT_EQ(2u, rec.notices.back().code);
    // The caret shows at its new place.
    ASSERT_FALSE(rec.carets.empty());
    EXPECT_EQ(1, rec.shows.back());
}

// Shift+Right from 5 makes the range 5 to 6, hides the caret and stores 6 as the moving end. The
// plain Left that follows turns the range into a caret, which must clear that value to -1.
TEST_F(TextKeys, AnExtensionHidesTheCaretAndRemembersItsMovingEnd) {
    setText(kWrapped);
    enter();
    IZTextEdit* engine = recorded(false);
    select(5, 5, TxSel_Caret);
    EXPECT_EQ(0, press(engine, vk::kRight, kShift));
    EXPECT_EQ(0, rec.shows.back());
    EXPECT_EQ(6, selection().invertedReference());
    EXPECT_EQ(0, press(engine, vk::kLeft, 0));
    EXPECT_EQ(-1, selection().invertedReference());
}

TEST_F(TextKeys, AVerticalMoveWithoutLayoutLeavesTheSelection) {
    setText(kShortMiddle);
    enter();
    IZTextEdit* engine = recorded(false);
    select(6, 6, TxSel_Caret);
    // The text can no longer be laid out: nothing to locate the caret in.
    host.faults.fail(QStringLiteral("TextViewHit.layoutText"));
    // Tells the engine that the formats changed, so the next move has to lay the text out again
    // and runs into the fault. Without this call it could go on with the layout it already has.
    engine->OnFormatsChange(0, 0, 0);
    // Drops the notices made so far, so the empty list expected at the end speaks for the moves
    // alone.
    rec.notices.clear();
    // Plain and extending moves are both tried. They answer 0 although they cannot find the
    // caret's line, and they may neither shift the selection nor tell the host of an edge.
    for (uint32_t k : {vk::kDown, vk::kUp, vk::kEnd, vk::kHome}) {
        EXPECT_EQ(0, press(engine, k, 0));
        EXPECT_EQ(0, press(engine, k, kShift));
    }
    EXPECT_TRUE(selectionIs(selection(), 6, 6, TxSel_Caret));
    EXPECT_EQ(Codes{}, rec.movementCodes());
}

// ---- lengths and failed locates --------------------------------------------------------------

TEST_F(TextKeys, TheLastCaretPositionIsBeforeTheFinalMark) {
    setText(kHello);
    enter();
    Obj<StepEngine>* probe = stepEngine(true);
    // Eleven characters and the final mark make 12 positions, and the last one a caret can take is
    // 11.
    EXPECT_EQ(11, probe->__GetLength());
    // The story is replaced beneath the living engine, which must answer from the text as it now
    // is. Empty text gives 0, never a negative length.
    shape().text = hostsim::TextStory();
    EXPECT_EQ(0, probe->__GetLength());
    probe->Release();
    // Without a frame there is no text: nothing to step over.
    probe = stepEngine(false);
    EXPECT_EQ(0, probe->__GetLength());
    probe->Release();
}

// With no layout to search, both steps hand back the position they were given, so a caller stays
// at 5 instead of jumping elsewhere.
TEST_F(TextKeys, ACaretStepThatCannotLocateLeavesThePosition) {
    setText(kHello);
    enter();
    Obj<StepEngine>* probe = stepEngine(true);
    // No laid-out text to locate in.
    EXPECT_EQ(5, probe->prevCaretPosition(nullptr, 5));
    EXPECT_EQ(5, probe->nextCaretPosition(nullptr, 5));
    probe->Release();
}

}  // namespace
