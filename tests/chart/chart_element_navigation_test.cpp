// The arrow keys on a chart's element tree over the stand-in chart (2 series
// of 3 points unless a row says otherwise): each key goes through the layer
// control to the selection handler, which walks to the next element.
#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>
#include <vector>

#include "chart/chart_element_navigation.h"
#include "chart_fixture.h"

namespace {

using charttest::kNotHandled;

// Adds row-style state setup to the chart fixture. Both the parameterised rows and the single
// tests below build on it, and each of them must call make before apply, because setState works on
// the chart object that make creates.
class ChartKeysTest : public charttest::ChartFixture {
protected:
    // "PATH KEY=VALUE" lines applied before the key.
    void apply(const std::vector<const char*>& states) {
        // For "series2 order=5" the split at the space gives the path series2 and the pair
        // order=5, and the split at the equals sign gives the key order and the value 5. The value
        // goes on as text, not as a number.
        for (const char* line : states) {
            const QStringList words = QString::fromLatin1(line).split(QLatin1Char(' '));
            // A path or value with a space in it would give more than two words. The assertion
            // then leaves apply only, so the test body still goes on to send its key with the
            // remaining states unset.
            ASSERT_EQ(2, words.size()) << line;
            const QStringList kv = words[1].split(QLatin1Char('='));
            // setState receives raw pointers into these two arrays, so they are held in named
            // variables that live until the call has returned.
            const QByteArray path = words[0].toLatin1(), key = kv[0].toLatin1();
            setState(path.constData(), key.constData(), kv[1]);
        }
    }
};

// One walk as data: the states are applied, the start is selected, the key is sent and the
// selection is compared. Rows are filled by position, so a row that sets series has to give states
// as well; the others can stop after the expected selection.
struct KeyRow {
    const char* name;
    const char* from;  // the selected element, null: nothing
    // The point within the selected element, counted from 0, or -1 for the element as a whole. It
    // is not used when from is null.
    int64_t point;
    uint32_t key;
    VUX_ShiftState ss;
    // Compared as text with what selection() returns, so it needs the exact form "PATH point=I",
    // with point=-1 also for elements that have no points.
    const char* to;  // the selection after the key
    std::vector<const char*> states = {};
    // The number of points is not part of a row: it is fixed at 3, which is why the last point or
    // label in the table is 2.
    int series = 2;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyRow. It makes a failing row show its sentence instead of a dump of its bytes.
void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }

const VUX_ShiftState kCtrl = shift::kCtrl, kAlt = shift::kAlt;

// The position of a row is also its test name, so a row put in the middle renumbers those after
// it. An example of the order rule: with series2 at order 5 and series3 at order 1, Right on the
// last point of series1 gives series3. With series1 at order 9 no series follows it, and the same
// key goes on to the series lines.
const KeyRow kKeyRows[] = {
    // Data points (Left/Right walk into a series' points).
    {"right on a point goes to the next point", "series1", 0, vk::kRight, 0, "series1 point=1"},
    {"right on the last point gives the next series by order as a whole", "series1", 2, vk::kRight, 0,
     "series2 point=-1"},
    {"the next series by order, not by index", "series1", 2, vk::kRight, 0, "series3 point=-1",
     {"series2 order=5", "series3 order=1"}, 3},
    {"no series after the last by order: the walk goes on to the series lines", "series1", 2, vk::kRight, 0,
     "serieslines point=-1", {"series1 order=9"}},
    {"left on point 0 gives the same series as a whole", "series2", 0, vk::kLeft, 0, "series2 point=-1"},
    {"right on a whole series gives its point 0", "series2", -1, vk::kRight, 0, "series2 point=0"},
    {"left on a whole series gives the series before by order at its last point", "series2", -1, vk::kLeft, 0,
     "series1 point=2"},
    {"left on the first series walks back to the gridlines, minor first", "series1", -1, vk::kLeft, 0,
     "axis2.minorgridlines point=-1"},
    {"up on a point gives the next series by order", "series1", 1, vk::kUp, 0, "series2 point=-1"},
    {"the walk back into the points passes area series over", "serieslines", -1, vk::kLeft, 0, "series1 point=2",
     {"series2 area=1"}},
    // The plot area, the chart area and the end of the cycles.
    {"down from the plot area wraps through the terminator to the pivot buttons", "plotarea", -1, vk::kDown, 0,
     "seriesbuttons point=0"},
    {"without pivot buttons down from the plot area gives the data table", "plotarea", -1, vk::kDown, 0,
     "datatable point=-1",
     {"pivotbuttons deleted=1", "databuttons deleted=1", "seriesbuttons deleted=1", "filterbuttons buttons=0"}},
    {"left from the plot area without a modifier skips the chart area", "plotarea", -1, vk::kLeft, 0,
     "seriesbuttons point=0"},
    {"left from the plot area with ctrl reaches the chart area", "plotarea", -1, vk::kLeft, kCtrl,
     "chartarea point=-1"},
    {"left from the plot area with alt reaches the chart area", "plotarea", -1, vk::kLeft, kAlt,
     "chartarea point=-1"},
    {"with ctrl and nothing selected the chart walks to the plot area", nullptr, -1, vk::kRight, kCtrl,
     "plotarea point=-1"},
    // Legend entries.
    {"up on a legend entry continues from the legend", "legend.entry1", -1, vk::kUp, 0, "axis2 point=-1"},
    {"right on the legend goes into its first entry", "legend", -1, vk::kRight, 0, "legend.entry1 point=-1"},
    {"right on a legend entry gives the next entry", "legend.entry1", -1, vk::kRight, 0, "legend.entry2 point=-1"},
    {"right on the last entry walks on to the axes", "legend.entry2", -1, vk::kRight, 0, "axis2 point=-1"},
    {"a hidden legend is passed over", "plotarea", -1, vk::kUp, 0, "axis2 point=-1", {"legend hidden=1"}},
    // Axes, their titles and gridlines, by the places of their position types.
    {"right on the primary vertical axis gives the primary horizontal one", "axis2", -1, vk::kRight, 0,
     "axis1 point=-1"},
    {"left on the primary vertical axis walks back to the last legend entry", "axis2", -1, vk::kLeft, 0,
     "legend.entry2 point=-1"},
    {"a secondary horizontal axis comes first", "axis2", -1, vk::kLeft, 0, "axis1 point=-1", {"axis1 position=4"}},
    {"an axis title goes to the next axis's title", "axis2.title", -1, vk::kRight, 0, "axis1.title point=-1"},
    {"a hidden axis title is passed over", "axis2.title", -1, vk::kRight, 0, "series1.labels point=-1",
     {"axis1.title hidden=1"}},
    {"the chart title walks on to the first shown axis title", "title", -1, vk::kRight, 0, "axis2.title point=-1"},
    {"gridlines go along their list: major before minor", "axis2.gridlines", -1, vk::kRight, 0,
     "axis2.minorgridlines point=-1"},
    {"before the value axis's lines come the category axis's", "axis2.gridlines", -1, vk::kLeft, 0,
     "axis1.minorgridlines point=-1"},
    {"deleted gridlines are no entry", "axis2.gridlines", -1, vk::kRight, 0, "series1 point=-1",
     {"axis2.minorgridlines deleted=1"}},
    // Data labels.
    {"right on a label gives the next label of its series", "series1.label0", 0, vk::kRight, 0,
     "series1.label1 point=1"},
    {"right on the last label gives the next series' labels", "series1.label2", 2, vk::kRight, 0,
     "series2.labels point=-1"},
    {"deleted labels are passed over", "series1.label0", 0, vk::kRight, 0, "series1.label2 point=2",
     {"series1.datalabel1 deleted=1"}},
    {"left on label 0 gives all labels of its series", "series1.label0", 0, vk::kLeft, 0, "series1.labels point=-1"},
    {"right on all labels gives label 0", "series2.labels", -1, vk::kRight, 0, "series2.label0 point=0"},
    {"left on all labels gives the last label of the series before", "series2.labels", -1, vk::kLeft, 0,
     "series1.label2 point=2"},
    {"up on a label continues from its series' labels", "series1.label1", 1, vk::kUp, 0, "series2.labels point=-1"},
    {"up passes over a series whose labels are deleted", "series1.labels", -1, vk::kUp, 0, "series3.labels point=-1",
     {"series2.labels deleted=1"}, 3},
    // Trendlines, error bars, up/down bars, pivot field buttons.
    {"a trendline goes to the next series' trendline", "series1.trendline", -1, vk::kRight, 0,
     "series2.trendline point=-1"},
    {"after the last trendline the walk goes on to the drop lines", "series2.trendline", -1, vk::kRight, 0,
     "droplines point=-1"},
    {"a step before the first trendline label walks back to the last label", "series1.trendline.label", -1,
     vk::kLeft, 0, "series2.label2 point=2"},
    {"a trendline label goes to the next series' label", "series1.trendline.label", -1, vk::kRight, 0,
     "series2.trendline.label point=-1"},
    {"error bars go to the next series' error bars", "series1.errorbars", -1, vk::kRight, 0,
     "series2.errorbars point=-1"},
    {"after the last error bars comes the data table", "series2.errorbars", -1, vk::kRight, 0, "datatable point=-1"},
    {"up bars go right to the down bars", "upbars", -1, vk::kRight, 0, "downbars point=-1"},
    {"down bars go left to the up bars", "downbars", -1, vk::kLeft, 0, "upbars point=-1"},
    {"up bars going left walk back to the high-low lines", "upbars", -1, vk::kLeft, 0, "hilolines point=-1"},
    {"back from the error bars the walk takes the up bars", "series1.errorbars", -1, vk::kLeft, 0,
     "upbars point=-1"},
    {"forward the walk takes the up bars", "hilolines", -1, vk::kRight, 0, "upbars point=-1"},
    {"a pivot button goes to the next one of its group", "pivotbuttons", 0, vk::kRight, 0, "pivotbuttons point=1"},
    {"past a group's last button comes the next group with buttons", "pivotbuttons", 1, vk::kRight, 0,
     "seriesbuttons point=0"},
    {"before the data buttons' first one the walk goes on to the data table", "databuttons", 0, vk::kLeft, 0,
     "datatable point=-1"},
    {"the filter buttons follow the series buttons once they have buttons", "seriesbuttons", 1, vk::kRight, 0,
     "filterbuttons point=0", {"filterbuttons buttons=1"}},
    // Kinds outside the cycles keep the element.
    {"a kind outside the cycle keeps its element", "series1.leaderlines", -1, vk::kRight, 0,
     "series1.leaderlines point=-1"},
};

// Each row runs on a fixture object of its own, so the states that one row sets, such as a hidden
// legend, do not reach the next.
class ChartKeyRows : public ChartKeysTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(ChartKeyRows, TheKeyWalksToTheNextElement) {
    const KeyRow& row = GetParam();
    // The chart has to exist before the states and the selection, since both look elements up by
    // their path in it.
    make(row.series, 3);
    apply(row.states);
    // Without a start the key meets the chart as make leaves it: active, but with nothing
    // selected.
    if (row.from) select(row.from, row.point);
    // The result is 0 even for the row whose element stays, so it shows only that the key was
    // handled. Whether the walk went to the right place is for the comparison of the selection to
    // tell.
    EXPECT_EQ(0, key(row.key, row.ss));
    EXPECT_EQ(QLatin1String(row.to), selection());
}

// Test names may not hold spaces or apostrophes, which the row sentences do, so the index serves
// as the name and PrintTo supplies the sentence.
INSTANTIATE_TEST_SUITE_P(Walk, ChartKeyRows, ::testing::ValuesIn(kKeyRows),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return std::to_string(info.index); });

