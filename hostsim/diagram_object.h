#pragma once
#include "../src/host/diagram.h"

namespace hostsim {

// A diagram shape's diagram: its kind.
class DiagramObject final : public oldapi::VuxDiagram {
public:
    explicit DiagramObject(int32_t kind) : m_kind(kind) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_Type(int32_t& kind) override {
        kind = m_kind;
        return 0;
    }

private:
    ~DiagramObject() = default;
    int32_t m_kind;
    int32_t m_ref = 1;
};

}  // namespace hostsim
