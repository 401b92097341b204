#include "hostsim.h"

#include "com_answers.h"

namespace hostsim {

HRESULT Document::GetSelection(IZSelection** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("GetSelection"))) return status::kFail;
    m_host->selection.AddRef();
    *out = &m_host->selection;
    return 0;
}

IZMacroController* Document::getMacroController() { return hasMacroController ? &m_host->macros : nullptr; }

HRESULT Document::getIncRecoverFuncProxy(IZIncRecoverFuncProxy** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!m_host->incRecorder.present) return status::kFail;
    m_host->incRecorder.AddRef();
    *out = &m_host->incRecorder;
    return 0;
}

int32_t Document::documentKind() { return m_host->resize.documentKind; }

bool Document::isClipNeeded() { return m_host->resize.clipNeeded; }

IZNotifier* Document::getNotifier() { return &m_host->drag.documentNotifier; }

HRESULT Document::getSecurityInfo(IZSecurityInfo** out) {
    return handOut<IZSecurityInfo>(m_host->hasSecurityInfo, &m_host->securityInfo, out, status::kNotImpl);
}

}  // namespace hostsim
