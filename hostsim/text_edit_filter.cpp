/*
 * Answers interface queries for the filter and logs touch points, unless the fault showTouchPoint
 * makes the call fail before anything is logged.
 */
#include "text_edit_filter.h"

#include <QString>

#include "host.h"

namespace hostsim {

HRESULT TextEditFilter::showTouchPoint(int x, int y) {
    if (m_host->faults.shouldFail(QStringLiteral("showTouchPoint"))) return status::kFail;
    m_host->log.add(QStringLiteral("touch-point %1,%2").arg(x).arg(y));
    return 0;
}

HRESULT TextEditFilter::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // These four ids get the same pointer; for other ids *out stays null.
    if (iid == iids::IUnknown || iid == iids::IZMsgHandler || iid == iids::IZSharedMsgHandler ||
        iid == iids::IZTextEditFilter) {
        *out = static_cast<IZTextEditFilter*>(this);
        return 0;
    }
    return status::kNoInterface;
}

}  // namespace hostsim
