// The tool that drags the resize handles of SmartArt nodes. The new size is
// stored as scales in the node's property set, a handle dragged across the
// opposite edge as a flip, and the graphic is laid out again.
#pragma once
#include <QRectF>
#include <QSizeF>

#include "host/export_macro.h"
#include "host/rubber_record.h"
#include "tools/shape_resize.h"

namespace drawing::smartart {

class PropertySet;

// The base tool's result for one shape: flags 1 (size changed), 4 and 8
// (mirror horizontally, vertically), the new frame.
using ResizeResult = VuxRubberStruct;

class ZSmartartShapeResize : public ZShapeResize {
public:
    ZSmartartShapeResize() = default;
    ~ZSmartartShapeResize() override = default;

    // The drop stores every node's flips and scales in one "Resize Object"
    // step, which stands once a node passed the filter, changed or not.
    GestureDrop applyResize(VUX_ShiftState ss, const QPoint& pt) override;
    // A node's frame is computed as the layout resizes it: about its centre.
    bool isCentreResize(VUX_ShiftState ss) override;
    bool canResize(oldapi::VuxShape* shape) override;
};

// Stores the flips and the scales of a node of frame rect resized to the
// record's frame (capped at the anchor's size).
DGUIL_EXPORT void applyNodeResize(ZSmartartShapeResize* tool, oldapi::VuxShape* shape, const ResizeResult& record,
                                  const QRectF& rect, const QSizeF& anchorSize);
// A node mirrored turns the other way: its angle a becomes 360 - a.
DGUIL_EXPORT void mirrorNodeAngle(ZSmartartShapeResize* tool, PropertySet* props);

}  // namespace drawing::smartart
