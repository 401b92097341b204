// The drawing containers of the corpus's compound files, held in memory, parsed
// and built into shape records as a library loads an item, then released.
#include <benchmark/benchmark.h>

#include <QDir>
#include <algorithm>
#include <vector>

#include "gallery/officeart/dg_io_source_impl_ex.h"
#include "gallery/officeart/record_walk.h"
#include "host/storage.h"
#include "hostsim/hostsim.h"
#include "corpus_streams.h"

namespace {

struct Drawing {
    IStream* stream;
    uint64_t pos;
    uint64_t bytes;
};

// Holds the stream (its one reference) when it has drawing containers.
void addDrawings(IStream* stream, std::vector<Drawing>& out) {
    STATSTG s;
    stream->Stat(&s, STATFLAG_NONAME);
    QByteArray bytes(int(s.cbSize.QuadPart), '\0');
    uint32_t n = 0;
    stream->Read(bytes.data(), uint32_t(bytes.size()), &n);
    bool held = false;
    for (uint64_t at : ioreader::ZRecordWalk::findContainers(bytes)) {
        const auto* h = reinterpret_cast<const uint8_t*>(bytes.constData() + at);
        if (h[2] != 0x02) continue;  // a drawing group
        const uint32_t length = uint32_t(h[4]) | uint32_t(h[5]) << 8 | uint32_t(h[6]) << 16 | uint32_t(h[7]) << 24;
        out.push_back({stream, at, 8 + uint64_t(length)});
        held = true;
    }
    if (!held) stream->Release();
}

const std::vector<Drawing>& drawings() {
    static const std::vector<Drawing> all = [] {
        std::vector<Drawing> out;
        bench_corpus::forEachDrawingFileStream([&](IStream* stream) { addDrawings(stream, out); });
        return out;
    }();
    return all;
}

size_t recordsBelow(const DgShapeNode* root) {
    size_t n = 0;
    std::vector<const DgShapeNode*> pending{root};
    while (!pending.empty()) {
        const DgShapeNode* node = pending.back();
        pending.pop_back();
        n += node->children.size();
        pending.insert(pending.end(), node->children.begin(), node->children.end());
    }
    return n;
}

// Builds the first drawings that make up share % of the bytes. The fit is
// against the records and properties the drawings hold (counted by the
// record walk beforehand): the drawings differ in how densely they hold them.
void BM_DrawingBuild(benchmark::State& state) {
    const std::vector<Drawing>& all = drawings();
    if (all.empty()) {
        state.SkipWithError("no corpus");
        return;
    }
    uint64_t total = 0;
    for (const Drawing& d : all) total += d.bytes;
    const uint64_t wanted = total * uint64_t(state.range(0)) / 100;
    std::vector<Drawing> chosen;
    uint64_t bytes = 0;
    for (const Drawing& d : all) {
        if (bytes >= wanted) break;
        chosen.push_back(d);
        bytes += d.bytes;
    }
    ioreader::ZRecordWalk walk(ioreader::ZRecordWalk::kTables);
    for (const Drawing& d : chosen) {
        LARGE_INTEGER at;
        at.QuadPart = int64_t(d.pos);
        d.stream->Seek(at, STREAM_SEEK_SET, nullptr);
        walk.walk(d.stream);
    }
    const int64_t held = int64_t(walk.counts().records + walk.counts().properties);
    size_t records = 0;
    for (auto _ : state) {
        records = 0;
        for (const Drawing& d : chosen) {
            LARGE_INTEGER at;
            at.QuadPart = int64_t(d.pos);
            d.stream->Seek(at, STREAM_SEEK_SET, nullptr);
            auto* parse = new ZDrawingContainerParseEx;
            benchmark::DoNotOptimize(parse->Parse(d.stream));
            DgShapeNode* root = createShapeNode();
            {
                ZDgIOSourceImplEx source;
                benchmark::DoNotOptimize(source.LoadDrawing(parse, root));
            }
            records += recordsBelow(root);
            delete root;
            parse->release();
        }
    }
    if (hostsim::PropertyBlocks::liveBodies() != 0 || hostsim::PropertyBlocks::liveCounted() != 0)
        state.SkipWithError("a bag or a string or buffer block outlived its record");
    state.SetBytesProcessed(int64_t(bytes) * int64_t(state.iterations()));
    state.SetComplexityN(held);
    state.counters["drawings"] = double(chosen.size());
    state.counters["held"] = double(held);
    state.counters["shapes"] = double(records);
}

BENCHMARK(BM_DrawingBuild)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
