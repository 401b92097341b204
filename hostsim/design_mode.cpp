// Design mode and the host's control editors in the stand-in.
#include "hostsim.h"

namespace hostsim {

HRESULT DesignMode::setRunMode(bool run) {
    if (m_host->faults.shouldFail(QStringLiteral("setRunMode"))) return status::kFail;
    runMode = run;
    m_host->log.add(run ? QStringLiteral("design-mode run") : QStringLiteral("design-mode design"));
    return 0;
}

IZDesignMode* Document::getDesignMode() {
    return m_host->macroPolicy.hasDesignMode ? &m_host->macroPolicy.designMode : nullptr;
}

int32_t Document::getMacroMode() { return m_host->macroPolicy.macroMode; }

int32_t Document::queryControlDocState(int which) {
    const MacroPolicy& p = m_host->macroPolicy;
    return which >= 1 && which <= 3 ? p.docStates[which - 1] : 0;
}

HRESULT TaskPane::activate() {
    m_host->log.add(QStringLiteral("pane %1 activate").arg(id));
    return 0;
}

HRESULT TaskPane::activateContent() {
    m_host->log.add(QStringLiteral("pane %1 activate-content").arg(id));
    return 0;
}

HRESULT Host::showPropertySheet(int32_t what) {
    log.add(QStringLiteral("property-sheet %1").arg(what));
    return 0;
}

HRESULT Host::leaveCurrentMode(int32_t a, int32_t b, int32_t c) {
    log.add(QStringLiteral("leave-mode %1 %2 %3").arg(a).arg(b).arg(c));
    return 0;
}

HRESULT Host::openMacroEditor() {
    log.add(QStringLiteral("macro-editor"));
    return 0;
}

HRESULT Host::showScriptEditor(int32_t show) {
    log.add(QStringLiteral("script-editor %1").arg(show));
    return 0;
}

}  // namespace hostsim
