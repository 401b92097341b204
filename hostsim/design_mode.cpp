// Design mode and the host's control editors in the stand-in.
#include "design_mode.h"

#include <QString>

#include "host.h"

namespace hostsim {

HRESULT DesignMode::setRunMode(bool run) {
    if (m_host->faults.shouldFail(QStringLiteral("setRunMode"))) return status::kFail;
    runMode = run;
    m_host->log.add(run ? QStringLiteral("design-mode run") : QStringLiteral("design-mode design"));
    return 0;
}

}  // namespace hostsim
