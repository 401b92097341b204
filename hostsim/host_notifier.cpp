#include "hostsim.h"

namespace hostsim {

HRESULT HostNotifier::postNotify(const vuxNotify& notify) {
    const QRectF rect = notify.rect() ? *notify.rect() : QRectF();
    posted.append({notify.code(), notify.param(), rect});
    QString line = QStringLiteral("notify %1 %2").arg(notify.code()).arg(notify.param());
    if (!rect.isNull())
        line += QStringLiteral(" %1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    m_host->log.add(line);
    return 0;
}

}  // namespace hostsim
