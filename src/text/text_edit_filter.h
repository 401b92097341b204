// The text edit filter of a text-frame layer: the hook filter that owns the
// editing of one frame's text. It hands the layer's events to the text engine
// and serves the engine as its text host and the drop target as its helper.
// The SmartArt and chart text filters derive from it.
#pragma once
#include <QRect>
#include <vector>

#include "frame/zmsg_handler.h"
#include "host/com.h"
#include "host/text_edit.h"
#include "host/text_frame_layer.h"
#include "text/text_drop_helper.h"
#include "text/text_ime_handler.h"

class ZTxFilterHelper;

namespace drawing {

class ZTextDropTarget;

class ZTextEditFilter : public ZTextDropHelper<ZMsgHandler<IZTextEditFilter>>, public IZTextHost {
    using Base = ZTextDropHelper<ZMsgHandler<IZTextEditFilter>>;

public:
    ZTextEditFilter() = default;
    // A copy holds its own reference on the engine and makes its own IME handler.
    ZTextEditFilter(const ZTextEditFilter& o);
    ZTextEditFilter& operator=(const ZTextEditFilter&) = delete;
    ~ZTextEditFilter() override;

    HRESULT QueryInterface(const GUID& iid, void** out) override = 0;
    uint32_t AddRef() override = 0;
    uint32_t Release() override = 0;
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    // Binds the filter to the control's layer and registers its drop target.
    HRESULT Init(LayerUilControl* control);

    // IZMsgHandler
    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    void OnLeaveUIL() override { leaveFilter(1, nullptr, nullptr); }
    HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* item) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    HRESULT Reset() override { return status::S_OK_; }
    // IZTextEditFilter
    IZTextHost* GetTextHost() override { return this; }
    IZTextDropHelper* GetTextDropHelper() override { return this; }
    HRESULT showTouchPoint(int x, int y) override { return ShowTouchPoint(x, y); }
    void Destroy(AbstractLayerControl* layer) override;
    HRESULT enterFilter(const QPoint* point) override;
    HRESULT leaveFilter(int force, int* a, int* b) override;

    virtual IZTextRange* getTextRange(int* count);
    virtual IZTxFilterHelper* getFilterHelper() { return textEditFilterHelper(); }
    virtual HRESULT updateEditTextRect() { return status::S_OK_; }
    virtual HRESULT OnTextEditNotify();
    virtual HRESULT ShowCaretEx(int show, int clearForce);
    virtual HRESULT ShowTouchPoint(int x, int y);
    virtual void markSelectionChange() {}
    // Makes the frame's text drop target and registers it with the layer's drop-target manager.
    virtual HRESULT initDropTarget(LayerUilControl* control);
    virtual AbstractTextframeVisual* textframeVisual();
    virtual void markCustomText(unsigned int) {}
    virtual HRESULT updateEditEnv();
    virtual HRESULT scrollToShow(QRect caret);
    virtual HRESULT showCaret(bool show, bool apply);
    virtual IZTxFilterHelper* textEditFilterHelper();
    virtual void onTextEditNotyfy() {}
    virtual HRESULT onEnterTextEdit(const QPoint* point);
    virtual HRESULT onLeaveTextEdit();
    virtual void selectCurrentLayer(bool add);
    virtual void updateFmtTp();
    virtual bool canResponseOnMouse(VUX_MouseEvent ev, VUX_ShiftState ss);
    virtual bool isScrolling(int x, int y);
    virtual HRESULT enterLocalUil();
    virtual bool canShowMiniBarForSelectedText() { return true; }
    virtual bool trySelectByGesture() { return false; }
    virtual HRESULT createTextFilterHelper(IZTextHost* host, IZTxFilterHelper** out);
    virtual bool isNeedToEnterEdit(bool) { return true; }
    // The IME's hooks for derived filters.
    virtual HRESULT onIMEInputChange(uint64_t, int64_t) { return status::kNotHandled; }
    virtual HRESULT onIMEStartComposition(uint64_t, int64_t) { return status::kNotHandled; }
    virtual HRESULT onIMEComposition(uint64_t, int64_t) { return status::kNotHandled; }
    virtual HRESULT onIMEEndComposition(uint64_t, int64_t) { return status::kNotHandled; }
    virtual HRESULT onIMENotify(uint64_t, int64_t) { return status::kNotHandled; }
    virtual HRESULT onIMERequest(uint64_t, int64_t) { return status::kNotHandled; }
    virtual HRESULT onInputCursorMoved(uint64_t w, int64_t l);
    // Made and bound to the layer on the first call.
    ZTextIMEHandler* getIMEHandler() override;
    virtual bool adjustCaretPos(QRect&) { return true; }
    // The mini toolbar under a menu's name, once for each arming by a mouse
    // event: for selected text (forSelectedText) or beside a context menu.
    // The toolbar stands at a layer point when one is given.
    virtual HRESULT showMiniToolBar(const QString& name, bool forSelectedText, const QPoint* at = nullptr);
    // Pops the host menu of that name at a layer point (noPosition: where the
    // host places it); 0x80004005 without the menu or command bars.
    HRESULT _showPopupHelper(const QString& name, int x, int y, int noPosition);
    // The equation menu of a selection wholly inside equations; 0x20001 when
    // there is none, so that the text menu shows.
    HRESULT _TxPopUp_OMath_TextEdit(int x, int y, int noPosition);