// With nothing left for any kind to give, the key ends after one pass and the
// selection (here a title deleted after it was selected) stays.
TEST_F(ChartKeysTest, WhenNoKindYieldsAnElementTheSelectionStays) {
    make();
    // The title has to be selected before the loop deletes it, so that the keys start from an
    // element that the walk itself could no longer give.
    select("title");
    for (const char* path : {"plot", "legend", "title", "pivotbuttons", "databuttons", "seriesbuttons"})
        setState(path, "deleted", 1);
    // Empties the log of what the setup wrote, so that the search after the loop sees only what
    // the four keys caused.
    host->log.take();
    // Left and Right share one list of kinds and Up and Down a shorter one, each walked in both
    // directions, so the four keys try every unmodified cycle.
    for (uint32_t k : {vk::kLeft, vk::kRight, vk::kUp, vk::kDown}) {
        SCOPED_TRACE(k);
        // A walk that finds nothing still counts as handled, unlike a plain key on the chart area,
        // which gives kNotHandled.
        EXPECT_EQ(0, key(k));
        EXPECT_EQ("title point=-1", selection());
    }
    // Selecting the title again would leave the same selection text, so the log is what shows that
    // no selection was made at all.
    EXPECT_FALSE(host->log.take().join('\n').contains("chart select"));
    // With the modifier the chart area is always there.
    EXPECT_EQ(0, key(vk::kDown, kCtrl));
    EXPECT_EQ("chartarea point=-1", selection());
}

