// Point editing: a hover move over a freeform of N vertices, which hit-tests
// every vertex and every segment of the path.
#include <benchmark/benchmark.h>

#include <QPointF>

#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "tests/support/bring_up.h"

namespace {

// A zigzag across the view: N vertices, straight segments, the pointer on none.
constexpr double kWidth = 14000.0, kTooth = 6000.0;
const QPointF kPointerA(7000, 9500), kPointerB(7010, 9500);

void BM_EditPointsHover(benchmark::State& state) {
    const int count = int(state.range(0));
    hostsim::Host host;
    support::bringUpLayer(host);
    hostsim::Shape s;
    s.type = hostsim::shapetype::kFreeform;
    s.frame = QRectF(500, 500, kWidth, kTooth);
    for (int i = 0; i < count; ++i)
        s.vertices.append({QPointF(kWidth * i / (count - 1), (i % 2) ? kTooth : 0.0), i ? 1 : 0, 1});
    host.model.selection = {host.model.add(s).id};
    host.exec(cmdid::kEditPoints);
    bool flip = false;
    for (auto _ : state) {
        host.mouse.move(flip ? kPointerA : kPointerB, 0);
        flip = !flip;
        state.PauseTiming();
        host.log.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    if (host.uil.modalFilters().empty()) state.SkipWithError("point editing ended");
}

BENCHMARK(BM_EditPointsHover)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
