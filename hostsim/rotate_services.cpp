// What the rotation tools ask of the host beyond shapes and handles: the
// rotate permission, the shape's frame and its completion call, its ordinary
// handles, the accumulated angle and the layer's modal-tool calls.
#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

bool DrawingShape::canRotate() const {
    const Shape* s = _shape();
    return s && intProp(*s, "rotatelock") == 0;
}

}  // namespace hostsim

// Every stand-in shape carries its angle on the page: a group turns none of its children.
double drawing::calcAccumulatedAngle(ShapeVisual*, double angle) { return angle; }
