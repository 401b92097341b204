// The object-layer mapping of the move records: the stand-in has no
// transformed hosts, so a rectangle maps to itself.
#include "../src/host/layer_units.h"
#include "../src/host/visual.h"

QRectF calcObjlayerRect2CurShapeRect(drawing::ShapeVisual*, const QRectF& rect) { return rect; }

QRectF calcCurShapeRect2LayerRect(drawing::ShapeVisual*, const QRectF& rect) { return rect; }
