// The interaction control of a layer and its local-tool registry.
#pragma once
#include "msg_handler.h"

namespace iids {
constexpr GUID IZMouseLocalUils = GUID::parse("{00000000-0000-4442-98BC-C14B1985B64F}");
}

// A layer's registry of local tools and cursor codes by hit code.
struct IZMouseLocalUils : IUnknown {
    virtual HRESULT TranslateHitTest(const VuxHitTest& raw, VUX_ShiftState ss, VUX_HitTest* out) = 0;
    virtual HRESULT RegisterLocalUil(uint32_t hitCode, IZMouseLocalUil* tool) = 0;
    virtual HRESULT UnregisterLocalUil(uint32_t hitCode) = 0;
    virtual HRESULT RegisterCursor(uint32_t hitCode, int cursorCode) = 0;
    // Enters the tool registered for the hit; fails when there is none.
    virtual HRESULT EnterLocalUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) = 0;
};

// The host's interaction control of one layer. As an IZMsgHandler it is the
// entry of the layer's event routing.
class LayerUilControl : public IZMsgHandler {
public:
    virtual AbstractLayerControl* getLayerControl() = 0;
    virtual ICommandDispatcherEx* getCmdDispatch() = 0;
    virtual HRESULT GetInterface(const GUID& iid, void** out) = 0;
    virtual HRESULT SetSelectionUil(IZMsgHandler* handler) = 0;
    // The selection handler, with a reference; null (and a failure) when there is none.
    virtual HRESULT GetSelectionUil(IZMsgHandler** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT PushHookFilterUil(IZMsgHandler* handler) = 0;
    virtual HRESULT PushFilterUil(IZMsgHandler* handler) = 0;
    virtual HRESULT RemoveFilterUil(IZMsgHandler* handler) = 0;
    virtual HRESULT EnterLocalUil(IZMouseLocalUil* tool) = 0;
    virtual HRESULT LeaveLocalUil(uint32_t flag) = 0;
    virtual HRESULT EnterCaptureState() = 0;
    virtual HRESULT LeaveCaptureState() = 0;
    virtual bool IsInCaptureState() = 0;
    virtual HRESULT FilterUilBlockCoop(IZMsgHandler* handler, int block) = 0;
    virtual HRESULT SetFilterUilFlag(uint32_t flag, bool on) = 0;
    virtual HRESULT translateCursor(uint32_t hitCode, int* cursorCode) = 0;
    virtual bool IsInLocalUil() = 0;
    virtual bool IsMouseMovingByTouch() = 0;
    // The local tool that has the mouse (between its enter and leave); not referenced.
    virtual IZMouseLocalUil* GetCurrentLocalUil() { return nullptr; }
    virtual IUnknown* getDropTargetManager(bool create) = 0;
    // A local tool took a press the shape-tree control does not follow, and
    // the local tool that had the mouse left it.
    virtual void OnLocalUilEntered() {}
    virtual void OnLocalUilLeft() {}
};
