// Tab and Shift+Tab in edited text (a tab character or one outline level,
// the decision kept for a run of presses in a list item), the indent step,
// the deepest outline level, the marker drag that demotes or promotes list
// items with its indent guide, and how the guide is drawn.
#include <gtest/gtest.h>

#include <QImage>

#include "hostsim/recording_painter.h"
#include "hostsim/runtime.h"
#include "hostsim/text_frame_visual.h"
#include "support/text_engine_stage.h"
#include "support/text_key_stage.h"

namespace {

constexpr VUX_ShiftState kShift = shift::kShift;

struct TextTab : ::testing::Test, support::TextKeyStage {
    void SetUp() override { ASSERT_EQ(0, bringUp()); }
};

// Paragraph 0 takes offsets 0 to 3 with its mark, so offset 4 is the start of "two". The text must
// come out unchanged, since Tab is spent on the level and types nothing. The left indent of 720 is
// that of level 1. The list of ranges being demoted or promoted must be empty again once the key
// is handled, and undo must bring back the level along with the indent change.
TEST_F(TextTab, TabAtAParagraphStartDemotesItInOneStep) {
    start({"one", "two"}, 4, 4);
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ("one\ntwo", text());
    EXPECT_EQ(1, props(1).level);
    EXPECT_EQ(720, props(1).left);
    EXPECT_EQ(0, props(0).level);
    ASSERT_EQ(1, undoCount());
    EXPECT_EQ("DRAWING2_DEMOTE", lastKey());
    EXPECT_EQ("Demote", lastCaption());
    EXPECT_TRUE(selection().moteRanges().empty());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(0, props(1).level);
}

// Offset 5 lies between "t" and "w". One character past the paragraph start is enough to turn Tab
// into typing, recorded under the typing key and not under the demote key.
TEST_F(TextTab, TabInsideAParagraphTypesATab) {
    start({"one", "two"}, 5, 5);
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ("one\nt\two", text());
    EXPECT_EQ(0, props(1).level);
    EXPECT_EQ("DgUil_TextTyping", lastKey());
}

// Offset 4 is a paragraph start here as well, but the paragraph holds no text, so the level stays
// 0 and a tab character goes in.
TEST_F(TextTab, AnEmptyParagraphsStartTypesATab) {
    start({"one", ""}, 4, 4);
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ("one\n\t", text());
    EXPECT_EQ(0, props(1).level);
}

// The tab state holds the decision of the run: 0 for typing tabs, 1 for changing levels, -1 for no
// run. The first press, inside the item, sets 0, so the press at offset 4 types a tab although a
// fresh decision there would demote. Home puts the state back to -1, and the same Tab at the start
// then raises the level to 1.
TEST_F(TextTab, InAListItemTheFirstDecisionHoldsForTheNextPresses) {
    start({"one", "two"}, 5, 5);
    para(1, {"marker=1"});
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ(0, selection().getTabState());
    // Back at the item's start the run of presses still types tabs.
    at(4, 4);
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ("one\n\tt\two", text());
    EXPECT_EQ(0, props(1).level);
    // Another key ends the run: the next Tab decides again, and demotes.
    at(4, 4);
    EXPECT_EQ(0, key(vk::kHome));
    EXPECT_EQ(-1, selection().getTabState());
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ(1, props(1).level);
    EXPECT_EQ(1, selection().getTabState());
}

// Paragraphs start at 0, 4 and 8, so the range 1 to 6 touches the first two and leaves the third
// at level 0. Each touched paragraph moves by one from its own level, 0 to 1 and 2 to 3, instead
// of being set to a common one. With no left indent of its own, the second gets 3 * 720 = 2160.
// The levels still differ afterwards, so sameOutline is false, and both changes share one undo
// step.
TEST_F(TextTab, ARangeAcrossParagraphsDemotesEveryOneOfThem) {
    start({"one", "two", "three"}, 1, 6);
    para(1, {"level=2", "left=-"});
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ(1, props(0).level);
    EXPECT_EQ(3, props(1).level);
    EXPECT_EQ(2160, props(1).effectiveLeft());  // its level's default
    EXPECT_EQ(0, props(2).level);
    EXPECT_FALSE(selection().sameOutline);
    EXPECT_EQ(1, undoCount());
}

struct LevelRow {
    const char* name;
    int levels[3];
    // Offsets into "one\ntwo\nsix", whose paragraphs start at 0, 4 and 8. A range of 0 to 6
    // therefore touches two paragraphs and 1 to 9 touches three.
    int ins, ref;
    VUX_ShiftState ss;
    int after[3];
    // Key of the one undo step expected, or null when the press must leave no step at all.
    const char* step;
};

// Levels run from 0 to 8, and one touched paragraph already at the limit blocks the whole range.
// With levels 1 and 8 under the range, Tab leaves the 1 alone too, while a single paragraph at 7
// still reaches 8. Paragraphs outside the range have no say: Shift+Tab on the caret at offset 4
// takes 3 to 2 although its neighbours are at 0.
const LevelRow kLevelRows[] = {
    {"TabWithAParagraphAtLevel8ChangesNothing", {1, 8, 0}, 0, 6, 0, {1, 8, 0}, nullptr},
    {"ShiftTabAtLevel0ChangesNothing", {0, 3, 0}, 0, 0, kShift, {0, 3, 0}, nullptr},
    {"ShiftTabWithAParagraphAtLevel0ChangesNothing", {2, 0, 0}, 1, 6, kShift, {2, 0, 0}, nullptr},
    {"ShiftTabPromotes", {0, 3, 0}, 4, 4, kShift, {0, 2, 0}, "DRAWING2_PROMOTE"},
    {"ShiftTabPromotesEveryParagraph", {2, 1, 5}, 1, 9, kShift, {1, 0, 4}, "DRAWING2_PROMOTE"},
    {"TabDemotesUpToLevel8", {7, 0, 0}, 0, 0, 0, {8, 0, 0}, "DRAWING2_DEMOTE"},
};

struct Levels : TextTab, ::testing::WithParamInterface<LevelRow> {};

TEST_P(Levels, ChangeTogetherOrNotAtAll) {
    const LevelRow& row = GetParam();
    start({"one", "two", "six"}, row.ins, row.ref);
    for (int i = 0; i < 3; ++i) para(i, {QStringLiteral("level=%1").arg(row.levels[i])});
    // The key answers 0 in the blocked rows too, so the result cannot tell whether a level
    // changed. That is why the levels and the undo stack are checked. The unchanged text shows
    // that a blocked Tab does not fall back to typing a tab character.
    EXPECT_EQ(0, key(vk::kTab, row.ss));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row.after[i], props(i).level) << i;
    EXPECT_EQ("one\ntwo\nsix", text());
    if (row.step) {
        ASSERT_EQ(1, undoCount());
        EXPECT_EQ(row.step, lastKey());
    } else {
        EXPECT_EQ(0, undoCount());
    }
    EXPECT_TRUE(selection().moteRanges().empty());
}

