// The property converters that fill a shape record's bag from its shape's
// properties, in the order the builder runs them. They are call points for
// now: not one is written yet, and each leaves the record as it is.
#pragma once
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
void convertPicture(const ZShapeEx* shape, DgShapeNode* record);
