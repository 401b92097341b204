// The move records of a move: one per moving shape.
#pragma once
#include "tools/callout_move_tool.h"
#include "tools/shape_move_tool.h"

// A new record owned by the caller: a CalloutMoveTool for a callout (shape
// type 2) when allowCallout is set, else a ShapeMoveTool. Null for a null shape.
ShapeMoveTool* createShapeMoveTool(oldapi::VuxShape* shape, drawing::ShapeTreeControl* shapeTreeControl,
                                   bool allowCallout, int offsetX, int offsetY);
