// The connector tool armed on a page of N shapes: a hover move with no button
// down (the shape under the pointer, its sites shown when it has some), and
// the first press of an arming, which loads the connectable shapes and their
// sites, opens the connector's transaction and adds the connector.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/page_layout.h"
#include "host/events.h"
#include "hostsim/hostsim.h"
#include "tests/support/bring_up.h"

namespace {

constexpr uint32_t kLineCommand = 41092;
constexpr int kPointerCycle = 64;
constexpr int64_t kLogFlushEvents = 4096;
const QPointF kPress(6000, 4500);

// Points anywhere on the visible page, from a fixed seed.
std::vector<QPointF> visiblePoints(const hostsim::Host& host) {
    std::mt19937 rng(benchpage::kPointerSeed);
    std::vector<QPointF> points;
    const QRectF view = host.view.visibleLayerRect();
    for (int i = 0; i < kPointerCycle; ++i)
        points.push_back(QPointF(std::round(benchpage::uniform(rng, view.left(), view.right())),
                                 std::round(benchpage::uniform(rng, view.top(), view.bottom()))));
    return points;
}

// A page of N shapes with grid snapping on and the drawing layer brought up;
// the model as it is then.
hostsim::Model armedPage(hostsim::Host& host, int count) {
    benchpage::fill(host, count);
    host.snapToGrid = true;
    support::bringUpLayer(host);
    hostsim::Model before = host.model;
    // The page's own shapes, not shared with the copy kept for the check.
    host.model.shapes.detach();
    return before;
}

bool unchanged(benchmark::State& state, const hostsim::Host& host, const hostsim::Model& before) {
    if (host.model == before && host.transactions.undoStack().isEmpty()) return true;
    state.SkipWithError("the model drifted during the benchmark");
    return false;
}

// One hover move of the armed tool. The first event of the arming (which
// loads the targets) comes before the timing.
void BM_ConnectorArmedHover(benchmark::State& state) {
    hostsim::Host host;
    const hostsim::Model before = armedPage(host, int(state.range(0)));

    host.exec(kLineCommand);
    const std::vector<QPointF> points = visiblePoints(host);
    host.log.clear();
    host.mouse.move(points.back(), 0);
    // The armed tool shows its cross wherever the pointer is.
    if (host.log.count(QStringLiteral("cursor 17")) == 0) {
        state.SkipWithError("the line command armed no tool");
        return;
    }
    benchpage::flushLogs(host);
    int64_t n = 0;
    for (auto _ : state) {
        host.mouse.move(points[size_t(n % kPointerCycle)], 0);
        if (++n % kLogFlushEvents == 0) {
            state.PauseTiming();
            benchpage::flushLogs(host);
            state.ResumeTiming();
        }
    }
    unchanged(state, host, before);
}

// The press of a freshly armed tool: the targets' load and the connector's
// start. Esc (which takes the connector back with its transaction and
// disarms the tool), the release and the next arming are not timed.
void BM_ConnectorFirstPress(benchmark::State& state) {
    hostsim::Host host;
    const hostsim::Model before = armedPage(host, int(state.range(0)));

    bool started = true;
    for (auto _ : state) {
        state.PauseTiming();
        host.exec(kLineCommand);
        host.mouse.breakDoubleClick();
        benchpage::flushLogs(host);
        state.ResumeTiming();
        host.mouse.press(kPress, false, 0);
        state.PauseTiming();
        started = started && host.uil.IsInCaptureState();
        host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
        host.uil.OnKeyboard(keyev::kKeyUp, vk::kEscape, 0);
        host.mouse.release(kPress, false, 0);
        state.ResumeTiming();
    }
    if (!started) {
        state.SkipWithError("the press did not start a connector");
        return;
    }
    unchanged(state, host, before);
}

}  // namespace

BENCHMARK(BM_ConnectorArmedHover)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConnectorFirstPress)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
