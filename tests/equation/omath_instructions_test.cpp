// Equations built from instruction lists (49071): what the pump's "method"
// may be, the list's records run at the caret in one step, and a failing
// record leaving nothing.
#include <gtest/gtest.h>

#include "equation/equation_stage.h"
#include "equation/omath_insert_method.h"

namespace {

using equationtest::EquationStage;
using omath::EquationInsertMethod;

// Sends instruction lists through the pump's "method" to command 49071 and judges the outcome by
// the story, the caret and the undo stack. The result alone says little, since a list that fails
// half way also answers 0. A list is built by chaining create, property, typeText and move, and
// the pump receives its address, so it has to outlive the run. Where one test goes through several
// cases they share a host, so each begins with edit for a new story and, where steps are counted,
// clears the undo stack.
struct ListStage : EquationStage {
    HRESULT run(const PumpValue& method) {
        hostsim::DataPump pump;
        pump.params.insert(QStringLiteral("method"), method);
        return handler().Exec(&cmdgroup::kShape, 49071, 0, &pump, &host);
    }
    HRESULT run(const EquationInsertMethod& list) { return run(PumpValue::ofEquationList(&list)); }
    // Gives the first function of the type, or null when there is none. The pointer leads into the
    // story's own list, so it must be fetched again after an edit or another run.
    const hostsim::MathFunction* structure(int32_t type) {
        for (const hostsim::MathFunction& f : story().functions)
            if (f.type == type) return &f;
        return nullptr;
    }
    int32_t caret() { return layer()->textSelection().insertionPoint(); }
};

TEST_F(ListStage, OnlyTheTypedListRunsAndAnyOtherMethodOpensNoStep) {
    const EquationInsertMethod list = EquationInsertMethod().create(omathfn::kFraction).property(0, 2);
    const PumpValue number = PumpValue::ofInt(0x1000);
    struct Case {
        const char* name;
        PumpValue method;
        int steps;
        bool fraction;
    } cases[] = {
        {"the typed list", PumpValue::ofEquationList(&list), 1, true},
        {"a missing method: the empty list", PumpValue(), 1, false},
        {"a number that could be an address", PumpValue::ofInt(int32_t(uintptr_t(&list))), 0, false},
        {"a string", PumpValue::ofString(QStringLiteral("list")), 0, false},
        {"a reference to a number", PumpValue::ofRef(&number), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit(QStringLiteral("ab"), 1, 1);
        // The steps of the case before are dropped, so the count below is this case's alone.
        host.transactions.clear();
        PumpValue method = c.method;
        // An integer's payload is its value: the list's address must not be read from it.
        if (method.vt == pumpvt::kI4) method.payload = uint64_t(uintptr_t(&list));
        EXPECT_EQ(0, run(method));
        // The empty list still makes one step, because the equation is entered. A method of the
        // wrong type makes none, so it is turned away before a step opens.
        EXPECT_EQ(c.steps, host.transactions.undoStack().size());
        EXPECT_EQ(c.fraction, structure(omathfn::kFraction) != nullptr);
    }
}

TEST_F(ListStage, WithoutAPumpTheCommandFails) {
    edit(QStringLiteral("ab"), 1, 1);
    EXPECT_EQ(HRESULT(0x80004005), exec(49071, nullptr, false));
    EXPECT_TRUE(undoKeys().isEmpty());
}

// The parameters a subclass receives.
struct RecordingHandle : dgsandbox::SimOMathCommandHandle {
    // The starting values differ from what the first call should deliver, false, 0 and 12, so a
    // parameter that was never passed on would show.
    bool restore = true;
    int32_t offset = -7, templateIdx = -7;
    HRESULT processInsertEquationExec(IZApplication*, const omath::EquationInsertMethod*, bool needRestoreEq,
                                      int32_t restoreOffset, int32_t idx) override {
        restore = needRestoreEq;
        offset = restoreOffset;
        templateIdx = idx;
        // Nothing is built; the override only keeps what it was given.
        return 0;
    }
};

TEST_F(ListStage, ASubclassGetsTheParametersAsTheyConvert) {
    RecordingHandle recorder;
    hostsim::DataPump pump;
    // Text that is no number arrives as 0, while the text "12" arrives as 12. needRestoreEq is
    // missing at first and arrives as false.
    pump.params.insert(QStringLiteral("restoreOffset"), PumpValue::ofString(QStringLiteral("not a number")));
    pump.params.insert(QStringLiteral("templateIdx"), PumpValue::ofString(QStringLiteral("12")));
    EXPECT_EQ(0, recorder.Exec(&cmdgroup::kShape, 49071, 0, &pump, &host));
    EXPECT_FALSE(recorder.restore);
    EXPECT_EQ(0, recorder.offset);
    EXPECT_EQ(12, recorder.templateIdx);
    pump.params.insert(QStringLiteral("needRestoreEq"), PumpValue::ofInt(1));
    EXPECT_EQ(0, recorder.Exec(&cmdgroup::kShape, 49071, 0, &pump, &host));
    EXPECT_TRUE(recorder.restore);
}

TEST_F(ListStage, AFractionWithItsTypeAndTextAtItsEndIsOneStep) {
    edit(QStringLiteral("ab"), 1, 1);
    host.transactions.clear();
    const EquationInsertMethod list =
        EquationInsertMethod().create(omathfn::kFraction).property(0, 2).typeText(u"x");
    EXPECT_EQ(0, run(list));
    const hostsim::MathFunction* f = structure(omathfn::kFraction);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(1, f->start);
    EXPECT_EQ(2, f->args.size());
    EXPECT_EQ(2, f->props.value(0));
    // "x" goes in at the fraction's end, as math text, before the "b".
    EXPECT_GT(text().size(), f->end() + 2);
    EXPECT_NE(QStringLiteral("b"), text().mid(f->end(), 1));
    EXPECT_TRUE(text().endsWith(QStringLiteral("b\r")));
    EXPECT_EQ(QStringList{QStringLiteral("ZOMathCmdHandle.insertEquation")}, undoKeys());
}

TEST_F(ListStage, AFailingRecordLeavesNothing) {
    EquationInsertMethod border = EquationInsertMethod().create(omathfn::kBorderBox);
    // The loop writes records 0 to 6, one short of the eight a border box takes.
    for (int i = 0; i < 7; ++i) border.property(i, -1);
    // The copy keeps the seven records, so the text lands exactly where the eighth is expected.
    EquationInsertMethod borderThenText = border;
    borderThenText.typeText(u"z");
    const EquationInsertMethod boxLast = EquationInsertMethod().create(omathfn::kBox);
    EquationInsertMethod noText = EquationInsertMethod().create(omathfn::kBar).property(0, -1);
    // The record is put in by hand, with a null pointer where the text belongs, to get a list that
    // typeText would not normally build.
    noText.records.push_back({omath::insertkind::kTypeText, 0, nullptr, 0, 0});
    // 40 by 40 is 1,600 cells, over the bound of 1,024.
    const EquationInsertMethod hugeMatrix =
        EquationInsertMethod().create(omathfn::kMatrix, omath::insertkind::kCreate2, 40, 40);
    const EquationInsertMethod farMove = EquationInsertMethod().move(INT32_MIN);
    struct Case {
        const char* name;
        const EquationInsertMethod* list;
    } cases[] = {
        {"a border box with 7 of its 8 property records", &border},
        {"a border box whose 8th record is text", &borderThenText},
        {"a box as the last record", &boxLast},
        {"a type-text record without its text", &noText},
        {"a matrix of counts past the host's bound", &hugeMatrix},
        {"a move before the text's start", &farMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit(QStringLiteral("ab"), 1, 1);
        host.transactions.clear();
        // Taken after edit, so the comparison holds the story to its state just before the run,
        // equations and structures included.
        const hostsim::TextStory before = story();
        EXPECT_EQ(0, run(*c.list));
        EXPECT_TRUE(undoKeys().isEmpty());
        EXPECT_EQ(before, story());
    }
}

TEST_F(ListStage, ABoxBeforeTextTakesNoPropertiesAndAMoveGoesBack) {
    edit(QStringLiteral("ab"), 1, 1);
    EquationInsertMethod list = EquationInsertMethod().create(omathfn::kBox).typeText(u"y");
    EXPECT_EQ(0, run(list));
    // This name hides the fixture's box, which is the shape's id. The pointer is good only until
    // the next edit.
    const hostsim::MathFunction* box = structure(omathfn::kBox);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ((QVector<int32_t>{0, 0, 0, 0}), box->props);
    // "ab" and the closing character make 3. The text must be longer than 4, so more than a single
    // unit has been added.
    EXPECT_GT(text().size(), 3 + 1);
    const int32_t after = caret();
    edit(QStringLiteral("ab"), 1, 1);
    // move adds its record to the same list, so the second run repeats the first and then steps
    // back by one.
    EXPECT_EQ(0, run(list.move(-1)));
    EXPECT_EQ(after - 1, caret());
    // Both ends of the selection move together, so the caret goes back without selecting anything.
    EXPECT_EQ(after - 1, layer()->textSelection().referencePoint());
}

// The host makes a matrix of at most 1,024 cells and a delimiter of at most
// 256 arguments; past that the run fails and leaves nothing.
TEST_F(ListStage, CountsAtTheHostsBoundsAreMadeAndOnePastIsRefused) {
    using omath::insertkind::kCreate1;
    using omath::insertkind::kCreate2;
    struct Case {
        const char* name;
        int32_t type, kind, count1, count2;
        // The bound is on the product of rows and columns, not on either alone: 33 by 31 is 1,023
        // and passes, while 33 by 32 is 1,056 and is refused.
        int args;  // 0: refused
    } cases[] = {
        {"a matrix of 32 by 32", omathfn::kMatrix, kCreate2, 32, 32, 1024},
        {"a matrix of 1 by 1,024", omathfn::kMatrix, kCreate2, 1, 1024, 1024},
        {"a matrix of 1 by 1,025", omathfn::kMatrix, kCreate2, 1, 1025, 0},
        {"a matrix of 33 by 31", omathfn::kMatrix, kCreate2, 33, 31, 1023},
        {"a matrix of 33 by 32", omathfn::kMatrix, kCreate2, 33, 32, 0},
        {"a delimiter of 256", omathfn::kDelimiter, kCreate1, 256, 0, 256},
        {"a delimiter of 257", omathfn::kDelimiter, kCreate1, 257, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit(QStringLiteral("ab"), 1, 1);
        host.transactions.clear();
        EquationInsertMethod list = EquationInsertMethod().create(c.type, c.kind, c.count1, c.count2);
        // A matrix takes 7 property records and a delimiter 5. With fewer the run could fail for
        // that reason, and the refusal would say nothing about the counts.
        const int32_t records = c.type == omathfn::kMatrix ? 7 : 5;
        for (int32_t i = 0; i < records; ++i) list.property(i, 0);
        const hostsim::TextStory before = story();
        EXPECT_EQ(0, run(list));
        const hostsim::MathFunction* f = structure(c.type);
        EXPECT_EQ(c.args, f ? f->args.size() : 0);
        if (!c.args) {
            EXPECT_EQ(before, story());
        }
    }
}

// The box keeps its values on the object it gives: on both paths the four
// records land there (a flag as 0 or -1); when the host cannot give it, the
// run outside an equation fails whole, and inside one only the values stay
// unset.
TEST_F(ListStage, TheBoxsRecordsAreSetOnItsBoxObject) {
    EquationInsertMethod list = EquationInsertMethod().create(omathfn::kBox);
    // The first three values are flags and the last a plain number. The 5 has to come back as -1,
    // since any nonzero flag is kept so, while 70000 comes back unchanged.
    list.property(0, 5).property(1, 0).property(2, -1).property(3, 70000).typeText(u"y");
    struct Case {
        const char* name;
        bool insideEquation, noBoxObject;
        // Whether the box is there at the end. In the last case it is, with its four values still
        // 0, and the run counts as a step.
        bool made;
        QVector<int32_t> values;
    } cases[] = {
        {"outside an equation", false, false, true, {-1, 0, -1, 70000}},
        {"outside, without a box object", false, true, false, {}},
        {"inside an equation", true, false, true, {-1, 0, -1, 70000}},
        {"inside, without a box object", true, true, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit(QStringLiteral("abc"), 1, 1);
        // The equation covers all of "abc", so the caret at 1 is inside it.
        if (c.insideEquation) addMath(0, 3);
        host.transactions.clear();
        // The fault of an earlier case would otherwise still hold for this one.
        host.faults.clear();
        if (c.noBoxObject) host.faults.fail(QStringLiteral("OMath.getBoxObject"));
        const hostsim::TextStory before = story();
        EXPECT_EQ(0, run(list));
        const hostsim::MathFunction* box = structure(omathfn::kBox);
        ASSERT_EQ(c.made, box != nullptr);
        // A box and a step belong together: either both are there or neither is.
        EXPECT_EQ(c.made ? 1 : 0, host.transactions.undoStack().size());
        if (box) {
            EXPECT_EQ(c.values, box->props);
        } else {
            EXPECT_EQ(before, story());
        }
    }
    host.faults.clear();
}

TEST_F(ListStage, InsideAnEquationTheStructureComesThroughTheAutomationModel) {
    edit(QStringLiteral("abc"), 1, 1);
    addMath(0, 3);
    EquationInsertMethod list = EquationInsertMethod().create(omathfn::kDelimiter, omath::insertkind::kCreate1, 2);
    list.property(0, u'[').property(1, u';').property(2, u']').property(3, -1).property(4, 1);
    EXPECT_EQ(0, run(list));
    const hostsim::MathFunction* d = structure(omathfn::kDelimiter);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(2, d->args.size());
    // Five records fill the first five values, the characters as their code units; the remaining
    // two stay 0.
    EXPECT_EQ((QVector<int32_t>{u'[', u';', u']', -1, 1, 0, 0}), d->props);
    EXPECT_EQ(QStringList{QStringLiteral("ZOMathCmdHandle.insertEquation")}, undoKeys());
}

}  // namespace
