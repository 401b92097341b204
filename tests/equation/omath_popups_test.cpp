// The structure popup commands: what each family's state shows, checks and
// labels, and the change its command makes in one step (or none).
#include <gtest/gtest.h>

#include "equation/equation_stage.h"
#include "hostsim/command_item.h"
#include "hostsim/omath_structure_model.h"

namespace {

using equationtest::EquationStage;
namespace model = hostsim::omathmodel;

// Sets a caret inside an equation over "abcdefgh", lays a structure over part of it and compares
// what the popup commands show with what they change. structure appends to the story's functions
// and value reads the last of them, so the structure under test has to be the last one added. The
// undo keys then show whether a command made a step, and which.
struct PopupStage : EquationStage {
    int32_t math = 0;
    // "abcdefgh" in one equation, the caret at `caret`.
    void SetUp() override {
        EquationStage::SetUp();
        edit(QStringLiteral("abcdefgh"), 2, 2);
        math = addMath(0, 8);
        story().maths.last().display = true;
    }
    // A structure over [start, start + length) with one-character arguments from start.
    hostsim::MathFunction& structure(int32_t type, int32_t start, int32_t length, int32_t args,
                                     const QVector<QPair<const char*, int32_t>>& values = {}) {
        hostsim::MathFunction f;
        f.id = story().nextFunctionId++;
        f.start = start;
        f.length = length;
        f.type = type;
        f.math = math;
        // The type is set before the values are initialised, because the place of each named value
        // depends on it. The values given by the test are then written over the initial ones.
        model::initValues(f);
        for (int32_t i = 0; i < args; ++i) {
            hostsim::MathZone a;
            a.id = story().nextMathId++;
            // The arguments lie side by side from the start: for a structure at 1 with two of them
            // they are at 1 and 2, so the caret at 2 stands at the second.
            a.start = start + i;
            a.length = 1;
            a.parent = math;
            story().maths.append(a);
            f.args.append(a.id);
        }
        for (const auto& v : values) *model::valueSlot(f, model::valueIndex(type, QLatin1String(v.first))) = v.second;
        story().functions.append(f);
        // The reference leads into the story's list and may no longer hold once a function is
        // added or removed.
        return story().functions.last();
    }
    hostsim::CommandItem state(uint32_t id) {
        hostsim::CommandItem item;
        handler().Get(id, nullptr, &host, &item);
        return item;
    }
    int32_t value(const char* name) {
        const hostsim::MathFunction& f = story().functions.last();
        return f.props.value(model::valueIndex(f.type, QLatin1String(name)));
    }
    void caret(int32_t p) { layer()->textSelection().setRange(p, p); }
};

TEST_F(PopupStage, AFractionWithoutABarShowsOnlyTheStackedChoice) {
    // The choices shown for each type, 49040 in bit 0 to 49044 in bit 4.
    const struct {
        int32_t type;
        unsigned shown;
    } cases[] = {{0, 0b10011}, {1, 0b01000}, {2, 0b00110}, {3, 0b00101}};
    for (const auto& c : cases) {
        story().functions.clear();
        structure(omathfn::kFraction, 1, 2, 2, {{"fracType", c.type}});
        for (uint32_t id = 49040; id <= 49044; ++id) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << id);
            const hostsim::CommandItem item = state(id);
            // The shift comes before the mask: for type 2 the bits 0b00110 show 49041 and 49042
            // and leave the other three hidden.
            const bool shown = c.shown >> (id - 49040) & 1;
            EXPECT_EQ(shown, item.visible);
            EXPECT_EQ(shown, item.enabled);
        }
    }
    // The fraction left from the loop has type 3, for which 49043 is not shown. The command runs
    // all the same and turns the type to 0.
    exec(49043);
    EXPECT_EQ(0, value("fracType"));
    EXPECT_EQ(QStringList{QStringLiteral("ZOMathCommandHandle.ChangeToStackFraction")}, undoKeys());
}

TEST_F(PopupStage, BorderBoxCommandsToggleTheirFlagAndNameTheChange) {
    struct Case {
        uint32_t id;
        const char* flag;
        const char* off;
        const char* on;
    } cases[] = {
        {49020, "hideTop", "Hide Top Edge", "Show Top Edge"},
        {49026, "strikeTLBR", "Add Diagonal Strike from Top Left", "Remove Diagonal Strike from Top Left"},
        {49027, "strikeBLTR", "Add Diagonal Strike from Bottom Left", "Remove Diagonal Strike from Bottom Left"},
    };
    structure(omathfn::kBorderBox, 1, 2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The label names what the next run will do, not the present state: with hideTop at 0 the
        // edge is there, so the text offers to hide it.
        EXPECT_EQ(QLatin1String(c.off), state(c.id).text);
        exec(c.id);
        EXPECT_EQ(-1, value(c.flag));
        EXPECT_EQ(QLatin1String(c.on), state(c.id).text);
        exec(c.id);
        EXPECT_EQ(0, value(c.flag));
    }
    // The 7th and 8th flags are the bottom-left and top-left strikes.
    EXPECT_EQ(7, model::valueIndex(omathfn::kBorderBox, QStringLiteral("strikeTLBR")));
    // Three commands run twice each, and every run is a step of its own.
    EXPECT_EQ(6, undoKeys().size());
}

