/*
 * Implements IStorage for an object of which only the class id matters: the constructor sets it,
 * SetClass replaces it and Stat reports it. Calls that would hand back a stream, a storage or an
 * enumerator all go through _none, and the other calls on elements refuse directly. Lifetime is
 * left to the RefCounted base.
 */
#pragma once
#include "../src/host/istream.h"
#include "../src/host/storage.h"

#include "ref_counted.h"

namespace hostsim {

// An object's storage as far as its class goes: Stat and SetClass, nothing inside.
class ClassStorage final : public RefCounted<IStorage> {
public:
    explicit ClassStorage(const CLSID& clsid) : RefCounted<IStorage>(iids::IStorage), m_clsid(clsid) {}
    HRESULT CreateStream(const char16_t*, uint32_t, uint32_t, uint32_t, IStream** out) override { return _none(out); }
    HRESULT OpenStream(const char16_t*, void*, uint32_t, uint32_t, IStream** out) override { return _none(out); }
    HRESULT CreateStorage(const char16_t*, uint32_t, uint32_t, uint32_t, IStorage** out) override { return _none(out); }
    HRESULT OpenStorage(const char16_t*, IStorage*, uint32_t, char16_t**, uint32_t, IStorage** out) override {
        return _none(out);
    }
    HRESULT CopyTo(uint32_t, const IID*, char16_t**, IStorage*) override { return status::kNotImpl; }
    HRESULT MoveElementTo(const char16_t*, IStorage*, const char16_t*, uint32_t) override { return status::kNotImpl; }
    // SetClass takes effect at once, so there is nothing to write out and success is the true
    // answer.
    HRESULT Commit(uint32_t) override { return status::S_OK_; }
    HRESULT Revert() override { return status::S_OK_; }
    HRESULT EnumElements(uint32_t, void*, uint32_t, IEnumSTATSTG** out) override { return _none(out); }
    HRESULT DestroyElement(const char16_t*) override { return status::kNotImpl; }
    HRESULT RenameElement(const char16_t*, const char16_t*) override { return status::kNotImpl; }
    HRESULT SetElementTimes(const char16_t*, const FILETIME*, const FILETIME*, const FILETIME*) override {
        return status::kNotImpl;
    }
    HRESULT SetClass(const CLSID& clsid) override {
        m_clsid = clsid;
        return status::S_OK_;
    }
    HRESULT SetStateBits(uint32_t, uint32_t) override { return status::kNotImpl; }
    // The whole struct is cleared first, so a caller finds zero or null in the fields not set
    // here, whatever the flag asks for.
    HRESULT Stat(STATSTG* statstg, uint32_t) override {
        if (!statstg) return status::kPointer;
        *statstg = STATSTG{};
        statstg->type = STGTY_STORAGE;
        statstg->clsid = m_clsid;
        return status::S_OK_;
    }

private:
    template <class T>
    static HRESULT _none(T** out) {
        // Callers may test or release the pointer without looking at the result, so it is nulled
        // before the call is refused. A null out is accepted.
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    CLSID m_clsid;
};

}  // namespace hostsim
