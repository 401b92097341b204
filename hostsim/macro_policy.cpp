// The runtime's macro environment in the stand-in: Runtime::vbeInstalled,
// Runtime::uiLanguage and the boolean policy values of Runtime::settings.
#include "macro_policy.h"

#include "../src/host/l10n.h"
#include "../src/host/zrt.h"
#include "runtime.h"

namespace zrt {
namespace zde {
bool VBEInstalled() { return hostsim::Runtime::instance().vbeInstalled; }
}  // namespace zde
namespace auth {
bool getBoolInfo(const QString& key, bool def) {
    return hostsim::Runtime::instance().settings.value(key, def).toBool();
}
}  // namespace auth
}  // namespace zrt

uint32_t _vux_GetCurrentLanguage() { return hostsim::Runtime::instance().uiLanguage; }
