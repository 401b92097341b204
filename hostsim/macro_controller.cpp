// The document's macro controller: only its switch, logged.
#include "macro_controller.h"

#include <QString>

#include "host.h"

namespace hostsim {

void MacroController::setEnabled(bool on) {
    enabled = on;
    m_host->log.add(on ? QStringLiteral("macro on") : QStringLiteral("macro off"));
}

}  // namespace hostsim
