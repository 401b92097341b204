// The RTF reader over every RTF file of the corpus held in memory: the text
// and font size of each whole file, with the stand-in's code-page conversions.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "gallery/rtf/rtf_reader.h"
#include "corpus_streams.h"

namespace {

void BM_RtfRead(benchmark::State& state) {
    static const std::vector<QByteArray> files = bench_corpus::rtfFiles();
    if (files.empty()) {
        state.SkipWithError("no corpus rtf/ folder");
        return;
    }
    int64_t bytes = 0;
    for (const QByteArray& f : files) bytes += f.size();
    QString text;
    uint32_t fontSize = 0;
    int64_t units = 0;
    for (auto _ : state) {
        units = 0;
        for (const QByteArray& f : files) {
            if (readRtfText(reinterpret_cast<const uint8_t*>(f.constData()), uint32_t(f.size()), &text, &fontSize) != 0)
                state.SkipWithError("the reading failed");
            benchmark::DoNotOptimize(text.constData());
            units += text.size();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["files"] = double(files.size());
    state.counters["text_units"] = double(units);
}

BENCHMARK(BM_RtfRead)->Unit(benchmark::kMillisecond);

}  // namespace
