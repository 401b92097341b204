#pragma once
#include "../src/host/diagram.h"

namespace hostsim {

class Host;

// The children of a diagram node, in the diagram's order.
class DiagramNodes final : public oldapi::_VuxDiagramNodes {
public:
    DiagramNodes(Host* host, int parentId) : m_host(host), m_parent(parentId) {}
    DiagramNodes(const DiagramNodes&) = delete;
    DiagramNodes& operator=(const DiagramNodes&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    HRESULT get_Count(int32_t& count) override;
    HRESULT Item(int32_t index, oldapi::_VuxDiagramNode** out) override;
    HRESULT AddNode(int32_t pos, int32_t type, oldapi::_VuxDiagramNode** out) override;

private:
    ~DiagramNodes() = default;

    Host* m_host;
    int m_parent;
    int32_t m_ref = 1;
};

// Adds a node of type under parent (0: a root) of the diagram, at index `at`
// of the diagram's order (clamped), beside the frame `near`; logged with the
// position asked for. Its id.
int addDiagramNode(Host& host, int diagram, int parent, int type, int at, int near, int pos);

}  // namespace hostsim
