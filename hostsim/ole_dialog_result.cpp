/*
 * Stands for the outcome of a dialog: applying it just logs the command number. The log line ends
 * in " in-trans" if a transaction is open at that moment, which shows whether the caller wrapped
 * the apply in one.
 */
#include "ole_dialog_result.h"

#include "host.h"

namespace hostsim {

HRESULT OleDialogResult::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Both bases could supply IUnknown, so one is fixed.
    if (iid == iids::IUnknown)
        *out = static_cast<IZShellResult*>(this);
    else if (iid == iids::IZOleDialogResult)
        *out = static_cast<IZOleDialogResult*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t OleDialogResult::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT OleDialogResult::apply() {
    if (m_host->faults.shouldFail(QStringLiteral("OleDialogResult.apply"))) return status::kFail;
    const bool inTrans = m_host->transactions.IsInTrans();
    m_host->log.add(QStringLiteral("ole-dialog apply %1%2").arg(m_command).arg(inTrans ? " in-trans" : ""));
    return 0;
}

}  // namespace hostsim
