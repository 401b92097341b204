// The tool that drags the rotation handle of SmartArt nodes. The new angle is
// stored in the node's property set, against its layout angle, and the
// graphic is laid out again.
#pragma once
#include "host/export_macro.h"
#include "tools/shape_rotate.h"

namespace drawing::smartart {

class ZSmartartShapeRotate : public ZShapeRotate {
public:
    ZSmartartShapeRotate() = default;
    ~ZSmartartShapeRotate() override = default;

    // The drop stores each node's new angle in one "Rotate Object" step,
    // which stands once a node passed the filter, changed or not.
    GestureDrop applyRotation(VUX_ShiftState ss, int x, int y) override;
    bool canRotate(drawing::AbstractShape* shape) override;
};

// Stores the node's absolute angle in degrees: turned the other way when
// exactly one flip is set, less the layout angle, in [0, 360).
DGUIL_EXPORT void applyNodeRotate(ZSmartartShapeRotate* tool, oldapi::VuxShape* shape, double degrees);

}  // namespace drawing::smartart
