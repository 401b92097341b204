// Notifications the library posts to a layer's notifier for the host.
#pragma once
#include <QRectF>
#include <cstdint>

#include "com.h"
#include "fwd.h"

class vuxNotify {
public:
    vuxNotify(int32_t code, IZNotifier* sender, int64_t param) : m_code(code), m_sender(sender), m_param(param) {}
    virtual ~vuxNotify() = default;
    int32_t code() const { return m_code; }
    IZNotifier* sender() const { return m_sender; }
    int64_t param() const { return m_param; }
    // The rectangle of an insertion notification; null for the others.
    virtual const QRectF* rect() const { return nullptr; }
    // The one text argument of a notification that carries one; null for the others.
    virtual const QString* textArg() const { return nullptr; }

private:
    int32_t m_code;
    IZNotifier* m_sender;
    int64_t m_param;
};

// An insertion: 4737 a creation tool made a shape, 4738 a signature goes at
// the rectangle's point, 4739 the signature tool ended.
class vuxInsertNotify : public vuxNotify {
public:
    vuxInsertNotify(int32_t code, IZNotifier* sender, int64_t param, const QRectF& rect)
        : vuxNotify(code, sender, param), m_rect(rect) {}
    const QRectF* rect() const override { return &m_rect; }

private:
    QRectF m_rect;
};

// A notification for the application's media bar.
class vuxMediaBarNotify : public vuxNotify {
public:
    vuxMediaBarNotify(int32_t code, IZNotifier* sender, int64_t param) : vuxNotify(code, sender, param) {}
};

namespace notifycode {
constexpr int32_t kShapeInserted = 4737;
}

struct IZNotifier {
    virtual ~IZNotifier() = default;
    // The notification is the caller's; the notifier copies what it keeps.
    virtual HRESULT postNotify(const vuxNotify& notify) = 0;
};

// What a tool hands the host with an event: the handler it comes from and
// the callback the host may run once it has dealt with the event (none: null).
struct VuxEventCallbackRecord {
    IUnknown* source = nullptr;  // not referenced
    void (*callback)(void* context) = nullptr;
    void* context = nullptr;
};

namespace eventcode {
constexpr int32_t kFormatPainted = 25;  // the format painter gave shapes a format
}

// The shape-tree control's event notifier.
struct IZEventNotifier {
    virtual ~IZEventNotifier() = default;
    virtual HRESULT notifyEvent(int32_t event, const VuxEventCallbackRecord& record) = 0;
};
