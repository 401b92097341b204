/*
 * Stands in for the message service: ShowMessage stores its arguments in shown for later reading,
 * and the reference count is kept only as a number to inspect.
 */
#pragma once
#include <QList>
#include <QString>
#include <cstdint>

#include "../src/host/message_service.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

// Logs "message KEY" and keeps every message shown.
class MessageService final : public IZMessageService {
public:
    explicit MessageService(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    // Reaching zero deletes nothing; the count starts at 1, so a balanced AddRef and Release
    // returns it to 1.
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT ShowMessage(const QString& key, const QString& text, uint32_t buttons) override;

    struct Shown { QString key, text; uint32_t buttons; };
    BoundedList<Shown> shown;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;  // the host's
};

// Two bytes per UTF-16 unit: a 3-character key and a 5-character text add 16 to the struct's size.
inline int64_t heldBytes(const MessageService::Shown& s) {
    return int64_t(sizeof(s)) + 2 * (s.key.size() + s.text.size());
}

}  // namespace hostsim
