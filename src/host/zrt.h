// The suite's runtime services.
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>

namespace zrt {

// The translated text of (context, key), or the English default when the
// table has none. Calls are written either (context, english, key) or
// (context, key, english): the identifier-like argument is the key.
QString kCachedTr(const char* context, const char* english, const char* key, int n = -1);
// The identifier-like one of the two strings.
const char* trKeyOf(const char* a, const char* b);

namespace zcc {
QVariant value(const QString& section, const QString& key, const QVariant& def = QVariant());
}
namespace zcmc {
bool support(const QString& feature);
}

namespace auth {
// The host's policy check before an action: false when the policy refuses it.
bool prehook(const QString& policy, bool quiet, void* context);
}  // namespace auth

QString applicationName();
// The macro environment: whether it is installed, and a boolean policy value ("Auth/...").
namespace zde {
bool VBEInstalled();
}
namespace auth {
bool getBoolInfo(const QString& key, bool def);
}
bool isMobileMode();
// Monotonic seconds of the host's clock.
double monotonicSeconds();
// The screen's logical resolution, dots per inch.
double logicalDpiX();
double logicalDpiY();
// Device pixels per logical pixel of the screen.
double devicePixelRatio();

namespace locale {
// The keyboard's current input locale, a Windows locale identifier (0x407: German, Germany).
uint32_t keyboardLCID();
// The locale's name ("de_DE"); empty for an identifier the host does not know.
QString toLocaleName(uint32_t lcid);
}  // namespace locale

namespace i18n {
// The full path of a file that comes with the application, relative to its
// data folder, for the language named (empty: the current one).
QString getFilePath(const QString& relative, const QString& language);
}  // namespace i18n

}  // namespace zrt
