/*
 * Forwards each call to the owning ShapeRef, so both interfaces share one reference count and one
 * identity.
 */
#include "drawing_object.h"

#include "shape_ref.h"

namespace hostsim {

HRESULT DrawingObject::QueryInterface(const GUID& iid, void** out) { return m_owner->QueryInterface(iid, out); }

uint32_t DrawingObject::AddRef() { return m_owner->AddRef(); }

uint32_t DrawingObject::Release() { return m_owner->Release(); }

drawing::AbstractShape* DrawingObject::getAbstractShape() { return m_owner->drawingShape(); }

}  // namespace hostsim
