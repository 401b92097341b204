// The state of every command item of the shape selection with N shapes
// selected: one iteration asks the handler's Get once for each of its
// registrations, as the host does when it refreshes its toolbars.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "commands/cmd_shape_selection.h"
#include "hostsim/hostsim.h"
#include "tests/support/bring_up.h"

namespace {

constexpr unsigned kSeed = 29;
constexpr int64_t kLogFlushIterations = 64;

void BM_CommandState(benchmark::State& state) {
    const int count = int(state.range(0));
    hostsim::Host host;
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<double> place(0.0, 14000.0);
    QVector<int> ids;
    for (int i = 0; i < count; ++i) {
        hostsim::Shape s;
        s.type = i % 4 == 0 ? hostsim::shapetype::kEllipse : hostsim::shapetype::kRect;
        s.frame = QRectF(place(random), place(random) * 0.8, 600, 400);
        // Older shapes in 3-D, so the shadow and 3-D rules walk the range too.
        s.props = {{"legacy", 1}, {"cap4", 1}, {"cap9", 1}, {"threed", 1}, {"threedDepth", 36}};
        ids.append(host.model.add(s).id);
    }
    support::bringUpLayer(host);
    host.model.selection = ids;

    ZCmdShapeSelection& handler = getCmdShapeSelection();
    std::vector<uint32_t> queries;
    for (const hostsim::Registration& r : host.dispatcher.registrations())
        if (r.handler == &handler) queries.push_back(cmdkind::packed(r.flags, r.id));
    if (queries.empty()) {
        state.SkipWithError("the shape selection registered no command");
        return;
    }
    const hostsim::Model before = host.model;
    host.model.shapes.detach();

    int64_t n = 0;
    for (auto _ : state) {
        for (uint32_t packed : queries) {
            hostsim::CommandItem item;
            handler.SetContext(&host.layer);
            benchmark::DoNotOptimize(handler.Get(packed, nullptr, &host, &item));
        }
        if (++n % kLogFlushIterations == 0) {
            state.PauseTiming();
            host.log.clear();
            state.ResumeTiming();
        }
    }
    if (!(host.model == before) || !host.transactions.undoStack().isEmpty())
        state.SkipWithError("asking for the state changed the model");
    state.SetItemsProcessed(state.iterations() * int64_t(queries.size()));
    state.counters["queries"] = double(queries.size());
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_CommandState)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
