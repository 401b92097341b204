/*
 * Hands out menu listeners by name and writes their notifications to the host's log. The service
 * makes an entry only for a menu in its set of names; from then on the entry lives by its own
 * reference count, and uses the host pointer at each notification.
 */
#include "popup_listeners.h"

#include "host.h"

namespace hostsim {

HRESULT PopupListeners::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZPopupListeners*>(this);
    AddRef();
    return status::S_OK_;
}

// Each successful call makes a new entry, even for a repeated name, with its count already at 1
// for the caller to release. An unlisted name gives null and S_FALSE_.
HRESULT PopupListeners::listenerFor(const QString& menuName, IZPopupListener** out) {
    if (!out) return status::kPointer;
    *out = names.contains(menuName) ? new PopupListener(m_host, menuName) : nullptr;
    return *out ? status::S_OK_ : status::S_FALSE_;
}

HRESULT PopupListener::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZPopupListener*>(this);
    AddRef();
    return status::S_OK_;
}

uint32_t PopupListener::AddRef() { return uint32_t(++m_ref); }

uint32_t PopupListener::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT PopupListener::Notify(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) {
    m_host->log.add(QStringLiteral("popup-listener %1 %2 %3 %4 %5 %6 %7").arg(m_name).arg(a).arg(b).arg(c).arg(d).arg(e).arg(f));
    return status::S_OK_;
}

}  // namespace hostsim
