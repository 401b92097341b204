// The pointer held for one handler of a layer, a service of the layer's
// interaction control (LayerUilControl::GetInterface).
#pragma once
#include <cstdint>

#include "com.h"
#include "msg_handler.h"

namespace iids {
constexpr GUID IZUilCapture = GUID::parse("{5C1E0B7A-93D4-4F2A-8E61-2B7D4C9A0F13}");
}

struct IZUilCapture : IUnknown {
    // The layer's mouse events reach the handler before any other of the
    // layer's handlers until the capture is released.
    virtual HRESULT SetCaptureUil(IZMsgHandler* handler) = 0;
    virtual bool IsCaptureUil() = 0;
    // Flag 1: an ordinary release (the handler is done with the pointer).
    virtual HRESULT ReleaseCaptureUil(uint32_t flag) = 0;
};
