// A text box of N characters in the default font (words of five
// characters, lines of 40) whose text is edited, for the text benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "tests/support/bring_up.h"
#include "text/text_edit_filter.h"

namespace benchtext {

// Five-character words in the default font (180 a character): eight fill a line of 7200.
constexpr double kLineWidth = 7200.0 + 90.0;
constexpr int kWord = 5;

// The edited box's engine, its shape id in id; null (the state told why) when the bring-up fails.
inline IZTxFilterHelper* editedTextBox(benchmark::State& state, hostsim::Host& host, int count, int* id) {
    if (support::bringUpLayer(host) != 0 || _dguil_AddUilControlCreators(&host.controlFactory) != 0) {
        state.SkipWithError("bring-up failed");
        return nullptr;
    }
    QString text;
    text.reserve(count);
    while (text.size() < count) text += text.size() + kWord <= count ? QStringLiteral("abcd ") : QStringLiteral("a");
    hostsim::Shape s;
    s.type = hostsim::shapetype::kTextbox;
    s.frame = QRectF(0, 0, kLineWidth, 1500);
    s.text.setPlainText(text.left(count));
    s.props.insert(QStringLiteral("textframe"), 1);
    *id = host.model.add(s).id;
    host.textServices.frameControl(*id);
    if (host.shapeRef(*id)->shapeEx()->EnterTextEdit(nullptr, 0) != 0) {
        state.SkipWithError("entering failed");
        return nullptr;
    }
    auto* filter = dynamic_cast<drawing::ZTextEditFilter*>(host.textServices.textFrameLayer(*id)->textEditFilter());
    IZTxFilterHelper* engine = filter ? filter->getFilterHelper() : nullptr;
    if (!engine) state.SkipWithError("no engine");
    return engine;
}

}  // namespace benchtext