TEST_F(ChartKeysTest, OnTheChartAreaOnlyAModifiedKeyWalks) {
    make();
    select("chartarea");
    // The unmodified cycles do not hold the chart area, so there is no place to walk from, and the
    // key is reported as not handled.
    EXPECT_EQ(kNotHandled, key(vk::kRight));
    EXPECT_EQ("chartarea point=-1", selection());
    // Alt opens the same cycle as Ctrl does on the way back below; either modifier is enough.
    EXPECT_EQ(0, key(vk::kRight, kAlt));
    EXPECT_EQ("plotarea point=-1", selection());
    // Back with the modifier, and the source data shows what the plot area and chart area select.
    EXPECT_EQ(0, key(vk::kLeft, kCtrl));
    EXPECT_EQ("chartarea point=-1", selection());
    EXPECT_EQ("all", chartObject->sourceData.what);
}

// The source data's highlight follows the series the keys reach.
TEST_F(ChartKeysTest, TheHighlightFollowsTheKeys) {
    make();
    // Point 2 is the last of three, so a single Right leaves the series and the highlight has to
    // move with it.
    select("series1", 2);
    EXPECT_EQ(0, key(vk::kRight));
    EXPECT_EQ("series2 point=-1", selection());
    // The highlight counts series from 0 and the element paths count from 1, so series2 is "series
    // 1" here.
    EXPECT_EQ("series 1", chartObject->sourceData.what);
    EXPECT_TRUE(chartObject->sourceData.shown);
}

