// A package of host interfaces, each under its interface identifier, that a
// command hands to a host dialog in one object.
#pragma once
#include <cstddef>
#include <unordered_map>

#include "host/dialog_host.h"

class ZInterfacePackage final : public IInterfacePackage {
public:
    // An empty package with one reference for the caller.
    static HRESULT create(IInterfacePackage** out);

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT AddInterface(const GUID& iid, IUnknown* object) override;
    HRESULT RemoveInterface(const GUID& iid) override;
    HRESULT QueryPackedInterface(const GUID& iid, void** out) override;
    int32_t GetInterfaceCount() override;

    ZInterfacePackage(const ZInterfacePackage&) = delete;
    ZInterfacePackage& operator=(const ZInterfacePackage&) = delete;

private:
    struct GuidHash {
        size_t operator()(const GUID& g) const {
            return size_t((uint64_t(g.Data4[7]) + uint64_t(g.Data3)) | uint64_t(g.Data2) | uint64_t(g.Data1));
        }
    };
    ZInterfacePackage();
    ~ZInterfacePackage() override;

    // Used on the user-interface thread only.
    int32_t m_ref = 1;
    std::unordered_map<GUID, IUnknown*, GuidHash> m_objects;  // one reference each
};
