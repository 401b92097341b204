// The chart layer's commands as the host reaches them: registered on the
// chart layer's own dispatcher, executed and asked while the chart is active.
#include <QStringList>
#include <vector>

#include "bridges/open_save_dlg_params.h"
#include "chart/chart_command_handle.h"
#include "chart/chart_effect_cmds.h"
#include "chart/chart_pivot_field_btn_handler.h"
#include "chart/chart_template_save.h"
#include "chart_fixture.h"
#include "host/command_ids.h"
#include "host/command_params.h"
#include "host/events.h"
#include "host/text_range.h"
#include "hostsim/chart_pivot_tools.h"
#include "text/interface_package.h"

namespace charttest {
namespace {

// A registration cut down to what the order tests compare. The handler is left out because regsOf
// has already filtered on it.
struct Reg {
    uint32_t id;
    uint32_t flags;
};

// Shared helpers for the tests that run commands with the chart active. They work on the
// dispatcher and host of the base fixture and hold no state of their own.
class ChartCommands : public ChartLayerFixture {
protected:
    // The chart layer's registrations made with a handler, in order.
    std::vector<Reg> regsOf(ICommandHandle* handler) const {
        // The same id can appear several times with different flags, so the list is neither sorted
        // nor freed of duplicates: position is part of what the tests check.
        std::vector<Reg> out;
        for (const hostsim::Registration& r : dispatcher->registrations())
            if (r.handler == handler) out.push_back({r.id, r.flags});
        return out;
    }
    // Taking the lines uses them up. Tests call this once before the action to drop what the setup
    // logged, and keep the result in a variable when several lines of one action are checked.
    QStringList log() { return host->log.take(); }
    // Matches a whole log line, not a part of one: "chart reset series1" is not found in a log
    // that holds only "chart reset series1.point1". Tests that need a partial match join the lines
    // first.
    static bool has(const QStringList& lines, const QString& line) { return lines.contains(line); }
};

// ---- registrations ------------------------------------------------------------------------

TEST_F(ChartCommands, ChartCommandsRegisterInTheirOrder) {
    // The table is written out in full because the order follows no simple rule: 45000 has 0x203
    // before 0x202, while 45023 has them the other way round, and 45014 comes three times, the
    // last with 0x101.
    const std::vector<Reg> want = {
        {45000, 0x203}, {45000, 0x202}, {45023, 0x202}, {45023, 0x203}, {45001, 0x203}, {45002, 0x203},
        {45002, 0x202}, {45003, 0x203}, {45021, 0x203}, {45021, 0x202}, {45005, 0x203}, {45006, 0x203},
        {45007, 0x203}, {45009, 0x203}, {45009, 0x202}, {45018, 0x203}, {45018, 0x202}, {45012, 0x203},
        {45010, 0x203}, {45010, 0x202}, {45019, 0x203}, {45019, 0x202}, {45011, 0x203}, {45011, 0x202},
        {45020, 0x203}, {45020, 0x202}, {45015, 0x203}, {45016, 0x203}, {45016, 0x202}, {45008, 0x203},
        {45008, 0x202}, {45017, 0x203}, {45017, 0x202}, {45014, 0x203}, {45014, 0x202}, {45014, 0x101},
        {45013, 0x203}, {41033, 0x203},
    };
    const std::vector<Reg> got = regsOf(chart::getCmdChartCommand());
    // This has to be an ASSERT: the loop below indexes got by the size of want and would read past
    // its end if fewer commands were registered.
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].id, got[i].id) << i;
        EXPECT_EQ(want[i].flags, got[i].flags) << i;
    }
}

TEST_F(ChartCommands, DrawingRegistrationsFollowTheirTables) {
    // Two handlers are checked here through regsOf, each against its own list. Registrations of
    // other handlers that lie between theirs do not disturb the comparison.
    const std::vector<Reg> ooui = regsOf(chart::getCmdChartOOUI());
    ASSERT_EQ(6u, ooui.size());
    const uint32_t oouiIds[] = {41002, 41003, 41004, 41005, 41226, 41227};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(oouiIds[i], ooui[i].id);

    const std::vector<Reg> opl = regsOf(chart::getCmdChartOpl());
    // 10 basic, then 63 shared with drawing layers.
    ASSERT_EQ(73u, opl.size());
    // Twelve entries: the 10 basic ones and then the first two shared ones (41128 with 0x203 and
    // 0x204), so the seam between the two tables is covered as well.
    const Reg head[] = {{41017, 0x203}, {41018, 0x203}, {41019, 0x203}, {41020, 0x203}, {41021, 0x203},
                        {41021, 0x202}, {41147, 0x203}, {41147, 0x206}, {41022, 0x203}, {41022, 0x202},
                        {41128, 0x203}, {41128, 0x204}};
    for (size_t i = 0; i < std::size(head); ++i) {
        EXPECT_EQ(head[i].id, opl[i].id) << i;
        EXPECT_EQ(head[i].flags, opl[i].flags) << i;
    }
    // The form controls in their own order, each with 0x203 then 0x204.
    std::vector<uint32_t> forms;
    // Filtering on 0x203 gives one entry per control, so the ids alone show the order. It is not
    // numeric: 41154 comes before 41153.
    for (const Reg& r : opl)
        if (r.id >= 41152 && r.id <= 41161 && r.flags == 0x203) forms.push_back(r.id);
    // The list is compared as a whole, so a missing, extra or moved control fails the test.
    EXPECT_EQ((std::vector<uint32_t>{41152, 41154, 41153, 41155, 41156, 41157, 41158, 41159, 41160, 41161}), forms);
    EXPECT_EQ(41273u, opl.back().id);

    // Creation, WordArt and picture commands reach the drawing handlers on a chart.
    std::vector<uint32_t> shared;
    // This goes over the whole dispatcher instead of using regsOf, since these commands are looked
    // for whatever their handler is. Only the total is checked, 3 + 13 + 2 + 2 = 20, not the order
    // or the flags.
    for (const hostsim::Registration& r : dispatcher->registrations())
        if (r.id == 41145 || r.id == 41080 || r.id == 41100 || r.id == 41278 || (r.id >= 41092 && r.id <= 41097))
            shared.push_back(r.id);
    EXPECT_EQ(3u + 13u + 2u + 2u, shared.size());
}

