// What the arranging and editing commands ask beyond arrange_services.cpp:
// lining shapes up, the range's defaults, connector type, geometry and
// serialisation, a shape's proportion lock, nodes, picture format, text
// entry and native size, the drawing shape's lock switch, the layer's
// commands and the gallery's type conversions.
#include "hostsim.h"

#include <algorithm>

#include "shape_props.h"

namespace hostsim {

bool DrawingShape::locksApply() const {
    const Shape* s = _shape();
    return s && intProp(*s, "lockapply", 1) != 0;
}

}  // namespace hostsim

void OplConvertToVuxShapeType(int32_t type, int32_t& out) {
    out = hostsim::Runtime::instance().oplShapeTypes.value(type, type);
}

void DmlConvertToVuxShapeType(int32_t type, int32_t& out) {
    out = hostsim::Runtime::instance().dmlShapeTypes.value(type, type);
}
