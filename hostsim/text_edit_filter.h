#pragma once
#include "../src/host/msg_handler.h"
#include "../src/host/status.h"

namespace hostsim {

class Host;

// The layer's text edit filter as the text frame controls hand it out. It
// takes no events of its own; it logs the touch points it is asked to show.
class TextEditFilter final : public IZTextEditFilter {
public:
    explicit TextEditFilter(Host* host) : m_host(host) {}
    HRESULT showTouchPoint(int x, int y) override;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return 1; }  // owned by the host
    uint32_t Release() override { return 1; }
    IZTextHost* GetTextHost() override { return nullptr; }
    IZTextDropHelper* GetTextDropHelper() override { return nullptr; }
    HRESULT Reset() override { return status::S_OK_; }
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

private:
    Host* m_host;
};

}  // namespace hostsim
