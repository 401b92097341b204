// A text host that records what a text engine tells it (caret shows, caret
// rectangles, repaints, notices) and passes every call on to the host
// behind it, the frame's own text edit filter.
#pragma once
#include <QRect>
#include <vector>

#include "host/text_edit.h"

namespace support {

struct RecordingTextHost : IZTextHost {
    // A notice: its code and, for the scroll notices 7 to 10, the step the record held.
    struct Notice {
        unsigned code = 0;
        int delta = 0;
    };
    IZTextHost* inner = nullptr;
    std::vector<int> shows;
    std::vector<QRect> carets;
    std::vector<tagRECT> repaints;  // a null rectangle as (-1, -1, -1, -1)
    std::vector<Notice> notices;
    std::vector<int> cursors;

    // The codes of the notices above 2 (what a movement reports beyond a changed selection).
    std::vector<unsigned> movementCodes() const {
        std::vector<unsigned> out;
        for (const Notice& n : notices)
            if (n.code > 2) out.push_back(n.code);
        return out;
    }

    HRESULT QueryInterface(const GUID&, void**) override { return status::kNoInterface; }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    // A test's own painter, handed out instead of the filter's when set.
    zpt::PainterExt* painter = nullptr;
    int painterReleases = 0;
    zpt::PainterExt* GetGpHandle() override { return painter ? painter : inner->GetGpHandle(); }
    HRESULT ReleaseGpHandle(zpt::PainterExt* p) override {
        if (painter && p == painter) return ++painterReleases, 0;
        return inner->ReleaseGpHandle(p);
    }
    HRESULT GetBkColor(unsigned long* c) override { return inner->GetBkColor(c); }
    HRESULT SetCursor(int c) override {
        cursors.push_back(c);
        return inner->SetCursor(c);
    }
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
        notices.push_back(Notice{code, code >= 7 && code <= 10 && data ? *static_cast<int*>(data) : 0});
        return inner->TxNotify(code, data);
    }
    HRESULT TxSetCapture(int set) override { return inner->TxSetCapture(set); }
    HRESULT TxPopMenu(int k, int x, int y, int n) override { return inner->TxPopMenu(k, x, y, n); }
    HRESULT InterpretSysColor(unsigned long* c) override { return inner->InterpretSysColor(c); }
    HRESULT GetCurrentInputLangID(long* l) override { return inner->GetCurrentInputLangID(l); }
    HRESULT BeginOleDrop() override { return inner->BeginOleDrop(); }
    HRESULT DoTextOleDrop(IDropSource* source) override { return inner->DoTextOleDrop(source); }
    HRESULT PreparePainter(zpt::PainterExt* p, VuxCoordMode m) override { return inner->PreparePainter(p, m); }
    bool IsDestroyed() override { return inner->IsDestroyed(); }
    IZView* TxGetView() override { return inner->TxGetView(); }
    HRESULT TxShowMiniToolBar(const QString& name, const QPoint& at) override {
        return inner->TxShowMiniToolBar(name, at);
    }
};

}  // namespace support
