/*
 * Collects reference-counted objects in a map keyed by interface identifier, so that one object
 * can carry them all. The package holds one reference to each non-null object from AddInterface
 * until RemoveInterface or its own destruction. QueryInterface answers for the package first and
 * passes other identifiers on to the packed objects.
 */
#include "text/interface_package.h"

#include <new>

ZInterfacePackage::ZInterfacePackage() : m_objects(8) { m_objects.max_load_factor(1.0f); }

ZInterfacePackage::~ZInterfacePackage() {
    for (auto& entry : m_objects)
        if (entry.second) entry.second->Release();
}

HRESULT ZInterfacePackage::create(IInterfacePackage** out) {
    if (!out) return status::kPointer;
    *out = new (std::nothrow) ZInterfacePackage();
    return *out ? status::S_OK_ : status::kOutOfMemory;
}

HRESULT ZInterfacePackage::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    if (iid == iids::IUnknown || iid == iids::IInterfacePackage) {
        AddRef();
        *out = static_cast<IInterfacePackage*>(this);
        return status::S_OK_;
    }
    return QueryPackedInterface(iid, out);
}

uint32_t ZInterfacePackage::AddRef() { return uint32_t(++m_ref); }

uint32_t ZInterfacePackage::Release() {
    // The count is copied because the member is gone once delete has run.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ZInterfacePackage::AddInterface(const GUID& iid, IUnknown* object) {
    // The first object under an identifier stays.
    const auto placed = m_objects.emplace(iid, object);
    if (placed.second && object) object->AddRef();
    return status::S_OK_;
}

HRESULT ZInterfacePackage::RemoveInterface(const GUID& iid) {
    const auto it = m_objects.find(iid);
    if (it == m_objects.end()) return status::kInvalidArg;
    IUnknown* object = it->second;
    // The entry leaves the map before the release, so code run by that release no longer finds the
    // object.
    m_objects.erase(it);
    if (object) object->Release();
    return status::S_OK_;
}

HRESULT ZInterfacePackage::QueryPackedInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    const auto it = m_objects.find(iid);
    // A null object may be stored and counted, but asking for it answers like a missing entry.
    if (it != m_objects.end() && it->second) return it->second->QueryInterface(iid, out);
    *out = nullptr;
    return status::kNoInterface;
}

int32_t ZInterfacePackage::GetInterfaceCount() { return int32_t(m_objects.size()); }
