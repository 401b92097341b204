/*
 * Gives a dialog's caller a reference-counted result, whose value target passes numbers on to the
 * host's dialog state.
 */
#include "shell_result.h"

#include "host.h"
#include "ref_counted.h"

namespace hostsim {

namespace {

// Takes the value a dialog's result is handed.
class ValueTarget final : public RefCounted<IZShellValueTarget> {
public:
    explicit ValueTarget(Host* host) : m_host(host) {}
    HRESULT setValue(int32_t value) override {
        m_host->dialogs.handedValues.append(value);
        m_host->log.add(QStringLiteral("dialog value %1").arg(value));
        return 0;
    }

private:
    ~ValueTarget() override = default;
    Host* m_host;
};

}  // namespace

HRESULT ShellResult::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Both bases derive from IUnknown, so identity is always answered through IZShellResult; the
    // value interface shows only if m_takesValue is set.
    if (iid == iids::IUnknown)
        *out = static_cast<IZShellResult*>(this);
    else if (iid == iids::IZShellResultValue && m_takesValue)
        *out = static_cast<IZShellResultValue*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t ShellResult::Release() {
    // The count is copied because m_ref is gone after delete.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// Makes a new target per call, even when m_takesValue is false.
HRESULT ShellResult::getValueTarget(IZShellValueTarget** out) {
    if (!out) return status::kPointer;
    *out = new ValueTarget(m_host);
    return 0;
}

}  // namespace hostsim
