/*
 * Derives a range's permissions from its shapes' properties, read afresh at each call, and holds a
 * reference on the range for its own lifetime.
 */
#include "drawing_extension.h"

#include "range_formatting.h"
#include "ref_counted.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

DrawingExtension::DrawingExtension(oldapi::VuxShapeRange* range)
    : RefCounted(iids::IVuxDrawingExtension), m_range(range) {
    m_range->AddRef();
}

DrawingExtension::~DrawingExtension() { m_range->Release(); }

// The first non-zero value decides for the whole range; an empty range answers false.
bool DrawingExtension::_anyHas(const char* key) const {
    for (ShapeRef* r : liveRangeShapes(m_range))
        if (intProp(*r->readShape(), key) != 0) return true;
    return false;
}

bool DrawingExtension::canSetShapeEffect() { return !_anyHas("noeffects"); }

bool DrawingExtension::canSetShapeStyles() { return !_anyHas("nostyles"); }

bool DrawingExtension::isStylesLocked() { return _anyHas("styleslocked"); }

}  // namespace hostsim
