// The SmartArt commands the host reaches outside the graphic's layer:
// conversion to plain shapes and the organisation-chart insertion, with the
// node and layout commands' states a script cannot show.
#include <gtest/gtest.h>

#include <QVariantMap>
#include <memory>

#include "hostsim/hostsim.h"
#include "hostsim/smart_art_inserter.h"
#include "module/exports.h"
#include "smartart/insert_org_smart_art.h"
#include "smartart/smart_art_to_shapes.h"
#include "smartart/command_switch_layout.h"

namespace {

using hostsim::Shape;

// A simulated host holds one graphic of three nodes, and the tests read each command's outcome
// from the host's model, undo stack, dialogs, messages and usage events. Conversion and the layout
// item are reached through accessor functions, the node commands through the host's state query by
// number, and the organisation chart through a subclass that supplies its own inserter. Several
// tests replace the whole host for each row, and whatever follows must then use the new one. The
// runtime is shared by the hosts and is reset before each test, since a setting such as the
// application name outlives a single host.
class SmartArtCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostsim::Runtime::instance().reset();
        // The creators are registered with one host only. A test that replaces the host and then
        // calls make has to add them again.
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host->controlFactory));
    }

    // A graphic of three nodes at 1500, 1500 (6000 x 3000), its host shape selected.
    void make() {
        Shape s;
        s.name = QStringLiteral("SA");
        s.frame = QRectF(1500, 1500, 6000, 3000);
        s.props.insert(QStringLiteral("layout"), QStringLiteral("process1"));
        graphicId = host->model.add(s).id;
        // The nodes are shapes of their own in the model, named after the graphic: SA.1, SA.2 and
        // SA.3.
        graphic = host->smartArts.make(graphicId, 3);
        ASSERT_TRUE(graphic);
        ASSERT_EQ(0, host->smartArts.activate(graphicId, 4));
        // Takes away the entries written while the graphic was built and activated, so that a test
        // finds only its own.
        host->log.take();
    }
    int undoSteps() const { return host->transactions.undoStack().size(); }
    // Reads host at the time of the call, so after a test has replaced the host the conversion
    // runs on the new one.
    HRESULT convert() {
        hostsim::DataPump pump;
        return getCmdSmartArtToShapes()->Exec(&cmdgroup::kShape, 0, 0, &pump, host.get());
    }

    // Held by pointer so that a test can replace it between rows. graphic comes from this host, so
    // after a replacement it is of no use until make has run again.
    std::unique_ptr<hostsim::Host> host = std::make_unique<hostsim::Host>();
    int graphicId = 0;
    hostsim::SmartArtGraphic* graphic = nullptr;
};

// ---- conversion to shapes -----------------------------------------------------------

TEST_F(SmartArtCommandsTest, ConvertingReplacesTheGraphicWithItsNodesAsShapesInOneStep) {
    make();
    // A copy, because the conversion takes SA.2 out of the model and a pointer into it could not
    // be read afterwards.
    const Shape before = *host->model.findByName(QStringLiteral("SA.2"));
    ASSERT_EQ(0, convert());
    ASSERT_EQ(1, undoSteps());
    EXPECT_EQ(QStringLiteral("_vux_SmartArtToShapes"), host->transactions.undoStack().back().key);
    EXPECT_EQ(QStringLiteral("Convert SmartArt graphics to shapes"), host->transactions.undoStack().back().text);
    EXPECT_EQ(nullptr, host->model.findByName(QStringLiteral("SA")));
    EXPECT_EQ(nullptr, host->model.findByName(QStringLiteral("SA.2")));
    const Shape* group = host->model.findByName(QStringLiteral("SA.shapes"));
    ASSERT_TRUE(group);
    ASSERT_EQ(3, group->children.size());
    const Shape* second = host->model.find(group->children[1]);
    // Node frames are relative to the graphic's corner at 1500, 1500, while the new shapes are in
    // page coordinates. A node at x 2200 thus becomes a shape at x 3700.
    EXPECT_EQ(before.frame.translated(1500, 1500), second->frame);
    EXPECT_EQ(QStringLiteral("Node 2"), second->text.plainText());
    // The new shapes are what is selected.
    EXPECT_EQ(QVector<int>{group->id}, host->model.selection.ids());
    // A single undo has to restore both halves, the removed nodes and the added group, which shows
    // that they were recorded together.
    host->transactions.undo();
    EXPECT_TRUE(host->model.findByName(QStringLiteral("SA.2")));
    EXPECT_EQ(nullptr, host->model.findByName(QStringLiteral("SA.shapes")));
}

