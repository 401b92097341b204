/*
 * Stores a list of values under its key, replacing an earlier one; a setValues fault leaves store
 * and log untouched.
 */
#include "command_param_store.h"

#include "host.h"


namespace hostsim {

HRESULT CommandParamStore::setValues(int32_t key, const QVector<CommandParamValue>& values) {
    if (m_host->faults.shouldFail(QStringLiteral("setValues"))) return status::kFail;
    stored.insert(key, values);
    m_host->log.add(QStringLiteral("param-store %1 %2 values").arg(key).arg(values.size()));
    return 0;
}

}  // namespace hostsim
