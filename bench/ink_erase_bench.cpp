// One erase step of the partial eraser over an ink of N points: the press that
// cuts the tip-1 trace under the pointer and rewrites the ink in one step.
#include <benchmark/benchmark.h>

#include <QPointF>

#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "tests/support/bring_up.h"
#include "tests/support/ink_tool.h"

namespace {

constexpr uint32_t kPenButton = 0x8;
constexpr int kPointsPerTrace = 10;

void BM_InkPartialErase(benchmark::State& state) {
    const int points = int(state.range(0));
    hostsim::Host host;
    support::bringUpLayer(host, support::BringUp::kHandlers);
    const support::InstalledInkTool tool(host);
    if (!tool.get()) {
        state.SkipWithError("no ink tool");
        return;
    }
    host.inkSettings.eraser = 1;
    host.exec(cmdid::kPenTabShow);
    host.exec(cmdid::kPenTabEraser);
    // Rows of ten-point traces 100 units apart, each point 100 units from the next.
    hostsim::Shape s;
    s.type = 233;
    s.props.insert(QStringLiteral("kind"), QStringLiteral("ink"));
    s.ink.addBrush(QStringLiteral("pen"), drawing::ink::Brush(10, 10, drawing::ink::unit::kLayer,
                                                              drawing::ink::unit::kLayer, drawing::Color::fromRgb(0),
                                                              1, 0, true, false, false));
    const int traces = points / kPointsPerTrace;
    for (int t = 0; t < traces; ++t) {
        QVector<QPointF> pts;
        QVector<int32_t> forces;
        for (int i = 0; i < kPointsPerTrace; ++i) {
            pts << QPointF(100 + 100 * i, 100 + 100 * t);
            forces << 512;
        }
        s.ink.addTrace(drawing::ink::Trace(QStringLiteral("pen"), pts, forces));
    }
    s.frame = QRectF(0, 0, 100 * (kPointsPerTrace + 1), 100 * (traces + 1));
    host.model.add(s);
    const hostsim::Model before = host.model;
    // The middle trace's fifth point.
    const QPointF at(100 + 100 * 4, 100 + 100 * (traces / 2));
    for (auto _ : state) {
        host.mouse.press(at, false, kPenButton);
        state.PauseTiming();
        host.mouse.release(at, false, kPenButton);
        if (host.transactions.undoStack().size() != 1) {
            state.SkipWithError("the erase made no step");
            break;
        }
        host.transactions.undo();
        host.log.clear();
        // Every press is at the same point: without this the next one is a double click.
        host.mouse.breakDoubleClick();
        state.ResumeTiming();
    }
    state.SetComplexityN(points);
    if (!(host.model.shapes == before.shapes)) state.SkipWithError("the erases were not undone");
}

BENCHMARK(BM_InkPartialErase)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
