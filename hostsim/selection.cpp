#include "selection.h"

#include "host.h"
#include "shape_range.h"

namespace hostsim {

HRESULT Selection::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZSelection) return status::kNoInterface;
    *out = static_cast<IZSelection*>(this);
    AddRef();
    return 0;
}

HRESULT Selection::get_ShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("get_ShapeRange"))) return status::kFail;
    if (rangeless) return 0;
    *out = new ShapeRange(m_host, m_host->model.selection);
    return 0;
}

HRESULT Selection::get_ChildShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->model.subSelection.isEmpty() || m_host->faults.shouldFail(QStringLiteral("get_ChildShapeRange")))
        return status::kFail;
    *out = new ShapeRange(m_host, m_host->model.subSelection);
    return 0;
}

HRESULT Selection::get_HasChildShapeRange(oldapi::VuxTriState& v) {
    v = m_host->model.subSelection.isEmpty() ? oldapi::kVuxFalse : oldapi::kVuxTrue;
    return 0;
}

}  // namespace hostsim
