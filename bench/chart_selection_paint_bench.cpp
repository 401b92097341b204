// Painting the selection of all data labels of a series of N points: the
// element tree's handler collects the visible labels' visuals, samples them
// to 16 marks and paints them.
#include <benchmark/benchmark.h>

#include <memory>

#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"

namespace {

void BM_ChartSelectionPaint(benchmark::State& state) {
    const int points = int(state.range(0));
    hostsim::Host host;
    _chartuil_AddUilControlCreators(&host.controlFactory);
    hostsim::Shape s;
    s.name = QStringLiteral("C");
    s.frame = QRectF(1000, 1000, 6000, 4000);
    const int id = host.model.add(s).id;
    hostsim::ChartObject* chart = host.charts.make(id, 1, points);
    if (!chart || FAILED(host.charts.activate(id))) {
        state.SkipWithError("no chart");
        return;
    }
    LayerUilControl* tree = host.charts.control(id, 14);
    chart->selection.select(chart->elementAt(QStringLiteral("series1.labels")), -1);
    int64_t marks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a new painter because its recorded calls are counted below; calls
        // kept from an earlier paint would raise the count. Making and destroying it stays outside
        // the timing.
        auto painter = std::make_unique<hostsim::RecordingPainter>(nullptr, QTransform(), 1.0);
        state.ResumeTiming();
        tree->OnPaint(painter.get(), nullptr);
        state.PauseTiming();
        // Reset for each paint, so the check after the loop sees only the last one's rectangles.
        marks = 0;
        for (const QString& call : painter->calls()) marks += call.startsWith(QLatin1String("drawRect ")) ? 1 : 0;
        painter.reset();
        state.ResumeTiming();
    }
    // Holds for each registered N, as even the smallest, 100, exceeds 16; an Arg below 16 would
    // not suit this check.
    if (marks != 16) state.SkipWithError("not 16 marks");
    // The marks painted stay at 16, so growth with N comes from collecting and sampling the
    // labels.
    state.SetComplexityN(points);
}

BENCHMARK(BM_ChartSelectionPaint)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
