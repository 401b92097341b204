// A plain message handler (no ZComObject, no layer): every slot of the host's
// handler interface answers that it handled nothing, and the reference count
// is a constant 1. The host's own handlers and the tests' doubles override
// the slots they record or answer; I is the interface implemented (IZMsgHandler
// or one derived from it, whose own slots the subclass gives).
#pragma once
#include "../src/host/msg_handler.h"
#include "../src/host/status.h"

namespace hostsim {

template <class I = IZMsgHandler>
class InertMsgHandler : public I {
public:
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return status::kNoInterface;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    bool HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF&) override { return false; }
    bool HitCoverTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF&) override { return false; }
    void OnFocusEnter() override {}
    void OnFocusLeave() override {}
    void OnSelectionChange() override {}
    void OnLeaveUIL() override {}
    void OnModelRemoved(AbstractModel*) override {}
    void OnTextEditLeaveUIL() override {}
    QRectF calcUilDirtyRect(AbstractModel*) override { return QRectF(); }
    bool needLockTextBoxByKeyBoard() override { return false; }
    HRESULT OnAutoTestNotify(int, uint64_t, int64_t) override { return status::kNotHandled; }
    HRESULT OnPaint(zpt::PainterExt*, tagVUX_PaintStruct*) override { return status::kNotHandled; }
    HRESULT OnMouse(VUX_MouseEvent, VUX_ShiftState, int, int) override { return status::kNotHandled; }
    HRESULT OnKeyboard(VUX_KeyEvent, uint32_t, VUX_ShiftState) override { return status::kNotHandled; }
    HRESULT OnWideChar(uint32_t) override { return status::kNotHandled; }
    HRESULT OnCommand(const GUID&, uint32_t, OLECMDEXECOPT, IDataPump*) override { return status::kNotHandled; }
    HRESULT OnNotify(int, uint64_t, int64_t) override { return status::kNotHandled; }
    HRESULT Get(const GUID&, uint32_t, void*, void*) override { return status::kNotHandled; }
    HRESULT OnTouchGesture(const tagVUX_TouchGesture&) override { return status::kNotHandled; }
    HRESULT OnRawInput(uint32_t, void*) override { return status::kNotHandled; }
    void EnterCoopFilterUil() override {}
    void LeaveCoopFilterUil() override {}
    void OnViewActivated() override {}
    void OnViewDeactivated() override {}
    void OnZoomChanged() override {}
    void OnScrolled() override {}
    void OnLayerShown() override {}
    void OnLayerHidden() override {}
};

}  // namespace hostsim