TEST_F(ChartCommands, EffectRegistrationsFollowTheChartTable) {
    // The chart's text commands register first (63 registrations, from 44016 on).
    const std::vector<hostsim::Registration>& regs = dispatcher->registrations();
    // Guards the pointer arithmetic below: 63 text registrations are skipped and then 34 entries
    // are read, so at least 97 must exist.
    ASSERT_GE(regs.size(), 63u + 34u);
    ASSERT_EQ(44016u, regs[0].id);
    // Skipping the text commands makes all[i] line up with want[i]. If the number of text
    // registrations changes, this offset and the size check above must change together.
    const hostsim::Registration* all = regs.data() + 63;
    const Reg want[] = {
        {41215, 0x203}, {41216, 0x203}, {41217, 0x203}, {41218, 0x203}, {41026, 0x203}, {41026, 0x202},
        {41025, 0x203}, {41025, 0x202}, {41062, 0x203}, {41062, 0x202}, {41061, 0x203}, {41061, 0x202},
        {41044, 0x203}, {41044, 0x202}, {41043, 0x203}, {41043, 0x202}, {41029, 0x203}, {41029, 0x202},
        {41028, 0x203}, {41028, 0x202}, {41221, 0x203}, {41224, 0x203}, {41219, 0x203}, {41220, 0x203},
        {41222, 0x203}, {41223, 0x203}, {41221, 0x202}, {41224, 0x202}, {41219, 0x202}, {41220, 0x202},
        {41222, 0x202}, {41223, 0x202}, {41027, 0x203}, {41032, 0x203},
    };
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(want[i].id, all[i].id) << i;
        EXPECT_EQ(want[i].flags, all[i].flags) << i;
    }
    // Ids and flags do not show who handles a command, so two rows are checked for that too: index
    // 20 is the first entry of 41221, and index 4 is 41026 with 0x203.
    EXPECT_EQ(chart::getCmdChartShapeMoreSetting(), all[20].handler);
    EXPECT_TRUE(dynamic_cast<chart::ZCTCmdShapeColor*>(all[4].handler));
}

TEST_F(ChartCommands, NoDispatcherGetsNoEffectRegistrations) {
    // A local object keeps this call apart from the default effect commands that the layer uses.
    chart::ZCTEffectCmds cmds;
    cmds.RegisterTo(nullptr);  // nothing to register with: no crash, nothing made
    EXPECT_EQ(0, chart::registerChartCommands(nullptr, nullptr));
}

// ---- Exec ---------------------------------------------------------------------------------

struct DeleteCase {
    // One row for the parameterised delete test: the element to select, and the undo step and log
    // line expected from deleting it.
    const char* path;
    const char* key;
    const char* text;
    const char* logged;  // the selection's change
    // An override for the type the element reports. Zero means no override, so a row cannot ask
    // for a type of 0.
    qlonglong apiType = 0;  // 0: the element's own
};

class ChartDelete : public ChartCommands, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ChartDelete, DeletesOrClearsUnderTheTypesCaption) {
    const DeleteCase& c = GetParam();
    // The override goes in before the selection and the command, so that both already see the
    // changed type.
    if (c.apiType) setState(c.path, "apitype", c.apiType);
    select(c.path);
    log();
    EXPECT_EQ(0, host->exec(cmdid::kChartDeleteElement));
    EXPECT_TRUE(has(log(), QLatin1String(c.logged)));
    // An ASSERT, because the lines below call last() on the undo stack, which must not be empty
    // for that.
    ASSERT_EQ(1, steps());
    EXPECT_EQ(QLatin1String(c.key), host->transactions.undoStack().last().key);
    EXPECT_EQ(QLatin1String(c.text), host->transactions.undoStack().last().text);
    // Undoing the single step must bring the element back, which shows that the change was made
    // inside the recorded transaction.
    host->transactions.undo();
    EXPECT_FALSE(deleted(c.path));
}

// The plot area is cleared rather than deleted, under a caption that speaks of formatting. The
// last row gives the title a type of 0x800000C9: it still gets deleted, but under an empty key and
// the fallback text. That value does not fit a signed 32-bit integer, hence the wide apiType
// field.
INSTANTIATE_TEST_SUITE_P(
    Types, ChartDelete,
    ::testing::Values(DeleteCase{"axis2", "CHART_DELETE_AXIS", "Delete Value Axis", "chart delete axis2"},
                      DeleteCase{"plotarea", "CHART_DELETE_DRAWING_AREA", "Change Formatting", "chart clear plotarea"},
                      DeleteCase{"legend", "CHART_DELETE_LEGEND", "Change Style", "chart delete legend"},
                      DeleteCase{"axis2.units", "CHART_DELETE_CHART_ELEMENT", "Clear Chart Element",
                                 "chart delete axis2.units"},
                      DeleteCase{"title", "", "delete default", "chart delete title", 0x800000C9}));

TEST_F(ChartCommands, DeleteThatFailsLeavesNoStep) {
    select("legend");
    // The fault is armed after the selection, so only the command meets it. The command must pass
    // the failure on and drop its transaction, leaving nothing to undo.
    host->faults.fail(QStringLiteral("Chart.Delete"));
    EXPECT_EQ(status::kFail, host->exec(cmdid::kChartDeleteElement));
    EXPECT_EQ(0, steps());
    EXPECT_FALSE(deleted("legend"));
}

