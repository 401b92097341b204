// The intermediate bases of the layer's handlers: selection handlers, modal
// filters and local tools.
#pragma once
#include "frame/zmsg_handler.h"

// Base of the selection handlers.
class ZSelectionUil : public ZMsgHandler<IZMsgHandler> {
public:
    ZSelectionUil() = default;
    ZSelectionUil(const ZSelectionUil&) = default;
    ZSelectionUil& operator=(const ZSelectionUil&) = default;
    ~ZSelectionUil() override = default;
};

// Base of the modal filters: OnMouse goes to one hook per left-button event.
class ZFilterUil : public ZMsgHandler<IZMsgHandler> {
public:
    ZFilterUil() = default;
    ZFilterUil(const ZFilterUil&) = default;
    ZFilterUil& operator=(const ZFilterUil&) = default;
    ~ZFilterUil() override = default;

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override {
        switch (ev) {
        case mouse::kMove:
            return OnMouseMove(ss, x, y);
        case mouse::kLButtonDown:
            return OnLButtonDown(ss, x, y);
        case mouse::kLButtonUp:
            return OnLButtonUp(ss, x, y);
        default:
            return status::kNotHandled;
        }
    }

    virtual HRESULT OnMouseMove(VUX_ShiftState, int, int) { return status::kNotHandled; }
    virtual HRESULT OnLButtonDown(VUX_ShiftState, int, int) { return status::kNotHandled; }
    virtual HRESULT OnLButtonUp(VUX_ShiftState, int, int) { return status::kNotHandled; }
};

// Base of the local tools the registry enters per hit code.
class ZMouseLocalUil : public ZMsgHandler<IZMouseLocalUil> {
public:
    ZMouseLocalUil() = default;
    ZMouseLocalUil(const ZMouseLocalUil&) = default;
    ZMouseLocalUil& operator=(const ZMouseLocalUil&) = default;
    ~ZMouseLocalUil() override = default;

    bool HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF&) override { return true; }
};
