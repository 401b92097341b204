// The answers a script queues for the host's dialogs.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"

namespace {

// A dialog of the test's own, which copies its "value" key into the host's handed values.
constexpr uint32_t kDialog = 7001;
// This registration runs during static initialization, before gtest starts a test, and the saved
// result lets a test assert that it worked. The key list declares what the dialog accepts: an
// answer with another key, such as "colour", fails the run.
const bool kRegistered = hostsim::ScriptedAnswers::registerApplier(
    kDialog, {QStringLiteral("value")},
    [](hostsim::Host& host, IUnknown*, IUnknown*, const hostsim::ScriptedAnswer& answer) {
        // One entry is appended for each answer applied, so the list's size also tells how many
        // runs took an answer from the queue.
        host.dialogs.handedValues.push_back(answer.integer(QStringLiteral("value")));
    });

struct RunOutcome {
    HRESULT status;
    int32_t state;  // -1: no result object
};

// Runs the command through the shell service and reads the state before releasing the result
// object. A failed run gives no object and so reports -1, which keeps it apart from a real dialog
// state.
RunOutcome run(hostsim::Host& host, uint32_t command) {
    IZShellResult* result = nullptr;
    const HRESULT hr = host.getShellService()->executeCommand(command, nullptr, nullptr, 0, 0, &result);
    const int32_t state = result ? result->getState() : -1;
    if (result) result->Release();
    return {hr, state};
}

hostsim::ScriptedAnswer answer(uint32_t command, int32_t state, QVector<QPair<QString, QString>> values = {}) {
    hostsim::ScriptedAnswer a;
    a.command = command;
    a.state = state;
    a.values = std::move(values);
    return a;
}

}  // namespace

// The queue holds 7001, 20489, 7001. The second run of 7001 passes over the answer for 20489,
// which stays behind as the one still pending.
TEST(ScriptedAnswers, EachRunTakesTheFirstAnswerQueuedForItsOwnCommand) {
    ASSERT_TRUE(kRegistered);
    hostsim::Host host;
    host.answers.queue(answer(kDialog, 2, {{QStringLiteral("value"), QStringLiteral("0x10")}}));
    host.answers.queue(answer(20489, 3));
    host.answers.queue(answer(kDialog, 1, {{QStringLiteral("value"), QStringLiteral("-4")}}));

    EXPECT_EQ(run(host, kDialog).state, 2);
    EXPECT_EQ(run(host, kDialog).state, 1);
    EXPECT_EQ(run(host, kDialog).state, 1);  // none left: the host's resultState
    // The third run's state equals that of the last answer, so only this size shows that the
    // answer was not used twice.
    ASSERT_EQ(host.dialogs.handedValues.size(), 2);
    EXPECT_EQ(host.dialogs.handedValues[0], 16);
    EXPECT_EQ(host.dialogs.handedValues[1], -4);
    EXPECT_EQ(host.answers.pending(), 1);
    // The log keeps the value as the script wrote it, "0x10", while the applier received 16.
    EXPECT_TRUE(host.log.lines().contains(QStringLiteral("answer 7001 state=2 value=0x10")));
}

TEST(ScriptedAnswers, UnknownKeysAndUnreadableValuesFailTheRun) {
    struct Row {
        const char* name;
        uint32_t command;
        QPair<QString, QString> value;
        const char* logged;
    };
    const Row rows[] = {
        {"key the dialog does not take", kDialog, {QStringLiteral("colour"), QStringLiteral("1")},
         "answer 7001 unknown colour"},
        {"command without a dialog applier", 7002, {QStringLiteral("value"), QStringLiteral("1")},
         "answer 7002 unknown value"},
        {"value that is not a number", kDialog, {QStringLiteral("value"), QStringLiteral("1x")},
         "answer 7001 bad value=1x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        hostsim::Host host;
        // The queued state is 1, so the -1 expected below shows that a refused answer delivers no
        // result at all.
        host.answers.queue(answer(row.command, 1, {row.value}));
        const RunOutcome r = run(host, row.command);
        EXPECT_EQ(r.status, status::kFail);
        EXPECT_EQ(r.state, -1);
        EXPECT_TRUE(host.log.lines().contains(QLatin1String(row.logged)));
    }
}
