// The files the host reports as protected (process-wide): under rights
// management (CheckIrm) or security-marked documents (_vux_IsSecurityDocFile).
#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

namespace hostsim {

struct ProtectedPaths {
    QSet<QString> irm;          // CheckIrm answers 1 for these (none)
    QSet<QString> securityDocs; // _vux_IsSecurityDocFile answers 1 for these (none)
    QStringList checks;         // every check, as "irm PATH" / "secure PATH"
    static ProtectedPaths& instance();
};

}  // namespace hostsim
