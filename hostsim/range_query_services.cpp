// What the picture reset and the command-state questions ask beyond shapes:
// a range's drawing shapes and their gathering, a drawing shape's tests and
// removals and its object-model face, a shape's line kind, the range's 3-D
// format, the edition, the view's layer controls.
#include "hostsim.h"

#include "shape_props.h"

namespace hostsim {

namespace {

// A group gives its leaf shapes in its place, depth first.
void gatherLeaves(drawing::AbstractShape* shape, std::vector<drawing::AbstractShape*>& out) {
    drawing::GroupShape* group = shape->toGroupShape();
    if (!group) {
        out.push_back(shape);
        return;
    }
    for (int32_t i = 0; i < group->childCount(); ++i)
        if (drawing::AbstractShape* child = group->childAt(i)) gatherLeaves(child, out);
}

}  // namespace

HRESULT DrawingShape::_remove(const char* what, const char* prefix) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    const QString op = QStringLiteral("remove%1").arg(QLatin1String(what));
    if (!s || host->faults.shouldFail(op)) return status::kFail;
    // A property of the part is the prefix and a capital: fillType, lineWeight, ...
    const QString lead = QLatin1String(prefix);
    for (const QString& key : s->props.keys())
        if (key.size() > lead.size() && key.startsWith(lead) && key.at(lead.size()).isUpper()) s->props.remove(key);
    host->log.add(QStringLiteral("remove %1 %2").arg(QString::fromLatin1(what).toLower(), s->name));
    return 0;
}

HRESULT DrawingShape::removeFill() { return _remove("Fill", "fill"); }
HRESULT DrawingShape::removeOutline() { return _remove("Outline", "line"); }
HRESULT DrawingShape::removeEffects() { return _remove("Effects", "effect"); }
HRESULT DrawingShape::removeShape3D() { return _remove("Shape3D", "shape3d"); }
HRESULT DrawingShape::removeScene3D() { return _remove("Scene3D", "scene3d"); }

bool DrawingShape::isInk() const { return _kindIs("ink"); }

bool DrawingShape::hasSvg() const {
    const Shape* s = _shape();
    return s && intProp(*s, "svg") != 0;
}

bool DrawingShape::isCustomGeometry() const {
    const Shape* s = _shape();
    return s && intProp(*s, "customgeom", s->type == shapetype::kFreeform) != 0;
}

bool DrawingShape::testP() const {
    const Shape* s = _shape();
    return s && intProp(*s, "testp", 1) != 0;
}

bool DrawingShape::childShapeTest() const {
    const Shape* s = _shape();
    return s && intProp(*s, "childtest") != 0;
}

HRESULT DrawingShape::getZShape(IZShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!_shape() || m_ref->host()->faults.shouldFail(QStringLiteral("getZShape"))) return status::kFail;
    *out = new ShapeFace(m_ref);
    return 0;
}

int32_t View::layerUilControlCount() { return 1 + int32_t(moreUilControls.size()); }

LayerUilControl* View::layerUilControlAt(int32_t index) {
    if (index == 0) return getLayerUilControl();
    return index > 0 && index <= moreUilControls.size() ? moreUilControls[index - 1] : nullptr;
}

}  // namespace hostsim

HRESULT gatherShapes(IVuxDrawingShapeList* list, int32_t start, std::vector<drawing::AbstractShape*>& out) {
    if (!list || start < 0) return status::kInvalidArg;
    auto* mine = dynamic_cast<hostsim::DrawingShapeList*>(list);
    if (mine && mine->host() && mine->host()->faults.shouldFail(QStringLiteral("gatherShapes"))) return status::kFail;
    for (int32_t i = start; i < list->count(); ++i)
        if (drawing::AbstractShape* shape = list->at(i)) hostsim::gatherLeaves(shape, out);
    return 0;
}

bool ZXQUtils::IsXQVersion() { return hostsim::Runtime::instance().xqEdition; }
