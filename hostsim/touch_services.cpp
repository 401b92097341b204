// What the selection handler's touch gestures ask of the host: the range's
// rotation and the shapes' call after it.
#include "hostsim.h"

namespace hostsim {

HRESULT ShapeRange::IncrementRotation(float deg) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("RangeIncrementRotation"))) return status::kFail;
    QStringList names;
    for (ShapeRef* item : m_items) {
        const HRESULT hr = item->IncrementRotation(deg);
        if (FAILED(hr)) return hr;
        if (const Shape* s = item->shape()) names << s->name;
    }
    host->log.add(QStringLiteral("rotate %1 by %2").arg(names.join(QLatin1Char(' '))).arg(double(deg)));
    return 0;
}

HRESULT ShapeEx::AfterRotation() {
    const Shape* s = m_owner->shape();
    Host* host = m_owner->host();
    if (!s || host->faults.shouldFail(QStringLiteral("AfterRotation"))) return status::kFail;
    host->log.add(QStringLiteral("after-rotation %1").arg(s->name));
    return 0;
}

}  // namespace hostsim
