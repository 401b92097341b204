// The stand-in's heap objects with one interface: the query answers IUnknown
// and the interface's own identifier, and the last Release deletes the object.
#pragma once
#include "../src/host/com.h"

namespace hostsim {

template <class I>
class RefCounted : public I {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return status::kPointer;
        *out = nullptr;
        if (iid != iids::IUnknown && !(m_hasIid && iid == m_iid)) return status::kNoInterface;
        *out = static_cast<I*>(this);
        AddRef();
        return 0;
    }
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override {
        const int32_t n = --m_ref;
        if (n == 0) delete this;
        return uint32_t(n);
    }

protected:
    // Answers IUnknown only.
    RefCounted() = default;
    // Answers IUnknown and iid.
    explicit RefCounted(const GUID& iid) : m_iid(iid), m_hasIid(true) {}
    ~RefCounted() override = default;

private:
    GUID m_iid{};
    bool m_hasIid = false;
    int32_t m_ref = 1;
};

}  // namespace hostsim
