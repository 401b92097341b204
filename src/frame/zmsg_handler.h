// The library's implementation of the host's message-handler interfaces: the
// default answer of every event slot, the binding to a layer and the few layer
// services every handler needs.
#pragma once
#include <QRect>
#include <QRectF>

#include "host/com.h"
#include "host/inert_msg_handler.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/msg_handler.h"
#include "host/status.h"

// The interface identifier a handler answers for its own interface.
template <class T>
struct ZMsgHandlerIid;
template <>
struct ZMsgHandlerIid<IZMsgHandler> {
    static constexpr GUID value = iids::IZMsgHandler;
};
template <>
struct ZMsgHandlerIid<IZSharedMsgHandler> {
    static constexpr GUID value = iids::IZSharedMsgHandler;
};
template <>
struct ZMsgHandlerIid<IZMouseLocalUil> {
    static constexpr GUID value = iids::IZMouseLocalUil;
};
template <>
struct ZMsgHandlerIid<IZTextEditFilter> {
    static constexpr GUID value = iids::IZTextEditFilter;
};

template <class T>
class ZMsgHandler : public InertMsgHandler<T> {
public:
    ZMsgHandler() = default;
    ZMsgHandler(const ZMsgHandler& o) : InertMsgHandler<T>(), m_layer(o.m_layer) {}
    ZMsgHandler& operator=(const ZMsgHandler& o) {
        m_layer = o.m_layer;
        return *this;
    }
    ~ZMsgHandler() override = default;

    // Answered for zbase::ZComObject, which adds the reference.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out) {
        if (!out) return status::kPointer;
        *out = nullptr;
        T* self = static_cast<T*>(this);
        if (iid == iids::IUnknown) {
            *out = static_cast<IUnknown*>(self);
        } else if (iid == iids::IZMsgHandler) {
            *out = static_cast<IZMsgHandler*>(self);
        } else if (iid == ZMsgHandlerIid<T>::value) {
            *out = self;
        } else {
            return status::kNoInterface;
        }
        return status::S_OK_;
    }
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    // The defaults are InertMsgHandler's; a handler takes part in the layer's
    // cooperative filtering through its layer control.
    void EnterCoopFilterUil() override {
        if (LayerUilControl* ctl = GetUilControl()) ctl->FilterUilBlockCoop(this, 1);
    }
    void LeaveCoopFilterUil() override {
        if (LayerUilControl* ctl = GetUilControl()) ctl->FilterUilBlockCoop(this, 0);
    }

    // Hit code at a point, through the layer's local-tool registry.
    virtual HRESULT _vux_HitTest(int x, int y, VUX_ShiftState ss, VUX_HitTest* out) {
        IZMouseLocalUils* registry = nullptr;
        HRESULT hr = _localUils(&registry);
        if (FAILED(hr)) return hr;
        VUX_HitTest hit;
        hr = _translateHit(registry, x, y, ss, &hit);
        if (out) *out = hit;
        registry->Release();
        return hr;
    }

    HRESULT Init(AbstractLayerControl* layer) {
        m_layer = layer;
        return status::S_OK_;
    }
    LayerUilControl* GetUilControl() const { return m_layer ? m_layer->getUilControl() : nullptr; }
    AbstractLayerControl* layer() const { return m_layer; }

    // Enters the local tool registered for the hit code at the point.
    HRESULT _vux_EnterLocalUil(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
        IZMouseLocalUils* registry = nullptr;
        HRESULT hr = _localUils(&registry);
        if (FAILED(hr)) return hr;
        VUX_HitTest hit;
        _translateHit(registry, x, y, ss, &hit);  // an untranslated point enters with hit code 0
        hr = registry->EnterLocalUil(hit, ev, ss, x, y);
        registry->Release();
        return hr;
    }

    HRESULT _vux_Invalidate(const QRect* rect) {
        IZView* view = m_layer ? m_layer->getView() : nullptr;
        if (!view) return status::kFail;
        return view->invalidateRect(rect, true);
    }

    HRESULT _vux_SetCursor(int x, int y, VUX_ShiftState ss) {
        VUX_HitTest hit;
        _vux_HitTest(x, y, ss, &hit);  // an unresolved point leaves hit code 0
        return _vux_SetCursor(hit.code, ss);
    }

    HRESULT _vux_SetCursor(uint32_t hitCode, uint32_t) {
        LayerUilControl* ctl = GetUilControl();
        if (!ctl) return status::kFail;
        int cursor = 0;
        HRESULT hr = ctl->translateCursor(hitCode, &cursor);
        if (FAILED(hr)) return hr;
        IZView* view = m_layer->getView();
        IZViewHost* host = view ? view->getViewHost() : nullptr;
        if (!host) return status::kFail;
        host->setCursor(cursor);
        return hr;
    }

    HRESULT _vux_TranslateKeyboard(VUX_KeyEvent, uint32_t, VUX_ShiftState, IZAccelerator*) {
        return status::kNotImpl;
    }

protected:
    AbstractLayerControl* m_layer = nullptr;

private:
    // The registry with a reference; an unbound handler has none to ask.
    HRESULT _localUils(IZMouseLocalUils** out) const {
        *out = nullptr;
        LayerUilControl* ctl = GetUilControl();
        if (!ctl) return status::kFail;
        HRESULT hr = ctl->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(out));
        if (SUCCEEDED(hr) && !*out) hr = status::kFail;
        return hr;
    }

    HRESULT _translateHit(IZMouseLocalUils* registry, int x, int y, VUX_ShiftState ss, VUX_HitTest* out) {
        VuxHitTest raw;
        m_layer->hitTest(double(x), double(y), -1, &raw);
        *out = VUX_HitTest();
        return registry->TranslateHitTest(raw, ss, out);
    }
};
