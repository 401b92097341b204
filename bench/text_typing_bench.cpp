// Typing: one character typed at the end of a text of N characters laid out
// in lines of 40, as the host sends it to the edited frame's engine. Each
// keystroke lays the text out again through the host and joins the cached
// typing step; closing the step and undoing it run outside the timing.
#include <benchmark/benchmark.h>

#include "bench/page_layout.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "tests/support/bring_up.h"
#include "text/text_edit_filter.h"

namespace {

// Five-character words in the default font (180 a character): eight fill a line of 7200.
constexpr double kLineWidth = 7200.0 + 90.0;
constexpr int kWord = 5;

void BM_TextTyping(benchmark::State& state) {
    const int count = int(state.range(0));
    hostsim::Host host;
    if (support::bringUpLayer(host) != 0 || _dguil_AddUilControlCreators(&host.controlFactory) != 0) {
        state.SkipWithError("bring-up failed");
        return;
    }
    QString text;
    text.reserve(count);
    while (text.size() < count) text += text.size() + kWord <= count ? QStringLiteral("abcd ") : QStringLiteral("a");
    hostsim::Shape s;
    s.type = hostsim::shapetype::kTextbox;
    s.frame = QRectF(0, 0, kLineWidth, 1500);
    s.text.setPlainText(text.left(count));
    s.props.insert(QStringLiteral("textframe"), 1);
    const int id = host.model.add(s).id;
    host.textServices.frameControl(id);
    if (host.shapeRef(id)->shapeEx()->EnterTextEdit(nullptr, 0) != 0) {
        state.SkipWithError("entering failed");
        return;
    }
    auto* filter = dynamic_cast<drawing::ZTextEditFilter*>(host.textServices.textFrameLayer(id)->textEditFilter());
    IZTxFilterHelper* engine = filter ? filter->getFilterHelper() : nullptr;
    if (!engine) {
        state.SkipWithError("no engine");
        return;
    }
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
