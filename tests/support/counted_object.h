// A test's own interface value for property bags: it counts its references
// and, as a parent link, hands out the bag it is given.
#pragma once
#include <atomic>

#include "host/property_bag.h"

namespace support {

class CountedObject final : public vux::IZPropertyBagSource {
public:
    explicit CountedObject(vux::ZPropertyBag* bag = nullptr) : m_bag(bag) {}
    // Lives on the test's stack; nothing frees it at zero.
    ~CountedObject() override = default;

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return status::kPointer;
        *out = nullptr;
        if (iid != iids::IUnknown && iid != iids::IZPropertyBagSource) return status::kNoInterface;
        *out = static_cast<vux::IZPropertyBagSource*>(this);
        AddRef();
        return status::S_OK_;
    }
    uint32_t AddRef() override { return uint32_t(++m_refs); }
    uint32_t Release() override { return uint32_t(--m_refs); }
    HRESULT GetPropertyBag(vux::ZPropertyBag** out) override {
        *out = nullptr;
        if (!m_bag) return status::kFail;
        m_bag->AddRef();
        *out = m_bag;
        return status::S_OK_;
    }

    int refs() const { return m_refs; }
    void setBag(vux::ZPropertyBag* bag) { m_bag = bag; }
    int64_t asValue() { return int64_t(reinterpret_cast<uintptr_t>(static_cast<IUnknown*>(this))); }

private:
    std::atomic<int> m_refs{0};
    vux::ZPropertyBag* m_bag;
};

}  // namespace support
