// The engine's watchers of equations: the selection-change receiver that
// keeps the current equation in step with clicks and selection changes, and
// the sink that repaints the text when an equation changes.
#pragma once
#include "host/omath.h"
#include "host/text_edit_host.h"
#include "host/text_frame_layer.h"

class ZTxFilterHelper;

class ZTextMathEditFilter : public IZTextSelectionChangeReceiver {
public:
    ZTextMathEditFilter() = default;
    virtual ~ZTextMathEditFilter();
    ZTextMathEditFilter(const ZTextMathEditFilter&) = delete;
    ZTextMathEditFilter& operator=(const ZTextMathEditFilter&) = delete;
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    // Keeps the selection, the frame's manager and its edit context, and
    // registers with the selection.
    void bind(drawing::TextSelection* selection, drawing::AbstractTextFrame* frame, ZTxFilterHelper* engine);
    void registerReceiver();
    // Also leaves no equation current.
    void unregisterReceiver();

    HRESULT OnSelectionChanged() override;
    HRESULT OnSelectionDetached() override;
    HRESULT OnSelectionMouseDown(uint32_t shift, int x, int y, int leftButton, int inZone, int pos) override;
    HRESULT OnSelectionTypeChanged() override { return status::kNotHandled; }
    HRESULT OnSelectionScrolled() override { return status::kNotHandled; }

    bool isRegistered() const { return m_registered != 0; }

private:
    void _setCurrent(IZOMath* math);
    drawing::TextSelection* m_selection = nullptr;
    IZOMathMgr* m_manager = nullptr;
    ZTxFilterHelper* m_engine = nullptr;
    IZOMathEditContext* m_context = nullptr;  // one reference
    int32_t m_pressInZone = 0;
    int32_t m_registered = 0;
};

class ZTextMathEditChangeNotify : public IZOMathEditChangeNotify {
public:
    ZTextMathEditChangeNotify(ZTxFilterHelper* engine, IZOMathMgr* manager);
    virtual ~ZTextMathEditChangeNotify();
    ZTextMathEditChangeNotify(const ZTextMathEditChangeNotify&) = delete;
    ZTextMathEditChangeNotify& operator=(const ZTextMathEditChangeNotify&) = delete;
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    void registerSink();
    void unregisterSink();
    HRESULT OnMathEditChange() override;

private:
    ZTxFilterHelper* m_engine;
    IZOMathMgr* m_manager;  // one reference
    bool m_registered = false;
};
