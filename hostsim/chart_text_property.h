#pragma once
#include "../src/host/chart_text.h"

namespace hostsim {

class ChartObject;

// The text property of a text-bearing chart element (its kind among 17, 23,
// 24, 26, 27, 28, 34, 39, 48, 49, 50, 54, 60). Each numbered value lives in
// the element's state `text.0xID` (so undo gives it back); the effective
// value is the element's own, else its nearest text-bearing ancestor's,
// else the chart's defaults (10 pt, font index 0, the rest 0). Each set is
// logged `chart text PATH 0xID=VALUE` (fault `ChartText.setPropValue`).
// The chart functions of the text of a layer's selected element (the chart
// area when none) live beside it: its alignment (state `textalign`, logged
// `chart text PATH align=N`; -1 for an element without text) and its
// horizontal direction (`textdirection`, 1 by default, logged `chart text
// PATH direction=N`), the axis orientation (state `orientation`) and the
// chart visual's layout mark (logged `chart needs-layout`).
class ChartTextProperty final : public chart::ZCTTextProperty {
public:
    ChartTextProperty(ChartObject* chart, int index) : m_chart(chart), m_index(index) {}
    QVariant getPropValue(uint32_t id) const override;
    QVariant getPropValueRecursively(uint32_t id) const override;
    HRESULT setPropValue(uint32_t id, const QVariant& value) override;
    void setFontSize(double points) override;
    // State `textshadow`; set logged `chart text PATH shadow=0|1`.
    bool shadow() const override;
    void setShadow(bool on) override;
    // State `textanchor`, logged `chart text PATH anchor=N` (fault `ChartText.setAnchor`).
    int32_t anchor() const override;
    HRESULT setAnchor(int32_t anchor) override;
    // Value 0xB0000009 as `#RRGGBB opacity=O` (O to three places).
    HRESULT setFill(const drawing::Color& color) override;

    // The chart and row of a stand-in element; false for another model.
    static bool locate(chart::ZCTModel* model, ChartObject** chart, int* index);
    // Whether an element of this kind bears text.
    static bool isTextBearing(int32_t kind);
    // The state key of a value (text.0xE0000008).
    static QByteArray key(uint32_t id);

private:
    ChartObject* m_chart;
    int m_index;
};

}  // namespace hostsim
