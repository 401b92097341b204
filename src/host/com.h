// COM-style object model used across the host boundary: GUIDs, IUnknown, the
// reference-counted object template and the owning interface pointer.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "status.h"

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    // Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", with or without braces.
    static constexpr GUID parse(const char* s) {
        GUID g{};
        int i = (s[0] == '{') ? 1 : 0;
        auto hex = [](char c) -> uint32_t {
            return (c >= '0' && c <= '9') ? uint32_t(c - '0')
                 : (c >= 'a' && c <= 'f') ? uint32_t(c - 'a' + 10)
                 : (c >= 'A' && c <= 'F') ? uint32_t(c - 'A' + 10) : 0u;
        };
        uint32_t d1 = 0;
        for (int k = 0; k < 8; ++k) d1 = (d1 << 4) | hex(s[i++]);
        ++i;
        uint32_t d2 = 0;
        for (int k = 0; k < 4; ++k) d2 = (d2 << 4) | hex(s[i++]);
        ++i;
        uint32_t d3 = 0;
        for (int k = 0; k < 4; ++k) d3 = (d3 << 4) | hex(s[i++]);
        ++i;
        g.Data1 = d1;
        g.Data2 = uint16_t(d2);
        g.Data3 = uint16_t(d3);
        for (int b = 0; b < 8; ++b) {
            if (b == 2) ++i;  // the dash between the 4th and 5th groups
            g.Data4[b] = uint8_t((hex(s[i]) << 4) | hex(s[i + 1]));
            i += 2;
        }
        return g;
    }
    constexpr bool operator==(const GUID& o) const {
        if (Data1 != o.Data1 || Data2 != o.Data2 || Data3 != o.Data3) return false;
        for (int b = 0; b < 8; ++b)
            if (Data4[b] != o.Data4[b]) return false;
        return true;
    }
    constexpr bool operator!=(const GUID& o) const { return !(*this == o); }
    constexpr bool isNull() const { return *this == GUID{}; }
};

using IID = GUID;
using CLSID = GUID;

namespace iids {
constexpr GUID IUnknown = GUID::parse("{00000000-0000-0000-C000-000000000046}");
}

struct IUnknown {
    virtual HRESULT QueryInterface(const GUID& iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

namespace zbase {

// The lock count of the module whose objects are alive: every ZComObject
// raises it when made and lowers it when destroyed. The module sets its pair
// when it loads and clears it when it unloads; with none set nothing counts.
// The host keeps the hook, so a header template need not reach into a module.
struct ModuleLock {
    int32_t (*lock)();
    int32_t (*unlock)();
};
void setModuleLock(const ModuleLock* lock);  // null clears
const ModuleLock* moduleLock();

struct ZMultiThreadModel {
    using Counter = std::atomic<int32_t>;
};
struct ZSingleThreadModel {
    using Counter = int32_t;
};

// The reference-counted wrapper of every handler and COM object. T supplies
// _InternalQueryInterface(iid, out) -> HRESULT and may override FinalConstruct
// and FinalRelease.
template <class T, class ThreadModel = ZMultiThreadModel>
class ZComObject final : public T {
public:
    template <class... A>
    explicit ZComObject(A&&... a) : T(std::forward<A>(a)...) {
        if (const ModuleLock* m = moduleLock()) m->lock();
    }
    ~ZComObject() override {
        if (const ModuleLock* m = moduleLock()) m->unlock();
    }

    ZComObject(const ZComObject&) = delete;
    ZComObject& operator=(const ZComObject&) = delete;

    // Creates an object with one reference and runs FinalConstruct.
    template <class... A>
    static HRESULT CreateInstance(ZComObject** out, A&&... a) {
        if (!out) return status::kPointer;
        *out = nullptr;
        auto* p = new (std::nothrow) ZComObject(std::forward<A>(a)...);
        if (!p) return status::kOutOfMemory;
        p->m_ref = 1;
        HRESULT hr = p->FinalConstruct();
        if (FAILED(hr)) {
            p->Release();
            return hr;
        }
        *out = p;
        return 0;
    }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return status::kPointer;
        *out = nullptr;
        HRESULT hr = this->_InternalQueryInterface(iid, out);
        if (SUCCEEDED(hr) && *out) AddRef();
        return hr;
    }
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override {
        int32_t n = --m_ref;
        if (n == 0) {
            this->FinalRelease();
            delete this;
        }
        return uint32_t(n);
    }
    int32_t refCount() const { return m_ref; }

private:
    typename ThreadModel::Counter m_ref{0};
};

// An interface whose reference counting does nothing, for objects that live
// on their caller's stack: AddRef answers 0 and Release 1.
template <class I>
class ZNonAddRefReleaseUnknown : public I {
public:
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 1; }
};

// T on the heap with a real, atomic count that starts at 1. The last Release
// parks the count far from 0 before deleting, so that a release from inside
// the destructor cannot delete twice.
template <class T>
class ZCountObject final : public T {
public:
    template <class... A>
    explicit ZCountObject(A&&... a) : T(std::forward<A>(a)...) {}

    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override {
        const int32_t n = --m_ref;
        if (n == 0) {
            m_ref = 0x7FFFFFFF;
            delete this;
        }
        return uint32_t(n);
    }

private:
    std::atomic<int32_t> m_ref{1};
};

}  // namespace zbase

// Owning interface pointer.
template <class T>
class zv_comptr {
public:
    zv_comptr() = default;
    zv_comptr(std::nullptr_t) {}
    // Takes a new reference on p.
    zv_comptr(T* p) : m_p(p) {
        if (m_p) m_p->AddRef();
    }
    zv_comptr(const zv_comptr& o) : zv_comptr(o.m_p) {}
    zv_comptr(zv_comptr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    ~zv_comptr() { reset(); }
    zv_comptr& operator=(const zv_comptr& o) {
        if (this != &o) {
            T* old = m_p;
            m_p = o.m_p;
            if (m_p) m_p->AddRef();
            if (old) old->Release();
        }
        return *this;
    }
    zv_comptr& operator=(zv_comptr&& o) noexcept {
        if (this != &o) {
            reset();
            m_p = o.m_p;
            o.m_p = nullptr;
        }
        return *this;
    }
    // Adopts a pointer that already carries a reference.
    static zv_comptr adopt(T* p) {
        zv_comptr c;
        c.m_p = p;
        return c;
    }
    void reset() {
        if (m_p) {
            T* p = m_p;
            m_p = nullptr;
            p->Release();
        }
    }
    T* detach() {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    // Out parameter for calls that hand out a reference.
    T** put() {
        reset();
        return &m_p;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};
