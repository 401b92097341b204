#include "smartart/smartart_shape_rotate.h"

#include <cmath>

#include "host/shape.h"
#include "host/smartart_shape.h"
#include "smartart/smart_art_node_helpers.h"

namespace drawing::smartart {

namespace {

constexpr double kAngleUnit = 60000.0;

bool flipSet(PropertySet* props, NodeCust which) { return props->hasCust(which) && props->cust(which) != 0; }

}  // namespace

bool ZSmartartShapeRotate::canRotate(drawing::AbstractShape* shape) {
    return shape && nodeTakesManualEdit(presNodeOfShape(shape), ZShapeRotate::canRotate(shape));
}

void applyNodeRotate(ZSmartartShapeRotate*, oldapi::VuxShape* shape, double degrees) {
    PropertySet* props = getNodePropertySet(shape);
    if (!props) return;
    double a = flipSet(props, NodeCust::FlipHor) == flipSet(props, NodeCust::FlipVert) ? degrees : -degrees;
    if (Node* node = getNodePresNode(shape)) a -= node->getLayoutAngle();
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    props->setCust(NodeCust::Ang, int64_t(a * kAngleUnit));
}

}  // namespace drawing::smartart
