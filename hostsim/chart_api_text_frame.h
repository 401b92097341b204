#pragma once
#include "../src/host/chart_text.h"

namespace hostsim {

class ChartObject;

// The text frame of a chart row's format object (its query for
// chart::iids::IZCTApiTextFrame, for a text-bearing row): its orientation lives in
// the row's state `textorientation`, logged `chart orientation PATH N`
// (fault `Chart.put_Orientation`).
class ChartApiTextFrame final : public chart::IZCTApiTextFrame {
public:
    ChartApiTextFrame(ChartObject* chart, int row) : m_chart(chart), m_row(row) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT put_Orientation(int32_t orientation) override;

private:
    ~ChartApiTextFrame() = default;
    ChartObject* m_chart;
    int m_row;
    int32_t m_ref = 1;
};

}  // namespace hostsim
