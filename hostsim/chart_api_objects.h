#pragma once
#include <QString>

#include "../src/host/chart_automation.h"
#include "../src/host/chart_model.h"

namespace hostsim {

class ChartObject;

// The automation objects the chart commands reach through the chart's
// selection (hostsim/README.md, chart commands). Each is counted and lives
// while it is referenced; the state it changes is the chart's.

// A series: selecting it selects the whole series; deleting marks it deleted
// (logged `chart delete PATH`, fault Chart.Delete).
class ChartApiSeries final : public chart::IZCTApiSeries {
public:
    ChartApiSeries(ChartObject* chart, chart::ZCTModel* series) : m_chart(chart), m_series(series) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT Select(int32_t replace) override;
    HRESULT Delete(int32_t flags) override;
    HRESULT get_Trendlines(chart::IZCTApiTrendlines** out) override;

private:
    ChartObject* m_chart;
    chart::ZCTModel* m_series;
    int32_t m_ref = 1;
};

// A series' trendlines: the stand-in's series has one trendline row, which an
// add brings back with its type (state `trendtype`, logged `chart trendline
// add PATH type=T`, fault Chart.AddTrendline).
class ChartApiTrendlines final : public chart::IZCTApiTrendlines {
public:
    ChartApiTrendlines(ChartObject* chart, chart::ZCTModel* series) : m_chart(chart), m_series(series) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT Add(int32_t type, chart::IZCTApiElement** out) override;

private:
    ChartObject* m_chart;
    chart::ZCTModel* m_series;
    int32_t m_ref = 1;
};

// A point of a series: its series.
class ChartApiSeriesMember final : public chart::IZCTApiSeriesMember {
public:
    ChartApiSeriesMember(ChartObject* chart, chart::ZCTModel* series) : m_chart(chart), m_series(series) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_Series(chart::IZCTApiSeries** out) override;

private:
    ChartObject* m_chart;
    chart::ZCTModel* m_series;
    int32_t m_ref = 1;
};

// An axis: its group (state `group`, 1 by default) and its type (its position type).
class ChartApiAxis final : public chart::IZCTApiAxis {
public:
    ChartApiAxis(ChartObject* chart, chart::ZCTModel* axis) : m_chart(chart), m_axis(axis) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_AxisGroup(int32_t* out) override;
    HRESULT get_Type(int32_t* out) override;

private:
    ChartObject* m_chart;
    chart::ZCTModel* m_axis;
    int32_t m_ref = 1;
};

// Data labels: single for one label's text or one data label.
class ChartApiDataLabels final : public chart::IZCTApiDataLabels {
public:
    explicit ChartApiDataLabels(bool single) : m_single(single) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_IsSingle(int16_t* out) override;

private:
    bool m_single;
    int32_t m_ref = 1;
};

// The format of a selected element, which is its own line: visible and dash
// style are states `linevisible` and `dash` of the element's row (logged
// `chart line PATH visible=V`, `chart dash PATH STYLE`; fault Chart.put_DashStyle).
class ChartApiFormat final : public chart::IZCTApiFormat, public chart::IZCTApiLine {
public:
    ChartApiFormat(ChartObject* chart, int row) : m_chart(chart), m_row(row) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_Line(chart::IZCTApiLine** out) override;
    HRESULT put_Visible(int32_t flag) override;
    HRESULT put_DashStyle(int32_t style) override;

private:
    ChartObject* m_chart;
    int m_row;
    int32_t m_ref = 1;
};

}  // namespace hostsim
