// The host objects behind the selection handler's services: the message
// service, the usage collector and the document's security information.
// Included by hostsim.h; hostsim/README.md ("Selection-handler services")
// states what each one does and the other choices made for them.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "../src/host/input_language.h"
#include "../src/host/message_service.h"
#include "../src/host/security_info.h"
#include "../src/host/shape_events.h"
#include "../src/host/usage_collector.h"

namespace hostsim {

class Host;

// Logs "message KEY" and keeps every message shown.
class MessageService final : public IZMessageService {
public:
    explicit MessageService(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT ShowMessage(const QString& key, const QString& text, uint32_t buttons) override;

    struct Shown { QString key, text; uint32_t buttons; };
    QList<Shown> shown;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;  // the host's
};

// Logs "usage NAME key=value ..." and keeps every event.
class UsageCollector final : public IZUsageCollector {
public:
    explicit UsageCollector(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT Send(const QString& name, const QList<QPair<QString, QString>>& values) override;

    struct Event { QString name; QList<QPair<QString, QString>> values; };
    QList<Event> events;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// The document's security information: not marked unless a test marks it.
class SecurityInfo final : public IZSecurityInfo {
public:
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    int32_t IsXQMarked() override { return xqMarked ? 1 : 0; }

    bool xqMarked = false;
    int32_t refCount() const { return m_ref; }

private:
    int32_t m_ref = 1;
};

}  // namespace hostsim
