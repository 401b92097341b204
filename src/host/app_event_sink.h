// The application's event sink: events the library raises for the host.
#pragma once
#include <QVariantList>

#include "com.h"

namespace appevent {
constexpr int32_t kObjectInserted = 4;  // arguments: the IZApplication pointer
constexpr int32_t kShapesDuplicated = 3;  // arguments: the IZApplication pointer, the offset (QPointF)
constexpr int32_t kFormatPasted = 25;     // arguments: the IZApplication pointer
}

struct IZAppEventSink : IUnknown {
    virtual HRESULT OnEvent(int32_t event, const QVariantList& args) = 0;
    // Raised after shapes were moved with the mouse.
    virtual HRESULT SetFlag(bool on) {
        (void)on;
        return status::kNotImpl;
    }
};
