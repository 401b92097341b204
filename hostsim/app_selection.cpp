/*
 * Presents the host's layer selection as the application's selection: the shape range calls are
 * forwarded to it, while the type comes from the text services and the IsShapeRange answer from a
 * field.
 */
#include "app_selection.h"

#include "../src/host/shape.h"
#include "host.h"

namespace hostsim {

HRESULT AppSelection::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The three accepted ids all receive the same IZAppSelection pointer.
    if (iid != iids::IUnknown && iid != iids::IZSelection && iid != iids::IZAppSelection) return status::kNoInterface;
    *out = static_cast<IZAppSelection*>(this);
    AddRef();
    return 0;
}

// The ranges are the layer selection's own, failures included.
HRESULT AppSelection::get_ShapeRange(oldapi::VuxShapeRange** out) { return m_host->selection.get_ShapeRange(out); }

HRESULT AppSelection::get_ChildShapeRange(oldapi::VuxShapeRange** out) {
    return m_host->selection.get_ChildShapeRange(out);
}

HRESULT AppSelection::get_HasChildShapeRange(oldapi::VuxTriState& v) {
    return m_host->selection.get_HasChildShapeRange(v);
}

HRESULT AppSelection::get_IsShapeRange(uint16_t& v) {
    v = isShapeRange;
    return 0;
}

HRESULT AppSelection::get_Range(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The fault is tested after out is cleared, so a forced failure still leaves the caller a null
    // range.
    if (m_host->faults.shouldFail(QStringLiteral("get_Range"))) return status::kFail;
    return m_host->selection.get_ShapeRange(out);
}

// The type is 0x50000 while a shape's text is being edited, otherwise 0, even with shapes
// selected.
uint32_t AppSelection::get_Type() { return m_host->textServices.editingShape() ? 0x50000u : 0u; }

}  // namespace hostsim
