#pragma once
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <vector>

#include "../src/host/command.h"
#include "../src/host/layer.h"
#include "../src/host/layer_uil_control.h"
#include "../src/host/painter.h"

namespace hostsim {

class Host;
class LocalUils;

// Event routing: the local tool owning the drag, then the modal filters (last
// pushed first), then the hook filters (last pushed first), then the selection
// handler. The first answer other than 0x20001 stops it.
class UilControl final : public LayerUilControl {
public:
    explicit UilControl(Host* host);
    ~UilControl() override;

    // IUnknown: owned by the host, never deleted through Release.
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    // IZMsgHandler: the routing entry.
    bool HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF&) override { return false; }
    bool HitCoverTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF&) override { return false; }
    void OnFocusEnter() override {}
    void OnFocusLeave() override {}
    void OnSelectionChange() override;
    void OnLeaveUIL() override {}
    void OnModelRemoved(AbstractModel*) override {}
    void OnTextEditLeaveUIL() override {}
    QRectF calcUilDirtyRect(AbstractModel*) override { return QRectF(); }
    bool needLockTextBoxByKeyBoard() override { return false; }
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
    void EnterCoopFilterUil() override {}
    void LeaveCoopFilterUil() override {}
    void OnViewActivated() override {}
    void OnViewDeactivated() override {}
    void OnZoomChanged() override {}
    void OnScrolled() override {}
    void OnLayerShown() override {}
    void OnLayerHidden() override {}

    // LayerUilControl
    AbstractLayerControl* getLayerControl() override;
    ICommandDispatcherEx* getCmdDispatch() override;
    HRESULT GetInterface(const GUID& iid, void** out) override;
    HRESULT SetSelectionUil(IZMsgHandler* handler) override;
    HRESULT PushHookFilterUil(IZMsgHandler* handler) override;
    HRESULT PushFilterUil(IZMsgHandler* handler) override;
    HRESULT RemoveFilterUil(IZMsgHandler* handler) override;
    HRESULT EnterLocalUil(IZMouseLocalUil* tool) override;
    HRESULT LeaveLocalUil(uint32_t flag) override;
    HRESULT EnterCaptureState() override;
    HRESULT LeaveCaptureState() override;
    bool IsInCaptureState() override { return m_capture; }
    HRESULT FilterUilBlockCoop(IZMsgHandler* handler, int block) override;
    HRESULT SetFilterUilFlag(uint32_t flag, bool on) override;
    HRESULT translateCursor(uint32_t hitCode, int* cursorCode) override;
    bool IsInLocalUil() override { return m_localTool != nullptr; }
    IZMouseLocalUil* GetCurrentLocalUil() override { return m_localTool; }
    bool IsMouseMovingByTouch() override { return touchMoving; }
    IUnknown* getDropTargetManager(bool create) override;
    void OnLocalUilEntered() override;  // drag_services.cpp
    void OnLocalUilLeft() override;

    IZMsgHandler* selectionHandler() const { return m_selection; }
    const std::vector<IZMsgHandler*>& hookFilters() const { return m_hooks; }   // push order
    const std::vector<IZMsgHandler*>& modalFilters() const { return m_modals; } // push order
    IZMouseLocalUil* localTool() const { return m_localTool; }
    LocalUils* localUils() const { return m_registry; }
    QMap<uint32_t, bool> filterFlags;
    bool touchMoving = false;
    bool coopBlocked() const { return !m_coopBlockers.empty(); }
    bool hasDispatcher = true;     // a test can take the dispatcher away
    bool hasRegistry = true;       // ... or the local-tool registry
    void releaseAll();             // drops every handler reference (host teardown)
    // The routing chain for the next event, first asked first.
    std::vector<IZMsgHandler*> chain() const;
    // Every handler in paint order: selection, hooks and modals in push order, local tool.
    std::vector<IZMsgHandler*> paintOrder() const;

private:
    template <class F> HRESULT route(F&& call);
    template <class F> void broadcast(F&& call);
    bool _stillRegistered(IZMsgHandler* h) const;
    Host* m_host;
    IZMsgHandler* m_selection = nullptr;
    std::vector<IZMsgHandler*> m_hooks, m_modals;
    std::vector<IZMsgHandler*> m_coopBlockers;
    IZMouseLocalUil* m_localTool = nullptr;
    LocalUils* m_registry = nullptr;
    bool m_capture = false;
    bool m_delivering = false;     // a press is being delivered
    bool m_enteredDuringPress = false;
};

}  // namespace hostsim
