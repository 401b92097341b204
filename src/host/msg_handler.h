// The host's message-handler interfaces. Every filter, tool and selection
// handler implements one of them.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QRectF>

#include "com.h"
#include "events.h"
#include "fwd.h"
#include "hit_test.h"

namespace iids {
constexpr GUID IZMsgHandler = GUID::parse("{4DA08898-0D0E-4325-B8CF-592D0B5D725E}");
constexpr GUID IZMouseLocalUil = GUID::parse("{CD14155B-E7D4-4A59-B82E-25B90B952793}");
constexpr GUID IZSharedMsgHandler = GUID::parse("{4DA08899-0D0E-4325-B8CF-592D0B5D725E}");
constexpr GUID IZTextEditFilter = GUID::parse("{4DA0889A-0D0E-4325-B8CF-592D0B5D725E}");
}  // namespace iids

struct IZMsgHandler : IUnknown {
    virtual bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) = 0;
    virtual bool HitCoverTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) = 0;
    virtual void OnFocusEnter() = 0;
    virtual void OnFocusLeave() = 0;
    virtual void OnSelectionChange() = 0;
    virtual void OnLeaveUIL() = 0;
    virtual void OnModelRemoved(AbstractModel* model) = 0;
    virtual void OnTextEditLeaveUIL() = 0;
    virtual QRectF calcUilDirtyRect(AbstractModel* model) = 0;
    virtual bool needLockTextBoxByKeyBoard() = 0;
    virtual HRESULT OnAutoTestNotify(int code, uint64_t w, int64_t l) = 0;
    virtual HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) = 0;
    virtual HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) = 0;
    virtual HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) = 0;
    virtual HRESULT OnWideChar(uint32_t ch) = 0;
    virtual HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) = 0;
    virtual HRESULT OnNotify(int code, uint64_t w, int64_t l) = 0;
    virtual HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* item) = 0;
    virtual HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) = 0;
    // Raw input the host does not classify (pen and wheel packets).
    virtual HRESULT OnRawInput(uint32_t kind, void* data) = 0;
    virtual void EnterCoopFilterUil() = 0;
    virtual void LeaveCoopFilterUil() = 0;
    // View-state notifications; the library never overrides them.
    virtual void OnViewActivated() = 0;
    virtual void OnViewDeactivated() = 0;
    virtual void OnZoomChanged() = 0;
    virtual void OnScrolled() = 0;
    virtual void OnLayerShown() = 0;
    virtual void OnLayerHidden() = 0;
};

// Hook filters: the host may ask them to drop whatever mode they are in.
struct IZSharedMsgHandler : IZMsgHandler {
    virtual HRESULT Reset() = 0;
};

// Local tools: the registry enters one for a press on its hit code.
struct IZMouseLocalUil : IZMsgHandler {
    virtual HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) = 0;
};

struct IZTextHost;
struct IZTextDropHelper;
struct IZTextIMEHandler;

struct IZTextEditFilter : IZSharedMsgHandler {
    virtual IZTextHost* GetTextHost() = 0;
    virtual IZTextDropHelper* GetTextDropHelper() = 0;
    // Shows the touch point (handles) of a text edit started by touch, at a
    // point of the text frame.
    virtual HRESULT showTouchPoint(int x, int y) {
        (void)x, (void)y;
        return status::kNotImpl;
    }
    // Entering and leaving the frame's text edit: the point (the layer's
    // units) places the caret, null keeps the engine's placement; leaving
    // answers 0 when forced, else 0x20001.
    virtual HRESULT enterFilter(const QPoint* point) {
        (void)point;
        return status::kNotImpl;
    }
    virtual HRESULT leaveFilter(int force, int* a, int* b) {
        (void)force, (void)a, (void)b;
        return status::kNotImpl;
    }
    // The frame is going away: the filter lets go of it.
    virtual void Destroy(AbstractLayerControl* layer) { (void)layer; }
    // Where the host hands the IME's notifications that the filter leaves
    // to its handler; null when the filter has none.
    virtual IZTextIMEHandler* getIMEHandler() { return nullptr; }
    virtual ~IZTextEditFilter() = default;
};

struct IZAccelerator : IUnknown {};
