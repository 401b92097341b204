// Interaction benchmarks: the cost of one event of a drag, a hover and the
// layer's bring-up, on a page holding N other shapes.
//
// The layer is brought up in the stand-in host as the sandbox does it, and
// the events go through the stand-in's mouse sequence, so each figure is what
// the library and the stand-in host spend on one event, including the rubber
// the stand-in's rubber service paints through its recording painter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "host/events.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "tests/support/bring_up.h"

namespace {

using hostsim::Host;
using hostsim::Shape;

// The layout's seed: every run places the same shapes at the same places.
constexpr uint32_t kLayoutSeed = 20240611u;
// The seed of the pointer positions the events cycle through.
constexpr uint32_t kPointerSeed = 977u;
// The default view's page (1000 x 800 device pixels at 100 %) holds 100 shapes;
// the page grows with N so that every shape keeps the same room on average.
constexpr double kBasePageWidth = 15000.0, kBasePageHeight = 12000.0;
constexpr int kBaseShapeCount = 100;
// The dragged shape, in the visible part of the page and above the others.
const QRectF kTargetFrame(6000, 4500, 1500, 1000);
// Where a drag starts: beyond the host's 4-device-pixel threshold (15 layer
// units per pixel at 100 %).
const QPointF kStartOffset(90, 60);
// The stand-in's logs only grow; they are emptied (outside the timing) this often.
constexpr int64_t kLogFlushEvents = 4096;
constexpr int kPointerCycle = 64;

// A value in [lo, hi) from the generator's raw output, so that the layout does
// not depend on a library's distribution classes.
double uniform(std::mt19937& rng, double lo, double hi) {
    return lo + (hi - lo) * (double(rng()) / 4294967296.0);
}

// A layer with N shapes on a page scaled to hold them, snapping to shapes and
// to the grid on, the host's default smart guides (none installed: the tools
// snap with their own snap tool), and one shape selected.
class Page {
public:
    explicit Page(int others) {
        const double scale = std::sqrt(double(others) / kBaseShapeCount);
        const QRectF page(0, 0, kBasePageWidth * std::max(1.0, scale), kBasePageHeight * std::max(1.0, scale));
        host.pageRect = host.workspaceRect = host.gridAreaRect = page;
        host.snapToGrid = true;
        host.snapToShapes = true;

        std::mt19937 rng(kLayoutSeed);
        for (int i = 0; i < others; ++i) {
            Shape s;
            s.type = (rng() % 4 == 0) ? hostsim::shapetype::kEllipse : hostsim::shapetype::kRect;
            const double w = uniform(rng, 300, 1500), h = uniform(rng, 300, 1200);
            const double x = uniform(rng, page.left(), page.right() - w);
            const double y = uniform(rng, page.top(), page.bottom() - h);
            s.frame = QRectF(std::round(x), std::round(y), std::round(w), std::round(h));
            host.model.add(s);
        }
        Shape t;
        t.frame = kTargetFrame;
        target = host.model.add(t).id;

        support::bringUpLayer(host);

        host.model.selection = {target};
        host.uil.OnSelectionChange();
        flushLogs();
        before = host.model;
        // The page's own shapes, not shared with the copy kept for the check,
        // as a host's model is while the user works on it.
        host.model.shapes.detach();
    }

    void flushLogs() {
        host.log.clear();
        host.view.invalidated.clear();
        host.layer.frameAdjustRequests.clear();
    }

    void key(uint32_t code) {
        host.uil.OnKeyboard(keyev::kKeyDown, code, 0);
        host.uil.OnKeyboard(keyev::kKeyUp, code, 0);
    }

    // Esc ends a drag unapplied; the release then finds no tool.
    void cancelDrag(QPointF at) {
        key(vk::kEscape);
        host.mouse.release(at, false, 0);
    }

    // False (and the benchmark marked failed) when the events changed the model.
    bool unchanged(benchmark::State& state) {
        if (host.model == before && host.transactions.undoStack().isEmpty()) return true;
        state.SkipWithError("the model drifted during the benchmark");
        return false;
    }

    QPointF centre() const { return kTargetFrame.center(); }
    QPointF bottomRight() const { return kTargetFrame.bottomRight(); }

