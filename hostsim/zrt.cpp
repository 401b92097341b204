// The runtime library's services (zrt), answered from hostsim::Runtime.
#include <QDir>
#include <cstring>

#include "../src/host/command.h"
#include "../src/host/layer_units.h"
#include "../src/host/zrt.h"
#include "runtime.h"

using hostsim::Runtime;

namespace {

// Identifier-like: no space, and an underscore or a "DgUil"/"DRAWING" prefix.
bool identifierLike(const char* s) {
    if (!s || !*s) return false;
    if (std::strchr(s, ' ')) return false;
    return std::strchr(s, '_') || std::strncmp(s, "DgUil", 5) == 0 || std::strncmp(s, "DRAWING", 7) == 0;
}

}  // namespace

namespace zrt {

const char* trKeyOf(const char* a, const char* b) {
    if (!a) return b;
    if (!b) return a;
    const bool ia = identifierLike(a), ib = identifierLike(b);
    // Both or neither: the order most calls are written in, (english, key).
    if (ia && !ib) return a;
    return b;
}

QString kCachedTr(const char* context, const char* english, const char* key, int n) {
    const char* k = trKeyOf(english, key);
    const char* en = (k == key) ? english : key;
    Runtime& rt = Runtime::instance();
    const QString ctx = QString::fromUtf8(context ? context : "");
    const QString keyText = QString::fromUtf8(k ? k : "");
    rt.trLog.add(QStringLiteral("tr %1 %2").arg(ctx, keyText));
    QString text = rt.translation(ctx, keyText, QString::fromUtf8(en ? en : (k ? k : "")));
    if (n >= 0) text.replace(QLatin1String("%n"), QString::number(n));
    return text;
}

namespace zcc {
QVariant value(const QString& section, const QString& key, const QVariant& def) {
    const Runtime& rt = Runtime::instance();
    return rt.settings.value(section + QLatin1Char('/') + key, def);
}
}  // namespace zcc

namespace zcmc {
bool support(const QString& feature) { return Runtime::instance().features.value(feature, false); }
}  // namespace zcmc

namespace auth {
bool prehook(const QString& policy, bool, void*) { return !Runtime::instance().refusedPolicies.contains(policy); }
}  // namespace auth

QString applicationName() { return Runtime::instance().appName; }
bool isMobileMode() { return Runtime::instance().mobile; }
double monotonicSeconds() { return Runtime::instance().clock; }

double logicalDpiX() { return Runtime::instance().logicalDpi; }
double logicalDpiY() { return Runtime::instance().logicalDpi; }

double devicePixelRatio() { return Runtime::instance().devicePixelRatio; }

namespace i18n {
// The language is not looked at: the stand-in has one data folder.
QString getFilePath(const QString& relative, const QString&) {
    QString folder = Runtime::instance().dataFolder;
    if (folder.isEmpty()) folder = QDir::current().absoluteFilePath(QStringLiteral("vuxsim-data"));
    return QDir::cleanPath(folder + QLatin1Char('/') + relative);
}
}  // namespace i18n

}  // namespace zrt