// The cycles as data: every one ends with the terminator, and only the
// modified ones hold the chart area.
TEST(ChartElementCycles, EachKeyHasItsCycle) {
    // The expected cycle for one key, with or without a modifier. The size includes the terminator
    // at the end.
    struct Row {
        uint32_t key;
        bool modifier;
        int32_t size;
        int32_t step;
        int32_t first;
    };
    // The modified cycles are one entry longer than the plain ones, 22 against 21 and 19 against
    // 18. Up steps forward like Right, and Down steps back like Left.
    const Row kRows[] = {
        {vk::kLeft, true, 22, -1, 17},  {vk::kRight, true, 22, +1, 17}, {vk::kLeft, false, 21, -1, 36},
        {vk::kRight, false, 21, +1, 36}, {vk::kUp, true, 19, +1, 17},   {vk::kDown, true, 19, -1, 17},
        {vk::kUp, false, 18, +1, 36},   {vk::kDown, false, 18, -1, 36},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.key << " " << row.modifier);
        const chart::ElementCycle c = chart::elementCycle(row.key, row.modifier);
        // This has to stop the test on a mismatch, because the size is used as an index below: for
        // 22 the terminator is read from kinds[21].
        ASSERT_EQ(row.size, c.size);
        EXPECT_EQ(row.step, c.step);
        EXPECT_EQ(row.first, c.kinds[0]);
        EXPECT_EQ(20, c.kinds[c.size - 1]);
    }
    // A key that does not walk gets an empty cycle, so the size has to be checked before kinds is
    // read.
    EXPECT_EQ(0, chart::elementCycle(vk::kHome, false).size);
}

}  // namespace
