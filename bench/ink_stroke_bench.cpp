// A whole ink stroke of N moves: the press, N moves through the stroke model,
// the release that inserts the ink shape in one step.
#include <benchmark/benchmark.h>

#include <QPointF>

#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "tests/support/bring_up.h"
#include "tests/support/ink_tool.h"

namespace {

constexpr uint32_t kPenButton = 0x8;

// A zigzag in 5-unit steps, each far enough from the last to be kept.
QPointF strokePoint(int i) {
    const int row = i / 2000, col = i % 2000;
    return QPointF(500 + 5.0 * ((row % 2) ? 1999 - col : col), 500 + 5.0 * row);
}

void BM_InkStroke(benchmark::State& state) {
    const int moves = int(state.range(0));
    hostsim::Host host;
    support::bringUpLayer(host, support::BringUp::kHandlers);
    const support::InstalledInkTool tool(host);
    if (!tool.get()) {
        state.SkipWithError("no ink tool");
        return;
    }
    host.exec(cmdid::kPenTabShow);
    const hostsim::Model before = host.model;
    for (auto _ : state) {
        host.mouse.press(strokePoint(0), false, kPenButton);
        for (int i = 1; i <= moves; ++i) host.mouse.move(strokePoint(i), kPenButton);
        host.mouse.release(strokePoint(moves), false, kPenButton);
        state.PauseTiming();
        host.transactions.undo();
        host.log.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(moves);
    if (!(host.model.shapes == before.shapes)) state.SkipWithError("the strokes were not undone");
}

BENCHMARK(BM_InkStroke)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
