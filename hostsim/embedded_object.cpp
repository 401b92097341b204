/*
 * Stands for the embedded object of one shape, known by its model id, through two interfaces that
 * share a reference count.
 */
#include "embedded_object.h"

#include "host.h"
#include "shape.h"

namespace hostsim {

HRESULT EmbeddedObject::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // IUnknown always gets the holder's pointer, since COM tells objects apart by comparing their
    // IUnknown pointers.
    if (iid == iids::IUnknown || iid == iids::IVuxEmbeddedHolder)
        *out = static_cast<IVuxEmbeddedHolder*>(this);
    else if (iid == iids::IVuxEmbeddedPress)
        *out = static_cast<IVuxEmbeddedPress*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t EmbeddedObject::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT EmbeddedObject::get_Object(IUnknown** out) {
    if (!out) return status::kPointer;
    // The object handed out is this one, so the caller owes a Release().
    AddRef();
    *out = static_cast<IVuxEmbeddedHolder*>(this);
    return 0;
}

HRESULT EmbeddedObject::OnNodePressed(int32_t on) {
    // Looked up at each press, so a shape gone from the model fails without a log entry.
    const Shape* s = m_host ? m_host->model.find(m_id) : nullptr;
    if (!s) return status::kFail;
    m_host->log.add(QStringLiteral("embedded-press %1 %2").arg(s->name).arg(on));
    return 0;
}

}  // namespace hostsim
