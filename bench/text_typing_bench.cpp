// Typing: one character typed at the end of a text of N characters laid out
// in lines of 40, as the host sends it to the edited frame's engine. Each
// keystroke lays the text out again through the host and joins the cached
// typing step; closing the step and undoing it run outside the timing.
#include <benchmark/benchmark.h>

#include "bench/page_layout.h"
#include "bench/text_box_stage.h"

namespace {

void BM_TextTyping(benchmark::State& state) {
    const int count = int(state.range(0));
    hostsim::Host host;
    int id = 0;
    IZTxFilterHelper* engine = benchtext::editedTextBox(state, host, count, &id);
    if (!engine) return;
    for (auto _ : state) {
        engine->OnWideChar('x');
        state.PauseTiming();
        engine->EndCacheTrans();
        host.transactions.undo();
        host.textServices.textFrameLayer(id)->textSelection().setRange(count, count);
        benchpage::flushLogs(host);
        state.ResumeTiming();
    }
    if (host.model.find(id)->text.length() != count + 1) state.SkipWithError("the typed text stayed");
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_TextTyping)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