INSTANTIATE_TEST_SUITE_P(Tab, Levels, ::testing::ValuesIn(kLevelRows),
                         [](const ::testing::TestParamInfo<LevelRow>& info) { return info.param.name; });

// The caret is at a paragraph start, where Tab would demote if the text could be edited. Both
// directions still answer 0.
TEST_F(TextTab, ReadOnlyTabChangesNothing) {
    start({"one", "two"}, 4, 4);
    shape().props.insert(QStringLiteral("readonly"), 1);
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ(0, key(vk::kTab, kShift));
    EXPECT_EQ(0, props(1).level);
    EXPECT_EQ(0, undoCount());
}

// The injected failure hits the demotion itself. The transaction must be closed without leaving a
// step, because one left open would take in the edits that follow.
TEST_F(TextTab, AFailedDemoteLeavesNoStep) {
    start({"one", "two"}, 4, 4);
    host.faults.fail(QStringLiteral("TextSelection.demote"));
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ(0, props(1).level);
    EXPECT_EQ(0, undoCount());
    EXPECT_FALSE(host.transactions.IsInTrans());
}

// ---- the engine's outline work -----------------------------------------------------------

struct OutlineEngine : ZTxFilterHelper {
    using ZTxFilterHelper::_Deal_Demote_Promote;
    using ZTxFilterHelper::_Draw_IndentLine;
    using ZTxFilterHelper::_GetFirstIndent;
    using ZTxFilterHelper::_Move_Demote_Promote;
    using ZTxFilterHelper::_TypeIndent;
    // Bit 0x1 means the selected items cannot go further left, bit 0x2 that they cannot go further
    // right. It is -1 again once a drag has been dealt with.
    int32_t limits() const { return m_outlineMoveLimits; }
    // Levels the current drag has moved by, counted from where it began: positive to the right,
    // negative to the left.
    int32_t steps() const { return m_outlineSteps; }
    int32_t noGuide() const { return m_noIndentGuide; }
};

