// The selection handler of a chart's element tree over the stand-in chart:
// presses and their shift bits, Delete, the format commands, the element
// menus, the painted selection marks and the source data's highlight. The
// chart C lies at 1000,1000 (6000 x 4000); events go to the element tree's
// control, or through the page, which hands them to the active chart first.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <memory>

#include "chart/chart_selection_handler.h"
#include "chart_fixture.h"
#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"

namespace {

using charttest::kNotHandled;
using charttest::kOrigin;

// Drives a chart's element tree with presses, keys, commands, right-button releases and touches,
// and compares the outcome with the selection text, the undo stack, the log, the shown menus and
// the painted rectangles. Apart from the plain sampling table, a test builds its chart with
// make(), often sets a start selection, and sends events through the tree or the fixture's
// helpers. What one event leaves behind stays in host and chartObject for the next, so some tables
// clear the selection or rebuild the host for each row, while others chain their rows on purpose.
// A result of 0 means the event was taken, kNotHandled that it goes on.
class ChartHandlerTest : public charttest::ChartFixture {};

// ---- presses ----------------------------------------------------------------------------

TEST_F(ChartHandlerTest, APressesShiftBitsDecideWhetherItSelects) {
    // The selection column is the text of selection(): the element's path and its point index, -1
    // for no single point, or "-" when nothing is selected.
    struct Row {
        const char* name;
        VUX_ShiftState ss;
        HRESULT result;
        const char* selection;
    };
    const Row kRows[] = {
        {"plain", 0, 0, "series1 point=-1"},
        {"no-select bit 0x40 goes on", 0x40, kNotHandled, "-"},
        {"hit-test-only bit 0x100 is swallowed", 0x100, 0, "-"},
    };
    make();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // The plain row leaves series1 selected, so without this the two rows that must select
        // nothing would read that instead of "-".
        chartObject->selection.clear();
        // The press lands on point 1, yet the plain row expects series1 with point -1: a first
        // press takes the whole series.
        EXPECT_EQ(row.result, press(centreOf("series1.point1"), row.ss));
        EXPECT_EQ(QLatin1String(row.selection), selection());
    }
}

TEST_F(ChartHandlerTest, APressOnTheChartsFrameClearsTheSelectionAndGoesOn) {
    make();
    select("legend");
    EXPECT_EQ(kNotHandled, press(QPoint(100, 100)));
    EXPECT_EQ("-", selection());
    // With nothing selected the source data highlight is "all", not empty.
    EXPECT_EQ("all", chartObject->sourceData.what);
}

TEST_F(ChartHandlerTest, ClicksGoFromTheContainerToItsPart) {
    struct Row {
        const char* target;
        // The right-button row comes while series1 is selected and leaves it so; the left click
        // after it narrows the selection to point 1.
        bool right;
        const char* after;
    };
    // Each row clicks after the one before it.
    const Row kRows[] = {
        {"series1.point1", false, "series1 point=-1"}, {"series1.point1", true, "series1 point=-1"},
        {"series1.point1", false, "series1 point=1"},  {"series2.point0", false, "series2 point=-1"},
        {"series1.label2", false, "series1.labels point=-1"}, {"series1.label2", false, "series1.label2 point=2"},
        {"legend.entry2", false, "legend.entry2 point=-1"},
    };
    make();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.target);
        EXPECT_EQ(0, press(centreOf(row.target), 0, row.right));
        // A point and a label each need two clicks, the first taking series1 or series1.labels. A
        // narrowed label also reports its index, as in "series1.label2 point=2". The legend entry
        // is taken by its first click, with no stop at the legend.
        EXPECT_EQ(QLatin1String(row.after), selection());
        // The release ends a tool the press entered.
        release(centreOf(row.target), row.right);
    }
}

// A tool is entered only for an element the press may drag; its release leaves it.
TEST_F(ChartHandlerTest, APressOnASelectedElementEntersItsToolUntilTheRelease) {
    make();
    select("legend");
    host->log.take();
    // One unit inside the legend's left edge at 4680 and left of its entries, so the press hits
    // the legend itself and the selection does not move to an entry.
    EXPECT_EQ(0, press(QPoint(4681, 1500)));
    EXPECT_TRUE(tree->IsInLocalUil());
    EXPECT_EQ("legend point=-1", selection());
    release(QPoint(4681, 1500));
    EXPECT_FALSE(tree->IsInLocalUil());
    EXPECT_EQ("legend point=-1", selection());
}