TEST_F(PopupStage, ADelimiterOfTwoArgumentsOffersRemovingAnArgumentAndTheSeparators) {
    structure(omathfn::kDelimiter, 1, 2, 2);
    EXPECT_FALSE(state(49028).visibleSet);
    EXPECT_FALSE(state(49029).textSet);
    EXPECT_TRUE(state(49032).enabled);
    EXPECT_EQ(QStringLiteral("Remove Enclosing Characters and Separators"), state(49033).text);
    // Before the argument at the caret (the second), then the new one goes.
    exec(49030);
    EXPECT_EQ(3, story().functions.last().args.size());
    exec(49032);
    EXPECT_EQ(2, story().functions.last().args.size());
    // Adding and removing remain two steps, although the count of arguments is back where it
    // began.
    EXPECT_EQ((QStringList{QStringLiteral("ZOMathCommandHandle.AddArg"), QStringLiteral("ZOMathCommandHandle.RemoveArg")}),
              undoKeys());
}

TEST_F(PopupStage, ABraceAboveGoesBelowInOneStep) {
    // 0x23DE is the curly bracket above and 0x23DF its counterpart below. Character, position and
    // alignment must change together, so that one undo restores all three.
    structure(omathfn::kGroupChar, 1, 2, 1, {{"char", 0x23DE}, {"charTop", -1}, {"alignTop", -1}});
    EXPECT_TRUE(state(49048).enabled);
    EXPECT_EQ(QStringLiteral("Place Character below Text"), state(49048).text);
    exec(49048);
    EXPECT_EQ(0x23DF, value("char"));
    EXPECT_EQ(0, value("charTop"));
    EXPECT_EQ(0, value("alignTop"));
    EXPECT_EQ(QStringList{QStringLiteral("ZOMathCommandHandle.ChangeGroupCharPos")}, undoKeys());
}

TEST_F(PopupStage, RowsGoBeforeAndAfterTheCellsRow) {
    struct Case {
        uint32_t id;
        int32_t newRow;  // where the new row's cells are, counted from 1
    } cases[] = {{49049, 1}, {49050, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        story().functions.clear();
        // One row of two cells, the caret in the first.
        hostsim::MathFunction& m = structure(omathfn::kMatrix, 2, 2, 2);
        // Two cells in two columns make one row; after the command four cells make two.
        m.columns = 2;
        const QVector<int32_t> before = m.args;
        exec(c.id);
        const hostsim::MathFunction& after = story().functions.last();
        ASSERT_EQ(4, after.args.size());
        // The cells are listed row by row. With the new row first the old one moves to index 1, so
        // its first cell is at 2 and the new one at 0; with the new row second it is the other way
        // round.
        const int32_t keptRow = c.newRow == 1 ? 1 : 0;
        EXPECT_EQ(before[0], after.args[keptRow * 2]);
        EXPECT_FALSE(before.contains(after.args[(c.newRow - 1) * 2]));
    }
}

TEST_F(PopupStage, ArgumentSizeStopsAtItsBound) {
    structure(omathfn::kSup, 1, 2, 2);
    caret(2);
    // The size is put at its upper bound, 2, on the second argument, where the caret is.
    model::findZone(story(), story().functions.last().args[1])->argSize = 2;
    const hostsim::CommandItem inc = state(49015);
    // Here the command is set to hidden, unlike one that has no structure at the caret and leaves
    // the item unset.
    EXPECT_TRUE(inc.visibleSet);
    EXPECT_FALSE(inc.visible);
    EXPECT_FALSE(inc.enabled);
    EXPECT_TRUE(state(49016).enabled);
    exec(49015);
    EXPECT_EQ(2, model::findZone(story(), story().functions.last().args[1])->argSize);
    // The size stays at 2, yet the run still leaves a step.
    EXPECT_EQ(QStringList{QStringLiteral("ZOMathCommandHandle.IncArgSize")}, undoKeys());
}

TEST_F(PopupStage, AScriptCommandWithoutItsScriptRollsBack) {
    structure(omathfn::kSup, 1, 2, 2);
    const hostsim::TextStory before = story();
    // The structure has a superscript only, so 49065 finds no script to act on and the story must
    // match the copy in full.
    exec(49065);
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_EQ(before, story());
    EXPECT_FALSE(state(49065).visibleSet);
    EXPECT_TRUE(state(49066).enabled);
    exec(49066);
    EXPECT_EQ(QStringList{QStringLiteral("ZOMathCommandHandle.RemoveSuperscript")}, undoKeys());
    // With its only script removed the structure itself goes too, and no function is left.
    EXPECT_TRUE(story().functions.isEmpty());
}

TEST_F(PopupStage, AFailingWriteRollsTheStepBack) {
    structure(omathfn::kBar, 1, 2, 1);
    // The write of the bar's position fails, so the value must still be the initial 0 and no step
    // may remain.
    host.faults.fail(QStringLiteral("OMath.put_BarTop"));
    exec(49019);
    EXPECT_EQ(0, value("barTop"));
    EXPECT_TRUE(undoKeys().isEmpty());
}

}  // namespace
