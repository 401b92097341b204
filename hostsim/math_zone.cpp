/*
 * Reads and changes an equation through a fresh lookup by shape id and zone id, so no pointer into
 * the model is kept between calls and a removed shape or zone makes the call fail.
 */
#include "math_zone.h"

#include "host.h"
#include "shape.h"

namespace hostsim {

MathZone* MathZoneImpl::_zone() const {
    Shape* s = m_host->model.find(m_shapeId);
    if (!s) return nullptr;
    for (MathZone& z : s->text.maths)
        if (z.id == m_zoneId) return &z;
    return nullptr;
}

HRESULT MathZoneImpl::get_IsInline(int32_t& v) {
    const MathZone* z = _zone();
    if (!z) return status::kFail;
    v = z->display ? 0 : 1;
    return 0;
}

HRESULT MathZoneImpl::get_Justification(int32_t& v) {
    const MathZone* z = _zone();
    if (!z) return status::kFail;
    v = z->justification;
    return 0;
}

HRESULT MathZoneImpl::put_Justification(int32_t v) {
    MathZone* z = _zone();
    // A missing zone is not counted as a call for the fault.
    if (!z || m_host->faults.shouldFail(QStringLiteral("MathZone.put_Justification"))) return status::kFail;
    z->justification = v;
    return 0;
}

}  // namespace hostsim
