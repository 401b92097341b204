/*
 * Collects shape ids in the order they are added and hands them to a new ShapeRange; since it
 * keeps ids rather than pointers, the list holds no reference on the shapes.
 */
#include "shape_list.h"

#include "host.h"
#include "shape_range.h"

namespace hostsim {

namespace {

constexpr GUID kShapeListIID = GUID::parse("{2C7E5B19-84A0-4F3D-9E61-B05D3A8C7F24}");

}  // namespace

HRESULT ShapeList::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != kShapeListIID) return status::kNoInterface;
    *out = static_cast<IVuxShapeList*>(this);
    AddRef();
    return 0;
}

uint32_t ShapeList::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ShapeList::Clear() {
    m_ids.clear();
    return 0;
}

HRESULT ShapeList::Add(oldapi::VuxShape* shape) {
    const int id = Host::shapeIdOf(shape);
    // Id 0 is refused and leaves the list as it was; a shape added twice is listed twice.
    if (id == 0) return status::kInvalidArg;
    m_ids.append(id);
    return 0;
}

HRESULT ShapeList::GetRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = new ShapeRange(m_host, m_ids);
    return 0;
}

}  // namespace hostsim
