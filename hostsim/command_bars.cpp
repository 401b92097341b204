// The command bars, their popup collection and popups.
#include "command_bars.h"

#include "../src/host/layer_units.h"
#include "command_bar_popup.h"
#include "host.h"

namespace hostsim {

HRESULT CommandBars::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The two bases sit at different addresses inside the object, so each branch casts to the base
    // the id belongs to; once stored in a void pointer the address can no longer be adjusted.
    if (iid == iids::IUnknown || iid == iids::IZCommandBars)
        *out = static_cast<IZCommandBars*>(this);
    else if (iid == iids::IZCommandBarPopups || iid == iids::IZCommandBarPopupsEx)
        *out = static_cast<IZCommandBarPopups*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

HRESULT CommandBars::GetPopups(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("GetPopups"))) return status::kFail;
    AddRef();
    *out = static_cast<IZCommandBarPopups*>(this);
    return 0;
}

HRESULT CommandBars::GetPopupListeners(IZPopupListeners** out) {
    if (!out) return status::kPointer;
    // The listeners are a member of this object and are lent with a reference of their own.
    listeners.AddRef();
    *out = &listeners;
    return 0;
}

HRESULT CommandBars::Item(const QVariant& name, IZCommandBarPopup** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (name.type() != QVariant::String) return status::kInvalidArg;
    const QString n = name.toString();
    // No popup means S_FALSE with a null pointer, so a caller has to look at the pointer too.
    // Otherwise each call makes a new popup whose starting count of 1 belongs to the caller.
    if (n.isEmpty() || missingPopups.contains(n)) return status::S_FALSE_;
    *out = new CommandBarPopup(m_host, n);
    return 0;
}

}  // namespace hostsim
