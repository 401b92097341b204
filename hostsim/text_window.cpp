/*
 * Passes cursor changes to the host's view and keeps mouse capture as a flag, which an injected
 * fault leaves unchanged and unlogged.
 */
#include "text_window.h"

#include "host.h"


namespace hostsim {

HRESULT TextWindow::setCursor(int32_t cursor) { return m_host->view.setCursor(cursor); }

HRESULT TextWindow::captureMouse(bool on) {
    if (m_host->faults.shouldFail(QStringLiteral("TextWindow.captureMouse"))) return status::kFail;
    captured = on;
    m_host->log.add(on ? QStringLiteral("textcapture on") : QStringLiteral("textcapture off"));
    return 0;
}

}  // namespace hostsim
