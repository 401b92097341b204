// A stand-in chart keeps each element's hidden and deleted answers while the
// shapes stay as they are: after every kind of change they are the answers of
// a plain look-up of the host shape's properties (an element is deleted when
// it or an ancestor is).
#include <gtest/gtest.h>

#include <functional>

#include "hostsim/hostsim.h"

namespace {

using hostsim::Host;
using hostsim::Shape;

// Compares a chart's isDeleted and isVisible with answers worked out afresh from the host shape's
// properties. SetUp asks about every row twice, so the chart has already answered before a test
// changes anything. A change then goes through setState, the shape itself or a transaction, and
// the same comparison follows, where a stale answer shows as a difference. The members are public
// because the lambdas in the table of changes work on the fixture from outside.
class ChartKeptState : public ::testing::Test {
public:
    void SetUp() override {
        Shape s;
        s.name = QStringLiteral("C");
        s.frame = QRectF(1000, 1000, 6000, 4000);
        chartId = host.model.add(s).id;
        chart = host.charts.make(chartId, 2, 3);
        // A fatal failure here ends SetUp and keeps the test body from running with a null chart.
        ASSERT_TRUE(chart);
        expectPlainAnswers("before");
        expectPlainAnswers("asked again");
    }

    // The key is built from the row's path, as in chart.legend.hidden. A missing shape and a
    // property never set both read as off.
    bool plainFlag(int row, const char* key) const {
        const Shape* s = host.model.read(chartId);
        return s && s->props.value(QStringLiteral("chart.%1.%2").arg(chart->row(row).path, QLatin1String(key))).toInt() != 0;
    }
    void expectPlainAnswers(const char* when) {
        for (int i = 0; i < int(chart->rows().size()); ++i) {
            bool deleted = false;
            for (int a = i; a >= 0 && !deleted; a = chart->row(a).parent) deleted = plainFlag(a, "deleted");
            EXPECT_EQ(deleted, chart->isDeleted(i)) << when << ": " << qPrintable(chart->row(i).path);
            // Hiding counts on the element itself only, while a deleted ancestor also makes it
            // invisible.
            EXPECT_EQ(!deleted && !plainFlag(i, "hidden"), chart->isVisible(i))
                << when << ": " << qPrintable(chart->row(i).path);
        }
    }
    void set(const char* path, const char* key, const QVariant& v) {
        chart->setState(chart->indexOf(QLatin1String(path)), key, v);
    }
    void commitStep(const std::function<void()>& edit) {
        host.transactions.StartTrans(0);
        edit();
        host.transactions.CommitTrans(QStringLiteral("K"), QStringLiteral("T"), VuxCommitTrans_Normal);
        expectPlainAnswers("after the step");
    }

    Host host;
    int chartId = 0;
    hostsim::ChartObject* chart = nullptr;
};

struct StateChange {
    const char* name;
    std::function<void(ChartKeptState&)> apply;
};

const StateChange kStateChanges[] = {
    {"a label deleted", [](ChartKeptState& t) { t.set("series1.label1", "deleted", 1); }},
    {"an ancestor deleted and given back",
     [](ChartKeptState& t) {
         t.set("plot", "deleted", 1);
         // Asked in between so that the chart has answered with plot deleted; an answer kept from
         // here would be wrong after the next line.
         t.expectPlainAnswers("plot deleted");
         t.set("plot", "deleted", QVariant());
     }},
    {"hidden", [](ChartKeptState& t) { t.set("legend", "hidden", 1); }},
    {"written on the shape itself",
     [](ChartKeptState& t) { t.host.model.find(t.chartId)->props.insert(QStringLiteral("chart.series2.deleted"), 1); }},
    {"rolled back",
     [](ChartKeptState& t) {
         t.host.transactions.StartTrans(0);
         t.set("series2.labels", "deleted", 1);
         // Makes the chart answer from inside the transaction, so the check after the rollback
         // would catch an answer kept from here.
         t.expectPlainAnswers("inside");
         t.host.transactions.RollbackTrans();
     }},
    {"undone",
     [](ChartKeptState& t) {
         t.commitStep([&t] { t.set("legend", "deleted", 1); });
         t.host.transactions.undo();
     }},
    {"redone",
     [](ChartKeptState& t) {
         t.commitStep([&t] { t.set("series1.datalabel2", "deleted", 1); });
         t.host.transactions.undo();
         t.expectPlainAnswers("undone");
         t.host.transactions.redo();
     }},
    {"the host shape gone", [](ChartKeptState& t) { t.host.model.remove(t.chartId); }},
};

// The base is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test.
class ChartKeptStateChange : public ChartKeptState, public ::testing::WithParamInterface<StateChange> {};

TEST_P(ChartKeptStateChange, AnswersAsAPlainLookUp) {
    GetParam().apply(*this);
    expectPlainAnswers(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChartKeptStateChange, ::testing::ValuesIn(kStateChanges),
                         [](const ::testing::TestParamInfo<StateChange>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores: "rolled
                             // back" becomes rolled_back.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
