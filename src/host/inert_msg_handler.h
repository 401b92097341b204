// Every event slot of the host's message-handler interface with the answer
// that passes the event on: nothing hit, nothing handled, no dirty area, no
// lock. The library's handler base and the stand-in's plain handlers start
// from it and override what they record or answer; I is the interface
// implemented (IZMsgHandler or one derived from it, whose own slots the
// subclass gives). The reference counting is the subclass's.
#pragma once
#include <QPointF>
#include <QRectF>

#include "msg_handler.h"
#include "status.h"

template <class I = IZMsgHandler>
class InertMsgHandler : public I {
public:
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
