// A text engine of a test's own kind, made by the text box's own text edit
// filter as derived filters make theirs, and talking to its filter through a
// recording text host: what it shows, places, repaints and notifies.
#pragma once
#include <QRect>
#include <vector>

#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/text_filter_stage.h"
#include "text/text_edit_filter.h"
#include "text/tx_filter_helper.h"

namespace support {

// What the engine tells its host, passed on to the filter behind it.
struct RecordingTextHost : IZTextHost {
    // A notification and, for the scroll codes 7 to 10, the step it carries.
    struct Notice {
        unsigned code = 0;
        int delta = 0;
    };
    IZTextHost* inner = nullptr;
    std::vector<int> shows;
    std::vector<QRect> carets;
    std::vector<tagRECT> repaints;  // a null rectangle as (-1, -1, -1, -1)
    std::vector<Notice> notices;

    HRESULT QueryInterface(const GUID&, void**) override { return status::kNoInterface; }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    zpt::PainterExt* GetGpHandle() override { return inner->GetGpHandle(); }
    HRESULT ReleaseGpHandle(zpt::PainterExt* p) override { return inner->ReleaseGpHandle(p); }
    HRESULT GetBkColor(unsigned long* c) override { return inner->GetBkColor(c); }
    HRESULT SetCursor(int c) override { return inner->SetCursor(c); }
    HRESULT ShowCaret(int show) override {
        shows.push_back(show);
        return inner->ShowCaret(show);
    }
    HRESULT SetForceCaretHidden(int h) override { return inner->SetForceCaretHidden(h); }
    int IsForceCaretHidden() override { return inner->IsForceCaretHidden(); }
    HRESULT SetCaretPos(int x, int y, int w, int h) override {
        carets.push_back(QRect(x, y, w, h));
        return inner->SetCaretPos(x, y, w, h);
    }
    HRESULT TxInvalidateRect(const tagRECT* r, int flag) override {
        repaints.push_back(r ? *r : tagRECT{-1, -1, -1, -1});
        return inner->TxInvalidateRect(r, flag);
    }
    HRESULT TxNotify(unsigned code, void* data) override {
        const bool scroll = code >= 7 && code <= 10 && data;
        notices.push_back(Notice{code, scroll ? *static_cast<int*>(data) : 0});
        return inner->TxNotify(code, data);
    }
    HRESULT TxSetCapture(int set) override { return inner->TxSetCapture(set); }
    HRESULT TxPopMenu(int k, int x, int y, int n) override { return inner->TxPopMenu(k, x, y, n); }
    HRESULT InterpretSysColor(unsigned long* c) override { return inner->InterpretSysColor(c); }
    HRESULT GetCurrentInputLangID(long* l) override { return inner->GetCurrentInputLangID(l); }
    HRESULT BeginOleDrop(int x, int y) override { return inner->BeginOleDrop(x, y); }
    HRESULT DoTextOleDrop(int x, int y) override { return inner->DoTextOleDrop(x, y); }
    HRESULT PreparePainter(zpt::PainterExt* p, VuxCoordMode m) override { return inner->PreparePainter(p, m); }
    bool IsDestroyed() override { return inner->IsDestroyed(); }
};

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