struct Outline : ::testing::Test, support::TextEngineStage<OutlineEngine> {
    void SetUp() override { ASSERT_EQ(0, bringUp()); }
    // Builds paragraphs "p0", "p1" and so on, one for each level given. With up to ten of them
    // each takes three characters with its mark, so paragraph i starts at offset 3 * i, which is
    // what the offsets passed to over() rely on. Setting the marker makes them list items, and
    // clearing leftSet lets the indent follow the level's default.
    void levels(const std::vector<int>& ls) {
        QStringList paras;
        for (size_t i = 0; i < ls.size(); ++i) paras << QStringLiteral("p%1").arg(i);
        setText(paras);
        for (size_t i = 0; i < ls.size(); ++i) {
            int32_t start = 0, length = 0;
            shape().text.paragraphSpan(int(i), &start, &length);
            const int level = ls[i];
            shape().text.applyParagraphs(start, length, [level](hostsim::ParaProps& p) {
                p.level = level;
                p.marker = 1;
                p.leftSet = 0;
            });
        }
    }
    int level(int i) { return shape().text.paragraph(i).level; }
    hostsim::TextSelectionImpl& sel() { return layer()->textSelection(); }
    OutlineEngine* over(int ins, int ref) {
        OutlineEngine* e = engine();
        selection().setRange(ins, ref);
        return e;
    }
};

TEST_F(Outline, TheDeepestLevelOfTheText) {
    struct Row {
        std::vector<int> levels;
        long max;
    };
    const Row rows[] = {{{0, 3, 1}, 3}, {{0}, 0}, {{2, 8, 5}, 8}, {{4, 4, 0, 6}, 6}};
    for (const Row& row : rows) {
        levels(row.levels);
        // Starting from -1 tells a written answer of 0, as in the row with one level-0 paragraph,
        // from an output left untouched.
        long max = -1;
        EXPECT_EQ(0, engine()->GetMaxOutline(&max));
        EXPECT_EQ(row.max, max);
    }
}

// Level 1 is the selected paragraph's own, so its indents are added: 900 - 300 = 600. No paragraph
// here is at level 2, which falls back to 2 * 720 = 1440.
TEST_F(Outline, ALevelsIndentIsTheParagraphsOwnOrTheLevelsDefault) {
    levels({1, 0});
    OutlineEngine* e = over(1, 1);
    shape().text.applyParagraphs(0, 1, [](hostsim::ParaProps& p) {
        p.left = 900, p.leftSet = 1;
        p.first = -300, p.firstSet = 1;
    });
    EXPECT_EQ(600, e->_GetFirstIndent(1));
    EXPECT_EQ(1440, e->_GetFirstIndent(2));
}

// A step counts once the pointer is past the midpoint between two neighbouring indents. From 720
// the midpoints are 1080 and 1800, so 1000 gives no step and 1900 gives two. Moving only counts
// the steps and marks the range. The levels change in _Deal_Demote_Promote, which takes the item
// from 1 to 3 and then clears the limits, the steps, the guide and the marked range.
TEST_F(Outline, DraggingTwoLevelsRightDemotesTwiceInOneStep) {
    levels({0, 1, 0});
    OutlineEngine* e = over(3, 3);  // the level-1 item: its indent 720, the next ones 1440 and 2160
    EXPECT_EQ(0, e->_Move_Demote_Promote(1000, 0));
    EXPECT_EQ(0, e->steps());  // not past the midpoint 1080
    EXPECT_EQ(0, e->_Move_Demote_Promote(1900, 0));
    EXPECT_EQ(2, e->steps());
    EXPECT_EQ(0, e->noGuide());
    EXPECT_EQ(1u, sel().moteRanges().size());
    EXPECT_EQ(0, e->_Deal_Demote_Promote(0));
    EXPECT_EQ(3, level(1));
    EXPECT_EQ(0, level(0));
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ("DRAWING2_DEMOTE", host.transactions.undoStack().last().key);
    EXPECT_EQ(-1, e->limits());
    EXPECT_EQ(0, e->steps());
    EXPECT_EQ(1, e->noGuide());
    EXPECT_TRUE(sel().moteRanges().empty());
}

// Going left from 2160, the pointer at 1000 has passed the midpoints 1800 and 1080 but not 360,
// which makes -2. Passing 1 to _Deal_Demote_Promote drops the drag: level 3 stays and no step is
// recorded. The second, identical drag shows that nothing is carried over, since it again moves by
// two and ends at level 1.
TEST_F(Outline, DraggingBackLeftPromotesAndEscLeavesTheLevels) {
    levels({0, 3});
    OutlineEngine* e = over(3, 3);
    EXPECT_EQ(0, e->_Move_Demote_Promote(1000, 0));  // from 2160 to 1440, then 720
    EXPECT_EQ(-2, e->steps());
    EXPECT_EQ(0, e->_Deal_Demote_Promote(1));
    EXPECT_EQ(3, level(1));
    EXPECT_EQ(0, host.transactions.undoStack().size());
    EXPECT_EQ(1, e->noGuide());
    EXPECT_EQ(0, e->steps());

    EXPECT_EQ(0, e->_Move_Demote_Promote(1000, 0));
    EXPECT_EQ(0, e->_Deal_Demote_Promote(0));
    EXPECT_EQ(1, level(1));
    EXPECT_EQ("DRAWING2_PROMOTE", host.transactions.undoStack().last().key);
}

