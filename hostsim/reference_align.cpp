// The host's drawing utilities that alignment consults, kept process-wide in Runtime.
#include "../src/host/reference_align.h"
#include "runtime.h"

namespace dg_utils {

void SetReferenceAlignTag(bool on) {
    hostsim::Runtime& rt = hostsim::Runtime::instance();
    rt.referenceAlignTag = on;
    rt.utilLog.add(QStringLiteral("referenceAlign %1").arg(on ? QStringLiteral("true") : QStringLiteral("false")));
}

}  // namespace dg_utils