// ---- Delete -------------------------------------------------------------------------------

TEST_F(ChartHandlerTest, DeleteGoesByTheSelectionsType) {
    // Removing and clearing are separate states: the plot area ends up cleared but not deleted,
    // still in one undo step.
    struct Row {
        const char* name;
        const char* select;  // null: nothing
        bool locked;
        HRESULT result;
        bool deleted;
        bool cleared;
        int steps;
    };
    const Row kRows[] = {
        {"nothing selected", nullptr, false, kNotHandled, false, false, 0},
        {"the chart area", "chartarea", false, kNotHandled, false, false, 0},
        {"the legend", "legend", false, 0, true, false, 1},
        {"the legend, edit-locked", "legend", true, 0, false, false, 0},
        {"the plot area is cleared", "plotarea", false, 0, false, true, 1},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // A deletion, an edit lock and the undo steps would carry over into the next row, so each
        // row gets its own host. SetUp has to be called by hand because gtest ran it only for the
        // first host.
        host = std::make_unique<hostsim::Host>();
        SetUp();
        make();
        // The lock makes Delete return 0 rather than kNotHandled: the key is used up, so it does
        // not go on, but nothing is deleted and no step appears.
        if (row.locked) chartShape()->props.insert(QStringLiteral("editlock"), QStringLiteral("1"));
        if (row.select) select(row.select);
        // Counted after the chart is made and the element selected, so that only steps of the key
        // itself are compared.
        const int before = host->transactions.undoStack().size();
        EXPECT_EQ(row.result, key(vk::kDelete));
        // The row that selects nothing checks the legend, as an element that must survive the key.
        const char* path = row.select ? row.select : "legend";
        EXPECT_EQ(row.deleted, deleted(path));
        EXPECT_EQ(row.cleared, chartObject->state(chartObject->indexOf(QLatin1String(path)), "cleared").toInt() == 1);
        EXPECT_EQ(before + row.steps, host->transactions.undoStack().size());
        // last() needs a non-empty stack, which the rows without a step do not guarantee.
        if (row.steps)
            EXPECT_EQ("CHART_DELETE_CHART_PART", host->transactions.undoStack().last().key);
    }
}

TEST_F(ChartHandlerTest, AFailingAutomationChartIsTheKeysAnswer) {
    make();
    select("legend");
    host->faults.fail(QStringLiteral("Chart.GetApiChart"));
    // The failure itself is returned, not kNotHandled, so the key does not look like one that
    // nobody wanted.
    EXPECT_EQ(status::kFail, key(vk::kDelete));
    EXPECT_FALSE(deleted("legend"));
}

// ---- commands -----------------------------------------------------------------------------

TEST_F(ChartHandlerTest, TheFormatCommandsSelectTheRelatedElement) {
    // A command that returns kNotHandled must leave the selection alone, so those rows repeat the
    // selected path in the last column.
    struct Row {
        uint32_t id;
        const char* select;
        HRESULT result;
        const char* after;
    };
    const Row kRows[] = {
        {45013, "legend.entry1", 0, "legend point=-1"},
        {45014, "legend.entry2", 0, "series2 point=-1"},
        {45015, "legend", kNotHandled, "legend point=-1"},
        {45016, "legend", kNotHandled, "legend point=-1"},
        {45017, "axis2.gridlines", 0, "axis2 point=-1"},
        {45017, "legend", kNotHandled, "legend point=-1"},
        {45018, "series1", 0, "series1.labels point=-1"},
        {45020, "axis2", 0, "axis2.gridlines point=-1"},
        {45019, "axis2", 0, "axis2.minorgridlines point=-1"},
        {45020, "axis1", kNotHandled, "axis1 point=-1"},
        {45019, "axis1", 0, "axis1.minorgridlines point=-1"},
        {45013, "series1.label1", 0, "series1.datalabel1 point=-1"},
        {45021, "legend", kNotHandled, "legend point=-1"},
    };
    make();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.id);
        // Set anew for every row, because a command that succeeds moves the selection: 45017 goes
        // from axis2.gridlines to axis2, and 45020 from axis2 back to its gridlines.
        select(row.select);
        EXPECT_EQ(row.result, tree->OnCommand(GUID(), row.id, 0, nullptr));
        EXPECT_EQ(QLatin1String(row.after), selection());
    }
}

