// What the shadow and 3-D commands ask of shapes beyond their formats: the
// shape tests U and V, the 3-D test, line visibility, form controls, group
// members and the geometry face.
#include "hostsim.h"

#include "shape_props.h"

namespace hostsim {

bool DrawingShape::testU() const {
    const Shape* s = _shape();
    return s && intProp(*s, "testu") != 0;
}

bool DrawingShape::testV() const {
    const Shape* s = _shape();
    return s && intProp(*s, "testv") != 0;
}

bool ShapeFace::_hasGeometry() const {
    const Shape* s = m_shape->readShape();
    if (!s) return false;
    for (const char* key : {"geomkind", "geomoutline", "geomframe"})
        if (findProp(*s, key)) return true;
    return false;
}

bool ShapeFace::isOutlineOnly() {
    const Shape* s = m_shape->shape();
    return s && intProp(*s, "geomoutline") != 0;
}

bool ShapeFace::isFrame() {
    const Shape* s = m_shape->shape();
    return s && intProp(*s, "geomframe") != 0;
}

int32_t ShapeFace::presetKind() {
    const Shape* s = m_shape->shape();
    return s ? intProp(*s, "geomkind") : 0;
}

}  // namespace hostsim

QVariant ThreeDFormat_Imp::_has3dProp(drawing::AbstractShape* shape) {
    auto* mine = dynamic_cast<hostsim::DrawingShape*>(shape);
    const hostsim::Shape* s = mine && mine->ref() ? mine->ref()->shape() : nullptr;
    if (!s || mine->ref()->host()->faults.shouldFail(QStringLiteral("_has3dProp"))) return QVariant();
    return QVariant(hostsim::intProp(*s, "has3d", hostsim::intProp(*s, "threed")) != 0);
}
