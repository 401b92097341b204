// A symbol of N letters typed as math text into an edited text box (49070):
// every letter is converted to its math form and the text goes in as one run.
#include <benchmark/benchmark.h>

#include "bench/text_box_stage.h"
#include "sandbox/omath_app_handle.h"

namespace {

void BM_MathTextConvert(benchmark::State& state) {
    hostsim::Host host;
    int id = 0;
    if (!benchtext::editedTextBox(state, host, 10, &id)) return;
    auto& handler = dgsandbox::SimOMathCommandHandle::instance();
    const int n = int(state.range(0));
    const PumpValue symbol = PumpValue::ofString(QString(n, QLatin1Char('x')));
    hostsim::DataPump pump;
    pump.unnamed = symbol;
    const hostsim::TextStory before = host.model.find(id)->text;
    for (auto _ : state) {
        handler.Exec(&cmdgroup::kShape, 49070, 0, &pump, &host);
        state.PauseTiming();
        host.model.find(id)->text = before;
        host.textServices.textFrameLayer(id)->textSelection().setRange(5, 5);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_MathTextConvert)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
