// Reading a web extension's IME composition of N units: the text, an
// attribute a unit and a clause every five units, through the stand-in IME
// of a web-extension layer.
#include <benchmark/benchmark.h>

#include "hostsim/hostsim.h"
#include "webext/osr_ime_handler.h"

namespace {

constexpr int64_t kFlags = 0x8 | 0x10 | 0x20 | 0x80;

void BM_OsrImeComposition(benchmark::State& state) {
    const int units = int(state.range(0));
    hostsim::Host host;
    hostsim::WebExtensionSubLayer layer(&host);
    hostsim::ImeContext& ime = layer.ime;
    for (int i = 0; i < units; ++i) {
        ime.composition.push_back(char16_t(0x4E00 + i % 512));
        // The third fifth of the text is the clause being converted.
        ime.attributes.push_back(i >= units * 2 / 5 && i < units * 3 / 5 ? 1 : 0);
        if (i % 5 == 0) ime.clauses.push_back(uint32_t(i));
    }
    ime.clauses.push_back(uint32_t(units));
    ime.cursor = units / 2;
    QString text;
    int32_t cursor = 0;
    std::vector<OsrImeClause> clauses;
    for (auto _ : state) {
        const bool ok = drawing::ZOsrImeHandler::GetComposition(layer.getIme(), kFlags, &text, &cursor, &clauses);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(clauses.data());
    }
    state.SetComplexityN(units);
    if (text.size() != units || clauses.size() != size_t((units + 4) / 5))
        state.SkipWithError("the composition was not read whole");
}

BENCHMARK(BM_OsrImeComposition)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