// The limits come from the whole selection: an item at level 0 sets 0x1 and one at level 8 sets
// 0x2. The range 1 to 4 touches both paragraphs, so levels 0 and 8 together give 0x3 although the
// pointer goes only right. As one blocked item holds back the rest, level 2 beside level 8 does
// not move either.
TEST_F(Outline, DragsThatCannotMove) {
    struct Row {
        const char* name;
        std::vector<int> levels;
        int ins, ref, x;
        int32_t limits;
    };
    const Row rows[] = {
        {"a level-0 item to the left", {0, 0}, 3, 3, -500, 0x1},
        {"a level-8 item to the right", {8, 0}, 1, 1, 9000, 0x2},
        {"levels 2 and 8 to the right", {2, 8}, 1, 4, 9000, 0x2},
        {"levels 0 and 8 either way", {0, 8}, 1, 4, 9000, 0x3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        levels(row.levels);
        OutlineEngine* e = over(row.ins, row.ref);
        EXPECT_EQ(0, e->_Move_Demote_Promote(row.x, 0));
        EXPECT_EQ(0, e->steps());
        EXPECT_EQ(row.limits, e->limits());
        EXPECT_EQ(0, e->_Deal_Demote_Promote(0));
        EXPECT_EQ(row.levels[0], level(0));
        EXPECT_EQ(row.levels[1], level(1));
    }
    // The stack is not cleared between the rows, so this one check covers them all.
    EXPECT_EQ(0, host.transactions.undoStack().size());
}

// The pointer is far beyond the last indent, yet the steps stop at 8 - 6 = 2. Bit 0x2 is set
// although the item began below the limit. Only that bit is compared, which leaves the other one
// open.
TEST_F(Outline, ADragStopsAtLevel8) {
    levels({6, 0});
    OutlineEngine* e = over(1, 1);
    EXPECT_EQ(0, e->_Move_Demote_Promote(100000, 0));
    EXPECT_EQ(2, e->steps());
    EXPECT_EQ(0x2, e->limits() & 0x2);
    EXPECT_EQ(0, e->_Deal_Demote_Promote(0));
    EXPECT_EQ(8, level(0));
}

struct IndentRow {
    const char* name;
    // Properties the paragraph has before the step, each as name=value, set in this order.
    QStringList words;
    int decrease;
    int32_t left, first, level;
    bool shifted;
};

// A step first deals with the first line and shifts the paragraph only when there is nothing left
// to do there. A shift is 720 and one level: 360 becomes 1080 and level 2 becomes 3, while a
// decrease takes 1000 to 280 and level 1 to 0. An increase with left 360 and first -200 just
// clears the hanging line, but at left 0 the paragraph moves as well. Levels 0 and 8 stop the
// shift.
const IndentRow kIndentRows[] = {
    {"IncreaseGivesAFlatFirstLineAnIndent", {"left=360", "first=0"}, 0, 360, 720, 0, false},
    {"IncreaseFlattensAHangingFirstLine", {"left=360", "first=-200"}, 0, 360, 0, 0, false},
    {"IncreaseShiftsAHangingParagraphAtTheMargin", {"left=0", "first=-200"}, 0, 720, 0, 1, true},
    {"IncreaseShiftsAnIndentedFirstLine", {"left=360", "first=200", "level=2"}, 0, 1080, 200, 3, true},
    {"IncreaseAtLevel8DoesNotShift", {"left=360", "first=200", "level=8"}, 0, 360, 200, 8, false},
    {"DecreaseFlattensAFirstLineAtTheMargin", {"left=0", "first=300"}, 1, 0, 0, 0, false},
    {"DecreaseShiftsAFlatParagraph", {"left=1000", "first=0", "level=1"}, 1, 280, 0, 0, true},
    {"DecreaseAtLevel0DoesNotShift", {"left=1000", "first=0"}, 1, 1000, 0, 0, false},
    {"DecreaseFlattensAnIndentedFirstLine", {"left=1000", "first=-300"}, 1, 1000, 0, 0, false},
};

struct IndentStep : Outline, ::testing::WithParamInterface<IndentRow> {};

TEST_P(IndentStep, ChangesTheParagraphAtItsStart) {
    const IndentRow& row = GetParam();
    setText({"one", "two"});
    int32_t start = 0, length = 0;
    shape().text.paragraphSpan(1, &start, &length);
    shape().text.applyParagraphs(start, length, [&](hostsim::ParaProps& p) {
        // A failed assertion returns from the lambda alone, so the test body would carry on with
        // the paragraph partly set.
        for (const QString& w : row.words) ASSERT_TRUE(p.set(w.section('=', 0, 0), w.section('=', 1)));
    });
    OutlineEngine* e = over(4, 4);
    // The answer is 1, and one undo step is recorded below, even in rows such as the increase at
    // level 8 where the paragraph keeps its values.
    EXPECT_EQ(1, e->_TypeIndent(row.decrease));
    const hostsim::ParaProps p = shape().text.paragraph(1);
    EXPECT_EQ(row.left, p.left);
    EXPECT_EQ(row.first, p.first);
    EXPECT_EQ(row.level, p.level);
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(row.decrease ? "DRAWING2_DECREASE_INDENT" : "DRAWING2_INCREASE_INDENT",
              host.transactions.undoStack().last().key);
}

INSTANTIATE_TEST_SUITE_P(Indents, IndentStep, ::testing::ValuesIn(kIndentRows),
                         [](const ::testing::TestParamInfo<IndentRow>& info) { return info.param.name; });

// Three refusals, each answering 0 and leaving no step: a caret one character into "two", a range
// that begins at its start, and a caret at the start once the paragraph has a list marker.
TEST_F(Outline, TheIndentStepIsOnlyForACaretAtAPlainParagraphsStart) {
    setText({"one", "two"});
    EXPECT_EQ(0, over(5, 5)->_TypeIndent(0));
    EXPECT_EQ(0, over(4, 6)->_TypeIndent(0));
    shape().text.applyParagraphs(4, 4, [](hostsim::ParaProps& p) { p.marker = 1; });
    EXPECT_EQ(0, over(4, 4)->_TypeIndent(0));
    EXPECT_EQ(0, host.transactions.undoStack().size());
}

// ---- the indent guide --------------------------------------------------------------------

TEST_F(Outline, TheGuideIsDrawnSoThatASecondStrokeErasesIt) {
    setText({"one", "two"});
    OutlineEngine* e = over(0, 0);
    QImage image(400, 300, QImage::Format_ARGB32);
    for (const bool accelerated : {true, false}) {
        SCOPED_TRACE(accelerated);
        hostsim::Runtime::instance().hardwareAccelerated = accelerated;
        hostsim::RecordingPainter painter(&image, QTransform(), 1.0);
        // A transform and a composition mode set beforehand make it visible that drawing puts back
        // what it found, and not merely some default.
        const QTransform before = QTransform::fromScale(0.5, 0.5);
        painter.setTransform(before, false);
        painter.setCompositionMode(3);
        rec.painter = &painter;
        e->_Draw_IndentLine(720);
        const QStringList calls = painter.calls();
        // The checks below index back from the end of the list, so there must be enough recorded
        // calls before they run.
        ASSERT_GE(calls.size(), 4);
        // The last three calls are the mode change, the stroke and the return to mode 3. The
        // stroke must lie between the other two, and the mode used for it depends on whether the
        // runtime draws with hardware acceleration.
        EXPECT_EQ(QStringLiteral("setCompositionMode %1").arg(accelerated ? 22 : 26), calls[calls.size() - 3]);
        EXPECT_TRUE(calls[calls.size() - 2].startsWith("strokePath 2 ")) << calls[calls.size() - 2].toStdString();
        EXPECT_TRUE(calls[calls.size() - 2].contains(" #ffffff 2")) << calls[calls.size() - 2].toStdString();
        EXPECT_EQ("setCompositionMode 3", calls.last());
        EXPECT_EQ(3, painter.compositionMode());
        EXPECT_EQ(before, painter.transform());
        // The recorder holds a plain pointer to a painter that is local to this pass, so it is
        // cleared before the painter goes out of scope.
        rec.painter = nullptr;
    }
    // One release for each of the two passes: the guide gives back the painter it borrows.
    EXPECT_EQ(2, rec.painterReleases);
    // The runtime is a single shared instance, so the setting would otherwise carry over into
    // later tests.
    hostsim::Runtime::instance().hardwareAccelerated = false;
}

}  // namespace
