/*
 * Answers a shape's control interfaces with small objects that keep the host and the shape's id,
 * not the shape. FormControlKind looks the id up again on each call, so it still has an answer
 * after the shape is deleted, but the host must outlive the object.
 */
#include "form_control.h"

#include "host.h"
#include "ole_control.h"
#include "ref_counted.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_script.h"

namespace hostsim {

FormControl::FormControl(Host* host, int shapeId)
    : RefCounted(iids::IVuxFormControl), m_host(host), m_shapeId(shapeId) {}

int32_t FormControl::FormControlKind() {
    const Shape* s = m_host->model.find(m_shapeId);
    return s ? intProp(*s, "formcontrol", -1) : -1;
}

HRESULT queryShapeControl(Host* host, int shapeId, const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = host ? host->model.find(shapeId) : nullptr;
    if (!s) return status::kNoInterface;
    // Nothing calls AddRef here for the form control, because it starts with the one reference the
    // caller receives.
    if (iid == iids::IVuxFormControl)
        *out = static_cast<IVuxFormControl*>(new FormControl(host, shapeId));
    else if (iid == iids::IZShapeScript && intProp(*s, "script") != 0)
        *out = static_cast<IZShapeScript*>(new ShapeScript(host, shapeId));
    else if (iid == iids::IZOleControlCodeView && intProp(*s, "control") != 0)
        *out = static_cast<IZOleControlCodeView*>(new OleControl(host, shapeId));
    else
        return status::kNoInterface;
    return 0;
}

}  // namespace hostsim
