#pragma once
#include <QStringList>
#include <QVector>
#include <cstdint>

#include "../src/host/chart_automation.h"
#include "../src/host/chart_geometry.h"
#include "../src/host/chart_model.h"

namespace hostsim {

class ChartObject;

// The element selection of a chart's element tree: the selected rows' elements
// and the point index. Changes are logged `chart select PATH [point=I]` and
// `chart deselect`.
class ChartSelection final : public chart::ZCTShapeTreeSelection {
public:
    explicit ChartSelection(ChartObject* chart) : m_chart(chart) {}
    int32_t count() const override { return m_models.size(); }
    chart::ZCTModel* shapeAt(int32_t index) override;
    int64_t pointIndex() const override { return m_point; }
    int32_t getSelectionModelType() const override;
    void clear() override;
    void deselectCurrentModel() override;

    void select(chart::ZCTModel* model, int64_t pointIndex);
    bool holds(const chart::ZCTModel* model) const { return m_models.contains(const_cast<chart::ZCTModel*>(model)); }

private:
    ChartObject* m_chart;
    QVector<chart::ZCTModel*> m_models;
    int64_t m_point = -1;
};

// An element's automation object: selecting it selects the element. A data
// point's also answers the point interface: its explosion (state
// `explosion` of the point's row, logged `chart explosion PATH N`).
class ChartApiElement final : public chart::IZCTApiElement, public chart::IZCTApiPoint {
public:
    ChartApiElement(ChartObject* chart, chart::ZCTModel* model, int64_t pointIndex)
        : m_chart(chart), m_model(model), m_point(pointIndex) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT Select(int32_t replace) override;
    HRESULT put_Explosion(int32_t percent) override;

private:
    ~ChartApiElement() = default;
    ChartObject* m_chart;
    chart::ZCTModel* m_model;
    int64_t m_point;
    int32_t m_ref = 1;
};

// The automation chart's selection: typed by the selected element's kind;
// clearing marks the element cleared, deleting marks it deleted (logged
// `chart clear PATH`, `chart delete PATH`; faults Chart.Clear, Chart.Delete).
class ChartApiSelection final : public chart::IZCTApiSelection {
public:
    explicit ChartApiSelection(ChartObject* chart) : m_chart(chart) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    int32_t type() override;
    HRESULT Clear(int32_t flags) override;
    HRESULT Delete(int32_t flags) override;
    // A trendline's series, gridlines' axis (chart_api_objects.h); the format of the selected row.
    HRESULT get_Parent(IUnknown** out) override;
    HRESULT get_Format(chart::IZCTApiFormat** out) override;
    int32_t refCount() const { return m_ref; }

private:
    ChartObject* m_chart;
    int32_t m_ref = 1;
};

// The automation chart (fault Chart.GetApiChart on the tree's query). Its
// axis setter shows (flag -1) or hides the axis of a type (logged `chart
// has-axis TYPE GROUP FLAG`); its template save keeps the path in
// savedTemplates (logged `chart save-template PATH`, fault Chart.SaveChartTemplate).
class ChartApiChart final : public chart::IZCTApiChart {
public:
    explicit ChartApiChart(ChartObject* chart) : m_chart(chart), m_selection(chart) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT get_Selection(chart::IZCTApiSelection** out) override;
    HRESULT SetHasAxis(int32_t type, int32_t group, int32_t flag) override;
    HRESULT SaveChartTemplate(const QString& path) override;
    int32_t refCount() const { return m_ref; }
    QStringList savedTemplates;

private:
    ChartObject* m_chart;
    ChartApiSelection m_selection;
    int32_t m_ref = 1;
};

}  // namespace hostsim
