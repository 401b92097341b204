// The caret update of text editing: the caret placed at the last character
// of a text of N characters laid out in lines of 40, as the text edit filter's
// engine does it when the host asks it to show the selection again. The
// layout is the host's and is built once, before the timing.
#include <benchmark/benchmark.h>

#include "bench/page_layout.h"
#include "bench/text_box_stage.h"

namespace {

void BM_TextLocate(benchmark::State& state) {
    const int count = int(state.range(0));
    hostsim::Host host;
    int id = 0;
    IZTxFilterHelper* engine = benchtext::editedTextBox(state, host, count, &id);
    if (!engine) return;
    for (auto _ : state) {
        engine->textEditEx()->LocateSelectedText();
        state.PauseTiming();
        benchpage::flushLogs(host);
        state.ResumeTiming();
    }
    state.counters["lines"] = double(engine->GetLineCount());
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_TextLocate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