TEST_F(ChartCommands, ResetOnOnePointSplitsItAndResetsOnlyIt) {
    // The marker is split off only for a series that has markers; the other effects checked below
    // are the same in both cases.
    struct Case {
        bool markers;
        bool splitsMarker;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        // An invalid QVariant clears the state, so the second pass does not inherit the markers of
        // the first.
        setState("series1", "markers", c.markers ? QVariant(1) : QVariant());
        // Selecting point 1 of the series is what narrows the reset: the log names series1.point1
        // and the matching series1.label1, not the series.
        select("series1", 1);
        log();
        EXPECT_EQ(0, host->exec(cmdid::kChartResetToMatchStyle));
        const QStringList lines = log();
        EXPECT_TRUE(has(lines, "chart split series1.point1"));
        EXPECT_EQ(c.splitsMarker, has(lines, "chart split-marker series1.point1")) << c.markers;
        EXPECT_TRUE(has(lines, "chart force-split series1.point1 true"));
        EXPECT_TRUE(has(lines, "chart reset series1.point1"));
        EXPECT_FALSE(has(lines, "chart reset series1"));
        // The point's label text goes back to the style and stops inheriting.
        EXPECT_TRUE(has(lines, "chart reset series1.label1"));
        for (const char* name : {"useFollowTextProperty", "useProviderFill", "useProviderOtherSppr", "useProviderOutline"})
            EXPECT_TRUE(has(lines, QStringLiteral("chart series1.label1 %1=false").arg(QLatin1String(name))));
        EXPECT_TRUE(has(lines, "chart update chartarea 0x8000000"));
        EXPECT_EQ("CHART_ResetToMatchStyle", lastStep());
    }
}

TEST_F(ChartCommands, ResetWithNothingSelectedResetsTheChartAndItsTheme) {
    // No select call comes before this, so the command falls back to the chart area. The theme
    // agent is removed as part of the same single undo step.
    EXPECT_EQ(0, host->exec(cmdid::kChartResetToMatchStyle));
    const QStringList lines = log();
    EXPECT_TRUE(has(lines, "chart reset chartarea"));
    EXPECT_TRUE(has(lines, "chart theme-agent removed"));
    EXPECT_EQ(1, steps());
}

// The pair is the gallery index passed to the command and the dash style expected from it. A style
// of 0 stands for an index that has no style.
class ChartDashStyle : public ChartCommands, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ChartDashStyle, GalleryIndexSetsItsStyle) {
    const auto [index, style] = GetParam();
    select("series1");
    log();
    EXPECT_EQ(0, host->exec(cmdid::kDashStylePalette, index));
    const QStringList lines = log();
    // An index without a style is not an error: the command returns 0 but leaves no step. The
    // search runs over the joined log because a dash line for any element, with any value, would
    // be wrong here.
    if (style == 0) {
        EXPECT_EQ(0, steps());
        EXPECT_FALSE(lines.join('\n').contains("chart dash"));
        return;
    }
    // The dash style comes with the line being made visible, so choosing a style on a series whose
    // line is hidden still shows something.
    EXPECT_TRUE(has(lines, "chart line series1 visible=-1"));
    EXPECT_TRUE(has(lines, QStringLiteral("chart dash series1 %1").arg(style)));
    EXPECT_EQ("CHART_DashStyle", lastStep());
}

// The mapping cannot be computed from the index: 1 gives 11, 2 gives 10 and 3 gives 4. The indexes
// 8 and -1 lie just outside the table, one on each side.
INSTANTIATE_TEST_SUITE_P(Table, ChartDashStyle,
                         ::testing::Values(std::make_pair(0, 1), std::make_pair(1, 11), std::make_pair(2, 10),
                                           std::make_pair(3, 4), std::make_pair(4, 5), std::make_pair(5, 7),
                                           std::make_pair(6, 8), std::make_pair(7, 9), std::make_pair(8, 0),
                                           std::make_pair(-1, 0)));

TEST_F(ChartCommands, DashStyleThatFailsLeavesNoStep) {
    select("series1");
    // Index 1 has a style (11), so the command gets as far as the setter and the failure comes
    // from there, not from the table lookup.
    host->faults.fail(QStringLiteral("Chart.put_DashStyle"));
    EXPECT_EQ(status::kFail, host->exec(cmdid::kDashStylePalette, 1));
    EXPECT_EQ(0, steps());
}

TEST_F(ChartCommands, TrendlineIsLinearAndSelected) {
    // A trendline can be added from a series or from an existing trendline of it. With any other
    // element, such as the legend, the command returns 0 and does nothing.
    struct Case {
        const char* path;
        bool adds;
    } cases[] = {{"series1", true}, {"series2.trendline", true}, {"legend", false}};
    for (const Case& c : cases) {
        // Both states are set again on each pass: series1 starts without a trendline, while the
        // one of series2 has to exist so that it can be selected.
        setState("series1.trendline", "deleted", 1);
        setState("series2.trendline", "deleted", QVariant());
        select(c.path);
        log();
        // Steps pile up over the passes, so each pass compares with its own starting count.
        const int before = steps();
        EXPECT_EQ(0, host->exec(cmdid::kChartAddTrendline));
        const QStringList lines = log();
        EXPECT_EQ(c.adds, steps() == before + 1) << c.path;
        if (!c.adds) continue;
        // The owning series is the part before the first dot: "series2.trendline" gives "series2",
        // and so the expected path is "series2.trendline" again. A plain "series1" gives
        // "series1.trendline".
        const QString trend = QString::fromLatin1(c.path).section('.', 0, 0) + ".trendline";
        EXPECT_TRUE(has(lines, QStringLiteral("chart trendline add %1 type=-4132").arg(trend))) << c.path;
        // The new trendline takes over the selection as a whole element, which point=-1 expresses.
        EXPECT_EQ(trend + " point=-1", selection());
        EXPECT_EQ("CHART_Trendline", lastStep());
    }
}

TEST_F(ChartCommands, ShowAxisBringsBackTheGridlinesAxis) {
    setState("axis2", "deleted", 1);
    // The axis itself is deleted, so its gridlines are selected in its place, and the command
    // finds the axis through them.
    select("axis2.gridlines");
    EXPECT_EQ(0, host->exec(cmdid::kChartShowAxis));
    EXPECT_FALSE(deleted("axis2"));
    EXPECT_TRUE(has(log(), "chart has-axis 2 1 -1"));
    EXPECT_EQ("CHART_Axes", lastStep());
    // Anything but gridlines is refused.
    select("legend");
    EXPECT_EQ(status::kFail, host->exec(cmdid::kChartShowAxis));
    // Still the one step of the first call: the refused call must not add another.
    EXPECT_EQ(1, steps());
}

