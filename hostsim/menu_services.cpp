// What the selection handler's double click and context menus ask of the
// host: the application's menu names and the range's type, VML and barcode
// questions.
#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

HRESULT Host::getHostMenuName(int32_t index, QString* out) {
    if (!out) return status::kPointer;
    *out = menus.nameOf(index);
    return 0;
}

namespace {

bool propOf(ShapeRef* ref, const char* key) {
    const Shape* s = ref ? ref->shape() : nullptr;
    return s && intProp(*s, key) != 0;
}

}  // namespace

bool DrawingShape::hasDgmElement() const { return propOf(m_ref, "dgm"); }

bool DrawingShape::blocksActivation() const { return propOf(m_ref, "noactivate"); }

HRESULT DrawingShape::getOleControl(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_ref ? m_ref->shape() : nullptr;
    if (!s || intProp(*s, "control") == 0) return status::kNoInterface;
    *out = static_cast<IZOleControlCodeView*>(new OleControl(m_ref->host(), s->id));
    return 0;
}

int32_t Document::queryControlState() { return m_host->menus.controlState; }

uint32_t Document::protectionRestrictions() { return m_host->menus.protection; }

bool Workspace::refusesShape(oldapi::VuxShape* shape) {
    const Shape* s = m_host->model.find(Host::shapeIdOf(shape));
    return s && intProp(*s, "wsrefuse") != 0;
}

}  // namespace hostsim
