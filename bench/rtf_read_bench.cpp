// The RTF reader over the corpus's largest document held in memory: the text
// and font size of the whole file, with the stand-in's code-page conversions.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "gallery/rtf/rtf_reader.h"

namespace {

void BM_RtfRead(benchmark::State& state) {
    QFile file(QStringLiteral(DGUIL_CORPUS_DIR "/rtf/RTF-Spec-1.7.rtf"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no corpus file rtf/RTF-Spec-1.7.rtf");
        return;
    }
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    QString text;
    uint32_t fontSize = 0;
    for (auto _ : state) {
        if (readRtfText(data, uint32_t(bytes.size()), &text, &fontSize) != 0) state.SkipWithError("the reading failed");
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["text_units"] = double(text.size());
}

BENCHMARK(BM_RtfRead)->Unit(benchmark::kMillisecond);

}  // namespace
