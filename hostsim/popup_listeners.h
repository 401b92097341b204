#pragma once
#include <QSet>
#include <QString>

#include "../src/host/command_bars.h"

namespace hostsim {

class Host;

// The command bars' popup-listener service: it has listeners while names
// holds any; each name's entry logs its notification
// `popup-listener NAME A B C D E F`.
class PopupListeners final : public IZPopupListeners {
public:
    explicit PopupListeners(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    bool hasListeners() override { return !names.isEmpty(); }
    HRESULT listenerFor(const QString& menuName, IZPopupListener** out) override;

    QSet<QString> names;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// One menu's listener entry.
class PopupListener final : public IZPopupListener {
public:
    PopupListener(Host* host, const QString& name) : m_host(host), m_name(name) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT Notify(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) override;

private:
    ~PopupListener() = default;
    Host* m_host;
    QString m_name;
    int32_t m_ref = 1;
};

}  // namespace hostsim
