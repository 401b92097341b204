// The property converters that fill a shape record's bag from its shape's
// properties, in the order the builder runs them: fill, line, shadow, 3-D,
// geometry text, callout, text layout, geometry, and picture for pictures.
// A later write of a key replaces an earlier one; none fails a build.
#pragma once
#include <cstdint>

#include "dg_shape_node.h"
#include "shape_ex.h"

void convertFill(const ZShapeEx* shape, DgShapeNode* record, bool isPicture);
void convertLine(const ZShapeEx* shape, DgShapeNode* record, bool isPicture);
void convertShadow(const ZShapeEx* shape, DgShapeNode* record);
void convert3D(const ZShapeEx* shape, DgShapeNode* record);
void convertGeometryText(const ZShapeEx* shape, DgShapeNode* record);
void convertCallout(const ZShapeEx* shape, DgShapeNode* record);
void convertTextLayout(const ZShapeEx* shape, DgShapeNode* record);
void convertGeometry(const ZShapeEx* shape, DgShapeNode* record);
// 0, or 1 when the shape names no picture (nothing converted).
int convertPicture(const ZShapeEx* shape, DgShapeNode* record);

// A picture reference (index, name and flags properties): the fill, line and
// picture converters each apply theirs, so the last one run decides the
// record's picture index.
void convertBlip(const ZShapeEx* shape, DgShapeNode* record, int32_t idProp, int32_t nameProp, int32_t flagsProp);
