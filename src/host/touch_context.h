// The view's touch context: whether the view takes touch input, and the
// shell services the touch selection handles report to.
#pragma once
#include <QHash>
#include <QString>
#include <cstdint>

#include "com.h"

namespace touchnotify {
constexpr int32_t kHit = 0x4003;       // a handle or the text was hit (argument: the hit code)
constexpr int32_t kQueryEnd = 114;     // may a double or triple tap end here
}  // namespace touchnotify

struct IZTouchContext {
    virtual ~IZTouchContext() = default;
    // Touch input is enabled for the view (the handles exist only then).
    virtual bool isTouchEnabled() = 0;
    // A usage event: its name and fields; flag 1 sends it at once.
    virtual HRESULT sendEvent(const QString& name, const QHash<QString, QString>& fields, int32_t flag) = 0;
    // Asks the shell to refresh what it shows of the view (1: now).
    virtual HRESULT update(int32_t what) = 0;
    // A host notification for the frame; S_OK when the host answered it.
    virtual HRESULT postNotification(int32_t code, int64_t arg) = 0;
};
