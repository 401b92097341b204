// One pointer move while a connector is drawn, on a page holding N shapes:
// the shape under the pointer, the sites in reach, the end's snap and route,
// and the rubber. The targets and their sites are loaded at the first event
// of the tool, before the timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "host/command_ids.h"
#include "host/events.h"
#include "hostsim/hostsim.h"
#include "tests/support/bring_up.h"

namespace {

constexpr uint32_t kLayoutSeed = 20240611u;
constexpr uint32_t kPointerSeed = 977u;
constexpr double kBasePageWidth = 15000.0, kBasePageHeight = 12000.0;
constexpr int kBaseShapeCount = 100;
constexpr uint32_t kLineCommand = cmdid::kInsertLine;
constexpr int kPointerCycle = 64;
constexpr int64_t kLogFlushEvents = 4096;
// Where the connector starts: on the visible page, past the drag threshold for the first move.
const QPointF kPress(6000, 4500);
const QPointF kStartOffset(90, 60);

double uniform(std::mt19937& rng, double lo, double hi) { return lo + (hi - lo) * (double(rng()) / 4294967296.0); }

void flushLogs(hostsim::Host& host) {
    host.log.clear();
    host.view.invalidated.clear();
    host.layer.frameAdjustRequests.clear();
}

void BM_ConnectorDraw(benchmark::State& state) {
    const int count = int(state.range(0));
    hostsim::Host host;
    const double scale = std::sqrt(double(count) / kBaseShapeCount);
    const QRectF page(0, 0, kBasePageWidth * std::max(1.0, scale), kBasePageHeight * std::max(1.0, scale));
    host.pageRect = host.workspaceRect = host.gridAreaRect = page;
    host.snapToGrid = true;
    std::mt19937 rng(kLayoutSeed);
    for (int i = 0; i < count; ++i) {
        hostsim::Shape s;
        s.type = (rng() % 4 == 0) ? hostsim::shapetype::kEllipse : hostsim::shapetype::kRect;
        const double w = uniform(rng, 300, 1500), h = uniform(rng, 300, 1200);
        const double x = uniform(rng, page.left(), page.right() - w);
        const double y = uniform(rng, page.top(), page.bottom() - h);
        s.frame = QRectF(std::round(x), std::round(y), std::round(w), std::round(h));
        host.model.add(s);
    }
    support::bringUpLayer(host);
    const hostsim::Model before = host.model;
    host.model.shapes.detach();

    host.exec(kLineCommand);
    host.mouse.breakDoubleClick();
    host.mouse.press(kPress, false, 0);
    host.mouse.move(kPress + kStartOffset, 0);
    if (!host.mouse.dragging() || !host.uil.IsInCaptureState()) {
        state.SkipWithError("the press did not start a connector");
        return;
    }
    std::mt19937 pointer(kPointerSeed);
    std::vector<QPointF> points;
    const QRectF view = host.view.visibleLayerRect();
    for (int i = 0; i < kPointerCycle; ++i)
        points.push_back(QPointF(std::round(uniform(pointer, view.left(), view.right())),
                                 std::round(uniform(pointer, view.top(), view.bottom()))));
    flushLogs(host);
    int64_t n = 0;
    for (auto _ : state) {
        host.mouse.move(points[size_t(n % kPointerCycle)], 0);
        if (++n % kLogFlushEvents == 0) {
            state.PauseTiming();
            flushLogs(host);
            state.ResumeTiming();
        }
    }
    // Esc takes the connector back with its transaction.
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
    host.mouse.release(points.front(), false, 0);
    if (!(host.model == before) || !host.transactions.undoStack().isEmpty())
        state.SkipWithError("the model drifted during the benchmark");
}

}  // namespace

BENCHMARK(BM_ConnectorDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
