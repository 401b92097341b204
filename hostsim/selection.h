#pragma once
#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;

// The document's selection (host-owned: counted, never deleted by Release).
class Selection final : public IZSelection {
public:
    explicit Selection(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT get_ShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT get_ChildShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT get_HasChildShapeRange(oldapi::VuxTriState& v) override;
    uint32_t getSelectionKind() override { return kind; }
    uint32_t kind = 0;  // the host names no kind
    uint32_t selectionId() override { return id; }
    uint32_t id = 1;
    int32_t queryEnabled() override { return enabled; }
    int32_t enabled = 1;
    bool rangeless = false;  // get_ShapeRange succeeds with no range (the shape commands' tests)

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
