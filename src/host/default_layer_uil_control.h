// The host's interaction control of a layer that a creator of the library
// builds. The host implements it: handler registration, event routing, a
// local-tool registry and a command dispatcher of its own. The library makes
// it through zbase::ZComObject and may derive from it.
#pragma once
#include <vector>

#include "layer_uil_control.h"

class DefaultLayerUilControl : public LayerUilControl {
public:
    DefaultLayerUilControl();
    DefaultLayerUilControl(const DefaultLayerUilControl&) = delete;
    DefaultLayerUilControl& operator=(const DefaultLayerUilControl&) = delete;
    ~DefaultLayerUilControl() override;

    // Binds the control to its layer, which learns its control from it.
    HRESULT Init(AbstractLayerControl* layer);

    // For zbase::ZComObject.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease();

    // IZMsgHandler: the routing entry.
    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    bool HitCoverTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    void OnFocusEnter() override;
    void OnFocusLeave() override;
    void OnSelectionChange() override;
    void OnLeaveUIL() override;
    void OnModelRemoved(AbstractModel* model) override;
    void OnTextEditLeaveUIL() override;
    QRectF calcUilDirtyRect(AbstractModel* model) override;
    bool needLockTextBoxByKeyBoard() override;
    HRESULT OnAutoTestNotify(int code, uint64_t w, int64_t l) override;
    HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* item) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    HRESULT OnRawInput(uint32_t kind, void* data) override;
    void EnterCoopFilterUil() override;
    void LeaveCoopFilterUil() override;
    void OnViewActivated() override;
    void OnViewDeactivated() override;
    void OnZoomChanged() override;
    void OnScrolled() override;
    void OnLayerShown() override;
    void OnLayerHidden() override;

    // LayerUilControl
    AbstractLayerControl* getLayerControl() override;
    ICommandDispatcherEx* getCmdDispatch() override;
    HRESULT GetInterface(const GUID& iid, void** out) override;
    HRESULT SetSelectionUil(IZMsgHandler* handler) override;
    HRESULT GetSelectionUil(IZMsgHandler** out) override;
    HRESULT PushHookFilterUil(IZMsgHandler* handler) override;
    HRESULT PushFilterUil(IZMsgHandler* handler) override;
    HRESULT RemoveFilterUil(IZMsgHandler* handler) override;
    HRESULT EnterLocalUil(IZMouseLocalUil* tool) override;
    HRESULT LeaveLocalUil(uint32_t flag) override;
    HRESULT EnterCaptureState() override;
    HRESULT LeaveCaptureState() override;
    bool IsInCaptureState() override;
    HRESULT FilterUilBlockCoop(IZMsgHandler* handler, int block) override;
    HRESULT SetFilterUilFlag(uint32_t flag, bool on) override;
    HRESULT translateCursor(uint32_t hitCode, int* cursorCode) override;
    bool IsInLocalUil() override;
    bool IsMouseMovingByTouch() override;
    IZMouseLocalUil* GetCurrentLocalUil() override;
    IUnknown* getDropTargetManager(bool create) override;

    // What the control holds, for the host's own inspection (not referenced).
    IZMsgHandler* selectionUil() const;
    const std::vector<IZMsgHandler*>& hookFilters() const;   // push order
    const std::vector<IZMsgHandler*>& modalFilters() const;  // push order
    // True once after a tool left with flag 0 (it asks the host to hand the
    // event being delivered on); reading it forgets it.
    bool takePassOn();

private:
    struct State;
    State* m_state;
};
