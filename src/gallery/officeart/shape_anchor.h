// A shape's rectangle from its anchor record, its rotation, and the quarter
// turn that a rotated shape's rectangle takes.
#pragma once
#include <cstdint>

#include "host/status.h"

#include "shape_parse_ex.h"
#include "shape_rect.h"

// The shape's anchor as left, top, right, bottom: an anchor record's
// hundred-thousandths scaled to 1440ths, a child anchor as it is. 0, or
// E_NOINTERFACE (four zeros) without an anchor.
HRESULT readAnchor(const ZShapeParseEx* shape, ShapeRect* rect);

// The rectangle turned a quarter about its centre when the angle lies
// nearer a quarter turn than a half turn; else as it is.
ShapeRect turnRect(const ShapeRect& rect, int32_t degrees);

// Whole degrees of the shape's rotation property, 0 without one.
int32_t rotationDegrees(const ZShapeParseEx* shape);
