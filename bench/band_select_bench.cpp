// The select tool's band release: the selection by band over a page of N
// shapes, through the stand-in's mouse sequence as the other benchmarks.
#include <benchmark/benchmark.h>

#include <QRectF>
#include <cmath>
#include <random>

#include "bench/page_layout.h"
#include "hostsim/hostsim.h"
#include "tests/support/bring_up.h"

namespace {

constexpr uint32_t kLayoutSeed = 20240611u;
constexpr uint32_t kSelectObjects = 41024;
// As the other benchmarks: the default page holds 100 shapes and grows with N.
constexpr double kBasePageWidth = 15000.0, kBasePageHeight = 12000.0;
constexpr int kBaseShapeCount = 100;
// Shapes start beyond this margin, so that the press lies on empty page.
constexpr double kMargin = 1000.0;
const QPointF kPress(300, 300);
// The band ends at the view's far corner: the shapes it meets stay about as
// many for every N while the release walks all of them.
const QPointF kBandEnd(14900, 11900);

double uniform(std::mt19937& rng, double lo, double hi) {
    return lo + (hi - lo) * (double(rng()) / 4294967296.0);
}

// One timed release per iteration of a band from kPress to end, nothing
// selected before it (the press and the move are not timed); the number of
// shapes the last band selected.
int playBands(benchmark::State& state, hostsim::Host& host, QPointF end) {
    int selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host.model.selection.clear();
        host.mouse.breakDoubleClick();
        host.mouse.press(kPress, false, 0);
        host.mouse.move(end, 0);
        state.ResumeTiming();
        host.mouse.release(end, false, 0);
        state.PauseTiming();
        selected = host.model.selection.size();
        benchpage::flushLogs(host);
        state.ResumeTiming();
    }
    return selected;
}

void BM_BandSelect(benchmark::State& state) {
    const int count = int(state.range(0));
    hostsim::Host host;
    const double scale = std::max(1.0, std::sqrt(double(count) / kBaseShapeCount));
    const QRectF page(0, 0, kBasePageWidth * scale, kBasePageHeight * scale);
    host.pageRect = host.workspaceRect = host.gridAreaRect = page;
    std::mt19937 rng(kLayoutSeed);
    for (int i = 0; i < count; ++i) {
        hostsim::Shape s;
        const double w = uniform(rng, 300, 1500), h = uniform(rng, 300, 1200);
        const double x = uniform(rng, kMargin, page.right() - w);
        const double y = uniform(rng, kMargin, page.bottom() - h);
        s.frame = QRectF(std::round(x), std::round(y), std::round(w), std::round(h));
        host.model.add(s);
    }
    support::bringUpLayer(host);
    host.exec(kSelectObjects);

    const int selected = playBands(state, host, kBandEnd);
    state.SetComplexityN(count);
    if (selected == 0 || !host.transactions.undoStack().isEmpty())
        state.SkipWithError("the band selected nothing, or changed the model");
}

BENCHMARK(BM_BandSelect)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// The release of a band over the whole page, from empty page at (300, 300) to
// the page's far corner: every one of the N shapes is selected, one at a time.
void BM_BandSelectAll(benchmark::State& state) {
    const int count = int(state.range(0));
    hostsim::Host host;
    const QRectF page = benchpage::fill(host, count, kMargin);
    support::bringUpLayer(host);
    host.exec(kSelectObjects);
    const int selected = playBands(state, host, page.bottomRight());
    state.SetComplexityN(count);
    if (selected != count || !host.transactions.undoStack().isEmpty())
        state.SkipWithError("the band did not select every shape, or changed the model");
}

BENCHMARK(BM_BandSelectAll)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
