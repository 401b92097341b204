// The drawing-record walk over the drawing containers of the corpus's
// presentations, documents and workbooks, held in memory: every record
// visited, containers opened, the rest stepped over; the /tables form also
// reads every property table.
#include <benchmark/benchmark.h>

#include <QDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "gallery/officeart/record_walk.h"
#include "host/storage.h"
#include "hostsim/hostsim.h"
#include "corpus_streams.h"

namespace {

using ioreader::ZRecordWalk;

struct Container {
    IStream* stream;
    uint64_t pos;
    uint64_t bytes;
};

// Holds the stream (its one reference) when it has drawing containers.
void addContainers(IStream* stream, std::vector<Container>& out) {
    STATSTG s;
    stream->Stat(&s, STATFLAG_NONAME);
    QByteArray bytes(int(s.cbSize.QuadPart), '\0');
    uint32_t n = 0;
    stream->Read(bytes.data(), uint32_t(bytes.size()), &n);
    const std::vector<uint64_t> found = ZRecordWalk::findContainers(bytes);
    for (uint64_t at : found) {
        const auto* h = reinterpret_cast<const uint8_t*>(bytes.constData() + at);
        const uint32_t length = uint32_t(h[4]) | uint32_t(h[5]) << 8 | uint32_t(h[6]) << 16 | uint32_t(h[7]) << 24;
        out.push_back({stream, at, 8 + uint64_t(length)});
    }
    if (found.empty()) stream->Release();
}

// The drawing containers of every stream of the corpus's compound files, opened once.
const std::vector<Container>& containers() {
    static const std::vector<Container> all = [] {
        std::vector<Container> out;
        bench_corpus::forEachDrawingFileStream([&](IStream* stream) { addContainers(stream, out); });
        return out;
    }();
    return all;
}

// Walks the first containers that make up share % of the bytes; the fit is
// against the records walked.
void walkCorpus(benchmark::State& state, uint32_t reads) {
    const std::vector<Container>& all = containers();
    if (all.empty()) {
        state.SkipWithError("no corpus");
        return;
    }
    uint64_t total = 0;
    for (const Container& c : all) total += c.bytes;
    const uint64_t wanted = total * uint64_t(state.range(0)) / 100;
    std::vector<Container> chosen;
    uint64_t bytes = 0;
    for (const Container& c : all) {
        if (bytes >= wanted) break;
        chosen.push_back(c);
        bytes += c.bytes;
    }
    ZRecordWalk walk(reads);
    for (auto _ : state) {
        for (const Container& c : chosen) {
            LARGE_INTEGER at;
            at.QuadPart = int64_t(c.pos);
            c.stream->Seek(at, STREAM_SEEK_SET, nullptr);
            benchmark::DoNotOptimize(walk.walk(c.stream));
        }
    }
    if (walk.counts().bytes != bytes * uint64_t(state.iterations())) state.SkipWithError("a walk broke off");
    state.SetBytesProcessed(int64_t(bytes) * int64_t(state.iterations()));
    // Records, not bytes, set the cost: the containers differ in how densely they hold them.
    const int64_t records = int64_t(walk.counts().records / uint64_t(std::max<int64_t>(1, state.iterations())));
    state.SetComplexityN(records);
    state.counters["records"] = double(records);
    state.counters["per_record"] =
        benchmark::Counter(double(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OfficeArtWalk(benchmark::State& state) { walkCorpus(state, 0); }
void BM_OfficeArtWalkTables(benchmark::State& state) { walkCorpus(state, ZRecordWalk::kTables); }

BENCHMARK(BM_OfficeArtWalk)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_OfficeArtWalkTables)
    ->Name("BM_OfficeArtWalk/tables")
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
