#pragma once
#include "../src/host/ole_control.h"

namespace hostsim {

class Host;

// A shape's OLE control: its code view and, for the host's own control kind,
// its state and activation. Made for one request; dies with its last reference.
class OleControl final : public IZOleControlCodeView, public IZJdeControl {
public:
    OleControl(Host* host, int shapeId);  // with one reference
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT OpenCodeView(int32_t mode) override;
    int32_t queryState() override;
    HRESULT Activate() override;

private:
    ~OleControl() = default;
    Host* m_host;
    int m_shapeId;
    int32_t m_ref = 1;
};

}  // namespace hostsim