    TextSelection* textSelection();
    uint32_t captureCount() const { return m_captureCount; }

    // IZTextHost
    zpt::PainterExt* GetGpHandle() override;
    HRESULT ReleaseGpHandle(zpt::PainterExt* painter) override;
    HRESULT GetBkColor(unsigned long* rgba) override;
    HRESULT SetCursor(int cursor) override;
    HRESULT ShowCaret(int show) override { return showCaret(show != 0, true); }
    HRESULT SetForceCaretHidden(int hide) override;
    int IsForceCaretHidden() override { return m_forceCaretHidden; }
    HRESULT SetCaretPos(int x, int y, int w, int h) override;
    HRESULT TxInvalidateRect(const tagRECT* rect, int flag) override;
    HRESULT TxNotify(unsigned code, void* data) override;
    HRESULT TxSetCapture(int set) override;
    HRESULT TxPopMenu(int kind, int x, int y, int noPosition) override;
    HRESULT InterpretSysColor(unsigned long*) override { return status::kFail; }
    HRESULT GetCurrentInputLangID(long* lang) override;
    HRESULT BeginOleDrop() override;
    HRESULT DoTextOleDrop(IDropSource* source) override;
    HRESULT PreparePainter(zpt::PainterExt* painter, VuxCoordMode mode) override;
    bool IsDestroyed() override { return m_layer == nullptr; }
    IZView* TxGetView() override { return m_layer ? m_layer->getView() : nullptr; }
    // A toolbar for selected text when the name is the selection menu's.
    HRESULT TxShowMiniToolBar(const QString& name, const QPoint& at) override;

    // IZTextDropHelper
    IZTextEdit* GetOutTextEdit() override { return textEditFilterHelper(); }
    HRESULT DragHittest(QPoint& point, DgTextDropInfo& info) override;
    bool IsOutScrolling(int x, int y) override { return isScrolling(x, y); }
    HRESULT SetOutScrollRepeat(int on) override;
    HRESULT ShowOutCaret(int show) override { return ShowCaret(show); }
    HRESULT InvalidateOutRect(const tagRECT* rect) override { return TxInvalidateRect(rect, 0); }
    HRESULT SetOutCapture(int set) override { return TxSetCapture(set); }

protected:
    TextFrameLayerControl* _frameLayer() const;
    IZApplication* _app() const;
    bool _coopGateClosed();
    bool isSupportCoop();
    bool _keyLocked();
    bool isFormatPaintActive();
    void fixTextSelectionType(TxSelectionType type);
    bool tryEnterEditStateByGesture(const tagVUX_TouchGesture& g, bool* handled);
    void setCaretPos(const QRect& rect);
    void autoTest_UilTool_Record();
    // The popup of that name at the point; false in *haveBars without command bars.
    HRESULT _popupByName(const QString& name, int x, int y, int noPosition, bool* haveBars);
    // A capture left from a drag that editing ended in the middle of.
    void _releaseHeldCapture();
    // Text drag: runs the drag of the recorded ranges in one undo step; the
    // drop target stops using the filter when it goes.
    HRESULT _dragText();
    void _unbindDropTarget();
    // Makes a text engine of that class bound to the frame visual and the
    // host, its editing environment applied; 0x80004005 without a visual.
    template <class Engine>
    HRESULT _makeTextEngine(IZTextHost* host, IZTxFilterHelper** out) {
        using EngineObj = zbase::ZComObject<Engine, zbase::ZMultiThreadModel>;
        if (!out) return status::kPointer;
        *out = nullptr;
        if (!textframeVisual()) return status::kFail;
        EngineObj* engine = nullptr;
        const HRESULT hr = EngineObj::CreateInstance(&engine);
        if (FAILED(hr)) return hr;
        _bindTextEngine(engine, host);
        *out = engine;
        return status::S_OK_;
    }
    void _bindTextEngine(ZTxFilterHelper* engine, IZTextHost* host);

    // Fields, in the filter's order.
    uint8_t m_busy = 0;
    uint8_t m_caretShown = 0;
    uint8_t m_miniBarArmed = 1;
    uint8_t m_forceCaretHidden = 0;
    IZTxFilterHelper* m_engine = nullptr;
    AbstractTextframeVisual* m_visual = nullptr;
    ZTextIMEHandler* m_imeHandler = nullptr;
    QRect m_caretRect;
    uint32_t m_captureCount = 0;
    std::vector<IZTextRange*> m_selectionRanges;
    ZTextDropTarget* m_dropTarget = nullptr;  // held; the layer's manager holds it too
};

// The switch that tells the text format painter to refresh its state.
class FmtTpUpdateSwitch {
public:
    static FmtTpUpdateSwitch* getInstance();
    void turnOn() { m_on = true; }
    void turnOff() { m_on = false; }
    bool isOn() const { return m_on; }

private:
    bool m_on = false;
};

}  // namespace drawing
