// Equations inside an edited text box: typing into the current equation,
// Enter building equation arrays and field equations, the caret at an
// equation's start, the repaint on an equation change, and the watchers
// the engine registers while it edits.
#include <gtest/gtest.h>

#include "host/property_bag.h"
#include "support/text_engine_stage.h"
#include "text/text_math_edit_filter.h"

namespace {

// Re-exports _TypeMathChar through a using-declaration so that tests can call it directly, and
// replaces the two lock hooks with counters, which lets a test compare how often the frame update
// was locked and unlocked.
struct MathEngine : ZTxFilterHelper {
    using ZTxFilterHelper::_TypeMathChar;
    int locks = 0, unlocks = 0;
    void lockSmartArtTextFrameUpdate() override { ++locks; }
    void unlockSmartArtTextFrameUpdate() override { ++unlocks; }
};

// Serves both as a base of the fixture and as a plain local object, so a table-driven test can
// bring up a fresh engine for each row. The constructor uses EXPECT because the ASSERT macros
// return from the function, which a constructor does not allow.
struct MathStage : support::TextEngineStage<MathEngine> {
    MathStage() { EXPECT_EQ(0, bringUp()); }
    // Text, then an equation of it; the engine comes up editing the box.
    void setUp(const QStringList& paras, int start, int length, bool display = false) {
        // The order matters: start and length are offsets into this text, so it is set before the
        // zone is appended, and enter() comes last so that the engine starts with the equation
        // already in place.
        setText(paras);
        hostsim::MathZone m;
        m.id = shape().text.nextMathId++;
        m.start = start;
        m.length = length;
        m.display = display;
        shape().text.maths.append(m);
        engine()->enter(nullptr);
    }
    // Equal positions give a caret, different ones a range. Moving the selection can itself change
    // the current equation, so tests that need a particular one call makeCurrent() or reset the
    // context afterwards.
    MathEngine* at(int ins, int ref) {
        MathEngine* e = engine();
        selection().setRange(ins, ref);
        selection().setSelectionType(ins == ref ? TxSel_Caret : TxSel_Range);
        return e;
    }
    hostsim::OMathManager& manager() { return *layer()->mathManager(); }
    // Bypasses the selection and sets the equation found at pos directly. A failed ASSERT here
    // leaves this helper but not the calling test.
    void makeCurrent(int pos) {
        zv_comptr<IZOMath> m;
        manager().mathAt(pos, 1, m.put());
        ASSERT_TRUE(m);
        manager().context().setCurrentMath(m.get());
    }
    const QVector<hostsim::MathZone>& maths() { return shape().text.maths; }
    QString text() { return shape().text.text(); }
    hostsim::CharProps propsAt(int pos) { return shape().text.propsIn(pos, 0).first(); }
    int undoCount() { return host.transactions.undoStack().size(); }
};

struct TextMath : ::testing::Test, MathStage {};

TEST_F(TextMath, ALetterTypedIntoTheCurrentEquationIsItsMathematicalSymbol) {
    setUp({"1+abc+2"}, 2, 3);
    at(3, 3);
    makeCurrent(3);
    EXPECT_EQ(0, engine()->OnWideChar('x'));
    // U+1D465 lies outside the basic plane and takes two UTF-16 units, so one typed letter moves
    // positions by two: the equation grows from 3 to 5 and the caret goes from 3 to 5.
    EXPECT_EQ(QString::fromUtf16(u"1+a\U0001D465bc+2\r"), text());
    const hostsim::CharProps typed = propsAt(3);
    EXPECT_EQ(1, typed.math);
    EXPECT_EQ(1033, typed.lang);
    EXPECT_EQ(0, typed.mathStyle);
    EXPECT_EQ(0, typed.mathFlags[1]);
    // The equation holds the pair, the caret follows it, and it is one "Typing" step.
    EXPECT_EQ(2, maths()[0].start);
    EXPECT_EQ(5, maths()[0].length);
    EXPECT_EQ(5, selection().insertionPoint());
    // The typing is held in a cached transaction, so it is ended before the undo stack is counted.
    engine()->EndCacheTrans();
    ASSERT_EQ(1, undoCount());
    EXPECT_EQ("DRAWING2_KEY_TYPE", host.transactions.undoStack().last().key);
    EXPECT_EQ("Typing", host.transactions.undoStack().last().text);
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ("1+abc+2\r", text());
    // Undo has to bring back the equation's extent as well as the characters.
    EXPECT_EQ(3, maths()[0].length);
}

TEST_F(TextMath, TypingIntoAnEquationNeedsACurrentOneAndATransactionTool) {
    setUp({"1+abc+2"}, 2, 3);
    // No current equation: ordinary typing follows.
    at(3, 3);
    // Placing the caret at 3, inside the equation, can make it current, so the context is cleared
    // after the move and not before.
    manager().context().reset();
    EXPECT_EQ(status::kNotHandled, engine()->_TypeMathChar(L'x'));
    EXPECT_EQ(0, engine()->OnWideChar('x'));
    EXPECT_EQ("1+axbc+2\r", text());
    EXPECT_EQ(hostsim::CharProps::kUnset, propsAt(3).math);
    // Without a transaction tool nothing is typed and 0 is answered.
    makeCurrent(3);
    engine()->SetTransactionTool(nullptr);
    // The 0 returned here is also what successful typing returns, so the unchanged text is what
    // shows that nothing was inserted.
    EXPECT_EQ(0, engine()->_TypeMathChar(L'y'));
    EXPECT_EQ("1+axbc+2\r", text());
}

TEST_F(TextMath, EnterInsideAnInlineEquationMakesATwoRowArray) {
    setUp({"a=bc+d"}, 2, 2);
    at(3, 3);
    EXPECT_EQ(0, engine()->_HandleTypeEnterInMath(VUX_ShiftState(0)));
    // The literal is split because b and c are hex digits and would be absorbed by the escape
    // before them. The array opens at 2, b is at 3, its end mark at 4, c at 5 and the closing mark
    // at 6, which puts the caret at 5, the start of the second row.
    EXPECT_EQ(QString::fromUtf16(u"a=\x1A" u"b\x1B" u"c\x1B+d\r"), text());
    EXPECT_EQ(5, selection().insertionPoint());
    EXPECT_EQ(5, selection().referencePoint());
    EXPECT_EQ(TxSel_Caret, selection().selectionType());
    // One array and its two rows. This is an ASSERT because the checks below index all three.
    ASSERT_EQ(3, maths().size());
    EXPECT_EQ(hostsim::OMathManager::kArrayKind, maths()[0].kind);
    EXPECT_EQ(2, maths()[0].start);
    EXPECT_EQ(5, maths()[0].length);
    // The first row holds its end mark, the second ends before the array's.
    struct Row {
        int start, length;
    } rows[] = {{3, 2}, {5, 1}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(omathkind::kArrayElement, maths()[i + 1].kind);
        EXPECT_EQ(maths()[0].id, maths()[i + 1].parent);
        EXPECT_EQ(rows[i].start, maths()[i + 1].start) << i;
        EXPECT_EQ(rows[i].length, maths()[i + 1].length) << i;
    }
    // The array itself is current, not the row that holds the caret.
    EXPECT_EQ(maths()[0].id, manager().context().currentId());
}

TEST_F(TextMath, EnterAfterADisplayEquationAppendsAFieldEquationWithShiftOnly) {
    setUp({"abc"}, 0, 3, true);
    at(3, 3);
    EXPECT_EQ(status::kNotHandled, engine()->_HandleTypeEnterInMath(VUX_ShiftState(0)));
    EXPECT_EQ("abc\r", text());

    EXPECT_EQ(0, engine()->_HandleTypeEnterInMath(VUX_ShiftState(1)));
    const QString placeholder = QStringLiteral("Type equation here.");
    EXPECT_EQ(QStringLiteral("abc\x0B") + placeholder + "\r", text());
    ASSERT_EQ(2, maths().size());
    const hostsim::MathZone& field = maths()[1];
    EXPECT_EQ(omathkind::kFieldEquation, field.kind);
    // The three letters fill 0 to 2 and the line break sits at 3, so the field starts at 4. The
    // break belongs to neither equation, which is why its math property stays unset below.
    EXPECT_EQ(4, field.start);
    EXPECT_EQ(placeholder.size(), field.length);
    EXPECT_TRUE(field.display);
    EXPECT_TRUE(maths()[0].display);
    EXPECT_EQ(3, maths()[0].length);
    const hostsim::CharProps p = propsAt(4);
    EXPECT_EQ(19, p.fieldKind);
    EXPECT_EQ("{61BDDC68-DD35-4EB7-96DB-D07FD8D417A3}", p.mark);
    EXPECT_EQ(hostsim::CharProps::kUnset, propsAt(3).math);
    // The counters run over both Enter calls, so the whole sequence took exactly one lock and gave
    // it back.
    EXPECT_EQ(1, engine()->locks);
    EXPECT_EQ(1, engine()->unlocks);

    // The placeholder is selected, its end the inverted reference.
    engine()->selectFieldMath();
    EXPECT_EQ(TxSel_Range, selection().selectionType());
    // The placeholder has 19 characters, so the selection runs from 4 to 23 with the insertion
    // point at the far end.
    EXPECT_EQ(4 + placeholder.size(), selection().insertionPoint());
    EXPECT_EQ(4, selection().referencePoint());
    EXPECT_EQ(4 + placeholder.size(), selection().invertedReference());
}

TEST_F(TextMath, AFailingStepLeavesNoGuardOrLockBehind) {
    setUp({"abc"}, 0, 3, true);
    at(3, 3);
    // Makes the attachMath step fail partway through the operation, when the lock has been taken
    // and the field's equation made. Both must be undone on the error path, and the two rules must
    // be back at 0.
    host.faults.fail(QStringLiteral("OMathMgr.attachMath"));
    EXPECT_TRUE(FAILED(engine()->_HandleTypeEnterInMath(VUX_ShiftState(1))));
    EXPECT_EQ(1, engine()->locks);
    EXPECT_EQ(1, engine()->unlocks);
    EXPECT_EQ(0, manager().mathRule());
    EXPECT_EQ(0, manager().functionRule());
    // The equation made for the field is gone, and notices flow again.
    EXPECT_EQ(1, maths().size());
    // Compares with a count taken just before, since earlier steps may have raised notices too. If
    // notices were still held back, the count would not move.
    const int before = manager().notices;
    makeCurrent(1);
    EXPECT_EQ(before + 1, manager().notices);
}

TEST_F(TextMath, EnterInsideADisplayEquationSplitsIt) {
    struct Row {
        uint32_t shift;
        HRESULT result;
        const char16_t* text;
    } rows[] = {{0, status::kNotHandled, u"abcd\r"}, {1, 0, u"ab\x0B" u"cd\r"}};
    for (const Row& r : rows) {
        // Enter changes text and equations, so each row works on its own stage.
        MathStage stage;
        stage.setUp({"abcd"}, 0, 4, true);
        stage.at(2, 2);
        EXPECT_EQ(r.result, stage.engine()->_HandleTypeEnterInMath(VUX_ShiftState(r.shift))) << r.shift;
        EXPECT_EQ(QString::fromUtf16(r.text), stage.text()) << r.shift;
        ASSERT_EQ(2, stage.maths().size()) << r.shift;
        EXPECT_EQ(2, stage.maths()[0].length);
        EXPECT_EQ(r.shift ? 3 : 2, stage.maths()[1].start);
        // With the line break both pieces stand alone on their lines.
        EXPECT_EQ(r.shift == 1, stage.maths()[0].display && stage.maths()[1].display) << r.shift;
    }
}

TEST_F(TextMath, TheCaretIsHiddenAtTheStartOfAnEquationsOwnBox) {
    setUp({"ab+cd"}, 3, 2);
    struct Row {
        int start, end;
        int hidden;
    } rows[] = {{3, 3, 1}, {4, 4, 0}, {1, 1, 0}, {3, 4, 0}, {5, 5, 0}};
    // The equation covers 3 and 4. A caret at its start hides, while a caret inside it, at its end
    // or in ordinary text does not, and neither does a range that begins at the start.
    for (const Row& r : rows) {
        engine()->UpdateCaret(r.start, r.end);
        EXPECT_EQ(r.hidden, rec.IsForceCaretHidden()) << r.start << "," << r.end;
    }
}

TEST_F(TextMath, AnEquationChangeRepaintsTheWholeText) {
    setUp({"ab+cd"}, 3, 2);
    // Drops repaints recorded during set-up, so that the count of one belongs to the equation
    // change alone.
    rec.repaints.clear();
    makeCurrent(3);
    EXPECT_EQ(1u, rec.repaints.size());
    // After leaving, the engine hears no more and no equation is current.
    engine()->leave();
    EXPECT_EQ(0, manager().context().currentId());
    EXPECT_EQ(0, layer()->textSelection().receiverCount());
    rec.repaints.clear();
    makeCurrent(3);
    EXPECT_TRUE(rec.repaints.empty());
    engine()->enter(nullptr);
    // Entering again registers one receiver, not a second beside an old one.
    EXPECT_EQ(1, layer()->textSelection().receiverCount());
}

TEST_F(TextMath, TheSelectionDecidesTheCurrentEquation) {
    setUp({"a+bc+de"}, 2, 2);
    hostsim::MathZone second;
    second.id = shape().text.nextMathId++;
    second.start = 5;
    second.length = 2;
    shape().text.maths.append(second);
    struct Row {
        int ins, ref;
        int current;  // index into maths(), -1 none
    } rows[] = {{3, 3, 0}, {2, 2, -1}, {2, 4, 0}, {3, 6, -1}, {1, 3, -1}, {6, 5, 1}};
    // The equations span 2 to 4 and 5 to 7. A caret at the very start selects none, a range must
    // lie within a single equation, and its direction does not matter, as 6 to 5 shows.
    for (const Row& r : rows) {
        // Moves out of both equations first, so that a row cannot pass on the result of the row
        // before it.
        selection().setRange(0, 0);
        selection().setRange(r.ins, r.ref);
        EXPECT_EQ(r.current < 0 ? 0 : maths()[r.current].id, manager().context().currentId())
            << r.ins << "," << r.ref;
    }
}

TEST_F(TextMath, APressOutsideTheCurrentEquationClearsIt) {
    setUp({"a+bcd+e"}, 2, 3);
    using Filter = zbase::ZComObject<ZTextMathEditFilter, zbase::ZMultiThreadModel>;
    Filter* filter = nullptr;
    ASSERT_EQ(0, Filter::CreateInstance(&filter));
    filter->bind(&selection(), layer()->textFrameInterface(), engine());
    struct Row {
        int leftButton, inZone, pos;
        bool stays;
    } rows[] = {{1, 0, 3, true}, {1, 0, 2, false}, {1, 0, 6, false}, {1, 1, 6, true}, {0, 0, 6, true}};
    // The equation spans 2 to 5. A left press outside the zone clears it at 6 and also at 2, its
    // very start, but not at 3. A press in the zone, or one without the left button, leaves it
    // current.
    for (const Row& r : rows) {
        makeCurrent(3);
        // The answer is kNotHandled whether or not the equation was cleared, so the press still
        // goes on to its normal handling.
        EXPECT_EQ(status::kNotHandled, filter->OnSelectionMouseDown(0, 0, 0, r.leftButton, r.inZone, r.pos));
        EXPECT_EQ(r.stays, manager().context().currentId() != 0) << r.pos << "/" << r.inZone;
    }
    // A press in the zone lets a caret at its end make it current.
    filter->OnSelectionMouseDown(0, 0, 0, 1, 1, 5);
    selection().setRange(5, 5);
    EXPECT_EQ(maths()[0].id, manager().context().currentId());
    filter->Release();
    // Once the filter is released, the engine's own receiver is the one left.
    EXPECT_EQ(1, layer()->textSelection().receiverCount());
}

TEST_F(TextMath, AVerticalMoveMakesTheEquationAtItsEndCurrentUnlessExcluded) {
    struct Row {
        bool excluded;
        bool current;
    } rows[] = {{false, true}, {true, false}};
    for (const Row& r : rows) {
        MathStage stage;
        // The text is "ab\rcd\r", so the equation starts at 3, right where the down key lands from
        // 0. A plain caret at an equation's start does not make it current, so the vertical move
        // has to do so itself.
        stage.setUp({"ab", "cd"}, 3, 2);
        stage.shape().text.maths[0].excluded = r.excluded;
        stage.selection().beginEdit();
        stage.at(0, 0);
        stage.engine()->OnKeyBoard(keyev::kKeyDown, 40, VUX_ShiftState(0), 0);
        EXPECT_EQ(3, stage.selection().insertionPoint());
        EXPECT_EQ(r.current, stage.manager().context().currentId() != 0) << r.excluded;
    }
}

TEST_F(TextMath, FieldEquationsAreKnownByTheirParagraph) {
    setUp({"abc"}, 0, 3, true);
    at(3, 3);
    ASSERT_EQ(0, engine()->_HandleTypeEnterInMath(VUX_ShiftState(1)));
    const int field = maths()[1].start;
    // Equation text needs the math flag too before the paragraph counts as a field equation.
    EXPECT_EQ(0, engine()->_IsPitchFieldMath(field));
    // Marks just the first character, yet the query at the field's position changes its answer: a
    // line break does not end the paragraph, so both equations share one.
    shape().text.apply(0, 1, [](hostsim::CharProps& p) {
        p.math = 1;
        p.fieldKind = 19;
    });
    EXPECT_EQ(1, engine()->_IsPitchFieldMath(field));
    // Before a deletion the equation at the caret becomes current, except in a field paragraph.
    at(1, 1);
    // The caret move to 1 may have made the equation current, so this reset lets the next check
    // show what _EnterMathEdit does by itself.
    manager().context().reset();
    engine()->_EnterMathEdit();
    EXPECT_EQ(0, manager().context().currentId());
    // Takes away the field kind alone. The caret and the math flag stay as they were, so the
    // different result comes from the paragraph no longer counting as a field equation.
    shape().text.apply(0, 1, [](hostsim::CharProps& p) { p.fieldKind = hostsim::CharProps::kUnset; });
    engine()->_EnterMathEdit();
    EXPECT_EQ(maths()[0].id, manager().context().currentId());
}

}  // namespace
