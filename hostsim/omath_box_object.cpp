// The object holding a box's values.
#include "omath_box_object.h"

#include "../src/host/omath_functions.h"
#include "host.h"
#include "omath_manager.h"
#include "omath_structure_model.h"

namespace hostsim {

namespace m = omathmodel;

// Gives write access to the four values of a box function through a small COM-style object that
// knows only its manager and the function id. Creation and each write look the function up again
// and require it to be a box still. The new object starts with one reference, which belongs to the
// caller, and holds the manager until its last release.
HRESULT OMathBoxObject::create(OMathManager* manager, int32_t functionId, IZOMathBoxObject** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextStory* t = manager->story();
    const MathFunction* f = t ? m::findFunction(*t, functionId) : nullptr;
    if (!f || f->type != omathfn::kBox) return status::kFail;
    if (manager->host()->faults.shouldFail(QStringLiteral("OMath.getBoxObject"))) return status::kFail;
    *out = new OMathBoxObject(manager, functionId);
    return status::S_OK_;
}

OMathBoxObject::OMathBoxObject(OMathManager* manager, int32_t functionId) : m_manager(manager), m_id(functionId) {
    m_manager->AddRef();
}

OMathBoxObject::~OMathBoxObject() { m_manager->Release(); }

HRESULT OMathBoxObject::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Only IUnknown is answered; any other identifier leaves the output null.
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZOMathBoxObject*>(this);
    AddRef();
    return status::S_OK_;
}

uint32_t OMathBoxObject::Release() {
    // The count is kept in a local because the object's members no longer exist after the delete.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// Shared by the four setters: op names the operation for fault injection, while name is turned
// into the index of the value to write. put_OpEmu, for example, passes "put_OpEmu" and "opEmu".
HRESULT OMathBoxObject::_put(const char* op, const char* name, int32_t v) {
    TextStory* t = m_manager->story();
    const MathFunction* f = t ? m::findFunction(*t, m_id) : nullptr;
    if (!f || f->type != omathfn::kBox) return status::kFail;
    return m::writeValue(m_manager, m_id, m::valueIndex(omathfn::kBox, QLatin1String(name)), op, v);
}

HRESULT OMathBoxObject::put_BoxFlag1(oldapi::OMathFlag v) { return _put("put_BoxFlag1", "boxFlag1", v); }
HRESULT OMathBoxObject::put_BoxFlag2(oldapi::OMathFlag v) { return _put("put_BoxFlag2", "boxFlag2", v); }
HRESULT OMathBoxObject::put_OpEmu(oldapi::OMathFlag v) { return _put("put_OpEmu", "opEmu", v); }
HRESULT OMathBoxObject::put_BoxNumber(int32_t v) { return _put("put_BoxNumber", "boxNumber", v); }

}  // namespace hostsim
