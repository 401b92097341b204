// Reads of a shape range that the shape selection's commands and command
// states share: types, the one shape of a one-shape range, a shape's
// extension and the range's shadow and 3-D formats.
#pragma once
#include "host/com.h"
#include "host/effect_formats.h"
#include "host/range_queries.h"
#include "host/shape.h"

namespace rangereads {

// -2 (mixed) when it cannot be read.
inline int32_t typeOf(oldapi::VuxShape* shape) {
    int32_t type = -2;
    if (shape) shape->get_Type(type);
    return type;
}

inline int32_t rangeTypeOf(oldapi::VuxShapeRange* range) {
    int32_t type = -2;
    if (range) range->get_Type(type);
    return type;
}

// The only shape of a one-shape range; null otherwise.
inline zv_comptr<oldapi::VuxShape> singleShapeOf(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    zv_comptr<oldapi::VuxShape> shape;
    if (!range || FAILED(range->get_Count(count)) || count != 1 || FAILED(range->Item(1, shape.put()))) return {};
    return shape;
}

inline zv_comptr<IVuxShapeEx> shapeExOf(oldapi::VuxShape* shape) {
    zv_comptr<IVuxShapeEx> ex;
    if (!shape || FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid()))) return {};
    return ex;
}

inline HRESULT shadowOf(oldapi::VuxShapeRange* range, zv_comptr<oldapi::VuxShadowFormat>& out) {
    if (!range) return status::kInvalidArg;
    const HRESULT hr = range->get_Shadow(out.put());
    if (FAILED(hr)) return hr;
    return out ? hr : status::kFail;
}

inline HRESULT threeDOf(oldapi::VuxShapeRange* range, zv_comptr<oldapi::VuxThreeDFormat>& out) {
    if (!range) return status::kInvalidArg;
    zv_comptr<IUnknown> part;
    const HRESULT hr = range->get_ThreeD(part.put());
    if (FAILED(hr)) return hr;
    if (!part || FAILED(part->QueryInterface(iids::VuxThreeDFormat, out.putVoid())) || !out) return status::kFail;
    return hr;
}

}  // namespace rangereads