// ---- menus ----------------------------------------------------------------------------------

TEST_F(ChartHandlerTest, EachElementKindHasItsMenu) {
    // The point decides between two menus for the same path: series1 with point 1 gets the data
    // point's menu, with -1 or 7 the series' menu.
    struct Row {
        const char* path;
        int64_t point;
        const char* menu;
    };
    const Row kRows[] = {
        {"series1", 1, "Data Point Popup Menu"}, {"series1", -1, "Format Data Series"},
        {"series1", 7, "Format Data Series"},    {"plotarea", -1, "Plot Area"},
        {"series1.part", -1, "Plot Area"},       {"upbars", -1, "Up Bars Popup Menu"},
        {"downbars", -1, "Down Bars Popup Menu"}, {"legend", -1, "Legend Key Popup Menu"},
        {"series1.label0", 0, "Data Label Popup Menu"}, {"axis1", -1, "Format Axis"},
        {"pivotbuttons", -1, "Pivot Field Button Popup Menu"}, {"series1.datalabel1", -1, "Data Label Popup Menu"},
        {"axis2.minorgridlines", -1, "Gridlines Popup Menu"},
    };
    make();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.path);
        chart::ZCTModel* model = chartObject->elementAt(QLatin1String(row.path));
        // The name is asked for directly from model, type and point, so no selection or event is
        // involved.
        EXPECT_EQ(QLatin1String(row.menu), chart::ZCTSelectionHandler::elementMenuName(model, model->type(), row.point));
    }
}

TEST_F(ChartHandlerTest, TheBarOpensOneUnitRightOfTheScreenPointAndAPendingNameWins) {
    make();
    select("plotarea");
    const QPoint at(1234, 2345);
    EXPECT_EQ(0, tree->OnMouse(mouse::kRButtonUp, 0, at.x(), at.y()));
    ASSERT_FALSE(host->commandBars.shown.isEmpty());
    // The event is in the chart's own coordinates while layerToScreen takes the layer's, hence the
    // origin: 1234,2345 becomes 2234,3345 for a chart at 1000,1000.
    const QPointF screen = host->view.layerToScreen(QPointF(at) + kOrigin);
    EXPECT_EQ("Plot Area", host->commandBars.shown.last().name);
    // The unit is added before the cut to an integer, and the cut goes towards zero. The order
    // matters left of the screen's origin: -0.5 gives 0 this way, but would give 1 if it were cut
    // first.
    EXPECT_EQ(QPoint(int(std::trunc(screen.x() + 1.0)), int(std::trunc(screen.y()))), host->commandBars.shown.last().at);

    // The plot area stays selected, so its own menu would open again if the pending name did not
    // take precedence.
    host->popupNameOverride = QStringLiteral("Pending Menu");
    EXPECT_EQ(0, tree->OnMouse(mouse::kRButtonUp, 0, at.x(), at.y()));
    EXPECT_EQ("Pending Menu", host->commandBars.shown.last().name);
}

TEST_F(ChartHandlerTest, ListenersHearOfAMenuFromTheMouseOnly) {
    make();
    select("legend");
    // Registers interest in this one menu; the log then shows whether the listener was called.
    host->commandBars.listeners.names.insert(QStringLiteral("Legend Key Popup Menu"));
    host->log.take();
    tree->OnMouse(mouse::kRButtonUp, 0, 10, 10);
    EXPECT_TRUE(host->log.take().contains("popup-listener Legend Key Popup Menu 1 0 0 0 0 0"));
    EXPECT_EQ(0, key(vk::kApps));
    // take() empties the log, so one copy is kept for both checks below.
    const QStringList keyed = host->log.take();
    // Joined into one text because contains() on a list matches whole entries only, while here no
    // entry may hold the word, whatever numbers follow it.
    EXPECT_FALSE(keyed.join('\n').contains("popup-listener"));
    EXPECT_TRUE(keyed.contains("menu Legend Key Popup Menu"));
}

