#pragma once
#include <atomic>

#include "../src/host/web_extension.h"

namespace hostsim {

class Host;

// The model interface of a hit web-extension shape: its extension, through
// the shape's layer. Made for each query, it goes with its last reference.
class WebExtensionModel final : public IZWebExtensionModel {
public:
    WebExtensionModel(Host* host, int shapeId);

    // The interface of a shape of kind webext, with a reference; none for another shape.
    static HRESULT query(Host* host, int shapeId, void** out);

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    IZWebExtension* GetWebExtension() override;

private:
    Host* m_host;
    int m_shapeId;
    std::atomic<int32_t> m_ref{1};
};

}  // namespace hostsim