TEST_F(SmartArtCommandsTest, AFailingConversionStepRollsBackAndAnswersOne) {
    struct Row {
        const char* fault;
        HRESULT expected;
    };
    // The steps of the conversion answer S_FALSE_, which by COM's rule counts as success, and only
    // the failed creation of the assistant answers kFail. A caller that tests with FAILED alone
    // does not notice the first three.
    constexpr Row kRows[] = {
        {"SmartArt.transform", status::S_FALSE_},
        {"Delete", status::S_FALSE_},
        {"Select", status::S_FALSE_},
        {"SmartArt.createTransformAssistant", status::kFail},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.fault);
        // Each row starts on a new host, so the fault armed for one row cannot reach the next.
        host = std::make_unique<hostsim::Host>();
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host->controlFactory));
        make();
        // Copied before the fault is armed. The comparison at the end covers the shapes
        // themselves, so a half-finished conversion shows even if the number of shapes is right.
        const auto shapes = host->model.shapes;
        host->faults.fail(QLatin1String(row.fault));
        EXPECT_EQ(row.expected, convert());
        EXPECT_EQ(0, undoSteps());
        // The undo stack alone would not show a transaction left open; the depth does.
        EXPECT_EQ(0, host->transactions.depth());
        EXPECT_TRUE(shapes == host->model.shapes);
    }
}

TEST_F(SmartArtCommandsTest, ResetAndConversionAreGreyAndFailWithoutAGraphic) {
    make();
    Shape plain;
    plain.name = QStringLiteral("R");
    plain.frame = QRectF(0, 0, 1000, 1000);
    const int id = host->model.add(plain).id;
    // Nothing selected, then a plain shape.
    for (const QVector<int>& selected : {QVector<int>{}, QVector<int>{id}}) {
        SCOPED_TRACE(selected.size());
        // make leaves the graphic selected, so both rows have to overwrite the selection.
        host->model.selection = selected;
        hostsim::CommandItem item;
        // Set to true beforehand, so that the false checked below can only have been written by
        // the command.
        item.enabled = true;
        EXPECT_EQ(status::kFail, getCmdSmartArtToShapes()->Get(0, nullptr, host.get(), &item));
        EXPECT_TRUE(item.enabledSet);
        EXPECT_FALSE(item.enabled);
        hostsim::CommandItem reset;
        // The reset command is asked through the host by its number, 41283, and has to refuse
        // under the same conditions as the conversion.
        EXPECT_EQ(status::kFail, host->state(41283, cmdkind::kExec, &reset));
        EXPECT_FALSE(reset.enabled);
    }
    // The plain shape from the loop's last round is still selected here, so both calls are
    // refused, with a pump and without one.
    hostsim::DataPump pump;
    EXPECT_EQ(status::kFail, getCmdSmartArtToShapes()->Exec(&cmdgroup::kShape, 0, 0, &pump, host.get()));
    EXPECT_EQ(status::kFail, getCmdSmartArtToShapes()->Exec(&cmdgroup::kShape, 0, 0, nullptr, host.get()));
}

TEST_F(SmartArtCommandsTest, ResetAndConversionAreEnabledOnAGraphicOfADocument) {
    make();
    hostsim::CommandItem item;
    // Get answers 0 here and kFail without a graphic, so its result follows the same condition as
    // the enabled flag.
    EXPECT_EQ(0, getCmdSmartArtToShapes()->Get(0, nullptr, host.get(), &item));
    EXPECT_TRUE(item.enabled);
    hostsim::CommandItem reset;
    EXPECT_EQ(0, host->state(41283, cmdkind::kExec, &reset));
    EXPECT_TRUE(reset.enabled);
}

// ---- the organisation chart ---------------------------------------------------------

class TestOrgChart final : public ZCmdInsertOrgSmartArt {
public:
    explicit TestOrgChart(hostsim::Host* host) : m_host(host) {}
    // Supplies an inserter that works on the simulated host. On success the caller takes over the
    // new object; on failure out is left unwritten, so the caller must look at the result first.
    HRESULT getSmartArtInserter(IUnknown** out) override {
        if (fails) return status::kFail;
        *out = new hostsim::SmartArtInserter(m_host);
        return 0;
    }
    bool fails = false;

private:
    hostsim::Host* m_host;
};

