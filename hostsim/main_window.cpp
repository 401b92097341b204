/*
 * Stores pane state and notification codes for reading back, and logs each change or notification
 * as it arrives.
 */
#include "main_window.h"

#include "../src/host/command.h"
#include "host.h"

namespace hostsim {

IZTaskPaneManager* MainWindow::getTaskPaneManager() { return hasPaneManager ? &paneManager : nullptr; }

HRESULT MainWindow::setPaneState(int32_t state) {
    paneState = state;
    m_host->log.add(QStringLiteral("panestate %1").arg(state));
    return 0;
}

HRESULT MainWindow::notify(const vuxNotify& notify) {
    notifications.append(notify.code());
    // Null when the notification carries no text; the logged line then ends with the code.
    const QString* text = notify.textArg();
    m_host->log.add(text ? QStringLiteral("notify window %1 %2").arg(notify.code()).arg(*text)
                         : QStringLiteral("notify window %1").arg(notify.code()));
    return 0;
}

}  // namespace hostsim
