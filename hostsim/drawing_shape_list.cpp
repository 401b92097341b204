#include "hostsim.h"

namespace hostsim {

HRESULT DrawingShapeList::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IVuxDrawingShapeList*>(this);
    AddRef();
    return 0;
}

uint32_t DrawingShapeList::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

drawing::AbstractShape* DrawingShapeList::at(int32_t index) {
    if (!m_host || index < 0 || index >= m_ids.size() || !m_host->model.find(m_ids[index])) return nullptr;
    return m_host->shapeRef(m_ids[index])->drawingShape();
}

}  // namespace hostsim
