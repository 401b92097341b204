// One shape of a resize: the shape with the host objects the resize asks, its
// rotation and visual when the drag began, and the frame its rubber showed last.
#pragma once
#include <QRectF>

#include "host/com.h"
#include "host/fwd.h"
#include "host/resize.h"
#include "host/shape.h"

struct ResizeShapeRecord {
    ResizeShapeRecord() = default;
    // Holds the shape and asks it for its extension, its resize hook and, for
    // a callout, its callout's resize rule. A null shape gives an empty record.
    ResizeShapeRecord(oldapi::VuxShape* shape, drawing::ShapeTreeControl* control);

    zv_comptr<oldapi::VuxShape> shape;
    zv_comptr<IVuxShapeEx> shapeEx;
    zv_comptr<IVuxCalloutResize> calloutFormat;  // null unless a callout answers it
    float rotation = 0.0f;                       // degrees, 0 <= rotation < 360
    drawing::ShapeVisual* visual = nullptr;      // not held
    drawing::ShapeTreeControl* control = nullptr;
    zv_comptr<IZShapeResizeHook> resizeHook;
    QRectF layerFrame;                           // null until the rubber is drawn

    drawing::AbstractShape* drawingObject() const;
};
