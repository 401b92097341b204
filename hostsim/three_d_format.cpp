#include "hostsim.h"

#include "shape_props.h"

namespace hostsim {

HRESULT ThreeDFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::VuxThreeDFormat) return status::kNoInterface;
    *out = static_cast<oldapi::VuxThreeDFormat*>(this);
    AddRef();
    return 0;
}

uint32_t ThreeDFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ThreeDFormat::get_Visible(oldapi::VuxTriState& v) {
    v = oldapi::kVuxFalse;
    if (m_host->faults.shouldFail(QStringLiteral("ThreeD.get_Visible"))) return status::kFail;
    bool any = false;
    for (int id : m_ids) {
        const Shape* s = m_host->model.find(id);
        if (!s) continue;
        const oldapi::VuxTriState mine = tri(intProp(*s, "threed") != 0);
        if (any && mine != v) {
            v = oldapi::kVuxMixed;
            return 0;
        }
        v = mine;
        any = true;
    }
    return 0;
}

}  // namespace hostsim