TEST_F(SmartArtCommandsTest, TheOrgChartAsksTheLayoutOfTheApplicationsOwnChoice) {
    struct Row {
        const char* app;
        uint32_t command;
    };
    constexpr Row kRows[] = {{"duv", 20601}, {"wpp", 20605}, {"hoz", 20605}};
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.app);
        host = std::make_unique<hostsim::Host>();
        // The command picks its dialog number by this name, so it has to be set before Exec. It
        // stays in the shared runtime until the next SetUp resets it.
        hostsim::Runtime::instance().appName = QLatin1String(row.app);
        TestOrgChart chart(host.get());
        hostsim::ScriptedAnswer answer;
        answer.command = row.command;
        // The dialog's answer is a number as text. Layout 4 is turned into the identifier
        // layout/orgchart1, which both the new graphic and the usage event carry.
        answer.values.append({QStringLiteral("layout"), QStringLiteral("4")});
        // The layout is asked for inside Exec, so the answer has to be waiting before the call.
        ASSERT_TRUE(host->answers.queue(answer));
        ASSERT_EQ(0, chart.Exec(&cmdgroup::kShape, 0, 0, nullptr, host.get()));
        ASSERT_EQ(1u, host->dialogs.runs.size());
        EXPECT_EQ(row.command, host->dialogs.runs.last().command);
        EXPECT_EQ(QStringLiteral("document"), host->dialogs.runs.last().param);
        // A graphic of the chosen layout, selected, reported by its layout's identifier.
        const QVector<int> chosen = host->model.selection.ids();
        ASSERT_EQ(1, chosen.size());
        hostsim::SmartArtGraphic* made = host->smartArts.graphicOf(chosen.first());
        ASSERT_TRUE(made);
        EXPECT_EQ(QStringLiteral("layout/orgchart1"), made->getLayoutUniqueId());
        ASSERT_EQ(1, host->usage.events.size());
        EXPECT_EQ(QStringLiteral("insert_smartart"), host->usage.events.last().name);
        EXPECT_EQ((QList<QPair<QString, QString>>{{QStringLiteral("insert_id"), QStringLiteral("layout/orgchart1")}}),
                  host->usage.events.last().values);
        EXPECT_EQ(0, host->messages.shown.size());
    }
}

TEST_F(SmartArtCommandsTest, AnOrgChartThatIsNotMadeSaysSoOnlyWhenTheHostFailed) {
    struct Row {
        const char* name;
        const char* fault;
        int32_t state;
        bool inserterFails;
        bool failure, message, inserted;
    };
    // There are three ways of not inserting. A cancelled choice, state 0, is no failure and stays
    // silent. A missing inserter is a failure but is silent too. A failing layout choice or a
    // failing insert is a failure and shows the message.
    constexpr Row kRows[] = {
        {"the layout choice fails", "runDocumentCommand", 1, false, true, true, false},
        {"the choice is cancelled", nullptr, 0, false, false, false, false},
        {"no inserter", nullptr, 1, true, true, false, false},
        {"the insert fails", "SmartArt.insert", 1, false, true, true, false},
        {"inserted", nullptr, 1, false, false, false, true},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        host = std::make_unique<hostsim::Host>();
        TestOrgChart chart(host.get());
        chart.fails = row.inserterFails;
        hostsim::ScriptedAnswer answer;
        // No application name is set in this test, and after the reset in SetUp the command asks
        // for 20605.
        answer.command = 20605;
        answer.state = row.state;
        answer.values.append({QStringLiteral("layout"), QStringLiteral("4")});
        ASSERT_TRUE(host->answers.queue(answer));
        // A null name means that the row arms no fault.
        if (row.fault) host->faults.fail(QLatin1String(row.fault));
        const HRESULT hr = chart.Exec(&cmdgroup::kShape, 0, 0, nullptr, host.get());
        // Only failure or success is compared, not the exact code, so a success code other than 0
        // would pass as well. The code is printed in hex on a mismatch.
        EXPECT_EQ(row.failure, FAILED(hr)) << std::hex << hr;
        ASSERT_EQ(row.message ? 1 : 0, host->messages.shown.size());
        if (row.message) {
            EXPECT_EQ(QStringLiteral("_vux_SmartArtResourceMiss"), host->messages.shown.last().key);
            EXPECT_EQ(QStringLiteral("Smartart Resource Miss, please try to reinstall HOZ to solve this problem."),
                      host->messages.shown.last().text);
            EXPECT_EQ(0x30u, host->messages.shown.last().buttons);
        }
        // The usage event is sent only for a graphic that was inserted, so its count serves as the
        // sign of insertion.
        EXPECT_EQ(row.inserted ? 1 : 0, host->usage.events.size());
    }
}

