// Point editing: a hover move over a freeform of N vertices, off the path and
// on it, which hit-tests the vertices and segments near the pointer.
#include <benchmark/benchmark.h>

#include <QPointF>

#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "tests/support/bring_up.h"

namespace {

// A zigzag across the view: N vertices, straight segments.
constexpr double kWidth = 14000.0, kTooth = 6000.0;
// Beyond the path: on no vertex or segment.
const QPointF kPointerA(7000, 9500), kPointerB(7010, 9500);
// Halfway up the zigzag: on the middle segment (its midpoint, and 10 units
// beside it), with a segment every 14000 / (N - 1) units on either side.
const QPointF kOnPathA(7500, 3500), kOnPathB(7510, 3500);

void hover(benchmark::State& state, const QPointF& a, const QPointF& b) {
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
        host.mouse.move(flip ? a : b, 0);
        flip = !flip;
        state.PauseTiming();
        host.log.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    if (host.uil.modalFilters().empty()) state.SkipWithError("point editing ended");
}

void BM_EditPointsHover(benchmark::State& state) { hover(state, kPointerA, kPointerB); }
void BM_EditPointsHoverOnPath(benchmark::State& state) { hover(state, kOnPathA, kOnPathB); }

BENCHMARK(BM_EditPointsHover)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_EditPointsHoverOnPath)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
