// The tool that drags SmartArt nodes by their bodies. A node is not moved
// as a free shape: its offset from its layout place is stored in its
// property set, in multiples of its own and its neighbour's size, and the
// graphic is laid out again.
#pragma once
#include <QRectF>

#include "host/export_macro.h"
#include "tools/shape_move.h"

namespace drawing::smartart {

class ZSmartartShapeMove : public ZShapeMove {
public:
    ZSmartartShapeMove() = default;
    ~ZSmartartShapeMove() override = default;

    // A node laid out by an algorithm of type 1 stays where the layout puts it.
    bool canMove(oldapi::VuxShape* shape) override;
};

// Stores the offset of a node whose frame is rect moved by (dx, dy) from its
// layout place; a node without a property set, neighbours or size is left.
DGUIL_EXPORT void applyNodeMove(ZSmartartShapeMove* tool, oldapi::VuxShape* shape, const QRectF& rect, int dx, int dy);
// d as f·a + g·b with f and g within 1 of each other; f and g are left as
// they are when no such pair is found.
DGUIL_EXPORT void splitNodeOffset(double d, double a, double b, double& f, double& g);

}  // namespace drawing::smartart
