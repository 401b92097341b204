/*
 * Answers IUnknown alone and turns each reset into a log line, or into kFail when its fault fires.
 */
#include "script_control.h"

#include "host.h"

namespace hostsim {

HRESULT ScriptControl::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZScriptControl*>(this);
    // Release only counts down and never deletes, so the count doesn't govern the object's
    // lifetime.
    AddRef();
    return 0;
}

HRESULT ScriptControl::Reset(int32_t mode) {
    if (m_host->faults.shouldFail(QStringLiteral("ScriptControl.Reset"))) return status::kFail;
    m_host->log.add(QStringLiteral("script-control reset %1").arg(mode));
    return 0;
}

}  // namespace hostsim
