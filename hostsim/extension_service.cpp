#include "hostsim.h"

namespace hostsim {

QVariant ExtensionService::query(const QString& name, const QMap<QString, QVariant>&) {
    m_host->log.add(QStringLiteral("extension %1").arg(name));
    return answers.value(name);
}

}  // namespace hostsim
