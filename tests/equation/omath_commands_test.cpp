// The equation commands as the host application's handler answers them:
// the registrations, the command states, new equations (49072), symbols
// (49070) and their math text, the vertical alignment of arrays and
// matrices (49012-49014) and removing an accent (49017).
#include <gtest/gtest.h>

#include "equation/omath_trans_guard.h"
#include "host/property_bag.h"
#include "sandbox/omath_app_handle.h"
#include "equation/equation_stage.h"

namespace {

using dgsandbox::SimOMathCommandHandle;
using equationtest::EquationStage;


// ---- registrations -----------------------------------------------------------------------

TEST_F(EquationStage, RegistersEveryCommandInOrderWithItsFlags) {
    // A stretch of neighbouring ids that share one list of flags. It unfolds id by id, and within
    // an id flag by flag: 49001 to 49005 with two flags give ten pairs, beginning 49001/0x203,
    // 49001/0x202, 49002/0x203.
    struct Run {
        uint32_t first, last;
        std::vector<uint32_t> flags;
    };
    // The flags stand in the order of registration, because the two lists are compared element by
    // element. No row covers 49073, so registering it would fail the test.
    const std::vector<Run> runs = {
        {49000, 49000, {0x203}}, {49001, 49005, {0x203, 0x202}}, {49006, 49007, {0x203, 0x202, 0x101}},
        {49008, 49014, {0x203, 0x202, 0x204}}, {49015, 49018, {0x203, 0x202}},
        {49019, 49029, {0x203, 0x202, 0x101}}, {49030, 49032, {0x203, 0x202}}, {49033, 49033, {0x203, 0x202, 0x101}},
        {49034, 49035, {0x203, 0x202, 0x204}}, {49036, 49045, {0x203, 0x202}},
        {49046, 49048, {0x203, 0x202, 0x101}}, {49049, 49054, {0x203, 0x202}}, {49055, 49055, {0x203, 0x202, 0x101}},
        {49056, 49059, {0x203, 0x202}}, {49060, 49060, {0x203, 0x202, 0x204}}, {49061, 49066, {0x203, 0x202}},
        {49067, 49067, {0x203, 0x202, 0x101}}, {49068, 49068, {0x203, 0x202, 0x204}},
        {49069, 49070, {0x203, 0x202}}, {49071, 49071, {0x203, 0x202, 0x208}}, {49072, 49072, {0x203, 0x202}},
        {49074, 49074, {0x203}}, {49075, 49075, {0x203, 0x202}},
    };
    std::vector<std::pair<uint32_t, uint32_t>> expected;
    for (const Run& r : runs)
        for (uint32_t id = r.first; id <= r.last; ++id)
            for (uint32_t f : r.flags) expected.emplace_back(id, f);
    std::vector<std::pair<uint32_t, uint32_t>> got;
    for (const hostsim::Registration& r : host.dispatcher.registrations()) {
        // Entries of other handlers on the same dispatcher are passed over, so only the order
        // among this handler's own entries counts.
        if (r.handler != &handler()) continue;
        EXPECT_EQ(0, r.extra);
        got.emplace_back(r.id, r.flags);
    }
    // The total is checked on its own as well: 179 is the sum of ids times flags over the table,
    // so dropping a row from the table together with its registration would still show.
    EXPECT_EQ(179u, got.size());
    EXPECT_EQ(expected, got);
}

// ---- states ------------------------------------------------------------------------------

struct StateCase {
    const char* name;
    uint32_t id;
    // True asks for an item set to visible and enabled; false asks for an item the handler has not
    // touched at all.
    bool shown;
};

class EquationStates : public EquationStage, public ::testing::WithParamInterface<StateCase> {};

TEST_P(EquationStates, ShowOnlyTheirOwnCommands) {
    // The caret stands in plain text with no equation, so commands that depend on a structure have
    // nothing to answer for.
    edit("abc", 1, 1);
    hostsim::CommandItem item;
    EXPECT_EQ(0, handler().Get(cmdkind::packed(0x202, GetParam().id), nullptr, &host, &item));
    EXPECT_EQ(GetParam().shown, item.visibleSet && item.visible);
    EXPECT_EQ(GetParam().shown, item.enabledSet && item.enabled);
    // Not shown means left unset, which differs from being set to hidden: a command that wrote
    // visible as false would pass the two checks above and fail here.
    if (!GetParam().shown) EXPECT_FALSE(item.visibleSet || item.enabledSet || item.checkedSet || item.textSet);
}

// The state goes by the id and not by the registration: 49073 is never registered and still shows,
// while 49075 is registered and stays blank. 49076 is the last id that answers; 48999 and 49077
// lie just outside.
const StateCase kStates[] = {
    {"Settings", 49000, true},       {"Symbol", 49070, true},         {"Instructions", 49071, true},
    {"NewEquation", 49072, true},    {"Unregistered", 49073, true},   {"PastTheLast", 49076, true},
    {"FirstBlank", 49001, false},    {"LastBlank", 49005, false},     {"Blank49075", 49075, false},
    {"BelowTheRange", 48999, false}, {"AboveTheRange", 49077, false}, {"AccentWithoutOne", 49017, false},
    {"ArrayWithoutOne", 49036, false}, {"AlignWithoutStructure", 49013, false},
};
INSTANTIATE_TEST_SUITE_P(Ids, EquationStates, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EquationStage, StructureStatesFollowTheFunctionAtTheCaret) {
    edit("abcdef", 2, 2);
    const int32_t math = addMath(0, 6);
    addFunction(math, 0, 6, omathfn::kEqArray, 1);
    // The accent covers positions 1 to 3 inside the array's 0 to 5. Caret 2 is therefore in both
    // structures and caret 5 in the array alone, which is what the two halves of the test rely on.
    addFunction(math, 1, 3, omathfn::kAccent);
    auto state = [&](uint32_t id) {
        // Each query gets a new item, so a flag set for one id cannot pass for the answer of the
        // next.
        hostsim::CommandItem item;
        EXPECT_EQ(0, handler().Get(cmdkind::packed(0x202, id), nullptr, &host, &item));
        return item;
    };
    // The accent is the innermost structure at the caret: the array's states stay.
    EXPECT_TRUE(state(49017).enabled);
    EXPECT_FALSE(state(49036).visibleSet);
    EXPECT_FALSE(state(49013).visibleSet);
    // Past the accent the array answers, its alignment checking 49013 alone.
    layer()->textSelection().setRange(5, 5);
    EXPECT_FALSE(state(49017).visibleSet);
    for (uint32_t id : {49036u, 49037u, 49038u, 49039u}) EXPECT_TRUE(state(id).enabled) << id;
    for (uint32_t id : {49012u, 49013u, 49014u}) {
        const hostsim::CommandItem item = state(id);
        EXPECT_TRUE(item.visible && item.enabled) << id;
        // The array was made with alignment 1, the value 49013 writes. 49012 and 49014 write 0 and
        // 2, so they are enabled but unchecked.
        EXPECT_EQ(id == 49013, item.checked) << id;
    }
}

// ---- vertical alignment and accents ---------------------------------------------------------

struct AlignCase {
    const char* name;
    int type;
    uint32_t id;
    int expected;  // -1: nothing changes, no step
};

class EquationAlign : public EquationStage, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(EquationAlign, SetsTheStructuresAlignmentInOneStep) {
    edit("abcdef", 2, 2);
    const int32_t math = addMath(0, 6);
    // Every case starts at alignment 1, so a refused command is seen by the 1 staying where it
    // was.
    addFunction(math, 0, 6, GetParam().type, 1);
    EXPECT_EQ(0, exec(GetParam().id));
    const int now = story().functions[0].vertAlign;
    // A refused command still answers 0. Only the unchanged value and the empty undo stack tell it
    // from one that worked.
    if (GetParam().expected < 0) {
        EXPECT_EQ(1, now);
        EXPECT_TRUE(undoKeys().isEmpty());
        return;
    }
    EXPECT_EQ(GetParam().expected, now);
    // The step is expected even when the value stays the same: ArrayTop writes 1 over 1 and still
    // leaves its key on the undo stack.
    EXPECT_EQ(QStringList{"ZOMathCommandHandle.SetVertAlign"}, undoKeys());
}

// The ids 49012, 49013 and 49014 write 0, 1 and 2. A text run is also an entry in the story's
// functions, so the last case shows that having an entry at the caret is not enough to be aligned.
const AlignCase kAligns[] = {
    {"ArrayCentre", omathfn::kEqArray, 49012, 0}, {"ArrayTop", omathfn::kEqArray, 49013, 1},
    {"ArrayBottom", omathfn::kEqArray, 49014, 2}, {"MatrixBottom", omathfn::kMatrix, 49014, 2},
    {"MatrixCentre", omathfn::kMatrix, 49012, 0}, {"Fraction", omathfn::kFraction, 49014, -1},
    {"TextRunIsNoStructure", omathfn::kText, 49012, -1},
};
INSTANTIATE_TEST_SUITE_P(Kinds, EquationAlign, ::testing::ValuesIn(kAligns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EquationStage, AFailedAlignmentLeavesNoStep) {
    edit("abcdef", 2, 2);
    addFunction(addMath(0, 6), 0, 6, omathfn::kMatrix, 1);
    // The named host call fails from here on, so the command gets as far as its write and has to
    // give the step up. Its answer is 0 all the same, which is why the story and the undo stack
    // are checked.
    host.faults.fail(QStringLiteral("OMathFunction.put_VertAlign"));
    EXPECT_EQ(0, exec(49012));
    EXPECT_EQ(1, story().functions[0].vertAlign);
    EXPECT_TRUE(undoKeys().isEmpty());
}

TEST_F(EquationStage, RemovingAnAccentKeepsItsBaseInOneStep) {
    edit("abcdef", 2, 2);
    const int32_t math = addMath(0, 6);
    // The accent spans "bcd". Removing it takes away only this entry: the letters and the equation
    // around them stay, as the checks on text and maths show.
    addFunction(math, 1, 3, omathfn::kAccent);
    EXPECT_EQ(0, exec(49017));
    EXPECT_TRUE(story().functions.isEmpty());
    EXPECT_EQ("abcdef\r", text());
    EXPECT_EQ(1, story().maths.size());
    EXPECT_EQ(QStringList{"ZOMathCommandHandle.RemoveAccent"}, undoKeys());
    // Undo brings the accent back at positions 1 to 3. The last check needs it there: with the
    // caret at 5 the command must leave this one accent alone.
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(1, story().functions.size());
    // Without an accent at the caret there is nothing to remove and no step.
    layer()->textSelection().setRange(5, 5);
    EXPECT_EQ(0, exec(49017));
    EXPECT_EQ(1, story().functions.size());
}

TEST_F(EquationStage, CommandsWithoutAnEditHereAnswerZeroAndChangeNothing) {
    edit("abcdef", 2, 2);
    addFunction(addMath(0, 6), 0, 6, omathfn::kEqArray, 1);
    // A full copy, so that the comparison covers equations and functions as well as the text.
    const hostsim::TextStory before = story();
    // The list mixes registered ids, the unregistered 49073 and ids outside the range. 49040
    // belongs to fractions, so an array at the caret gives it nothing to change.
    for (uint32_t id : {49000u, 49001u, 49005u, 49006u, 49040u, 49069u, 49073u, 49074u, 49075u, 48999u, 50000u})
        EXPECT_EQ(0, exec(id)) << id;
    // 49071 is the exception: without a pump it fails instead of answering 0, though it changes
    // nothing either.
    EXPECT_EQ(status::kFail, handler().Exec(&cmdgroup::kShape, 49071, 0, nullptr, &host));
    EXPECT_TRUE(before == story());
    EXPECT_TRUE(undoKeys().isEmpty());
    // Without a "method" the list is empty: the equation at the caret is only entered, in one step.
    hostsim::DataPump pump;
    // The value is no number on purpose. It does not stop the command.
    pump.params.insert(QStringLiteral("restoreOffset"), PumpValue::ofString(QStringLiteral("x")));
    EXPECT_EQ(0, handler().Exec(&cmdgroup::kShape, 49071, 0, &pump, &host));
    EXPECT_EQ(QStringList{QStringLiteral("ZOMathCmdHandle.insertEquation")}, undoKeys());
    EXPECT_EQ(before.text(), story().text());
    EXPECT_EQ(before.functions, story().functions);
}

// ---- symbols --------------------------------------------------------------------------------

TEST_F(EquationStage, ASymbolNeedsAPumpAndAValueThatBecomesText) {
    edit("ab", 1, 1);
    // A missing pump is a failure, while a pump whose value has no text, as below, answers 0 and
    // does nothing.
    EXPECT_EQ(status::kFail, exec(49070, nullptr, false));
    PumpValue object;
    object.vt = pumpvt::kUnknown;
    // The reference points at object and does not hold it, so object has to live as long as byRef
    // is used.
    const PumpValue byRef = PumpValue::ofRef(&object);
    for (const PumpValue& v : {object, byRef}) {
        EXPECT_EQ(0, exec(49070, &v));
        EXPECT_EQ("ab\r", text());
        EXPECT_TRUE(story().maths.isEmpty());
        EXPECT_TRUE(undoKeys().isEmpty());
        // A step left open would not show on the undo stack, so it is asked for separately.
        EXPECT_FALSE(host.transactions.IsInTrans());
    }
    // No text is refused before any step opens.
    const int starts = host.faults.calls(QStringLiteral("StartTrans"));
    EXPECT_EQ(status::kInvalidArg, handler().insertSymbol(&host, nullptr));
    EXPECT_EQ(starts, host.faults.calls(QStringLiteral("StartTrans")));
}

TEST_F(EquationStage, ANumberIsTypedAsItsTextInANewEquation) {
    edit("ab", 1, 1);
    const PumpValue number = PumpValue::ofInt(42);
    // The handler has to follow the reference to reach the number. 42 becomes the two characters
    // "42" at position 1, so the new equation starts at 1 and is 2 long.
    const PumpValue byRef = PumpValue::ofRef(&number);
    EXPECT_EQ(0, exec(49070, &byRef));
    EXPECT_EQ("a42b\r", text());
    ASSERT_EQ(1, story().maths.size());
    EXPECT_EQ(1, story().maths[0].start);
    EXPECT_EQ(2, story().maths[0].length);
    ASSERT_EQ(1, story().functions.size());
    EXPECT_EQ(omathfn::kText, story().functions[0].type);
    EXPECT_EQ(QStringList{"ZOMathCommandHandle.insertSymbol"}, undoKeys());
}

TEST_F(EquationStage, ASymbolInsideAnEquationGrowsItsTextRun) {
    edit("abcd", 2, 2);
    const int32_t math = addMath(1, 3);
    // Equation and text run both cover "bcd", positions 1 to 3, and the caret at 2 is inside. The
    // "+" must lengthen both from 3 to 4; if only one grew, the run would no longer fill its
    // equation. No second equation may appear.
    addFunction(math, 1, 3, omathfn::kText);
    const PumpValue plus = PumpValue::ofString(QStringLiteral("+"));
    EXPECT_EQ(0, exec(49070, &plus));
    EXPECT_EQ("ab+cd\r", text());
    ASSERT_EQ(1, story().maths.size());
    EXPECT_EQ(4, story().maths[0].length);
    EXPECT_EQ(4, story().functions[0].length);
}

TEST_F(EquationStage, AFailedStepOfASymbolRollsBack) {
    edit("ab", 1, 1);
    // The fault strikes when the function is created. Whatever the step has put in by then has to
    // go again, so neither the "x" nor an equation may remain.
    host.faults.fail(QStringLiteral("OMathMgr.createFunction"));
    const PumpValue x = PumpValue::ofString(QStringLiteral("x"));
    EXPECT_EQ(0, exec(49070, &x));
    EXPECT_EQ("ab\r", text());
    EXPECT_TRUE(story().maths.isEmpty());
    EXPECT_TRUE(undoKeys().isEmpty());
}

// ---- math text --------------------------------------------------------------------------------

struct MathTextCase {
    const char* name;
    std::u16string text;
    int32_t length;  // -1: up to the first 0
    bool italic;
    std::u16string expected;
    int runs;  // stretches of equal script type and style
};

class EquationMathText : public EquationStage, public ::testing::WithParamInterface<MathTextCase> {};

TEST_P(EquationMathText, ConvertsAndInsertsRunsOfOneScript) {
    // Starting from an empty paragraph, the story afterwards is the converted text and the closing
    // character 13, nothing else.
    edit("", 0, 0);
    IZOMathTextStream* stream = layer()->mathManager()->mathTextStream();
    zv_comptr<vux::ZPropertyBag> bag;
    ASSERT_EQ(0, handler().getMathCharProps(bag.put()));
    // Only the italic property is set by the case; the rest of the bag stays as getMathCharProps
    // filled it.
    vux::ZPropertyBag::setValue(bag.get(), handler().getItalicPropId(), GetParam().italic ? 1 : 0);
    // The position is moved on by the call. It and the count are in UTF-16 units, not letters:
    // "xy" turns into two characters of two units each, so both come out as 4.
    int32_t pos = 0;
    const uint32_t count =
        handler().convertToMathStrAndInsert(stream, pos, GetParam().text.c_str(), GetParam().length, bag.get());
    const QString expected = QString::fromStdU16String(GetParam().expected);
    EXPECT_EQ(uint32_t(expected.size()), count);
    EXPECT_EQ(int32_t(expected.size()), pos);
    EXPECT_EQ(expected + QChar(13), text());
    int runs = 0;
    for (const hostsim::TextRun& r : story().runs())
        if (r.props.script != hostsim::CharProps::kUnset) ++runs;
    EXPECT_EQ(GetParam().runs, runs);
}

// In Unicode the italic h is U+210E, outside the block of the other italic letters, so it takes
// one unit where x takes two. In the last case length 2 cuts a surrogate pair in half: the letter
// gives two units, the lone high surrogate is copied as one, and the low one is never read, so the
// count is 3 in two runs.
const MathTextCase kMathTexts[] = {
    // Letters take the italic forms above 0xFFFF, two units each, in one run.
    {"ItalicLettersOneRun", u"xy", -1, true, u"\U0001D465\U0001D466", 1},
    {"PlainItalicH", u"h", -1, false, u"\u210E", 1},
    // A digit is of another script: a second run after the letter.
    {"LetterThenDigit", u"x1", -1, true, u"\U0001D4651", 2},
    // A pair of planes 15 and 16 is one character, copied as it is.
    {"SurrogatePairOfPlane15", u"\U000F0000", -1, true, u"\U000F0000", 1},
    {"SurrogatePairOfPlane16", u"\U0010FFFD", -1, true, u"\U0010FFFD", 1},
    // Nothing past the length is read, a lone high surrogate included.
    {"LengthStopsTheWalk", u"ab", 1, true, u"\U0001D44E", 1},
    {"HighSurrogateAtTheEnd", u"a\xDBFF\xDC00", 2, true, u"\U0001D44E\xDBFF", 2},
};
INSTANTIATE_TEST_SUITE_P(Texts, EquationMathText, ::testing::ValuesIn(kMathTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- new equations ------------------------------------------------------------------------------

TEST_F(EquationStage, ANewEquationHoldsThePlaceholderSelected) {
    edit("ab", 1, 1);
    EXPECT_EQ(0, exec(49072));
    EXPECT_EQ("aType equation here.b\r", text());
    ASSERT_EQ(1, story().maths.size());
    EXPECT_EQ(1, story().maths[0].start);
    // The placeholder text has 19 characters, so the equation runs from 1 up to 20, just before
    // the "b".
    EXPECT_EQ(19, story().maths[0].length);
    ASSERT_EQ(1, story().functions.size());
    EXPECT_EQ(omathfn::kPlaceholder, story().functions[0].type);
    // The caret is at the end and the other end of the selection at the start, so the whole
    // placeholder is selected.
    EXPECT_EQ(20, layer()->textSelection().insertionPoint());
    EXPECT_EQ(1, layer()->textSelection().referencePoint());
    EXPECT_EQ(QStringList{"ZOMathCmdHandle.insertNewEquation"}, undoKeys());
    // Right after it the command enters it and inserts nothing.
    layer()->textSelection().setRange(20, 20);
    EXPECT_EQ(0, exec(49072));
    EXPECT_EQ("aType equation here.b\r", text());
    EXPECT_EQ(1, story().maths.size());
    zv_comptr<IZOMath> current;
    layer()->mathManager()->context().currentMath(current.put());
    EXPECT_TRUE(current);
}

TEST_F(EquationStage, AfterALineBreakANewEquationTakesTheJustificationBeforeIt) {
    edit(QStringLiteral("ab") + QChar(11) + QStringLiteral("c"), 3, 3);
    // The first equation covers "ab", positions 0 and 1; the break is at 2 and the caret at 3. Its
    // justification is 3, a value other than addMath's default, so that finding 3 on the new
    // equation shows it was taken over.
    addMath(0, 2, 3);
    EXPECT_EQ(0, exec(49072));
    ASSERT_EQ(2, story().maths.size());
    EXPECT_EQ(3, story().maths[1].start);
    EXPECT_EQ(3, story().maths[1].justification);
}

TEST_F(EquationStage, ANewShapeForAnEquationGoesAgainWhenALaterStepFails) {
    // With an empty story and nothing selected there is no text to put the equation in, so the
    // command has to make a shape of its own.
    story() = hostsim::TextStory();
    host.model.selection.clear();
    const int shapes = host.model.shapes.size();
    // Before the equation is made (the text context) and while it is made.
    for (const char* fault : {"getTextEditContext", "OMathMgr.createMath"}) {
        SCOPED_TRACE(fault);
        host.faults.fail(QString::fromLatin1(fault));
        // The method is called directly, so its own result is seen here.
        EXPECT_EQ(status::kFail, handler().insertNewEquation(&host));
        // The shape is made before the failing call, so the count shows whether it was taken away
        // again.
        EXPECT_EQ(shapes, host.model.shapes.size());
        EXPECT_TRUE(undoKeys().isEmpty());
        // The fault is lifted so that the next round meets only its own.
        host.faults.clear();
    }
    // Without the fault the new text box holds the equation in one step.
    host.faults.clear();
    EXPECT_EQ(0, handler().insertNewEquation(&host));
    EXPECT_EQ(shapes + 1, host.model.shapes.size());
    EXPECT_EQ("Type equation here.\r", host.model.shapes.last().text.text());
    EXPECT_EQ(QStringList{"ZOMathCmdHandle.insertNewEquation"}, undoKeys());
}

// ---- the step guard ---------------------------------------------------------------------------

TEST_F(EquationStage, TheGuardCommitsAtAResultOfZeroOrMore) {
    for (HRESULT result : {HRESULT(0), HRESULT(1), status::kFail}) {
        const int before = undoKeys().size();
        // The guard is given hr itself and not its value at that moment. It begins as a failure,
        // so leaving the block before a result is set would not commit.
        HRESULT hr = status::kFail;
        {
            ZUILOMathTransactionGuard guard(&host.document, hr, "ZOMathCommandHandle.Test");
            // A real change to the document, so that the step has something to record.
            host.model.find(box)->frame.moveLeft(host.model.find(box)->frame.left() + 15);
            // The result must be in hr before the block ends, because the guard decides when it is
            // destroyed. 0 and 1 add a step; kFail is negative and adds none.
            hr = result;
        }
        EXPECT_EQ(result >= 0 ? before + 1 : before, undoKeys().size()) << result;
        EXPECT_FALSE(host.transactions.IsInTrans());
    }
}

}  // namespace
