/*
 * Answers code-view, state and activation requests for one shape's control from the shape's
 * properties, logging the first and last. The object keeps the shape's id and looks the shape up
 * on each call, so a shape removed meanwhile gives a failure or a zero state, not a dangling
 * pointer.
 */
#include "ole_control.h"

#include "host.h"
#include "shape.h"
#include "shape_props.h"

namespace hostsim {

OleControl::OleControl(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}

HRESULT OleControl::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IZOleControlCodeView)
        *out = static_cast<IZOleControlCodeView*>(this);
    else if (iid == iids::IZJdeControl)
        *out = static_cast<IZJdeControl*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t OleControl::Release() {
    // The count is copied because m_ref is gone after delete.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT OleControl::OpenCodeView(int32_t mode) {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || m_host->faults.shouldFail(QStringLiteral("OpenCodeView"))) return status::kFail;
    m_host->log.add(QStringLiteral("code-view %1 %2").arg(s->name).arg(mode));
    return 0;
}

int32_t OleControl::queryState() {
    const Shape* s = m_host->model.find(m_shapeId);
    return s ? intProp(*s, "controlstate") : 0;
}

HRESULT OleControl::Activate() {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s) return status::kFail;
    m_host->log.add(QStringLiteral("control-activate %1").arg(s->name));
    // The property's number is the result, so a shape can make its own activation fail.
    return HRESULT(intProp(*s, "activate"));
}

}  // namespace hostsim