TEST_F(ChartCommands, GridlinesNeedASelectedAxis) {
    // The gridlines are marked as deleted so that adding them makes a visible difference. Nothing
    // is selected yet, so the first call has no axis to work on and must fail without a step.
    setState("axis2.minorgridlines", "deleted", 1);
    EXPECT_EQ(status::kFail, host->exec(cmdid::kChartAddMinorGridlines));
    EXPECT_EQ(0, steps());
    select("axis2");
    EXPECT_EQ(0, host->exec(cmdid::kChartAddMinorGridlines));
    EXPECT_FALSE(deleted("axis2.minorgridlines"));
    EXPECT_EQ("CHART_GridLines", lastStep());
}

TEST_F(ChartCommands, DeleteSeriesThroughItsPoint) {
    // A single point is selected, yet the command removes the whole series that owns it.
    select("series2", 1);
    EXPECT_EQ(0, host->exec(cmdid::kChartDeleteSeries));
    EXPECT_TRUE(deleted("series2"));
    EXPECT_EQ("CHART_ChangeSeries", lastStep());
    // Armed only after the first delete has succeeded. With the series lookup failing, the command
    // reports the failure, series1 stays, and the step count remains at the 1 from before.
    host->faults.fail(QStringLiteral("Chart.get_Series"));
    select("series1", 0);
    EXPECT_EQ(status::kFail, host->exec(cmdid::kChartDeleteSeries));
    EXPECT_FALSE(deleted("series1"));
    EXPECT_EQ(1, steps());
}

TEST_F(ChartCommands, TextEditingEntersAndLeaves) {
    select("title");
    log();
    EXPECT_EQ(0, host->exec(cmdid::kChartEditText));
    QStringList lines = log();
    // Entering does two things, and both are checked: the element goes into text editing and its
    // text frame becomes the active one.
    EXPECT_TRUE(has(lines, "chart enter-text title"));
    EXPECT_TRUE(has(lines, "chart text-frame active title"));
    EXPECT_EQ(0, host->exec(cmdid::kChartLeaveTextEdit));
    EXPECT_TRUE(has(log(), "chart leave-text title"));
    // The legend has no text to edit.
    select("legend");
    log();
    // An element without editable text is not an error: the call returns 0 and simply does not
    // enter editing.
    EXPECT_EQ(0, host->exec(cmdid::kChartEditText));
    EXPECT_FALSE(log().join('\n').contains("enter-text"));
}

TEST_F(ChartCommands, FormatPaneValues) {
    // The rows without a path come first on purpose: a selection made by a later row would stay in
    // force for them, and they are meant to run with nothing selected.
    struct Case {
        uint32_t id;
        const char* path;
        const char* pane;  // the notification's three values
    } cases[] = {
        {cmdid::kFillEffects, nullptr, "32 1 1"},         {cmdid::kFormatPaneFill, nullptr, "32 1 1"},
        {cmdid::kFormatPaneTextBox, nullptr, "16 2 0"},   {cmdid::kMoreLines, nullptr, "32 1 2"},
        {cmdid::kChartFormatSelection, "legend", "32 256 524288"},
        {cmdid::kChartFormatSelection, "series1.label1", "32 256 4194304"},
        {cmdid::kChartFormatSelection, "series1.labels", "32 256 2097152"},
        {cmdid::kChartFormatSelection, "title", "32 1 1"},
    };
    for (const Case& c : cases) {
        if (c.path) select(c.path);
        log();
        EXPECT_EQ(0, host->exec(c.id)) << c.id;
        const QString lines = log().join('\n');
        // A partial match, because the notification line holds more than these three values. The
        // full log is printed on failure to show which values came instead.
        EXPECT_TRUE(lines.contains(QLatin1String(c.pane))) << c.id << " " << lines.toStdString();
    }
}

TEST_F(ChartCommands, MoreSettingWithoutApplicationIsRefused) {
    ICommandHandle* more = chart::getCmdChartShapeMoreSetting();
    // The handler is called directly and not through the host, so the test has to set the context
    // that the call works on.
    more->SetContext(host->charts.layerOf(chartId));
    log();
    // The last argument is the application. Without it a known pane command is refused as an
    // invalid argument, while an id this handler does not serve is reported as not handled even
    // with an application. Neither may open a pane.
    EXPECT_EQ(status::kInvalidArg, more->Exec(nullptr, cmdid::kFormatPaneFill, 0, nullptr, nullptr));
    EXPECT_EQ(status::kNotHandled, more->Exec(nullptr, cmdid::kFormatPaneChart, 0, nullptr, host.get()));
    EXPECT_FALSE(log().join('\n').contains("pane"));
}

// ---- the font dialog ----------------------------------------------------------------------

