#pragma once
#include <QVariant>

#include "../src/host/text_range.h"

namespace hostsim {

class ChartObject;

// The automation font of a chart element's text (chart::GetChartFont2),
// with its extension: it reads the element's effective text values and
// writes the element's own (through ChartTextProperty, so each write is
// logged `chart text ...`). Bold, italic, underline and the baseline are
// the numbered values, size the font size in points, the name the chart's
// font-table entry of the first font slot (its index the number). Fill,
// outline and highlight are none. Every setter fails with fault
// ChartFont.NAME (ChartFont.put_Bold, ...).
class ChartFont final : public oldapi::VuxFont2, public oldapi::VuxFont2Ex {
public:
    ChartFont(ChartObject* chart, int index) : m_chart(chart), m_index(index) {}
    ChartFont(const ChartFont&) = delete;
    ChartFont& operator=(const ChartFont&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    HRESULT get_Bold(oldapi::VuxTriState& v) override;
    HRESULT put_Bold(oldapi::VuxTriState v) override;
    HRESULT get_Italic(oldapi::VuxTriState& v) override;
    HRESULT put_Italic(oldapi::VuxTriState v) override;
    HRESULT get_Shadow(oldapi::VuxTriState& v) override;
    HRESULT put_Shadow(oldapi::VuxTriState v) override;
    HRESULT get_Superscript(oldapi::VuxTriState& v) override;
    HRESULT put_Superscript(oldapi::VuxTriState v) override;
    HRESULT get_Subscript(oldapi::VuxTriState& v) override;
    HRESULT put_Subscript(oldapi::VuxTriState v) override;
    HRESULT get_Strike(oldapi::VuxTriState& v) override;
    HRESULT put_Strike(oldapi::VuxTriState v) override;
    HRESULT get_UnderlineStyle(int32_t& style) override;
    HRESULT put_UnderlineStyle(int32_t style) override;
    HRESULT get_Size(float& points) override;
    // Points above 0 and up to 4000.
    HRESULT put_Size(float points) override;
    HRESULT get_Spacing(float& points) override;
    HRESULT put_Spacing(float points) override;
    HRESULT get_Fill(oldapi::VuxTextFillFormat** out) override;
    HRESULT get_Line(oldapi::VuxTextLineFormat** out) override;
    HRESULT get_Highlight(oldapi::VuxColorFormat** out) override;

    // Chart text takes no size steps.
    HRESULT CanStepSize(int32_t direction, bool& can) override;
    HRESULT StepSize(int32_t direction) override;
    HRESULT GetName(int32_t& kind, QString& name) override;
    // Adds the face to the chart's font table and sets the four font slots to its index.
    HRESULT SetName(int32_t kind, const QString& name) override;
    HRESULT ClearWordArt() override;

private:
    ~ChartFont() = default;
    HRESULT _put(const char* op, uint32_t id, const QVariant& value);
    int32_t _value(uint32_t id) const;
    ChartObject* m_chart;
    int m_index;
    int32_t m_ref = 1;
};

}  // namespace hostsim
