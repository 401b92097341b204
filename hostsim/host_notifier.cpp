#include "hostsim.h"

namespace hostsim {

HRESULT HostNotifier::postNotify(const vuxNotify& notify) {
    posted.append({notify.code(), notify.param()});
    m_host->log.add(QStringLiteral("notify %1 %2").arg(notify.code()).arg(notify.param()));
    return 0;
}

}  // namespace hostsim