// The dialog sets bold on the font it is handed; its result decides.
TEST_F(ChartCommands, FontDialogKeepsItsChangesOnlyWhenConfirmed) {
    // Only a result state of 1 confirms. Both 0 and 2 must throw the change away, so the command
    // cannot treat every non-zero state as a confirmation.
    struct Case {
        int32_t state;
        bool kept;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    // Stands in for the user working in the dialog: the font is unpacked from the package passed
    // as the parameter and changed at once. Because the change reaches the font before the result
    // is known, a dialog that is not confirmed needs its changes taken back by the command.
    host->dialogs.onRun = [](uint32_t command, IUnknown* param, IUnknown*) {
        zv_comptr<IInterfacePackage> package;
        zv_comptr<oldapi::VuxFont2> font;
        if (command == cmdid::kFontDialog && param &&
            SUCCEEDED(param->QueryInterface(iids::IInterfacePackage, package.putVoid())) &&
            SUCCEEDED(package->QueryPackedInterface(iids::VuxFont2, font.putVoid())))
            font->put_Bold(oldapi::kVuxTrue);
    };
    for (const Case& c : cases) {
        // Clears the bold state on each pass. Otherwise the value kept by the first case would
        // make the later ones look as if they had kept theirs.
        setState("title", "text.0xE000000A", QVariant());
        select("title");
        host->dialogs.resultState = c.state;
        const int before = steps();
        log();
        EXPECT_EQ(0, host->exec(cmdid::kFormatFontMore)) << c.state;
        const int row = chartObject->indexOf(QStringLiteral("title"));
        // Bold is read from the element's stored state, not from the font object, so this shows
        // what really stayed on the chart. A cleared state reads as 0 and counts as not kept.
        EXPECT_EQ(c.kept, chartObject->state(row, "text.0xE000000A").toInt() == 1) << c.state;
        EXPECT_EQ(before + (c.kept ? 1 : 0), steps()) << c.state;
        // Checked only for a kept change; after a dropped one, the last step is still that of an
        // earlier pass.
        if (c.kept) EXPECT_EQ("CHART_CharacterStyle", lastStep());
        ASSERT_FALSE(host->dialogs.runs.empty());
        EXPECT_EQ(cmdid::kFontDialog, host->dialogs.runs.last().command);
        // Holds for every result: the transaction opened around the dialog must be closed whether
        // it is committed or rolled back.
        EXPECT_FALSE(host->transactions.IsInTrans());
    }
}

TEST_F(ChartCommands, FontDialogOnTheChartWhenNothingIsSelected) {
    QString seen;
    host->dialogs.onRun = [&](uint32_t, IUnknown* param, IUnknown*) {
        zv_comptr<IInterfacePackage> package;
        zv_comptr<oldapi::VuxFont2> font;
        param->QueryInterface(iids::IInterfacePackage, package.putVoid());
        package->QueryPackedInterface(iids::VuxFont2, font.putVoid());
        // The size is set as 14 and read back below as 280, since the stored state holds twenty
        // times the font size (14 * 20 = 280).
        font->put_Size(14.0f);
    };
    // The selection is emptied explicitly so that the command has to fall back to the chart
    // itself, whose state is read from row 0.
    chartObject->selection.clear();
    EXPECT_EQ(0, host->exec(cmdid::kFormatFontMore));
    EXPECT_EQ(280, chartObject->state(0, "text.0xE0000008").toInt());
}

TEST_F(ChartCommands, FontDialogFailures) {
    select("title");
    // The dialog runs but hands back no result. That counts as a failure, unlike a cancelled
    // dialog, which returns 0; in both cases no step and no open transaction remain.
    host->dialogs.giveResult = false;
    EXPECT_EQ(status::kFail, host->exec(cmdid::kFormatFontMore));
    EXPECT_FALSE(host->transactions.IsInTrans());
    EXPECT_EQ(0, steps());
    ICommandHandle* handler = chart::getCmdChartCommand();
    handler->SetContext(host->charts.layerOf(chartId));
    // A direct call without an application, so there is nothing to run the dialog on. It fails
    // instead of returning quietly.
    EXPECT_EQ(status::kFail, handler->Exec(nullptr, cmdid::kFormatFontMore, 0, nullptr, nullptr));
    // An element without text has no font: nothing runs.
    host->dialogs.giveResult = true;
    // Forgets the runs of the first part, so that the emptiness check below speaks only about the
    // plot area.
    host->dialogs.runs.clear();
    select("plotarea");
    EXPECT_EQ(0, host->exec(cmdid::kFormatFontMore));
    EXPECT_TRUE(host->dialogs.runs.empty());
}

TEST_F(ChartCommands, RegisteredFontCallTakesThePlaceOfTheDialog) {
    select("legend");
    hostsim::CommandParamStore& store = host->textServices.paramStore;
    QString seen;
    store.supplying = true;
    // A stored list with exactly one value, a font call, is run with the element's font instead of
    // opening the dialog. The lambda captures seen by reference and stays in the store until the
    // entry is replaced, so seen has to be declared outside it.
    store.stored.insert(30, {CommandParamValue::ofFontCall([&](oldapi::VuxFont2* font) {
                            zv_comptr<oldapi::VuxFont2Ex> ex;
                            int32_t number = -1;
                            font->QueryInterface(iids::VuxFont2Ex, ex.putVoid());
                            return ex->GetName(number, seen);
                        })});
    EXPECT_EQ(0, host->exec(cmdid::kFormatFontMore));
    EXPECT_EQ("Calibri", seen);
    EXPECT_TRUE(host->dialogs.runs.empty());
    // One value, but not a font call: the command fails and does not fall back to the dialog.
    store.stored[30] = {CommandParamValue::ofInteger(1)};
    EXPECT_EQ(status::kFail, host->exec(cmdid::kFormatFontMore));
    EXPECT_TRUE(host->dialogs.runs.empty());
    // Two values: not the registry's font call, the dialog opens.
    store.stored[30] = {CommandParamValue::ofInteger(1), CommandParamValue::ofInteger(2)};
    EXPECT_EQ(0, host->exec(cmdid::kFormatFontMore));
    // The run list was empty until now, so this single run belongs to the call with two values.
    EXPECT_EQ(1u, host->dialogs.runs.size());
}

// ---- the template save --------------------------------------------------------------------

TEST_F(ChartCommands, TemplateSaveHandsTheDialogItsList) {
    // The folder comes back below as InitialDir, and the file name set next is what the dialog
    // returns as the user's choice.
    hostsim::Runtime::instance().chartTemplatesFolder = QStringLiteral("/t/charts");
    host->saveDialog.fileNames = QStringList{QStringLiteral("/t/charts/mine.crtx")};
    EXPECT_EQ(0, host->exec(cmdid::kChartSaveTemplate));
    // The whole list is compared, including entries with an empty value such as DefaultFileName,
    // so an entry that is dropped because it is empty fails the test. The FileName "Chart1" is the
    // default name built with number 1.
    const hostsim::FileDialog::Params want = {
        {"Title", "Save Chart Template"},
        {"Options", "0x86006"},
        {"FilterIndex", "1"},
        {"FileName", "Chart1"},
        {"DefaultExt", "crtx"},
        {"DefaultFileName", ""},
        {"Ctl3D", "False"},
        {"Filter", "Chart Template Files(*.crtx)|*.crtx"},
        {"InitialDir", "/t/charts"},
        {"SecurityFilters", ""},
        {"CanCustom", "False"},
        {"BusinessFrom", "FD_Vux_SaveAsChartTemplate"},
    };
    EXPECT_EQ(want, host->saveDialog.lastParams);
    EXPECT_EQ(QStringList{"/t/charts/mine.crtx"}, chartObject->apiChart.savedTemplates);
}

TEST_F(ChartCommands, CancelledTemplateSaveSavesNothing) {
    // Both 0 and -1 count as cancelled. A file name is supplied all the same, so it must be the
    // result state, not a missing name, that stops the save.
    for (int state : {0, -1}) {
        host->dialogs.resultState = state;
        host->saveDialog.fileNames = QStringList{QStringLiteral("/t/x.crtx")};
        // The cast is needed to call saveChartTemplate, which is reached here on the concrete
        // class; the direct call also makes its status visible to the test.
        auto* handler = static_cast<chart::ZCTCommandHandle*>(chart::getCmdChartCommand());
        handler->SetContext(host->charts.layerOf(chartId));
        EXPECT_EQ(status::kFail, handler->saveChartTemplate());
        EXPECT_TRUE(chartObject->apiChart.savedTemplates.isEmpty());
    }
    // The dialog was opened on both passes, so the refusals came from its result and not from an
    // earlier check.
    EXPECT_EQ(2, host->saveDialog.openCount);
}

TEST(ChartTemplateName, OneNumberAndNoFormat) {
    // The pattern is treated as plain text and not as a printf format: only the first %d is
    // replaced. With number 1, "%s%n Diagramm %d %d" becomes "%s%n Diagramm 1 %d", and a pattern
    // without %d comes back unchanged.
    struct Case {
        const char* pattern;
        const char* name;
    } cases[] = {
        {"Chart%d", "Chart1"},
        {"%s%n Diagramm %d %d", "%s%n Diagramm 1 %d"},
        {"Vorlage", "Vorlage"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QLatin1String(c.name), chart::chartTemplateDefaultName(QLatin1String(c.pattern), 1)) << c.pattern;
}

TEST(ChartSaveDialogList, TemplateFolderOnlyWithItsIndex) {
    ZOpenSaveDlgParams with, without;
    // The two calls differ in the title and in the template index. Index 3 adds both
    // TemplateFilterIndex and TemplateDir; index 0 leaves both out although "td" is passed, which
    // gives 12 and 10 entries.
    chart::fillSaveDialogParams(with, "a", "x", QString(), "f", 2, QString(), 0x10, "d", true, 3, "td", "s");
    chart::fillSaveDialogParams(without, "a", "x", QString(), "f", 2, "T", 0x10, "d", true, 0, "td", "s");
    QStringList keys;
    for (const auto& p : with.pairs()) keys << p.first;
    EXPECT_EQ(QStringList({"Title", "Options", "FilterIndex", "FileName", "DefaultExt", "DefaultFileName", "Ctl3D",
                           "Filter", "InitialDir", "TemplateFilterIndex", "TemplateDir", "SecurityFilters"}),
              keys);
    // An empty title is replaced by "Save As", while the "T" of the other list is kept. The checks
    // by position rely on the key order verified just above.
    EXPECT_EQ("Save As", with.pairs()[0].second);
    EXPECT_EQ("0x10", with.pairs()[1].second);
    EXPECT_EQ("True", with.pairs()[6].second);
    EXPECT_EQ("3", with.pairs()[9].second);
    EXPECT_EQ(10, without.pairs().size());
    EXPECT_EQ("T", without.pairs()[0].second);
}

// ---- Get ----------------------------------------------------------------------------------

TEST_F(ChartCommands, EnterAndLeaveTextAreNeverBothVisible) {
    // The title offers to enter or to leave editing depending on its state, and the legend, which
    // has no editable text, offers neither. The two commands share one place, so both must never
    // show together.
    struct Case {
        const char* path;
        bool editing;
        bool enter, leave;
    } cases[] = {{"title", false, true, false}, {"title", true, false, true}, {"legend", false, false, false}};
    for (const Case& c : cases) {
        setState(c.path, "textediting", c.editing ? QVariant(1) : QVariant());
        select(c.path);
        const hostsim::CommandItem enter = state(cmdid::kChartEditText);
        const hostsim::CommandItem leave = state(cmdid::kChartLeaveTextEdit);
        EXPECT_EQ(c.enter, enter.visible) << c.path << c.editing;
        EXPECT_EQ(c.leave, leave.visible) << c.path << c.editing;
        EXPECT_FALSE(enter.visible && leave.visible);
    }
}

TEST_F(ChartCommands, DataLabelCommandsFollowTheSeriesLabels) {
    // The two commands replace each other: labels that exist can be formatted, and deleted ones
    // can be added.
    struct Case {
        bool labelsDeleted;
        bool add, format;
    } cases[] = {{false, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        setState("series1.labels", "deleted", c.labelsDeleted ? QVariant(1) : QVariant());
        select("series1");
        EXPECT_EQ(c.add, state(cmdid::kChartAddDataLabels).visible) << c.labelsDeleted;
        EXPECT_EQ(c.format, state(cmdid::kChartFormatLabels).visible) << c.labelsDeleted;
    }
}

TEST_F(ChartCommands, OrderCommandsAreDisabledOnlyWhileAnElementIsSelected) {
    ICommandHandle* ooui = chart::getCmdChartOOUI();
    ooui->SetContext(host->charts.layerOf(chartId));
    hostsim::CommandItem item;
    // Starts as enabled so that a change would show. Without a selected element the handler
    // reports not handled and leaves the item untouched; with one it takes the command and
    // disables it.
    item.enabled = true;
    EXPECT_EQ(status::kNotHandled, ooui->Get(cmdid::kOrderBringToFront, nullptr, host.get(), &item));
    EXPECT_TRUE(item.enabled);
    select("legend");
    EXPECT_EQ(0, ooui->Get(cmdid::kOrderBringToFront, nullptr, host.get(), &item));
    EXPECT_FALSE(item.enabled);
}

TEST_F(ChartCommands, LineColourFollowsTheElementKind) {
    // Elements that consist only of lines take no fill colour, and a legend entry follows what it
    // stands for: entry1 is marked as belonging to a trendline and is disabled, entry2 is not. The
    // line colour stays enabled for every row.
    struct Case {
        const char* path;
        const char* key;  // a state set on the element first
        bool enabled;
    } cases[] = {
        {"series1.errorbars", nullptr, false}, {"axis2.gridlines", nullptr, false},
        {"series1.leaderlines", nullptr, false}, {"series1.trendline", nullptr, false},
        {"serieslines", nullptr, false},       {"droplines", nullptr, false},
        {"hilolines", nullptr, false},         {"legend.entry1", "trendline", false},
        {"legend.entry2", nullptr, true},      {"legend", nullptr, true},
        {"series1", nullptr, true},            {"title", nullptr, true},
    };
    for (const Case& c : cases) {
        if (c.key) setState(c.path, c.key, 1);
        select(c.path);
        for (uint32_t id : {cmdid::kFillColor, cmdid::kRecentFillColor}) {
            const hostsim::CommandItem item = state(id);
            EXPECT_TRUE(item.visible);
            EXPECT_EQ(c.enabled, item.enabled) << c.path << " " << id;
        }
        EXPECT_TRUE(state(cmdid::kLineColor).enabled) << c.path;
    }
    // A legend entry of a line series takes none.
    setState("series2", "line", 1);
    select("legend.entry2");
    EXPECT_FALSE(state(cmdid::kFillColor).enabled);
}

TEST_F(ChartCommands, PivotButtonsTakeNoColour) {
    select("pivotbuttons", 0);
    for (uint32_t id : {cmdid::kRecentFillColor, cmdid::kFillColor, cmdid::kRecentLineColor, cmdid::kLineColor,
                        cmdid::kRecentShadowColor, cmdid::kShadowColor, cmdid::kRecent3DColor, cmdid::k3DColor}) {
        EXPECT_FALSE(state(id).enabled) << id;
        EXPECT_EQ(0, lastState);
    }
    auto* layer = host->charts.layerOf(chartId);
    // No current model is available for a pivot button, and the questions about shape and font
    // styles answer false as well.
    EXPECT_EQ(nullptr, chart::ZCTEffectCmds::getCurrentModel(layer));
    EXPECT_FALSE(chart::defaultChartEffectCmds().hasShape(layer));
    EXPECT_FALSE(chart::defaultChartEffectCmds().canSetFontStyles(layer));
    // The same calls now answer true, so the answers follow the selection at the time of the call
    // and are not kept from before.
    select("title");
    EXPECT_TRUE(chart::defaultChartEffectCmds().hasShape(layer));
    EXPECT_TRUE(chart::defaultChartEffectCmds().hasTextFrame2(layer));
}

TEST_F(ChartCommands, PivotChartKeepsItsPointsAndSeries) {
    setState("chartarea", "pivot", 1);
    select("series1");
    // Two ways to refuse on a pivot chart: deleting the element is hidden for a series, while
    // deleting the series stays in the menu but is disabled. The legend can still be deleted.
    EXPECT_FALSE(state(cmdid::kChartDeleteElement).visible);
    EXPECT_FALSE(state(cmdid::kChartDeleteSeries).enabled);
    select("legend");
    EXPECT_TRUE(state(cmdid::kChartDeleteElement).enabled);
}

TEST_F(ChartCommands, GridlineCommandsOnAnAxis) {
    // Adding shows only while the gridlines are deleted, and formatting only while they exist, so
    // an axis offers one of the two at a time.
    struct Case {
        uint32_t id;
        bool deleted;
        bool visible;
    } cases[] = {
        {cmdid::kChartAddMinorGridlines, false, false}, {cmdid::kChartAddMinorGridlines, true, true},
        {cmdid::kChartFormatMinorGridlines, false, true}, {cmdid::kChartFormatMinorGridlines, true, false},
    };
    for (const Case& c : cases) {
        setState("axis2.minorgridlines", "deleted", c.deleted ? QVariant(1) : QVariant());
        select("axis2");
        EXPECT_EQ(c.visible, state(c.id).visible) << c.id << c.deleted;
    }
    select("legend");
    // Without an axis the command is visible but disabled, which differs from the hidden state it
    // has on an axis that already shows the gridlines.
    const hostsim::CommandItem other = state(cmdid::kChartAddMinorGridlines);
    EXPECT_TRUE(other.visible);
    EXPECT_FALSE(other.enabled);
}

TEST_F(ChartCommands, FormatSeriesCaptionByKind) {
    select("axis2");
    EXPECT_EQ("Format Axis", state(cmdid::kChartFormatSeries, cmdkind::kCaption).text);
    // The same axis is still selected; changing the chart's main type alone switches its caption
    // to the category label.
    setState("chartarea", "maintype", 0x60000);
    EXPECT_EQ("Format Category Label", state(cmdid::kChartFormatSeries, cmdkind::kCaption).text);
    select("series1.label0");
    EXPECT_EQ("Format Data Point", state(cmdid::kChartFormatSeries, cmdkind::kCaption).text);
}

// ---- the layer's selection handler and the pivot tool -------------------------------------

TEST_F(ChartCommands, F4IsKeptOnlyInTheWordProcessor) {
    // The key is kept, with a result of 0, only for "hoz" and without Shift. In every other row it
    // is reported as not handled and can go on to the host.
    struct Case {
        const char* app;
        VUX_ShiftState ss;
        HRESULT want;
    } cases[] = {{"hoz", 0, 0}, {"hoz", shift::kShift, kNotHandled}, {"duv", 0, kNotHandled}, {"wpp", 0, kNotHandled}};
    for (const Case& c : cases) {
        // The name is read when the key arrives, so it has to be set before each call.
        hostsim::Runtime::instance().appName = QLatin1String(c.app);
        EXPECT_EQ(c.want, chartLayer->OnKeyboard(keyev::kKeyDown, vk::kF4, c.ss)) << c.app << c.ss;
    }
}

TEST_F(ChartCommands, ArrowsWalkTheElementTree) {
    select("legend");
    EXPECT_EQ(0, chartLayer->OnKeyboard(keyev::kKeyDown, vk::kRight, 0));
    // Only checks that the selection moved; which element comes next is left open.
    EXPECT_NE("legend point=-1", selection());
}

TEST_F(ChartCommands, PressOverSelectedUserShapesSelectsTheRoot) {
    for (bool selected : {false, true}) {
        chartShape()->props.insert("usershapes", selected ? "selected" : "none");
        for (VUX_MouseEvent ev : {mouse::kLButtonDown, mouse::kRButtonDown}) {
            log();
            // The press is passed on as not handled in every case. Selecting the root is a side
            // effect that happens only when user shapes were selected, and for both mouse buttons.
            EXPECT_EQ(kNotHandled, chartLayer->OnMouse(ev, 0, 10, 10));
            EXPECT_EQ(selected, has(log(), "chart root select 0")) << selected << ev;
        }
    }
}

TEST_F(ChartCommands, PivotButtonOpensItsFieldList) {
    using Tool = zbase::ZComObject<chart::ZCTPivotFieldBtnHandler, zbase::ZMultiThreadModel>;
    Tool* tool = nullptr;
    ASSERT_EQ(0, Tool::CreateInstance(&tool));
    hostsim::ChartElementTreeLayer* treeLayer = host->charts.treeOf(chartId);
    // The tool works on the tree layer it is given here, so this has to come before the first
    // OnEnterUil.
    tool->Init(treeLayer);
    QPointF screen;
    // Converts the same point that is passed to the tool below, because the field list is placed
    // in screen coordinates.
    ASSERT_EQ(0, treeLayer->viewToScreen(QPointF(300, 450), &screen));
    struct Case {
        const char* path;
        VUX_MouseEvent ev;
        bool lists;
    } cases[] = {{"pivotbuttons", mouse::kLButtonDown, true},
                 {"pivotbuttons", mouse::kRButtonDown, false},
                 {"databuttons", mouse::kLButtonDown, false},
                 {"legend", mouse::kLButtonDown, false}};
    for (const Case& c : cases) {
        select(c.path, 1);
        log();
        const HRESULT hr = tool->OnEnterUil(VUX_HitTest(), c.ev, 0, 300, 450);
        // A left press returns 0 even where no list opens, as on the data buttons and the legend;
        // a right press is left to others.
        EXPECT_EQ(c.ev == mouse::kLButtonDown ? 0 : kNotHandled, hr) << c.path;
        // The list is expected 2 to the left of and 2 below the pressed point: a screen point of
        // (300, 450) gives 298,452. The button number is the point selected above.
        const QString want = QStringLiteral("source field-list %1 button=1 at %2,%3")
                                 .arg(QLatin1String(c.path))
                                 .arg(screen.toPoint().x() - 2)
                                 .arg(screen.toPoint().y() + 2);
        const QStringList lines = log();
        EXPECT_EQ(c.lists, has(lines, want)) << c.path << " " << lines.join(" | ").toStdString();
        // The tool finishes its work within the press and must not stay behind as the active mouse
        // tool.
        EXPECT_FALSE(tree->IsInLocalUil());
    }
    tool->Release();
}

// The pivot tool as the host makes it for each element tree.
IZMouseLocalUil* makePivotTool(AbstractLayerControl* tree) {
    using Tool = zbase::ZComObject<chart::ZCTPivotFieldBtnHandler, zbase::ZMultiThreadModel>;
    // Gives null if the tool cannot be created. Otherwise the tool is returned initialised and
    // without a Release here, so its reference passes to the caller.
    Tool* tool = nullptr;
    if (FAILED(Tool::CreateInstance(&tool))) return nullptr;
    tool->Init(tree);
    return tool;
}

// Sends real presses through the chart, so the tool is reached by the host's own routing and not
// called directly as in the test above.
class PivotRoute : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        // The factory has to be in place before make(), since the host asks it for a tool when it
        // builds an element tree.
        hostsim::ChartPivotTools::setFactory(&makePivotTool);
        make();
    }
    // The factory is static and would otherwise stay set for the tests that follow.
    void TearDown() override { hostsim::ChartPivotTools::setFactory(nullptr); }
    // A point on a button of a pivot element: its drop-down arrow's right end, or its middle.
    QPoint onButton(const char* path, int button, bool arrow) {
        const QRectF f = chartObject->frame(chartObject->indexOf(QLatin1String(path)));
        // An element may report no buttons; counting it as one keeps the division below valid.
        const int n = std::max(1, int(chartObject->elementAt(QLatin1String(path))->fieldButtonCount()));
        const double w = f.width() / n;
        // The buttons share the width equally. With x = 100, width 200 and two buttons, button 1
        // gives 100 + 2 * 100 - 1 = 299 for the arrow and 100 + 1.5 * 100 - 1 = 249 for the
        // middle. The -1 keeps the arrow's point inside the button.
        return QPoint(int(f.x() + (button + (arrow ? 1.0 : 0.5)) * w) - 1, int(f.center().y()));
    }
};

TEST_F(PivotRoute, APressOnAButtonsArrowOpensTheCategoryFieldListOnly) {
    // A list opens only when both conditions hold: the press is on the arrow, and the button
    // belongs to "pivotbuttons".
    struct Case {
        const char* path;
        int button;
        bool arrow;
        bool lists;
    } cases[] = {{"pivotbuttons", 1, true, true},
                 {"pivotbuttons", 0, true, true},
                 {"pivotbuttons", 1, false, false},  // the button itself moves
                 {"databuttons", 0, true, false}};
    for (const Case& c : cases) {
        const QPoint at = onButton(c.path, c.button, c.arrow);
        QPointF screen;
        ASSERT_EQ(0, host->charts.treeOf(chartId)->viewToScreen(QPointF(at), &screen));
        host->log.take();
        press(at);
        // The press selects the button in every case, also where no list follows.
        EXPECT_EQ(QStringLiteral("%1 point=%2").arg(QLatin1String(c.path)).arg(c.button), selection()) << c.path;
        const QString want = QStringLiteral("source field-list %1 button=%2 at %3,%4")
                                 .arg(QLatin1String(c.path))
                                 .arg(c.button)
                                 .arg(screen.toPoint().x() - 2)
                                 .arg(screen.toPoint().y() + 2);
        const QStringList lines = host->log.take();
        EXPECT_EQ(c.lists, lines.contains(want)) << c.path << c.button << " " << lines.join(" | ").toStdString();
        // Not checked for a press on the middle, which starts moving the button and may therefore
        // keep a mouse tool active until the release.
        if (c.arrow) EXPECT_FALSE(tree->IsInLocalUil()) << c.path;
        // Ends the press, so the next case does not start in the middle of a drag.
        release(at);
    }
}

}  // namespace
}  // namespace charttest
