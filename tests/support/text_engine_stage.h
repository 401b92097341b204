// A text engine of a test's own kind, made by the text box's own text edit
// filter as derived filters make theirs, and talking to its filter through a
// recording text host.
#pragma once
#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/recording_text_host.h"
#include "support/text_filter_stage.h"
#include "text/text_edit_filter.h"
#include "text/tx_filter_helper.h"

namespace support {

// A filter whose engine is of the test's kind.
template <class Engine>
struct ProbeTextFilter : drawing::ZTextEditFilter {
    Engine* probe = nullptr;
    HRESULT createTextFilterHelper(IZTextHost* host, IZTxFilterHelper** out) override {
        using Obj = zbase::ZComObject<Engine, zbase::ZMultiThreadModel>;
        Obj* engine = nullptr;
        if (FAILED(Obj::CreateInstance(&engine))) return status::kFail;
        drawing::AbstractTextframeVisual* visual = textframeVisual();
        const QRectF r = visual->rect();
        engine->Init(visual, host, visual->hitTestObject(), tagRECT{0, 0, int(r.width()), int(r.height())});
        TxEditEnv env;
        visual->fillEditEnv(env);
        engine->UpdateEditEnv(nullptr, &env, 1);
        probe = engine;
        *out = engine;
        return status::S_OK_;
    }
};

// A text box (frame 1500,1500 3000x1500) in the default font (size 360:
// characters advance 180, lines 450 high) whose frame layer's filter hosts
// the engine through the recording host. The shape's properties are read
// when the engine is first asked for.
template <class Engine>
struct TextEngineStage {
    hostsim::Host host;
    int box = 0;
    zv_comptr<DefaultLayerUilControl> control;
    zbase::ZComObject<ProbeTextFilter<Engine>, zbase::ZMultiThreadModel>* filter = nullptr;
    RecordingTextHost rec;

    HRESULT bringUp() { return bringUpTextBox(host, &box); }
    void setText(const QStringList& paras) { shape().text = hostsim::TextStory::fromParagraphs(paras); }
    hostsim::Shape& shape() { return *host.model.find(box); }
    hostsim::TextFrameLayer* layer() { return host.textServices.textFrameLayer(box); }
    drawing::TextSelection& selection() { return layer()->textSelection(); }
    Engine* engine() {
        if (filter) return filter->probe;
        host.textServices.frameControl(box);
        filter = pushTextEditFilter<ProbeTextFilter<Engine>>(layer(), control);
        if (!filter) return nullptr;
        filter->textEditFilterHelper();
        rec.inner = filter->GetTextHost();
        filter->probe->UpdateTextHost(&rec);
        return filter->probe;
    }
};

}  // namespace support
