/*
 * Answers property queries for a shape by going through its parse to the property table. Plain
 * values are left to the table functions, which are also handed the null table of a shape without
 * one; complex properties and the table itself come back in new wrapper objects.
 */
#include "shape_ex.h"

#include <new>

#include "shape_property_table.h"

namespace {

const ZObjPropsTableEx* tableOf(const ZShapeEx* shape) {
    return shape && shape->parse() ? shape->parse()->properties() : nullptr;
}

}  // namespace

bool getIntProp(const ZShapeEx* shape, int32_t id, uint32_t* value) {
    return getIntPropOfTable(tableOf(shape), id, value);
}

bool getBoolProp(const ZShapeEx* shape, int32_t pseudoId, uint32_t* value) {
    return getBoolPropOfTable(tableOf(shape), pseudoId, value);
}

bool getStringProp(const ZShapeEx* shape, int32_t id, const char16_t** text) {
    return getStringPropOfTable(tableOf(shape), id, text);
}

HRESULT getComplexProp(const ZShapeEx* shape, int32_t id, ZShapePropEx** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const ZObjPropsTableEx* table = tableOf(shape);
    if (!table) return status::kNoInterface;
    ZObjPropEx* prop = nullptr;
    const HRESULT hr = table->getProp(id, &prop);
    if (hr != status::S_OK_) return hr;
    *out = new (std::nothrow) ZShapePropEx(prop);
    // Drops the reference that getProp gave, whether or not the wrapper was made.
    prop->release();
    return *out ? status::S_OK_ : status::kFail;
}

HRESULT getPropTable(const ZShapeEx* shape, ZShapePropTableEx** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // tableOf would give a const table; this pointer is passed on as mutable.
    ZObjPropsTableEx* table = shape && shape->parse() ? shape->parse()->properties() : nullptr;
    if (!table) return status::kNoInterface;
    *out = new (std::nothrow) ZShapePropTableEx(table);
    return *out ? status::S_OK_ : status::kFail;
}
