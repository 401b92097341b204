// What the connector tools ask of shapes: their connection sites in their own
// box, whether ends may attach to them, and the shape under a point.
#include "hostsim.h"

#include "shape_props.h"

namespace hostsim {

bool DrawingShape::refusesConnectorEnds() const {
    const Shape* s = _shape();
    return s && intProp(*s, "noconnect") != 0;
}

bool DrawingShape::isConnectorExcluded() const {
    const Shape* s = _shape();
    return s && intProp(*s, "connectexcluded") != 0;
}

}  // namespace hostsim
