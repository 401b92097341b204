// What every share-info record of the library has in common: its type ID and
// its interface queries. The records belong to the host's filter manager,
// which makes them through the factories registered at bring-up.
#pragma once
#include "host/com.h"
#include "host/filter_mgr.h"
#include "host/status.h"

// Derived gives kType (its type ID) and kIid (its own interface identifier).
template <class Derived>
class ZShareInfoBase : public DefaultFilterShareInfo {
public:
    ZShareInfoBase() = default;
    ZShareInfoBase(const ZShareInfoBase&) = default;
    ZShareInfoBase& operator=(const ZShareInfoBase&) = default;
    ~ZShareInfoBase() override = default;

    uint32_t type() const override { return Derived::kType; }

    // The manager's record of this type; null when the manager has none.
    static Derived* from(GlobalFilterMgr* mgr) {
        IFilterShareInfo* info = mgr ? mgr->getShareInfo(Derived::kType) : nullptr;
        void* found = nullptr;
        if (!info || FAILED(info->QueryInterface(Derived::kIid, &found))) return nullptr;
        return static_cast<Derived*>(found);
    }

    // Has the manager make the one record of this type on its first request.
    static HRESULT registerFactory(GlobalFilterMgr* mgr) {
        if (!mgr) return status::kInvalidArg;
        return mgr->registerShareInfoFactory(Derived::kType, [] { return static_cast<IFilterShareInfo*>(new Derived); });
    }

    // Switching on stores the flag; switching off also clears the record
    // (its own clear), so nothing armed outlives the switch.
    void setActive(bool on) {
        m_active = on;
        if (!on) this->clear();
    }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return status::kPointer;
        *out = nullptr;
        if (iid == iids::IUnknown || iid == iids::IFilterShareInfo)
            *out = static_cast<IFilterShareInfo*>(this);
        else if (iid == Derived::kIid)
            *out = static_cast<Derived*>(this);
        else
            return status::kNoInterface;
        AddRef();
        return status::S_OK_;
    }
};