TEST_F(ChartHandlerTest, ALongTouchOpensTheMenu) {
    make();
    tagVUX_TouchGesture g;
    g.kind = 2;
    g.phase = 1;
    const QPoint p = centreOf("legend.entry1");
    g.x = p.x();
    g.y = p.y();
    // Emptied first, so that a bar found afterwards must come from this touch.
    host->commandBars.shown.clear();
    EXPECT_EQ(0, tree->OnTouchGesture(g));
    ASSERT_FALSE(host->commandBars.shown.isEmpty());
    // The same gesture, moved off the elements, is passed on instead of opening a menu.
    g.x = 100, g.y = 100;  // the chart's frame
    EXPECT_EQ(kNotHandled, tree->OnTouchGesture(g));
}

// ---- painting and the highlight -------------------------------------------------------------

QStringList rectsPainted(LayerUilControl* control) {
    // An identity transform and a scale of 1 record the calls without a real paint device.
    hostsim::RecordingPainter painter(nullptr, QTransform(), 1.0);
    control->OnPaint(&painter, nullptr);
    QStringList rects;
    for (const QString& call : painter.calls())
        if (call.startsWith("drawRect ")) rects << call;
    return rects;
}

TEST_F(ChartHandlerTest, AllLabelsOfASeriesPaintAtMostSixteenMarks) {
    // One series with forty points has forty labels, well over the sixteen marks allowed.
    make(1, 40);
    select("series1.labels");
    EXPECT_EQ(16, rectsPainted(tree).size());
    select("axis1");
    EXPECT_EQ(15, rectsPainted(tree).size());
    // Deleted labels are not painted; ten of forty still fill ten marks.
    for (int i = 10; i < 40; ++i)
        chartObject->setState(chartObject->indexOf(QStringLiteral("series1.label%1").arg(i)), "deleted", 1);
    select("series1.labels");
    EXPECT_EQ(10, rectsPainted(tree).size());
    // A single point gets one mark, even though its series has forty points.
    select("series1", 3);
    EXPECT_EQ(1, rectsPainted(tree).size());
    select("chartarea");
    EXPECT_TRUE(rectsPainted(tree).isEmpty());
}

TEST_F(ChartHandlerTest, SamplingTakesEachIndexOnce) {
    struct Row {
        int32_t n, limit;
        QVector<int32_t> out;
    };
    // The expected indices are i * n / limit, cut to an integer. For 40 and 16 the stride is 2.5,
    // giving 0, 2, 5, 7 and so on up to 37. For 17 and 16 it is 1.0625, so the last is 15 and
    // index 16 is left out. With n at or below the limit every index appears once, and 0 gives an
    // empty list.
    const Row kRows[] = {
        {40, 16, {0, 2, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 30, 32, 35, 37}},
        {10, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {17, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {0, 16, {}},
    };
    for (const Row& row : kRows) EXPECT_EQ(row.out, chart::ZCTSelectionHandler::sampleIndices(row.n, row.limit)) << row.n;
}

TEST_F(ChartHandlerTest, TheSourceDataHighlightFollowsTheSelection) {
    // The highlight counts series from 0, so a click in series2 expects "series 1". What is
    // highlighted and whether it is shown are checked separately.
    struct Row {
        const char* target;
        const char* highlight;
        bool shown;
    };
    const Row kRows[] = {
        {"plotarea", "all", true},  // pressed beside the points
        {"series2.point0", "series 1", true},
        {"legend", "none", false},
    };
    make();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.target);
        // Without this a click would build on the row before it and could narrow to a part instead
        // of selecting the container.
        chartObject->selection.clear();
        click(QLatin1String(row.target) == QLatin1String("plotarea") ? QPoint(800, 700) : centreOf(row.target));
        EXPECT_EQ(QLatin1String(row.highlight), chartObject->sourceData.what);
        EXPECT_EQ(row.shown, chartObject->sourceData.shown);
    }
    // The last row left the legend selected and the highlight at "none"; Tab turns it to "whole"
    // from there.
    EXPECT_EQ(0, key(vk::kTab));
    EXPECT_EQ("whole", chartObject->sourceData.what);
    // With this property at 0 the same key is no longer taken and goes on.
    chartShape()->props.insert(QStringLiteral("sourcedata"), QStringLiteral("0"));
    EXPECT_EQ(kNotHandled, key(vk::kTab));
}

