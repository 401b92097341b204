/*
 * Answers extension queries and requests from tables filled beforehand, logging as it goes; a
 * fault rule can fail a request before it is kept.
 */
#include "extension_service.h"

#include <QStringList>

#include "../src/host/picture_insert.h"
#include "host.h"
#include "message_dialog.h"

namespace hostsim {

QVariant ExtensionService::query(const QString& name, const QMap<QString, QVariant>&) {
    m_host->log.add(QStringLiteral("extension %1").arg(name));
    return answers.value(name);
}

HRESULT ExtensionService::request(int32_t mode, const QMap<QString, QVariant>& params) {
    if (m_host->faults.shouldFail(QStringLiteral("request"))) return status::kFail;
    requests.append({mode, params});
    // QMap gives its keys in ascending order, whatever order they were inserted in.
    m_host->log.add(QStringLiteral("extension request %1 %2").arg(mode).arg(QStringList(params.keys()).join(',')));
    return requestAnswers.value(mode, status::kNotImpl);
}

}  // namespace hostsim
