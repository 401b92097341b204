/*
 * Presents the object-model and geometry interfaces of a shape on top of its ShapeRef. The face
 * holds a reference to that ShapeRef from construction to destruction and deletes itself when its
 * own count reaches zero. It keeps no shape data, so each answer reflects the shape at the time of
 * the call.
 */
#include "shape_face.h"

#include "host.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

ShapeFace::ShapeFace(ShapeRef* ref) : m_shape(ref) { m_shape->AddRef(); }

ShapeFace::~ShapeFace() { m_shape->Release(); }

HRESULT ShapeFace::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Offered only while the shape has geometry; otherwise the request falls through to
    // kNoInterface. The cast matters because the two interface bases have different addresses.
    if (iid == iids::IZShapeGeometry && _hasGeometry()) {
        *out = static_cast<IZShapeGeometry*>(this);
        AddRef();
        return 0;
    }
    if (iid != iids::IUnknown && iid != iids::IZShape) return status::kNoInterface;
    *out = static_cast<IZShape*>(this);
    AddRef();
    return 0;
}

uint32_t ShapeFace::Release() {
    // The count is copied because m_ref no longer exists once the object has deleted itself.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ShapeFace::restore(int32_t what) {
    const Shape* s = m_shape->readShape();
    Host* host = m_shape->host();
    if (!s || host->faults.shouldFail(QStringLiteral("restore"))) return status::kFail;
    host->log.add(QStringLiteral("restore %1 %2").arg(s->name).arg(what));
    return 0;
}

bool ShapeFace::_hasGeometry() const { return m_shape->hasGeometry(); }

bool ShapeFace::isOutlineOnly() {
    return m_shape->present() && m_shape->propInt("geomoutline") != 0;
}

bool ShapeFace::isFrame() {
    return m_shape->present() && m_shape->propInt("geomframe") != 0;
}

int32_t ShapeFace::presetKind() {
    const Shape* s = m_shape->readShape();
    return s ? intProp(*s, "geomkind") : 0;
}

}  // namespace hostsim
