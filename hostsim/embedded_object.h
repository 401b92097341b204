#pragma once
#include "../src/host/diagram.h"

namespace hostsim {

class Host;

// A shape's embedded object (prop embedded): it is its own holder's object
// and logs what it is told.
class EmbeddedObject final : public IVuxEmbeddedHolder, public IVuxEmbeddedPress {
public:
    EmbeddedObject(Host* host, int shapeId) : m_host(host), m_id(shapeId) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_Object(IUnknown** out) override;
    HRESULT OnNodePressed(int32_t on) override;

private:
    ~EmbeddedObject() = default;
    Host* m_host;
    int m_id;
    int32_t m_ref = 1;
};

// ShapeRef's query for the embedded holder: shapes with a non-zero `embedded`.
HRESULT queryEmbeddedHolder(Host* host, int shapeId, void** out);

}  // namespace hostsim
