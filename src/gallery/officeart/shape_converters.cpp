#include "shape_converters.h"

// Not written yet: each converter leaves the record as it is.
void convertFill(const ZShapeEx*, DgShapeNode*, bool) {}
void convertLine(const ZShapeEx*, DgShapeNode*, bool) {}
void convertShadow(const ZShapeEx*, DgShapeNode*) {}
void convert3D(const ZShapeEx*, DgShapeNode*) {}
void convertGeometryText(const ZShapeEx*, DgShapeNode*) {}
void convertCallout(const ZShapeEx*, DgShapeNode*) {}
void convertTextLayout(const ZShapeEx*, DgShapeNode*) {}
void convertGeometry(const ZShapeEx*, DgShapeNode*) {}
void convertPicture(const ZShapeEx*, DgShapeNode*) {}