TEST_F(SmartArtCommandsTest, TheOrgChartNeedsADocument) {
    TestOrgChart chart(host.get());
    hostsim::CommandItem item;
    EXPECT_EQ(0, chart.Get(0, nullptr, host.get(), &item));
    EXPECT_TRUE(item.enabled);
    host->hasDocument = false;
    hostsim::CommandItem none;
    none.enabled = true;
    // Without a document Get still answers 0 and only clears the flag. Exec checks for itself and
    // fails even when it is called past the grey item.
    EXPECT_EQ(0, chart.Get(0, nullptr, host.get(), &none));
    EXPECT_FALSE(none.enabled);
    EXPECT_EQ(status::kFail, chart.Exec(&cmdgroup::kShape, 0, 0, nullptr, host.get()));
    EXPECT_EQ(1, host->messages.shown.size());
    // The document is checked before the layout is asked for: the message is shown, but no dialog
    // has run.
    EXPECT_EQ(0u, host->dialogs.runs.size());
}

// ---- states -------------------------------------------------------------------------

TEST_F(SmartArtCommandsTest, TheLayoutItemShowsWhenTheHostsValueEnablesIt) {
    struct Row {
        const char* name;
        QVariant value;
        bool visible;
    };
    // The item is hidden only by a map that does not say enable is true. A missing value or one of
    // another type leaves it visible, whereas a map without the entry hides it.
    const Row kRows[] = {
        {"no value", QVariant(), true},
        {"not a map", QVariant(0), true},
        {"a map without the entry", QVariantMap{{QStringLiteral("other"), true}}, false},
        {"disabled", QVariantMap{{QStringLiteral("enable"), false}}, false},
        {"enabled", QVariantMap{{QStringLiteral("enable"), true}}, true},
    };
    // The flag is taken once in a process: each row runs in a child of its own.
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // The statement runs in the child alone, so the parent's host stays untouched, and the
        // outcome comes back as the exit code, 0 when all held. The second Get follows the
        // clearing of the values and must still answer like the first.
        EXPECT_EXIT(
            {
                make();
                if (row.value.isValid()) host->dialogs.values.insert(66467, row.value);
                hostsim::CommandItem item;
                getCmdSwitchLayout()->Get(41284, nullptr, host.get(), &item);
                host->dialogs.values.clear();
                hostsim::CommandItem again;
                getCmdSwitchLayout()->Get(41284, nullptr, host.get(), &again);
                std::exit(item.visibleSet && item.visible == row.visible && again.visible == row.visible ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(SmartArtCommandsTest, AGraphicThatCannotBeEditedGreysTheAdditions) {
    make();
    // The mark is the same in both rounds, so that graphic->enabled is the only thing that differs
    // between them.
    host->model.find(graphic->nodeIds().first())->props.insert(QStringLiteral("nodesel"), 1);
    for (bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        graphic->enabled = editable;
        for (uint32_t id : {41234u, 41235u, 41240u}) {
            hostsim::CommandItem item;
            // The query answers 0 in both rounds. A graphic that cannot be edited shows only in
            // the flag, unlike a missing graphic, for which reset answers kFail.
            EXPECT_EQ(0, host->state(id, cmdkind::kExec, &item)) << id;
            EXPECT_EQ(editable, item.enabled) << id;
        }
    }
}

TEST_F(SmartArtCommandsTest, AGraphicWaitingForItsLayoutIsLaidOutAtItsAnchorBeforeItsNodesAreCounted) {
    make();
    host->model.find(graphic->nodeIds().first())->props.insert(QStringLiteral("nodesel"), 1);
    host->model.find(graphicId)->props.insert(QStringLiteral("relayout"), 1);
    // make may already have laid the graphic out, so the test compares with this count and not
    // with a fixed number.
    const int before = graphic->layouts;
    hostsim::CommandItem item;
    // Asking for the state is enough to bring the layout about; no command is executed.
    EXPECT_EQ(0, host->state(41242, cmdkind::kExec, &item));
    EXPECT_EQ(before + 1, graphic->layouts);
    // The logged anchor is the graphic's size, 6000 by 3000, and not its corner at 1500, 1500.
    EXPECT_TRUE(host->log.take().contains(QStringLiteral("smartart anchor 6000,3000 SA")));
    EXPECT_TRUE(item.enabled);
    // Laid out, it is only asked for its selection.
    hostsim::CommandItem again;
    EXPECT_EQ(0, host->state(41242, cmdkind::kExec, &again));
    EXPECT_EQ(before + 1, graphic->layouts);
}

}  // namespace
