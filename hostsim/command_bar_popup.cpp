/*
 * Plays the part of one popup menu: ShowPopup shows nothing on screen but appends the menu's name
 * and point to the host's list and writes a log line, after its arguments and the ShowPopup fault
 * have been checked.
 */
#include "command_bar_popup.h"

#include <QPoint>

#include "host.h"

namespace hostsim {

HRESULT CommandBarPopup::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZCommandBarPopup) return status::kNoInterface;
    *out = static_cast<IZCommandBarPopup*>(this);
    AddRef();
    return 0;
}

uint32_t CommandBarPopup::AddRef() { return uint32_t(++m_ref); }

uint32_t CommandBarPopup::Release() {
    const int32_t n = --m_ref;
    // n was copied before the delete because m_ref no longer exists after it.
    if (n == 0) delete this;
    return uint32_t(n);
}

// Two empty variants leave the place to the host: it shows the menu at the
// pointer, (0, 0) here.
HRESULT CommandBarPopup::ShowPopup(const QVariant& x, const QVariant& y) {
    const bool placed = x.type() == QVariant::Int && y.type() == QVariant::Int;
    // One integer with one empty variant is refused, and so is a double or a string.
    if (!placed && (x.isValid() || y.isValid())) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("ShowPopup"))) return status::kFail;
    m_host->commandBars.shown.append({m_name, placed ? QPoint(x.toInt(), y.toInt()) : QPoint()});
    m_host->log.add(placed ? QStringLiteral("menu %1").arg(m_name) : QStringLiteral("menu %1 at the pointer").arg(m_name));
    return 0;
}

}  // namespace hostsim
