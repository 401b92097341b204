/*
 * Chooses the class of move record for one shape; when the type query fails the shape still gets a
 * record, the plain ShapeMoveTool.
 */
#include "tools/shape_move_records.h"

#include "host/shape.h"

ShapeMoveTool* createShapeMoveTool(oldapi::VuxShape* shape, drawing::ShapeTreeControl* shapeTreeControl,
                                   bool allowCallout, int offsetX, int offsetY) {
    if (!shape) return nullptr;
    int32_t type = 0;
    if (allowCallout && SUCCEEDED(shape->get_Type(type)) && type == oldapi::shapetype::kCallout)
        return new CalloutMoveTool(true, shape, shapeTreeControl, offsetX, offsetY);
    return new ShapeMoveTool(true, shape, shapeTreeControl, offsetX, offsetY);
}
