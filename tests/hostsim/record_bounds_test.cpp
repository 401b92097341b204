// The stand-in's request records and its log are bounded: a record keeps the
// newest calls and counts them all, the log drops its oldest lines and says
// so when it is taken.
#include <gtest/gtest.h>

#include <functional>

#include "hostsim/hostsim.h"

using namespace hostsim;

namespace {

struct RecordCase {
    const char* name;
    std::function<void(Host&, int call)> call;
    // The number of entries kept, the number of calls counted, the call the
    // oldest kept entry came from.
    std::function<int(const Host&)> kept;
    std::function<int64_t(const Host&)> counted;
    std::function<int(const Host&)> oldest;
};

const RecordCase kRecords[] = {
    {"invalidated",
     [](Host& h, int i) {
         const QRect r(i, 0, 1, 1);
         h.view.invalidateRect(&r, false);
     },
     [](const Host& h) { return h.view.invalidated.size(); },
     [](const Host& h) { return h.view.invalidated.total(); },
     [](const Host& h) { return h.view.invalidated.first().x(); }},
    {"drags",
     [](Host& h, int i) { h.workspaceObject.OnDragging(QPoint(i, 0), QPoint(i + 1, 0), nullptr); },
     [](const Host& h) { return h.resize.drags.size(); },
     [](const Host& h) { return h.resize.drags.total(); },
     [](const Host& h) { return h.resize.drags.first().from.x(); }},
    {"posted",
     [](Host& h, int i) { h.layerNotifier.postNotify(vuxNotify(i, nullptr, 0)); },
     [](const Host& h) { return h.layerNotifier.posted.size(); },
     [](const Host& h) { return h.layerNotifier.posted.total(); },
     [](const Host& h) { return h.layerNotifier.posted.first().code; }},
};

class RecordBound : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordBound, KeepsTheNewestCallsAndCountsThemAll) {
    Host host;
    const RecordCase& c = GetParam();
    const int calls = kRecordCap + 150;
    for (int i = 0; i < kRecordCap; ++i) c.call(host, i);
    EXPECT_EQ(kRecordCap, c.kept(host));
    EXPECT_EQ(0, c.oldest(host));
    for (int i = kRecordCap; i < calls; ++i) c.call(host, i);
    EXPECT_EQ(kRecordCap, c.kept(host));
    EXPECT_EQ(calls, c.counted(host));
    EXPECT_EQ(calls - kRecordCap, c.oldest(host));
}

INSTANTIATE_TEST_SUITE_P(Records, RecordBound, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(RecordBytes, CountTheEntriesKeptAndTheTextsTheyCarry) {
    Host host;
    EXPECT_EQ(0, host.recordBytes());
    for (int i = 0; i < kRecordCap + 10; ++i) {
        const QRect r(i, 0, 1, 1);
        host.view.invalidateRect(&r, false);
    }
    const int64_t rects = int64_t(kRecordCap) * int64_t(sizeof(QRect));
    EXPECT_EQ(rects, host.recordBytes());
    host.messages.ShowMessage(QStringLiteral("DgUil_Key"), QStringLiteral("Text"), 0);
    EXPECT_EQ(rects + int64_t(sizeof(MessageService::Shown)) + 2 * (9 + 4), host.recordBytes());
}

TEST(LogBound, DropsTheOldestLinesAndSaysHowManyWhenTaken) {
    Log log;
    log.add(QStringLiteral("taken"));
    EXPECT_EQ(QStringList{QStringLiteral("taken")}, log.take());
    // The taken line goes first, without a word; then two lines never taken.
    for (int i = 0; i < Log::kCap + 2; ++i) log.add(QString::number(i));
    EXPECT_EQ(Log::kCap, log.lines().size());
    const QStringList taken = log.take();
    ASSERT_EQ(Log::kCap + 1, taken.size());
    EXPECT_EQ(QStringLiteral("dropped 2 lines"), taken[0]);
    EXPECT_EQ(QStringLiteral("2"), taken[1]);
    EXPECT_EQ(QString::number(Log::kCap + 1), taken.last());
    // Dropping lines already taken says nothing.
    log.add(QStringLiteral("next"));
    EXPECT_EQ(QStringList{QStringLiteral("next")}, log.take());
    EXPECT_EQ(Log::kCap, log.count(QString()));
}

}  // namespace
