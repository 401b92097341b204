// The chart layer's text commands as the host reaches them: registered on the
// chart layer's dispatcher, they format the selected element's text as a whole.
#include <algorithm>
#include <vector>

#include "chart/chart_dg_tx_cmds.h"
#include "chart/chart_text_cmds.h"
#include "chart_fixture.h"
#include "host/command_ids.h"

namespace charttest {
namespace {

// Two registrations are equal when id and flags match. The handler is left out, so the order test
// checks one handler separately.
struct Reg {
    uint32_t id;
    uint32_t flags;
    bool operator==(const Reg& o) const { return id == o.id && flags == o.flags; }
};

// The cases run commands through the host on a selected element, then read the element's stored
// state back with text() or ask the command for its own state.
class ChartTextCmds : public ChartLayerFixture {
protected:
    // The path is resolved to an index on each call, so a read never relies on an index taken
    // before a command ran.
    QVariant text(const char* path, const char* key) {
        return chartObject->state(chartObject->indexOf(QLatin1String(path)), key);
    }
};

TEST_F(ChartTextCmds, RegisterToMakesItsRegistrationsInOrder) {
    // The same id recurs with different flags and in no uniform order: 44016 comes with 0x203
    // first, 42023 with 0x202 first. The lists are compared as sequences, so swapping two entries
    // fails the test.
    const Reg want[] = {
        {44016, 0x203}, {44016, 0x202}, {44017, 0x203}, {44017, 0x202}, {42023, 0x202}, {42023, 0x203},
        {42023, 0x104}, {42023, 0x206}, {42024, 0x202}, {42024, 0x203}, {42024, 0x206}, {42025, 0x203},
        {42025, 0x204}, {42026, 0x203}, {42026, 0x204}, {42027, 0x203}, {42027, 0x204}, {44013, 0x203},
        {44013, 0x204}, {42032, 0x203}, {42032, 0x206}, {42031, 0x203}, {42031, 0x206}, {42103, 0x203},
        {42103, 0x206}, {42104, 0x203}, {42104, 0x206}, {42084, 0x203}, {42084, 0x206}, {44023, 0x203},
        {44023, 0x204}, {44024, 0x203}, {44024, 0x204}, {44003, 0x203}, {44003, 0x204}, {44003, 0x206},
        {44004, 0x203}, {44004, 0x204}, {44004, 0x206}, {44005, 0x203}, {44005, 0x204}, {44005, 0x206},
        {44006, 0x203}, {44006, 0x204}, {44007, 0x203}, {44007, 0x204}, {44008, 0x203}, {44008, 0x206},
        {44022, 0x203}, {44022, 0x206}, {44020, 0x203}, {44020, 0x206}, {44027, 0x203}, {44028, 0x203},
        {44014, 0x203}, {44014, 0x204}, {44015, 0x203}, {44015, 0x204}, {44010, 0x203}, {44010, 0x202},
        {42028, 0x203}, {44001, 0x203}, {44033, 0x203},
    };
    chart::ZCTTextCmds set;
    // The dispatcher may already hold registrations from the fixture, so only the entries added
    // after this count are compared.
    const size_t before = dispatcher->registrations().size();
    set.RegisterTo(chartLayer);
    std::vector<Reg> made;
    for (size_t i = before; i < dispatcher->registrations().size(); ++i)
        made.push_back({dispatcher->registrations()[i].id, dispatcher->registrations()[i].flags});
    // A wrong count has to stop the test here, because the handler check below indexes before + 4,
    // the first 42023 entry.
    ASSERT_EQ(63u, made.size());
    EXPECT_EQ(std::vector<Reg>(std::begin(want), std::end(want)), made);
    // Each getter hands out its one command, owned by the set.
    EXPECT_EQ(set.GetCmdBasicFont(), dispatcher->registrations()[before + 4].handler);
    // A second call must give the same object, or the pointer held by the dispatcher would no
    // longer be the one the getter returns.
    EXPECT_EQ(set.GetCmdBasicFont(), set.GetCmdBasicFont());
    // A null layer is accepted. There is no result to compare, so returning at all is the check.
    set.RegisterTo(nullptr);
}

TEST_F(ChartTextCmds, GrowAndShrinkStepTheSmallestSize) {
    // Sizes are in points. 10 grows to 12 and shrinks to 9, while 4000 and 1 are the ends of the
    // range and stay put. The step name is still expected at both ends, so a command that changes
    // no size records its step all the same.
    struct Case {
        int points;
        uint32_t id;
        int want;
        const char* step;
    } cases[] = {
        {10, cmdid::kGrowFont, 12, "DgUil_GrowFont"},     {10, cmdid::kShrinkFont, 9, "DgUil_ShrinkFont"},
        {100, cmdid::kGrowFont, 110, "DgUil_GrowFont"},   {100, cmdid::kShrinkFont, 91, "DgUil_ShrinkFont"},
        {4000, cmdid::kGrowFont, 4000, "DgUil_GrowFont"}, {1, cmdid::kShrinkFont, 1, "DgUil_ShrinkFont"},
        {20, cmdid::kShrinkFont, 18, "DgUil_ShrinkFont"}, {96, cmdid::kGrowFont, 106, "DgUil_GrowFont"},
    };
    for (const Case& c : cases) {
        // The state holds twentieths of a point: 10 points go in as 200 and growing must leave
        // 240. The size is set anew for each case, so no case builds on the result of the one
        // before.
        setState("title", "text.0xE0000008", c.points * 20);
        select("title");
        EXPECT_EQ(0, host->exec(c.id)) << c.points;
        EXPECT_EQ(c.want * 20, text("title", "text.0xE0000008").toInt()) << c.points << " " << c.id;
        EXPECT_EQ(c.step, lastStep());
    }
}

TEST_F(ChartTextCmds, AttributesToggleTheirOwnValue) {
    // Here first is the value after one run and second the value after another. Superscript and
    // subscript share one key, holding 30 or -25, with 0 for neither.
    struct Case {
        uint32_t id;
        const char* key;
        int first, second;
        const char* step;
    } cases[] = {
        {cmdid::kBold, "text.0xE000000A", 1, 0, "DgUil_FontBold"},
        {cmdid::kItalic, "text.0xE000000B", 1, 0, "DgUil_FontItalic"},
        {cmdid::kUnderline, "text.0xE000000C", 1, 0, "DgUil_FontUnderline"},
        {cmdid::kSuperscript, "text.0xE000000D", 30, 0, "DgUil_SuperScript"},
        {cmdid::kSubscript, "text.0xE000000D", -25, 0, "DgUil_SubScript"},
    };
    // One selection serves all cases. Each case ends with its attribute back at 0, so subscript
    // starts from a clean shared key after superscript.
    select("legend");
    for (const Case& c : cases) {
        EXPECT_EQ(0, host->exec(c.id));
        EXPECT_EQ(c.first, text("legend", c.key).toInt()) << c.id;
        EXPECT_EQ(c.step, lastStep());
        // The checked mark has to follow the stored value: set after the first run, clear after
        // the second.
        EXPECT_TRUE(state(c.id, cmdkind::kToggle).checked) << c.id;
        EXPECT_EQ(0, host->exec(c.id));
        EXPECT_EQ(c.second, text("legend", c.key).toInt()) << c.id;
        EXPECT_FALSE(state(c.id, cmdkind::kToggle).checked) << c.id;
    }
    // Superscript on subscript text makes it superscript.
    EXPECT_EQ(0, host->exec(cmdid::kSubscript));
    // The shared key holds -25 here. Superscript switches off only its own 30, so any other value
    // becomes 30 rather than 0.
    EXPECT_EQ(0, host->exec(cmdid::kSuperscript));
    EXPECT_EQ(30, text("legend", "text.0xE000000D").toInt());
    // The shadow is kept under a named key of its own, apart from the numbered text keys.
    EXPECT_EQ(0, host->exec(cmdid::kFontShadow));
    EXPECT_EQ(1, text("legend", "textshadow").toInt());
}

TEST_F(ChartTextCmds, FontSizeTakesTwentiethsWithinItsBounds) {
    // The argument is already in twentieths, unlike the points in the grow and shrink cases.
    // Values are clamped to 20 through 80000, which is 1 to 4000 points, so 0 and -40 both store
    // 20.
    struct Case {
        int value;
        int stored;
    } cases[] = {{240, 240}, {0, 20}, {100000, 80000}, {-40, 20}};
    select("title");
    for (const Case& c : cases) {
        EXPECT_EQ(0, host->exec(cmdid::kFontSize, c.value));
        EXPECT_EQ(c.stored, text("title", "text.0xE0000008").toInt()) << c.value;
        // The query must report the clamped size, not the one asked for: after 100000 it answers
        // 80000.
        EXPECT_EQ(c.stored, state(cmdid::kFontSize, cmdkind::kValue).value);
    }
    // Writing the state directly goes round the clamp. With a stored size of 0 the query answers
    // 9999999 instead of a size.
    setState("title", "text.0xE0000008", 0);
    EXPECT_EQ(9999999, state(cmdid::kFontSize, cmdkind::kValue).value);
}

TEST_F(ChartTextCmds, FontNameGoesThroughTheChartFontTable) {
    select("title");
    // The name is stored as an index into the chart's font table, and the same index goes into all
    // four face slots. Arial gets 1 here.
    EXPECT_EQ(0, host->exec(cmdid::kFontName, QStringLiteral("Arial")));
    for (const char* slot : {"text.0xE0000003", "text.0xE0000004", "text.0xE0000005", "text.0xE0000006"})
        EXPECT_EQ(1, text("title", slot).toInt()) << slot;
    EXPECT_EQ("DgUil_Font", lastStep());
    const hostsim::CommandItem item = state(cmdid::kFontName);
    // The face is the item's string value; its caption stays the host's.
    EXPECT_EQ("Arial", item.string);
    EXPECT_FALSE(item.textSet);
    // The item carries the table index as its value beside the face name in its string.
    EXPECT_EQ(1, item.value);
    // A face the table holds keeps its index; an empty name changes nothing.
    select("legend");
    EXPECT_EQ(0, host->exec(cmdid::kFontName, QStringLiteral("calibri")));
    EXPECT_EQ(0, text("legend", "text.0xE0000003").toInt());
    const int before = steps();
    // An empty name answers 1 instead of 0, and the step count shows that nothing was recorded.
    EXPECT_EQ(1, host->exec(cmdid::kFontName, QString()));
    EXPECT_EQ(before, steps());
}

TEST_F(ChartTextCmds, ColourStoresAFillWithItsOpacity) {
    // The lowest byte is red, so 0x00332211 becomes #112233. The top byte gives the opacity: 0x80
    // is 128/255, or 0.502, while 0 means fully opaque. A null fill marks a value that is accepted
    // but stores nothing.
    struct Case {
        uint32_t value;
        const char* fill;
    } cases[] = {
        {0x00332211u, "#112233 opacity=1.000"},
        {0x80332211u, "#112233 opacity=0.502"},
        {0x00080000u, nullptr},
    };
    select("title");
    for (const Case& c : cases) {
        // The fill is cleared first, so in the last case an absent fill cannot be mistaken for one
        // left by the case before.
        setState("title", "text.0xB0000009", QVariant());
        EXPECT_EQ(0, host->exec(cmdid::kFontFillColor, int(c.value)));
        if (c.fill) {
            EXPECT_EQ(c.fill, text("title", "text.0xB0000009").toString());
            EXPECT_EQ("DgUil_FontColor", lastStep());
        } else {
            EXPECT_FALSE(text("title", "text.0xB0000009").isValid());
        }
    }
    // The last case left the fill unset, and the query still answers a colour. The cast is needed
    // because the item's value is signed.
    EXPECT_EQ(int32_t(0xFF00FF00), state(cmdid::kFontFillColor, cmdkind::kValue).value);
}

TEST_F(ChartTextCmds, AlignmentAndAnchor) {
    // Each command stores a small index but reports another number: 44004 stores 1 and answers
    // -4108.
    struct Case {
        uint32_t id;
        int stored, value;
    } cases[] = {{44003, 0, -4131}, {44004, 1, -4108}, {44005, 2, -4152}, {44006, 3, -4130}, {44007, 4, -4117}};
    select("title");
    for (const Case& c : cases) {
        EXPECT_EQ(0, host->exec(c.id));
        EXPECT_EQ(c.stored, text("title", "textalign").toInt());
        EXPECT_EQ("Text Alignment Change", host->transactions.undoStack().last().text);
        const hostsim::CommandItem item = state(c.id, cmdkind::kToggle);
        EXPECT_TRUE(item.checked);
        EXPECT_EQ(c.value, item.value);
    }
    // A stacked axis takes no justified or distributed text.
    setState("axis1", "orientation", 2);
    select("axis1");
    // Only the commands that store 3 and 4 go off on the stacked axis; 44005, which stores 2,
    // stays on.
    EXPECT_FALSE(state(44006, cmdkind::kToggle).enabled);
    EXPECT_FALSE(state(44007, cmdkind::kToggle).enabled);
    EXPECT_TRUE(state(44005, cmdkind::kToggle).enabled);

    // These values go in as the argument and must come back from the query, though the element
    // stores another number: -4160 is kept as 1.
    struct Anchor {
        int value, anchor;
    } anchors[] = {{-4160, 1}, {-4108, 3}, {-4107, 4}};
    select("title");
    for (const Anchor& a : anchors) {
        EXPECT_EQ(0, host->exec(cmdid::kBaseLineAlignment, a.value));
        EXPECT_EQ(a.anchor, text("title", "textanchor").toInt());
        EXPECT_EQ(a.value, state(cmdid::kBaseLineAlignment, cmdkind::kValue).value);
    }
    const int before = steps();
    // 5 is none of the anchor values. The command still answers 0 but records no step.
    EXPECT_EQ(0, host->exec(cmdid::kBaseLineAlignment, 5));
    EXPECT_EQ(before, steps());
}

TEST_F(ChartTextCmds, TextDirectionSetsOrientationOrOpensThePane) {
    select("title");
    // Earlier log lines are dropped, so the pane line found at the end comes from the commands run
    // here.
    host->log.take();
    // The argument is mapped, not stored as given: 2 becomes orientation 4.
    EXPECT_EQ(0, host->exec(cmdid::kTextDirection, 2));
    EXPECT_EQ(4, text("title", "textorientation").toInt());
    const int before = steps();
    // Argument 6 opens the pane instead of setting text, so orientation 4 and the step count must
    // both survive it.
    EXPECT_EQ(0, host->exec(cmdid::kTextDirection, 6));
    EXPECT_EQ(before, steps());
    EXPECT_EQ(4, text("title", "textorientation").toInt());
    EXPECT_TRUE(host->log.take().join('\n').contains("pane"));
}

TEST_F(ChartTextCmds, HorizontalDirectionSetsTheReadingDirectionAndAsksTheShellOnce) {
    // This command is called directly rather than through the dispatcher, so the test has to give
    // it the chart's layer before the first Exec.
    chart::ZCTTextCmdTextDirectionHorizontal cmd;
    cmd.SetContext(host->charts.layerOf(chartId));
    // This must be set before the command first asks, since the answer is then kept.
    host->textServices.directionCommandsAvailable = 1;
    select("title");
    struct Case {
        uint32_t id;
        int stored;
    } cases[] = {{cmdid::kTextRightToLeft, 2}, {cmdid::kTextLeftToRight, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(0, cmd.Exec(nullptr, c.id, 0, nullptr, host.get())) << c.id;
        EXPECT_EQ(c.stored, text("title", "textdirection").toInt()) << c.id;
        // Both ids are queried after each run, to show that checking one direction unchecks the
        // other.
        for (uint32_t id : {cmdid::kTextLeftToRight, cmdid::kTextRightToLeft}) {
            hostsim::CommandItem item;
            EXPECT_EQ(0, cmd.Get(id, nullptr, host.get(), &item));
            EXPECT_TRUE(item.enabled && item.visible) << id;
            EXPECT_EQ(id == c.id, item.checked) << id;
        }
    }
    // An id outside the pair is passed on as not handled, even though it also concerns text
    // direction.
    EXPECT_EQ(kNotHandled, cmd.Exec(nullptr, cmdid::kTextDirection, 0, nullptr, host.get()));
    // The shell's answer is kept for the process.
    host->textServices.directionCommandsAvailable = 0;
    hostsim::CommandItem item;
    cmd.Get(cmdid::kTextLeftToRight, nullptr, host.get(), &item);
    EXPECT_TRUE(item.enabled);
}

TEST_F(ChartTextCmds, UserShapesOnTheChartTakeTheChartsShapeTreeTextCommands) {
    LayerUilControl* userShapes = host->charts.control(chartId, 15);
    ASSERT_TRUE(userShapes);
    // The registration list is read from the simulated dispatcher, hence the cast from what the
    // layer returns.
    auto* own = dynamic_cast<hostsim::Dispatcher*>(userShapes->getCmdDispatch());
    ASSERT_TRUE(own);
    // The match is by pointer: the layer must have registered the shared default set's own
    // command, not an equal one.
    ZDgTxCmd* font = chart::defaultChartUserDgTxCmds().GetCmdBasicFont();
    const auto& regs = own->registrations();
    EXPECT_TRUE(std::any_of(regs.begin(), regs.end(), [&](const auto& r) { return r.handler == font; }));
}

TEST_F(ChartTextCmds, CommandsOffOnElementsWithoutText) {
    const uint32_t exec = cmdkind::kExec;
    select("plotarea");
    for (uint32_t id : {cmdid::kBold, cmdid::kGrowFont, cmdid::kFontAlignment, cmdid::kFontSize}) {
        EXPECT_FALSE(state(id, exec).enabled) << id;
        // enabledSet shows that the command itself answered "off", rather than leaving the item
        // untouched.
        EXPECT_TRUE(state(id, exec).enabledSet) << id;
    }
    EXPECT_FALSE(state(cmdid::kFormatFont, exec).enabled);
    const int before = steps();
    // Running a command that is off answers 0 like a success, so only the unchanged step count
    // shows that nothing happened.
    EXPECT_EQ(0, host->exec(cmdid::kBold));
    EXPECT_EQ(before, steps());
    select("title");
    // These stay off even on a title, which does have text, so the element is not the reason.
    for (uint32_t id : {cmdid::kIncreaseIndent, cmdid::kNumbering, cmdid::kClearWordArt, 44010u}) {
        EXPECT_FALSE(state(id, exec).enabled) << id;
        EXPECT_TRUE(state(id, exec).enabledSet) << id;
    }
    for (uint32_t id : {cmdid::kFormatPainter, cmdid::kFormatFont, cmdid::kBold, cmdid::kFontAlignment})
        EXPECT_TRUE(state(id, exec).enabled) << id;
}

// In an edited chart text frame the paragraph commands charts do not take are off.
TEST(ChartDgTxCmds, ReplacedParagraphCommands) {
    // The set works without a chart or host: Get is called with null for both.
    chart::ZCTDgTxCmds set;
    struct Case {
        ZDgTxCmd* cmd;
        bool visibleSet;
    } cases[] = {{set.GetCmdLineSpacingNumber(), false},
                 {set.GetCmdChangeSpace(), false},
                 {set.GetCmdNumbering(), false},
                 {set.GetCmdParagraphDlg(), true}};
    for (const Case& c : cases) {
        hostsim::CommandItem item;
        // The item starts enabled, so a false afterwards can only come from Get.
        item.enabled = true;
        EXPECT_EQ(0, c.cmd->Get(0, nullptr, nullptr, &item));
        EXPECT_FALSE(item.enabled);
        // Only the paragraph dialog command also sets visibility, and it sets it to visible; the
        // other three leave that flag unset.
        EXPECT_EQ(c.visibleSet, item.visibleSet && item.visible);
        EXPECT_EQ(&set, c.cmd->cmds());
    }
    EXPECT_NE(nullptr, dynamic_cast<chart::ZCTDGTxCmdClearWordArt*>(set.GetCmdClearWordArt()));
}

}  // namespace
}  // namespace charttest