TEST_F(ChartHandlerTest, ArrowsWalkFromTheSelectionButNotFromTheChartAreaAlone) {
    make();
    select("legend");
    EXPECT_EQ(0, key(vk::kRight));
    EXPECT_EQ("legend.entry1 point=-1", selection());
    select("chartarea");
    EXPECT_EQ(kNotHandled, key(vk::kRight));
    // Ctrl makes the difference: from the chart area the plain arrow goes on, but with Ctrl it is
    // taken.
    EXPECT_EQ(0, tree->OnKeyboard(keyev::kKeyDown, vk::kRight, shift::kCtrl));
}

}  // namespace

namespace {

// A delete the chart refuses leaves no step and the element in place.
TEST_F(ChartHandlerTest, ARefusedDeleteLeavesNoStep) {
    make();
    select("legend");
    // The fault is on the delete call itself, whereas the earlier failure test stops at getting
    // the automation chart.
    host->faults.fail(QStringLiteral("Chart.Delete"));
    EXPECT_EQ(status::kFail, key(vk::kDelete));
    EXPECT_FALSE(deleted("legend"));
    // Expects the whole stack to be empty, so it also relies on make() and select() adding no step
    // of their own.
    EXPECT_TRUE(host->transactions.undoStack().isEmpty());
    // A transaction left open by the failed delete would show here as a depth above 0, even with
    // an empty stack.
    EXPECT_EQ(0, host->transactions.depth());
}

}  // namespace

#include "chart/chart_local_tools.h"

namespace {

// Counts the presses it is entered with, and declines them as the chart tools do.
class ProbeTool : public chart::ZCTLocalUilBase {
public:
    // Recording comes before the refusal, so a press counts even though the tool is never entered
    // and cannot take the events that follow.
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent, VUX_ShiftState, int, int) override {
        codes.append(hit.code);
        return status::kFail;
    }
    QVector<uint32_t> codes;
};

// The first click on a point or a label selects its container and starts no
// tool; the next one starts the tool of the part, counted as group 6.
TEST_F(ChartHandlerTest, OnlyAPressThatMaySelectThePartStartsItsTool) {
    make();
    zbase::ZComObject<ProbeTool, zbase::ZMultiThreadModel>* probe = nullptr;
    ASSERT_EQ(0, (zbase::ZComObject<ProbeTool, zbase::ZMultiThreadModel>::CreateInstance(&probe)));
    IZMouseLocalUils* registry = nullptr;
    // The interface comes with a reference, which is released at the end of the test.
    tree->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    ASSERT_TRUE(registry);
    // The one probe stands under three codes, so its list shows both which tool was started and in
    // what order. 0x60003 is missing from the expected list: neither first click may start it.
    registry->RegisterLocalUil(0x60003, probe);
    registry->RegisterLocalUil(0x60009, probe);
    registry->RegisterLocalUil(0x6000A, probe);
    // This click selects series1 and the next one series1.labels; both only reach a container, so
    // the probe must still be empty.
    click(centreOf("series1.point1"));
    click(centreOf("series1.label0"));
    EXPECT_TRUE(probe->codes.isEmpty());
    // series1.labels is selected by now, so this click may take label0 itself and starts the tool
    // under 0x60009.
    click(centreOf("series1.label0"));
    click(QPoint(4681, 1500));  // the legend: its first click may move it
    EXPECT_EQ((QVector<uint32_t>{0x60009, 0x6000A}), probe->codes);
    registry->Release();
    probe->Release();
}

}  // namespace
