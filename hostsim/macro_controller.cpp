// The document's macro controller: only its switch, logged.
#include "hostsim.h"

namespace hostsim {

void MacroController::setEnabled(bool on) {
    enabled = on;
    m_host->log.add(on ? QStringLiteral("macro on") : QStringLiteral("macro off"));
}

}  // namespace hostsim
