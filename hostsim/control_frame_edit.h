#pragma once
#include "../src/host/diagram.h"

namespace hostsim {

class Host;

// The object interface of a control's dummy (a form-control or control-kind
// dummy): it has no embedded object, and it takes its frame from a rubber
// record, logged.
class ControlFrameEdit final : public IVuxEmbeddedHolder {
public:
    ControlFrameEdit(Host* host, int shapeId) : m_host(host), m_id(shapeId) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_Object(IUnknown** out) override;
    HRESULT EditFrame(const VuxRubberStruct& rubber, int32_t handle) override;

private:
    ~ControlFrameEdit() = default;
    Host* m_host;
    int m_id;
    int32_t m_ref = 1;
};

// ShapeRef's query for the object interface of a control's dummy; 0x80004002
// for every other shape.
HRESULT queryControlFrameEdit(Host* host, int shapeId, void** out);

}  // namespace hostsim
