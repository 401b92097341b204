#pragma once
#include "../src/host/diagram.h"

namespace hostsim {

class Host;

// A diagram shape's diagram: its kind, reverse flag and style (properties
// `diagram`, `reverse`, `dgstyle` of the shape), and the chart-wide
// operations of an organisation chart.
class DiagramObject final : public oldapi::VuxDiagram, public oldapi::IVuxDiagramStyle {
public:
    DiagramObject(Host* host, int shapeId) : m_host(host), m_id(shapeId) {}
    DiagramObject(const DiagramObject&) = delete;
    DiagramObject& operator=(const DiagramObject&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    HRESULT get_Type(int32_t& kind) override;
    HRESULT Convert(int32_t kind) override;
    HRESULT get_Reverse(int32_t& v) override;
    HRESULT put_Reverse(int32_t v) override;

    HRESULT get_Style(int32_t& style) override;
    HRESULT put_Style(int32_t style) override;
    HRESULT get_HasAssistants(int32_t& v) override;
    HRESULT get_HasConnectors(int32_t& v) override;
    HRESULT SelectAssistants() override;
    HRESULT SelectLines() override;
    HRESULT SelectWholeChart() override;
    HRESULT Reset() override;
    HRESULT RunChartAction() override;

private:
    ~DiagramObject() = default;
    struct Shape* _diagram() const;
    // The diagram when it is an organisation chart; the operation is logged.
    struct Shape* _chart(const char* op) const;
    int _countNodes(bool assistants) const;

    Host* m_host;
    int m_id;
    int32_t m_ref = 1;
};

}  // namespace hostsim
