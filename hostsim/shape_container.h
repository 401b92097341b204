#pragma once
#include <cstdint>

#include "../src/host/popup_shape.h"

namespace hostsim {

class Host;
class ShapeFactory;

// The layer's shape container: every newShapeFactory is a new
// GalleryShapeFactory that the caller deletes.
class ShapeContainer final : public IZShapeContainer {
public:
    explicit ShapeContainer(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    ::ShapeFactory* newShapeFactory() override;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;  // the host's
};

}  // namespace hostsim
