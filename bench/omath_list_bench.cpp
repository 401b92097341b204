// An equation instruction list of N records (49071), typing text and moving
// the caret inside an equation of an edited text box, as one step.
#include <benchmark/benchmark.h>

#include "bench/text_box_stage.h"
#include "equation/omath_insert_method.h"
#include "sandbox/omath_app_handle.h"

namespace {

void BM_EquationList(benchmark::State& state) {
    hostsim::Host host;
    int id = 0;
    if (!benchtext::editedTextBox(state, host, 10, &id)) return;
    hostsim::TextStory& story = host.model.find(id)->text;
    hostsim::MathZone math;
    math.id = story.nextMathId++;
    math.start = 0;
    // The zone spans all ten characters of the box's text, so the caret set to 5 in the loop lies
    // inside it.
    math.length = 10;
    story.maths.append(math);
    auto& handler = dgsandbox::SimOMathCommandHandle::instance();
    const int n = int(state.range(0));
    omath::EquationInsertMethod list;
    // Even records type an x and odd ones move, so N = 100 gives 50 letters and 50 moves.
    for (int i = 0; i < n; ++i) (i % 2 ? list.move(0) : list.typeText(u"x"));
    hostsim::DataPump pump;
    pump.params.insert(QStringLiteral("method"), PumpValue::ofEquationList(&list));
    // Copied after the zone is added and its id taken, so each restore brings back both.
    const hostsim::TextStory before = story;
    for (auto _ : state) {
        host.textServices.textFrameLayer(id)->textSelection().setRange(5, 5);
        handler.Exec(&cmdgroup::kShape, 49071, 0, &pump, &host);
        state.PauseTiming();
        // The text is put back by assignment, not by undo, so the transactions are cleared
        // separately; without the restore each pass would start from the previous one's result.
        host.model.find(id)->text = before;
        host.transactions.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_EquationList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
