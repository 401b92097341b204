// The current equation of a frame's text.
#include "omath_edit_context.h"

#include "omath_manager.h"

namespace hostsim {

// Remembers which equation of a frame is current, as an id that the manager resolves on demand.
// Reference counting is forwarded to the manager, so holding the context keeps the manager alive.
HRESULT OMathEditContext::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IUnknown*>(this);
    AddRef();
    return status::S_OK_;
}

// The context lives as long as its manager: its references are the manager's.
uint32_t OMathEditContext::AddRef() { return m_manager->AddRef(); }
uint32_t OMathEditContext::Release() { return m_manager->Release(); }

HRESULT OMathEditContext::currentMath(IZOMath** out) {
    if (!out) return status::kPointer;
    *out = m_manager->handleOf(m_current);
    return status::S_OK_;
}

// The stored id may outlast its equation, so the zone is looked up instead of comparing the id
// with 0.
bool OMathEditContext::hasCurrentMath() { return m_manager->zone(m_current) != nullptr; }

HRESULT OMathEditContext::setCurrentMath(IZOMath* math) {
    if (!math) {
        _set(0);
        return status::S_OK_;
    }
    auto* object = dynamic_cast<OMathObject*>(math);
    // Ids have meaning only within one manager, so a handle from another could name the wrong
    // equation here.
    if (!object || object->manager() != m_manager || !m_manager->zone(object->id())) return status::kInvalidArg;
    _set(object->id());
    return status::S_OK_;
}

void OMathEditContext::reset() { _set(0); }

void OMathEditContext::_set(int32_t id) {
    // Choosing the same equation again reports no change.
    if (id == m_current) return;
    m_current = id;
    m_manager->changed();
}

}  // namespace hostsim
