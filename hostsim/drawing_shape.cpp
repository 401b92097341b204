#include "hostsim.h"

#include "shape_props.h"

namespace hostsim {

const Shape* DrawingShape::_shape() const { return m_ref->readShape(); }

bool DrawingShape::_kindIs(const char* kind) const {
    const Shape* s = _shape();
    return s && kindOf(*s) == QLatin1String(kind);
}

int32_t DrawingShape::id() const { return m_ref->shapeId(); }

int32_t DrawingShape::shapeType() const {
    const Shape* s = _shape();
    return s ? s->type : 0;
}

drawing::AbstractShape* DrawingShape::parent() const {
    const Shape* s = _shape();
    if (!s || s->parent == 0) return nullptr;
    return m_ref->host()->shapeRef(s->parent)->drawingShape();
}

drawing::GroupShape* DrawingShape::toGroupShape() {
    const Shape* s = _shape();
    return (s && s->type == shapetype::kGroup) ? this : nullptr;
}

drawing::ShapeVisual* DrawingShape::getVisual(AbstractContext*) { return _shape() ? m_ref->visual() : nullptr; }

int32_t DrawingShape::getShapeKind() const {
    const Shape* s = _shape();
    constexpr int kSmartArtKind = 8;
    return s ? intProp(*s, "shapekind", kindOf(*s) == QLatin1String("smartart") ? kSmartArtKind : 0) : 0;
}

bool DrawingShape::queryState(uint32_t state) const {
    const Shape* s = _shape();
    if (!s) return false;
    const uint32_t flags = uint32_t(intProp(*s, "state", int(drawing::shapestate::kFormatTarget)));
    return (flags & state) != 0;
}

bool DrawingShape::hasChart() const { return _kindIs("chart"); }

bool DrawingShape::isChartShape() const { return _kindIs("chart"); }

bool DrawingShape::hasSmartArt() const { return _kindIs("smartart"); }

bool DrawingShape::IsCommentShape() const { return _kindIs("comment"); }

bool DrawingShape::isDiagramElement() const { return _kindIs("diagram"); }

bool DrawingShape::hasLockedCanvas() const { return _kindIs("lockedcanvas"); }

bool DrawingShape::isWebExtHostShape() const { return _kindIs("webext"); }

bool DrawingShape::isXQFlagShape() const {
    const Shape* s = _shape();
    return s && intProp(*s, "marked") != 0;
}

bool DrawingShape::isLocked() const { return locks() != 0; }

uint32_t DrawingShape::locks() const {
    const Shape* s = _shape();
    return s ? uint32_t(intProp(*s, "lock")) : 0;
}

bool DrawingShape::isConnector() const {
    const Shape* s = _shape();
    return s && s->type == shapetype::kConnector;
}

bool DrawingShape::hasStartConnection() const {
    const Shape* s = _shape();
    return s && s->beginShape != 0 && m_ref->host()->model.find(s->beginShape);
}

bool DrawingShape::hasEndConnection() const {
    const Shape* s = _shape();
    return s && s->endShape != 0 && m_ref->host()->model.find(s->endShape);
}

int32_t DrawingShape::childCount() const {
    const Shape* s = _shape();
    return s ? s->children.size() : 0;
}

drawing::AbstractShape* DrawingShape::childAt(int32_t index) const {
    const Shape* s = _shape();
    if (!s || index < 0 || index >= s->children.size()) return nullptr;
    return m_ref->host()->shapeRef(s->children[index])->drawingShape();
}

bool groupHoldsSmartArt(const drawing::GroupShape& group) {
    for (int32_t i = 0; i < group.childCount(); ++i) {
        drawing::AbstractShape* c = group.childAt(i);
        if (c->hasSmartArt()) return true;
        if (drawing::GroupShape* g = c->toGroupShape())
            if (g->hasSmartArtChildShape()) return true;
    }
    return false;
}

bool DrawingShape::hasSmartArtChildShape() const { return groupHoldsSmartArt(*this); }

bool DrawingShape::hasTable() const { return _kindIs("table"); }

bool DrawingShape::canMirror() const {
    const Shape* s = _shape();
    return s && intProp(*s, "nomirror") == 0;
}

bool DrawingShape::isCallout() const {
    const Shape* s = _shape();
    return s && isCalloutGeometry(s->type);
}

bool DrawingShape::isSmartArtPartResizable() const {
    const Shape* s = _shape();
    return s && intProp(*s, "noresize") == 0;
}

HRESULT DrawingShape::getResizeHook(IZShapeResizeHook** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = m_ref->host();
    if (!host || !_shape()) return status::kFail;
    const auto it = host->resize.hooks.find(m_ref->shapeId());
    if (it == host->resize.hooks.end() || !it->second) return status::S_FALSE_;
    it->second->AddRef();
    *out = it->second;
    return 0;
}

void DrawingShape::setFlipH(bool on) {
    if (Shape* s = m_ref->shape()) s->flipH = on;
}

void DrawingShape::setFlipV(bool on) {
    if (Shape* s = m_ref->shape()) s->flipV = on;
}

int32_t DrawingShape::hostObjectKind() const {
    const Shape* s = _shape();
    return s ? intProp(*s, "hostkind") : 0;
}

bool DrawingShape::hostObjectDirection() const {
    const Shape* s = _shape();
    return s && intProp(*s, "hostdir") != 0;
}

// A connector's route is its frame's diagonal; what it had drawn besides goes.
void DrawingShape::resetPath() {
    if (Shape* s = m_ref->shape()) s->props.remove(QStringLiteral("points"));
}

bool DrawingShape::skipConnectorPreview() const {
    const Shape* s = _shape();
    return s && s->props.value(QStringLiteral("skippreview")).toInt() != 0;
}

drawing::GroupShape* DrawingShape::GetShapeContainer() const {
    const Shape* s = _shape();
    if (!s) return nullptr;
    Host* host = m_ref->host();
    if (s->parent == 0) return &host->rootGroup;
    return host->shapeRef(s->parent)->drawingShape();
}

bool DrawingShape::hasOwnRightPress() const {
    const Shape* s = _shape();
    return s && intProp(*s, "rightpress") != 0;
}

HRESULT DrawingShape::queryExtension() const {
    const Shape* s = _shape();
    return (s && s->props.value(QStringLiteral("ext")).toInt() != 0) ? 0 : status::kNoInterface;
}

}  // namespace hostsim
