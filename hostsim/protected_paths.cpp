/*
 * Answers the two protection queries from sets of paths in one process-wide object, and notes what
 * was asked. Both entry points share one helper and differ only in the set and the word they log.
 */
#include "protected_paths.h"

#include "../src/host/ole_insert.h"

namespace hostsim {

ProtectedPaths& ProtectedPaths::instance() {
    static ProtectedPaths s_paths;
    return s_paths;
}

}  // namespace hostsim

namespace {

int32_t check(const QSet<QString>& set, const char* kind, const char16_t* path) {
    hostsim::ProtectedPaths& p = hostsim::ProtectedPaths::instance();
    const QString text = qstringFromBstr(path);
    // The log stops growing at 1000 entries; later checks are still answered.
    if (p.checks.size() < 1000) p.checks << QLatin1String(kind) + QLatin1Char(' ') + text;
    return set.contains(text) ? 1 : 0;
}

}  // namespace

int32_t CheckIrm(const char16_t* path) { return check(hostsim::ProtectedPaths::instance().irm, "irm", path); }

int32_t _vux_IsSecurityDocFile(const char16_t* path) {
    return check(hostsim::ProtectedPaths::instance().securityDocs, "secure", path);
}
