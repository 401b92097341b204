#pragma once
#include <QHash>
#include <QString>
#include <cstdint>

#include "../src/host/touch_context.h"

namespace hostsim {

class Host;

// The touch context every text-frame view gives (off unless `set touch on`).
// Usage events go to the host's usage collector with their fields in name
// order; a refresh is logged `shell update N`, a notification `touch notify
// 0xCODE ARG`. Notification 114 is answered (S_OK) only with answersEnd.
class TouchContext final : public IZTouchContext {
public:
    explicit TouchContext(Host* host) : m_host(host) {}
    bool isTouchEnabled() override { return enabled; }
    HRESULT sendEvent(const QString& name, const QHash<QString, QString>& fields, int32_t flag) override;
    HRESULT update(int32_t what) override;
    HRESULT postNotification(int32_t code, int64_t arg) override;

    bool enabled = false;
    bool answersEnd = false;
    int32_t updates = 0;

private:
    Host* m_host;
};

}  // namespace hostsim
