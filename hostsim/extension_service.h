#pragma once
#include <QMap>
#include <QString>
#include <QVariant>

#include "../src/host/dialog_host.h"

namespace hostsim {

class Host;

class ExtensionService final : public IZExtensionService {
public:
    explicit ExtensionService(Host* host) : m_host(host) {}
    QVariant query(const QString& name, const QMap<QString, QVariant>& params) override;
    // The answer to each name; an invalid QVariant for a name not listed.
    QMap<QString, QVariant> answers;

private:
    Host* m_host;
};

}  // namespace hostsim
