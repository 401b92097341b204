// Typing into an edited text box: characters at the caret or over a range in
// one "Typing" undo step, the tone-mark rule, the typing font, and the rules
// after a change that let a shrink-to-fit frame follow its text.
#include <gtest/gtest.h>

#include <functional>

#include "hostsim/text_fit.h"
#include "hostsim/text_font.h"
#include "hostsim/text_view_hit.h"
#include "support/text_engine_stage.h"

namespace {

// Drives a text engine through keystrokes and change notifications, then checks the story, the
// selection, the undo stack and the font size that come out. The using declarations make the
// engine's inner steps callable, so a test can enter below OnWideChar. A test sets the text first,
// then the selection, because positions count into the current text, and types last. The fit tests
// use the same path on an overflowing box, then swap in a view hit with fixed answers to see where
// the shrink and grow loops end.
struct TypingEngine : ZTxFilterHelper {
    using ZTxFilterHelper::_DataChange;
    using ZTxFilterHelper::_DataDelete;
    using ZTxFilterHelper::_DataInsert;
    using ZTxFilterHelper::_SetViewHit;
    using ZTxFilterHelper::_TypeChar;
};

// Table tests build one of these for each row, so text, selection and undo stack start fresh and
// no row sees what another left behind.
struct TypingStage : support::TextEngineStage<TypingEngine> {
    TypingStage() { EXPECT_EQ(0, bringUp()); }
    // The selection kind is derived from the two ends: equal ends make a caret, different ends a
    // range. The ends may come in either order, since ins may lie after ref.
    TypingEngine* at(int ins, int ref) {
        TypingEngine* e = engine();
        selection().setRange(ins, ref);
        selection().setSelectionType(ins == ref ? TxSel_Caret : TxSel_Range);
        return e;
    }
    // Sends one OnWideChar call for each UTF-16 unit and drops its result, so a refused character
    // shows up only in the text or the undo count.
    void type(const QString& text) {
        for (const QChar c : text) engine()->OnWideChar(c.unicode());
    }
    QString text() { return shape().text.plainText(); }
    // A typing step counts as soon as its first character is in, even while it is still open to
    // further keystrokes.
    int undoCount() { return host.transactions.undoStack().size(); }
};

struct TextTyping : ::testing::Test, TypingStage {};

TEST_F(TextTyping, KeystrokesJoinOneTypingStepUntilItIsClosed) {
    setText({"Hello"});
    at(5, 5);
    type(QStringLiteral("abc"));
    EXPECT_EQ("Helloabc", text());
    ASSERT_EQ(1, undoCount());
    EXPECT_EQ("DgUil_TextTyping", host.transactions.undoStack().last().key);
    EXPECT_EQ("Typing", host.transactions.undoStack().last().text);
    // The caret follows the typed text: it starts at 5 and moves on by three characters to 8.
    EXPECT_EQ(8, selection().insertionPoint());
    EXPECT_EQ(TxSel_Caret, selection().selectionType());

    // A closed step: the next keystroke starts another one.
    engine()->EndCacheTrans();
    type(QStringLiteral("d"));
    EXPECT_EQ(2, undoCount());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ("Helloabc", text());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ("Hello", text());
}

TEST_F(TextTyping, TypingOverARangeReplacesIt) {
    setText({"Hello world", "next"});
    // The range runs across the paragraph mark: the paragraphs join.
    at(14, 6);
    type(QStringLiteral("X"));
    // Positions 0 to 10 hold "Hello world", 11 the mark and 12 to 15 "next". The range 6 to 14
    // takes out "world", the mark and "ne", which leaves "Hello " and "xt" around the X. The
    // insertion point was the later end, yet the caret lands at 7, just after the X at the range's
    // start.
    EXPECT_EQ("Hello Xxt", text());
    EXPECT_EQ(1, shape().text.paragraphCount());
    EXPECT_EQ(7, selection().insertionPoint());
    EXPECT_EQ(7, selection().referencePoint());
    EXPECT_EQ(TxSel_Caret, selection().selectionType());
    ASSERT_TRUE(host.transactions.undo());
    // A single undo brings back both the removed range and the paragraph mark, so the deletion and
    // the insertion share one step.
    EXPECT_EQ("Hello world\nnext", text());
}

TEST_F(TextTyping, CharactersTheEngineDoesNotType) {
    setText({"ab"});
    struct Row {
        const char* name;
        std::function<void(TypingStage&)> setup;
        unsigned long ch;
        HRESULT result;
    } rows[] = {
        {"a control character", [](TypingStage&) {}, 9, status::kNotHandled},
        {"more than one UTF-16 unit", [](TypingStage&) {}, 0x1F600, status::kInvalidArg},
        {"a read-only stream", [](TypingStage& t) { t.shape().props.insert(QStringLiteral("readonly"), 1); }, 'x',
         txstatus::kReadOnly},
        {"no transaction tool", [](TypingStage& t) { t.engine()->SetTransactionTool(nullptr); }, 'x', status::S_OK_},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TypingStage t;
        t.setText({"ab"});
        t.at(2, 2);
        // The setup runs after the text and caret are in place, so a read-only stream or a missing
        // transaction tool affects the keystroke alone.
        row.setup(t);
        // The result alone does not tell whether a character went in: without a transaction tool
        // the call still answers S_OK_. The text and the undo count are therefore checked for each
        // row.
        EXPECT_EQ(row.result, t.engine()->OnWideChar(row.ch));
        EXPECT_EQ("ab", t.text());
        EXPECT_EQ(0, t.undoCount());
    }
}

TEST_F(TextTyping, ParagraphMarkSplitsTheParagraph) {
    setText({"abcd"});
    // The length 5 covers the four letters and the paragraph's mark.
    shape().text.applyParagraphs(0, 5, [](hostsim::ParaProps& p) { p.alignment = 2; });
    const char16_t mark = 13;
    EXPECT_EQ(0, at(2, 2)->_TypeChar(&mark, 1));
    EXPECT_EQ("ab\ncd", text());
    ASSERT_EQ(2, shape().text.paragraphCount());
    // The new second paragraph takes over the alignment of the one that was split.
    EXPECT_EQ(2, shape().text.paragraph(1).alignment);
    // The mark sits at 2, so the caret stands at 3, the start of the second paragraph.
    EXPECT_EQ(3, selection().insertionPoint());
}

// Vietnamese tone marks go on a vowel, a new one replacing those already
// there; Thai input is checked against the cluster before the caret.
TEST_F(TextTyping, InputRulesShapeOrRefuseTheTypedCharacter) {
    // The caret counts UTF-16 units, so a combining mark takes a position of its own: in "ba" with
    // a tone mark the end is 3, not 2.
    const struct Row {
        const char* name;
        QString before;
        int caret;
        char16_t typed;
        QString after;
    } rows[] = {
        {"after a consonant: dropped", QStringLiteral("b"), 1, 0x301, QStringLiteral("b")},
        {"at the start: dropped", QStringLiteral("a"), 0, 0x301, QStringLiteral("a")},
        {"after a: inserted", QStringLiteral("ba"), 2, 0x301, QStringLiteral("ba\u0301")},
        {"after a circumflex vowel: inserted", QStringLiteral("\u00E2"), 1, 0x309, QStringLiteral("\u00E2\u0309")},
        {"a second one replaces the first", QStringLiteral("ba\u0301"), 3, 0x300, QStringLiteral("ba\u0300")},
        {"a plain letter after a tone mark", QStringLiteral("a\u0301"), 2, u'n', QStringLiteral("a\u0301n")},
        {"Thai: SARA E twice is SARA AE", QStringLiteral("\u0E40"), 1, 0x0E40, QStringLiteral("\u0E41")},
        {"Thai: SARA E twice after a consonant", QStringLiteral("\u0E01\u0E40"), 2, 0x0E40,
         QStringLiteral("\u0E01\u0E41")},
        {"Thai: a tone mark without a consonant is refused", QString(), 0, 0x0E48, QString()},
        {"Thai: a tone mark after a leading vowel only is refused", QStringLiteral("\u0E40"), 1, 0x0E48,
         QStringLiteral("\u0E40")},
        {"Thai: NIKHAHIT then SARA AA is SARA AM", QStringLiteral("\u0E01\u0E4D"), 2, 0x0E32,
         QStringLiteral("\u0E01\u0E33")},
        {"Thai: a tone mark on a consonant", QStringLiteral("a\u0E01"), 2, 0x0E48, QStringLiteral("a\u0E01\u0E48")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TypingStage t;
        t.setText({row.before});
        t.at(row.caret, row.caret);
        t.engine()->OnWideChar(row.typed);
        EXPECT_EQ(row.after, t.text());
        // A dropped or refused character must leave no empty undo step. A replacement, such as two
        // SARA E becoming one SARA AE, changes the text and counts as one step.
        EXPECT_EQ(row.before == row.after ? 0 : 1, t.undoCount());
    }
}

TEST_F(TextTyping, TheTypingFontGivesTheTypedCharacterItsPropertiesAndIsReleased) {
    setText({"ab"});
    at(1, 1);
    hostsim::CharProps bold;
    bold.bold = true;
    auto* font = new hostsim::TextFontImpl(bold);
    selection().rangeInterface()->setTypingFont(font, 1);
    // The test gives up its own reference before typing, so the font lives on through the one the
    // selection holds.
    font->Release();
    type(QStringLiteral("x"));
    EXPECT_EQ("axb", text());
    const QVector<hostsim::TextRun>& runs = shape().text.runs();
    // Typing bold between two plain letters cuts the text into three runs: "a", the bold "x" at 1,
    // and "b".
    ASSERT_EQ(3, runs.size());
    EXPECT_EQ(1, runs[1].start);
    EXPECT_EQ(1, runs[1].length);
    EXPECT_TRUE(runs[1].props.bold);
    // The typing font serves one typed character and is then gone from the selection.
    EXPECT_EQ(nullptr, selection().getTempFont());
    // Without a typing font the next character continues the one before it.
    type(QStringLiteral("y"));
    // The text is now "axyb". The "y" at position 2 is bold because it continues the "x", not
    // because of a font still set.
    EXPECT_TRUE(shape().text.propsIn(2, 1).first().bold);
}

// ---- shrink to fit -------------------------------------------------------------------------

// The box holds three lines of 450 at 18 points; six paragraphs of two lines each overflow it.
struct FitStage : TypingStage {
    // Autofit is switched on before any typing; the tests rely on the text still overflowing at
    // its full size when they start.
    FitStage() {
        shape().props.insert(QStringLiteral("autofit"), 1);
        QStringList paras;
        for (int i = 0; i < 6; ++i) paras << QStringLiteral("a long line %1 of words").arg(i);
        setText(paras);
    }
    // Sizes are in twentieths of a point: 360 is 18 points and 20 is one point.
    int size(int pos) { return shape().text.propsIn(pos, 1).first().size; }
    bool overflows() { return hostsim::textfit::fitFlags(shape().text, shape().frame.size()) & hostsim::textfit::kOverflow; }
    hostsim::TextViewHit* viewHit() { return layer()->viewHit(); }
};

struct TextFit : ::testing::Test, FitStage {};

TEST_F(TextFit, TypingIntoAnOverflowingFrameShrinksStepByStepUntilItFits) {
    ASSERT_TRUE(overflows());
    at(0, 0);
    type(QStringLiteral("x"));
    EXPECT_FALSE(overflows());
    const int shrunk = size(0);
    EXPECT_LT(shrunk, 360);
    // Each shrink step takes one point, or 20 units, off the size, so a fall from 360 to 300 would
    // count as 3 steps.
    EXPECT_EQ((360 - shrunk) / 20, viewHit()->shrinkSteps);
    // One point more would not fit: the loop stopped at the first size that does.
    hostsim::TextStory bigger = shape().text;
    // The story was copied by value, so this trial growth leaves the box's own text alone.
    hostsim::textfit::growStep(bigger);
    EXPECT_TRUE(hostsim::textfit::fitFlags(bigger, shape().frame.size()) & hostsim::textfit::kOverflow);
    // The step is one undo entry with the typing.
    EXPECT_EQ(1, undoCount());
}

TEST_F(TextFit, TextThatCannotFitShrinksToOnePointAndStops) {
    QStringList paras;
    for (int i = 0; i < 400; ++i) paras << QStringLiteral("line %1").arg(i);
    setText(paras);
    at(0, 0);
    type(QStringLiteral("x"));
    EXPECT_EQ(20, size(0));
    EXPECT_TRUE(overflows());
    // From 360 down to 20 in steps of 20 makes 17 steps. The loop must stop at that floor although
    // the text still overflows, or it would never end.
    EXPECT_EQ(17, viewHit()->shrinkSteps);
}

TEST_F(TextFit, DeletingLetsTheTextGrowBack) {
    at(0, 0);
    type(QStringLiteral("x"));
    ASSERT_LT(size(0), 360);
    // Most of the text goes; what is left grows back to its size.
    hostsim::TextStory& story = shape().text;
    // Removes everything except the first ten positions and the last one. The edit goes straight
    // to the story, past the engine, so no fit rule runs until _DataDelete is called below.
    story.replace(10, story.length() - 11, QString(), story.propsIn(10, 0).first());
    selection().setRange(10, 10);
    engine()->_DataDelete(nullptr);
    EXPECT_EQ(360, size(0));
    // Growth ends at the original 360: once the text is back at that size, canGrow answers false
    // even though the frame has room to spare.
    EXPECT_FALSE(hostsim::textfit::canGrow(story));
}

TEST_F(TextFit, AFrameThatDoesNotFitItsTextNeverShrinks) {
    shape().props.remove(QStringLiteral("autofit"));
    at(0, 0);
    type(QStringLiteral("x"));
    EXPECT_EQ(360, size(0));
    // The overflow is the same as in the other tests; without the autofit property no step is even
    // attempted.
    EXPECT_EQ(0, viewHit()->shrinkSteps);
}

// A view hit whose tests always pass and whose steps fail or answer that
// they are done, over the stand-in's own.
struct StuckViewHit : ZTextViewHitBase {
    // Not owned, and it must be set before the engine gets this object, since the forwarding
    // methods call through it unchecked.
    ZTextViewHitBase* real = nullptr;
    HRESULT answer = status::kFail;
    int shrinks = 0, grows = 0;
    HRESULT QueryInterface(const GUID& iid, void** out) override { return real->QueryInterface(iid, out); }
    // The counts are fixed because the object lives on the test's stack: references are not
    // tracked and a release never deletes it.
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    QRect layoutRect() const override { return real->layoutRect(); }
    void setLayoutSize(int32_t w, int32_t h) override { real->setLayoutSize(w, h); }
    void setVertical(bool v) override { real->setVertical(v); }
    bool isVertical() const override { return real->isVertical(); }
    void resetLayoutHolder(int32_t l, int32_t f) override { real->resetLayoutHolder(l, f); }
    int32_t lineCount() const override { return real->lineCount(); }
    void dropRenderCache() override { real->dropRenderCache(); }
    HRESULT layoutText(drawing::AbstractTextStream* s, const QRect& r) override { return real->layoutText(s, r); }
    VuxRenderCache* renderCache() override { return real->renderCache(); }
    VuxLineDrawState* lineDrawState() override { return real->lineDrawState(); }
    VuxLineDrawState* createLineDrawState(int32_t pos) override { return real->createLineDrawState(pos); }
    // With a test that keeps passing, only the step's answer can end the loop.
    bool shrinkTest(const tagRECT&, const TxEditEnv&) override { return true; }
    // The comma operator counts the call first and then returns the answer, so failed steps are
    // counted too.
    HRESULT shrinkStep(const tagRECT&, const TxEditEnv&, IZTextFont*) override { return ++shrinks, answer; }
    bool growTest(const tagRECT&, const TxEditEnv&) override { return true; }
    HRESULT growStep(const tagRECT&, const TxEditEnv&, IZTextFont*) override { return ++grows, answer; }
};

TEST_F(TextFit, AFitLoopEndsOnAFailedStepOrOneThatIsDone) {
    struct Row {
        const char* name;
        HRESULT answer;
        std::function<void(TypingEngine*)> change;
        int shrinks, grows;
    } rows[] = {
        {"insertion, failing shrink step", status::kFail, [](TypingEngine* e) { e->_DataInsert(nullptr, 0, 1); }, 1,
         0},
        {"insertion, shrink step at its end", 1, [](TypingEngine* e) { e->_DataInsert(nullptr, 0, 1); }, 1, 0},
        {"format change, failing shrink step", status::kFail, [](TypingEngine* e) { e->_DataChange(nullptr); }, 1, 0},
        {"format change, shrink step at its end", 1, [](TypingEngine* e) { e->_DataChange(nullptr); }, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FitStage t;
        TypingEngine* e = t.at(0, 0);
        StuckViewHit stuck;
        stuck.real = t.viewHit();
        stuck.answer = row.answer;
        e->_SetViewHit(&stuck);
        row.change(e);
        e->_SetViewHit(t.viewHit());
        // One step for each row: the loop ends both on a failure and on 1, which is a success
        // code, so testing for failure alone would not be enough.
        EXPECT_EQ(row.shrinks, stuck.shrinks);
        // No grow step follows a shrink step that ended the loop, even though growTest would have
        // passed.
        EXPECT_EQ(row.grows, stuck.grows);
    }
}

TEST_F(TextFit, AGrowLoopEndsOnAFailedStep) {
    at(0, 0);
    type(QStringLiteral("x"));
    hostsim::TextStory& story = shape().text;
    story.replace(10, story.length() - 11, QString(), story.propsIn(10, 0).first());
    selection().setRange(10, 10);
    StuckViewHit stuck;
    stuck.real = viewHit();
    // The answer stays at its default, kFail, so each grow step the engine tries fails.
    engine()->_SetViewHit(&stuck);
    engine()->_DataInsert(nullptr, 1, 0);
    engine()->_DataDelete(nullptr);
    engine()->_SetViewHit(viewHit());
    // Two changes were reported and two steps counted in all, although growTest never stops
    // passing; a loop that ignored the failure would not return.
    EXPECT_EQ(2, stuck.grows);
}

}  // namespace