    Host host;
    int target = 0;
    hostsim::Model before;
};

// Pointer positions: `origin` plus offsets in [lo, hi), each at least the drag
// threshold away from the press so that every move is a drag move.
std::vector<QPointF> pointerCycle(QPointF origin, QRectF offsets) {
    std::mt19937 rng(kPointerSeed);
    std::vector<QPointF> points;
    while (int(points.size()) < kPointerCycle) {
        const QPointF d(std::round(uniform(rng, offsets.left(), offsets.right())),
                        std::round(uniform(rng, offsets.top(), offsets.bottom())));
        if (std::abs(d.x()) + std::abs(d.y()) < 4 * 15) continue;
        points.push_back(origin + d);
    }
    return points;
}

// One event per iteration: a move to the next point of the cycle.
void playMoves(benchmark::State& state, Page& page, const std::vector<QPointF>& points) {
    int64_t n = 0;
    for (auto _ : state) {
        page.host.mouse.move(points[size_t(n % kPointerCycle)], 0);
        if (++n % kLogFlushEvents == 0) {
            state.PauseTiming();
            page.flushLogs();
            state.ResumeTiming();
        }
    }
}

// ---- the benchmarks ---------------------------------------------------------------

// One mouse move during a move drag of the selected shape.
void BM_MoveDrag(benchmark::State& state) {
    Page page(int(state.range(0)));
    const QPointF press = page.centre();
    page.host.mouse.breakDoubleClick();
    page.host.mouse.press(press, false, 0);
    page.host.mouse.move(press + kStartOffset, 0);
    if (!page.host.mouse.dragging() || !page.host.uil.IsInLocalUil()) {
        state.SkipWithError("the press did not start a move drag");
        return;
    }
    playMoves(state, page, pointerCycle(press, QRectF(-3000, -2400, 6000, 4800)));
    page.cancelDrag(press);
    page.unchanged(state);
}

// One mouse move during a resize of the selected shape by its bottom-right handle.
void BM_ResizeDrag(benchmark::State& state) {
    Page page(int(state.range(0)));
    const QPointF press = page.bottomRight();
    page.host.mouse.breakDoubleClick();
    page.host.mouse.press(press, false, 0);
    page.host.mouse.move(press + kStartOffset, 0);
    if (!page.host.mouse.dragging() || !page.host.uil.IsInLocalUil()) {
        state.SkipWithError("the press did not start a resize drag");
        return;
    }
    playMoves(state, page, pointerCycle(press, QRectF(-600, -400, 3600, 2800)));
    page.cancelDrag(press);
    page.unchanged(state);
}

// The press on the selected shape and the first move past the threshold,
// which starts the move drag (the tool collects the snap positions). The
// cancel that brings the tool back to idle is not timed.
void BM_DragStart(benchmark::State& state) {
    Page page(int(state.range(0)));
    const QPointF press = page.centre();
    const QPointF first = press + kStartOffset;
    bool started = true;
    for (auto _ : state) {
        page.host.mouse.press(press, false, 0);
        page.host.mouse.move(first, 0);
        state.PauseTiming();
        started = started && page.host.mouse.dragging() && page.host.uil.IsInLocalUil();
        page.cancelDrag(first);
        page.host.mouse.breakDoubleClick();
        page.flushLogs();
        state.ResumeTiming();
    }
    if (!started) {
        state.SkipWithError("the press did not start a move drag");
        return;
    }
    page.unchanged(state);
}

// One mouse move over the visible part of the page, no button down, with one
// shape selected: the hit test of handles and shapes and the cursor.
void BM_Hover(benchmark::State& state) {
    Page page(int(state.range(0)));
    const QRectF view = page.host.view.visibleLayerRect();
    playMoves(state, page, pointerCycle(view.topLeft(), QRectF(QPointF(0, 0), view.size())));
    page.unchanged(state);
}

// The bring-up of the interaction control on a new layer. Making and
// destroying the host is not timed.
void BM_BringUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<Host>();
        state.ResumeTiming();
        const HRESULT hr = _initUilControl_ShapeTreeControl(&host->layer, &host->uil, nullptr, nullptr);
        state.PauseTiming();
        if (FAILED(hr)) state.SkipWithError("the bring-up failed");
        host.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_MoveDrag)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResizeDrag)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStart)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hover)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BringUp)->Unit(benchmark::kMicrosecond);

// Without a runtime folder Qt warns at start-up; give it a private one.
void ensureRuntimeDir() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
    const QString dir = QDir::tempPath() + QStringLiteral("/runtime-dguil-bench-%1").arg(getuid());
    if (!QDir().mkpath(dir)) return;
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

}  // namespace

int main(int argc, char** argv) {
    // The recording painter paints text, which needs a GUI application; the
    // offscreen platform runs anywhere. Qt sees none of the benchmark's flags.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureRuntimeDir();
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
