// One pointer move while a spacing marker of a selected row of N shapes is
// dragged: the step, the N shapes' previews, their connectors (none here), the
// gaps and the markers. The press on the first gap's marker and the drag
// start come before the timing; the release without a change after it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "host/events.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "tests/support/bring_up.h"

namespace {

constexpr double kSide = 300.0, kGap = 60.0;
constexpr int kPointerCycle = 64;
constexpr int64_t kLogFlushEvents = 4096;

void flushLogs(hostsim::Host& host) {
    host.log.clear();
    host.view.invalidated.clear();
    host.layer.frameAdjustRequests.clear();
}

void BM_EqualSpacingDrag(benchmark::State& state) {
    const int count = int(state.range(0));
    hostsim::Host host;
    const double width = count * (kSide + kGap) + 2000;
    host.pageRect = host.workspaceRect = host.gridAreaRect = QRectF(0, 0, std::max(15000.0, width), 12000);
    QVector<int> ids;
    for (int i = 0; i < count; ++i) {
        hostsim::Shape s;
        s.type = hostsim::shapetype::kRect;
        s.frame = QRectF(1000 + i * (kSide + kGap), 4500, kSide, kSide);
        ids.append(host.model.add(s).id);
    }
    support::bringUpLayer(host);
    IZMsgHandler* tool = nullptr;
    if (FAILED(_DgCreateEquidistantUil(&host.layer, &tool)) || FAILED(host.registerEquidistantTool(tool))) {
        state.SkipWithError("no equal-spacing tool");
        return;
    }
    tool->Release();
    host.model.selection = ids;
    const hostsim::Model before = host.model;
    host.model.shapes.detach();

    const QPointF marker(1000 + kSide + kGap / 2, 4500 + kSide / 2);
    host.mouse.breakDoubleClick();
    host.mouse.press(marker, false, 0);
    host.mouse.move(marker + QPointF(90, 0), 0);
    if (!host.mouse.dragging() || host.uil.localTool() == nullptr) {
        state.SkipWithError("the press did not start a spacing drag");
        return;
    }
    flushLogs(host);
    int64_t n = 0;
    for (auto _ : state) {
        // The pointer goes back and forth along the row, the gaps wider and narrower.
        const double dx = 30.0 * double((n % kPointerCycle) - kPointerCycle / 2);
        host.mouse.move(marker + QPointF(dx, 0), 0);
        if (++n % kLogFlushEvents == 0) {
            state.PauseTiming();
            flushLogs(host);
            state.ResumeTiming();
        }
    }
    // Back at the press: no gap changes and no step is made.
    host.mouse.move(marker, 0);
    host.mouse.release(marker, false, 0);
    if (!(host.model == before) || !host.transactions.undoStack().isEmpty())
        state.SkipWithError("the model drifted during the benchmark");
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_EqualSpacingDrag)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
