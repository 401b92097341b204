// Enter and the deletion keys in edited text, sent as the host sends them:
// the paragraph split in one Enter step, what one Backspace or Delete takes
// (a surrogate pair, a letter with its combining marks, a Thai cluster, a
// word), a failed deletion leaving nothing behind, and Backspace at a list
// item's start taking its marker away and closing up the numbers or
// sequence bullets after it.
#include <gtest/gtest.h>

#include <functional>

#include "support/text_key_stage.h"

namespace {

// Ctrl takes the two deletion keys from one character to one word in the table below.
constexpr VUX_ShiftState kCtrl = shift::kCtrl;

// The stage is brought up anew for each test. A fatal failure in SetUp keeps googletest from
// running the test body, so the tests can use the host without checking it again.
struct TextEnterDelete : ::testing::Test, support::TextKeyStage {
    void SetUp() override { ASSERT_EQ(0, bringUp()); }
};

// The split must be one undo entry, so a single undo has to bring back the unsplit text.
TEST_F(TextEnterDelete, EnterSplitsTheParagraphInOneStep) {
    start({"Hello world"}, 5, 5);
    para(0, {"level=2", "align=3"});
    // An Enter that splits answers 1, whereas the Enter that only enters a selected frame's text,
    // in the next test, answers 0.
    EXPECT_EQ(1, key(vk::kReturn));
    EXPECT_EQ("Hello\n world", text());
    // The new paragraph mark takes position 5, so the caret moves from 5 to 6 and stands before
    // the space.
    EXPECT_EQ(6, selection().insertionPoint());
    // The new paragraph goes on with the properties of the one it split.
    EXPECT_EQ(2, props(1).level);
    EXPECT_EQ(3, props(1).alignment);
    ASSERT_EQ(1, undoCount());
    EXPECT_EQ("DRAWING2_KEY_TYPE", lastKey());
    EXPECT_EQ("Typing", lastCaption());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ("Hello world", text());
}

// Escape first leaves the text with the frame selected, so this Enter selects instead of
// splitting. The range is 0 to 5 for five letters and leaves the final mark out. Nothing is
// edited, so no undo entry may appear.
TEST_F(TextEnterDelete, EnterOnTheSelectedFrameEntersItsTextAndSelectsAll) {
    start({"Hello"}, 2, 2);
    ASSERT_EQ(0, key(vk::kEscape));
    ASSERT_FALSE(selection().isActive());
    EXPECT_EQ(0, key(vk::kReturn));
    EXPECT_TRUE(selection().isActive());
    EXPECT_EQ(0, selection().insertionPoint());
    EXPECT_EQ(5, selection().referencePoint());
    EXPECT_EQ(TxSel_All, selection().selectionType());
    EXPECT_EQ("Hello", text());
    EXPECT_EQ(0, undoCount());
}

TEST_F(TextEnterDelete, AFailedParagraphMarkLeavesNoStep) {
    start({"Hello"}, 2, 2);
    // The fault is set once the text is in place, so it meets the insertion that Enter makes and
    // not the setting up.
    host.faults.fail(QStringLiteral("TextSelection.insertText"));
    EXPECT_EQ(status::kFail, key(vk::kReturn));
    EXPECT_EQ("Hello", text());
    EXPECT_EQ(0, undoCount());
}

// ---- what one key removes ------------------------------------------------------------------

struct DeletionRow {
    // Also the googletest parameter name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QString text;
    // Both ends of the selection before the key, counted in UTF-16 units; equal values are a
    // caret.
    int ins, ref;
    uint32_t key;
    VUX_ShiftState ss;
    QString after;
    // Where both ends must stand afterwards, since a deletion leaves a caret and not a range.
    int caret;
    const char* step;  // the undo entry's key; null: no entry
};

// Four UTF-16 units: the pair fills positions 1 and 2, so caret 3 is just behind it and caret 1
// just before it. Taking half of it would leave a lone surrogate.
const QString kPair = QString::fromUtf16(u"a\U000F0000b");  // U+DB80 U+DC00 between two letters
// The letter e at 1 carries two marks at 2 and 3, so one Delete at 1 removes three units and
// leaves "xy".
const QString kAccent = QString::fromUtf16(u"xe\u0301\u0302y");
// The first three units form one cluster, so Delete at 0 leaves only "z".
const QString kThai = QString::fromUtf16(u"\u0E01\u0E34\u0E48z");

// The rows copy the strings above, which must therefore stay defined before this table, because
// objects of one source file are initialised in order. Ctrl+Backspace at 15 takes 10 to 15,
// "world"; Ctrl+Delete at 6 takes 6 to 10, "big " with its space. A selected range 2 to 5 goes
// whole whichever end is the insertion point.
const DeletionRow kDeletionRows[] = {
    {"BackspaceTakesAWholeSurrogatePair", kPair, 3, 3, vk::kBack, 0, "ab", 1, "DgUil_TextTyping"},
    {"BackspaceTakesOneCharacter", "abc", 2, 2, vk::kBack, 0, "ac", 1, "DgUil_TextTyping"},
    {"DeleteTakesAWholeSurrogatePair", kPair, 1, 1, vk::kDelete, 0, "ab", 1, "DRAWING2_KEY_DELETE"},
    {"DeleteTakesALetterWithItsCombiningMarks", kAccent, 1, 1, vk::kDelete, 0, "xy", 1, "DRAWING2_KEY_DELETE"},
    {"DeleteTakesAThaiCluster", kThai, 0, 0, vk::kDelete, 0, "z", 0, "DRAWING2_KEY_DELETE"},
    {"CtrlBackspaceTakesTheWordBefore", "Hello big world", 15, 15, vk::kBack, kCtrl, "Hello big ", 10,
     "DgUil_TextTyping"},
    {"CtrlDeleteTakesUpToTheNextWord", "Hello big world", 6, 6, vk::kDelete, kCtrl, "Hello world", 6,
     "DRAWING2_KEY_DELETE"},
    {"BackspaceTakesTheSelectedRange", "Hello world", 5, 2, vk::kBack, 0, "He world", 2, "DgUil_TextTyping"},
    {"DeleteTakesTheSelectedRange", "Hello world", 2, 5, vk::kDelete, 0, "He world", 2, "DRAWING2_KEY_DELETE"},
    {"BackspaceAtTheStartDoesNothing", "abc", 0, 0, vk::kBack, 0, "abc", 0, nullptr},
    {"DeleteAtTheEndDoesNothing", "abc", 3, 3, vk::kDelete, 0, "abc", 3, nullptr},
};

struct Deletion : TextEnterDelete, ::testing::WithParamInterface<DeletionRow> {};

// A key with nothing to remove still answers 0, but it must leave no undo entry; such rows return
// early because there is nothing to undo.
TEST_P(Deletion, TakesWhatTheKeyCoversInOneStep) {
    const DeletionRow& row = GetParam();
    start({row.text}, row.ins, row.ref);
    EXPECT_EQ(0, key(row.key, row.ss));
    EXPECT_EQ(row.after, text());
    EXPECT_EQ(row.caret, selection().insertionPoint());
    EXPECT_EQ(row.caret, selection().referencePoint());
    if (!row.step) {
        EXPECT_EQ(0, undoCount());
        return;
    }
    ASSERT_EQ(1, undoCount());
    EXPECT_EQ(row.step, lastKey());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(row.text, text());
}

INSTANTIATE_TEST_SUITE_P(Keys, Deletion, ::testing::ValuesIn(kDeletionRows),
                         [](const ::testing::TestParamInfo<DeletionRow>& info) { return info.param.name; });

// Positions are a 0, b 1, the mark 2, c 3. The x typed at 3 moves the caret to 4, the first
// Backspace takes it back and the second takes the mark at 2. All three keys must share the one
// typing entry.
TEST_F(TextEnterDelete, BackspaceAtAParagraphStartJoinsThemAndJoinsTheTypingStep) {
    start({"ab", "cd"}, 3, 3);
    EXPECT_EQ(0, control()->OnWideChar('x'));
    EXPECT_EQ(0, key(vk::kBack));
    EXPECT_EQ(0, key(vk::kBack));
    EXPECT_EQ("abcd", text());
    EXPECT_EQ(1, shape().text.paragraphCount());
    ASSERT_EQ(1, undoCount());
    EXPECT_EQ("DgUil_TextTyping", lastKey());
}

// Both keys start from fresh text with the fault set again. The open transaction is checked as
// well as the undo count, since one left open would take in later edits.
TEST_F(TextEnterDelete, AFailedDeletionIsRolledBackAndAnswered) {
    for (const uint32_t k : {vk::kBack, vk::kDelete}) {
        SCOPED_TRACE(k);
        start({"Hello"}, 2, 2);
        host.faults.fail(QStringLiteral("TextSelectionRange.deleteSelection"));
        EXPECT_EQ(status::kFail, key(k));
        EXPECT_EQ("Hello", text());
        EXPECT_EQ(0, undoCount());
        EXPECT_FALSE(host.transactions.IsInTrans());
    }
}

// ---- Backspace at a list item's start ------------------------------------------------------

struct MarkerRow {
    // Also the googletest parameter name, so it must be unique among the rows.
    const char* name;
    QStringList words;  // the second paragraph's
    // The left indent in effect and the first-line indent expected once the marker is gone.
    int32_t left, first;
};

// A negative first-line indent is added to the left one: 720 - 360 = 360. The sum stops at zero:
// 200 - 360 = -160 gives 0. A positive one is dropped and the left indent stays at 720. With no
// left indent of its own the paragraph starts from its level's, here 1440, and 1440 - 360 = 1080.
const MarkerRow kMarkerRows[] = {
    {"AHangingIndentMovesIntoTheLeftIndent", {"marker=1", "left=720", "first=-360"}, 360, 0},
    {"ALeftIndentBelowOneBecomesZero", {"marker=1", "level=1", "left=200", "first=-360"}, 0, 0},
    {"AnIndentedFirstLineOnlyGoes", {"marker=1", "left=720", "first=200"}, 720, 0},
    {"TheLevelsIndentCountsWhenTheParagraphSetsNone", {"marker=2", "level=2", "left=-", "first=-360"}, 1080, 0},
};

struct MarkerRemoval : TextEnterDelete, ::testing::WithParamInterface<MarkerRow> {};

// Position 4 is the start of "two", behind the mark at 3. The first Backspace finds a marker and
// leaves the text alone; only the second, with no marker left, takes the mark.
TEST_P(MarkerRemoval, TakesTheMarkerInOneClearStepAndTheNextBackspaceJoins) {
    const MarkerRow& row = GetParam();
    start({"one", "two"}, 4, 4);
    para(1, row.words);
    EXPECT_EQ(0, key(vk::kBack));
    const hostsim::ParaProps p = props(1);
    EXPECT_EQ(0, p.marker);
    EXPECT_EQ(row.left, p.effectiveLeft());
    EXPECT_EQ(row.first, p.first);
    EXPECT_EQ(1, p.firstSet);
    EXPECT_EQ("one\ntwo", text());
    ASSERT_EQ(1, undoCount());
    // Removing the marker is filed under the deletion key's entry although Backspace was pressed.
    // The join that follows is a typing entry, so the two stay separate and the count reaches 2.
    EXPECT_EQ("DRAWING2_KEY_DELETE", lastKey());
    EXPECT_EQ("Clear", lastCaption());

    EXPECT_EQ(0, key(vk::kBack));
    EXPECT_EQ("onetwo", text());
    ASSERT_EQ(2, undoCount());
    EXPECT_EQ("DgUil_TextTyping", lastKey());
    // The first undo splits the paragraphs again, the second gives the marker back.
    ASSERT_TRUE(host.transactions.undo());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(row.words.contains("marker=1") ? 1 : 2, props(1).marker);
}

INSTANTIATE_TEST_SUITE_P(Indents, MarkerRemoval, ::testing::ValuesIn(kMarkerRows),
                         [](const ::testing::TestParamInfo<MarkerRow>& info) { return info.param.name; });

// At position 0 there is no character to take, and a plain paragraph would stay unchanged, but a
// marker is still removed.
TEST_F(TextEnterDelete, BackspaceAtTheTextStartTakesAMarker) {
    start({"one"}, 0, 0);
    para(0, {"marker=1"});
    EXPECT_EQ(0, key(vk::kBack));
    EXPECT_EQ(0, props(0).marker);
    EXPECT_EQ("DRAWING2_KEY_DELETE", lastKey());
}

// Position 2 starts "b", which gives up number 2. Going on from there, "c" falls from 3 to 2 and
// "d" from 4 to 3, while the two level 1 items keep 1 and 9. One undo must restore the removed
// number and the renumbered ones together.
TEST_F(TextEnterDelete, RemovingANumberRenumbersTheFollowingItemsOfItsLevel) {
    start({"a", "b", "sub", "c", "d", "after"}, 2, 2);
    para(0, {"marker=2", "number=1"});
    para(1, {"marker=2", "number=2"});
    para(2, {"marker=2", "number=1", "level=1"});
    para(3, {"marker=2", "number=3"});
    para(4, {"marker=2", "number=4"});
    para(5, {"marker=2", "number=9", "level=1"});
    EXPECT_EQ(0, key(vk::kBack));
    EXPECT_EQ(0, props(1).marker);
    // A paragraph without a number reads -1, not 0.
    EXPECT_EQ(-1, props(1).number);
    EXPECT_EQ(1, props(2).number);  // deeper: kept
    EXPECT_EQ(2, props(3).number);
    EXPECT_EQ(3, props(4).number);
    EXPECT_EQ(9, props(5).number);
    ASSERT_EQ(1, undoCount());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(2, props(1).number);
    EXPECT_EQ(3, props(3).number);
}

// Position 4 starts the third paragraph. Behind it, 0x2463 becomes 0x2462, and 0x2460, the lowest
// code, goes round to 0x2473. The bullet in another font stops the walk, so the last paragraph
// keeps 0x2467 although its font is the right one again.
TEST_F(TextEnterDelete, RemovingASequenceBulletMovesTheFollowingOnesDownAndWraps) {
    start({"1", "2", "3", "deep", "4", "first", "other", "last"}, 4, 4);
    const QString font = QStringLiteral(":Numerals");
    para(0, {"marker=1", "bullet=0x2460" + font});
    para(1, {"marker=1", "bullet=0x2461" + font});
    para(2, {"marker=1", "bullet=0x2462" + font});
    para(3, {"marker=1", "bullet=0x2465" + font, "level=1"});
    para(4, {"marker=1", "bullet=0x2463" + font});
    para(5, {"marker=1", "bullet=0x2460" + font});
    para(6, {"marker=1", "bullet=0x2466:Other"});
    para(7, {"marker=1", "bullet=0x2467" + font});
    EXPECT_EQ(0, key(vk::kBack));
    EXPECT_EQ(0, props(2).marker);
    EXPECT_EQ(0x2465, props(3).bullet);  // deeper: skipped
    EXPECT_EQ(0x2462, props(4).bullet);
    EXPECT_EQ(0x2473, props(5).bullet);  // the first symbol wraps to the last
    EXPECT_EQ(0x2466, props(6).bullet);  // another font ends the walk
    EXPECT_EQ(0x2467, props(7).bullet);
    EXPECT_EQ(1, undoCount());
}

// The codes are those of the test above, but the font is not the sequence font, so only the marker
// itself goes.
TEST_F(TextEnterDelete, ABulletOfAnotherFontMovesNothing) {
    start({"1", "2", "3"}, 2, 2);
    para(0, {"marker=1", "bullet=0x2460:Plain"});
    para(1, {"marker=1", "bullet=0x2461:Plain"});
    para(2, {"marker=1", "bullet=0x2462:Plain"});
    EXPECT_EQ(0, key(vk::kBack));
    EXPECT_EQ(0, props(1).marker);
    EXPECT_EQ(0x2462, props(2).bullet);
}

// The marker and its indents are applied as paragraph properties; when that fails, the key answers
// the failure and the paragraph keeps its marker.
TEST_F(TextEnterDelete, AMarkerThatCannotBeAppliedIsRolledBack) {
    start({"one", "two"}, 4, 4);
    para(1, {"marker=1", "left=720", "first=-360"});
    host.faults.fail(QStringLiteral("TextStream.applyParaProps"));
    EXPECT_EQ(status::kFail, key(vk::kBack));
    EXPECT_EQ(1, props(1).marker);
    EXPECT_EQ(0, undoCount());
    EXPECT_FALSE(host.transactions.IsInTrans());
}

}  // namespace
