#pragma once
#include "../src/host/chart_text.h"

namespace hostsim {

class ChartObject;

// The font table of a chart's text environment: faces by index in the chart
// area's state `fonttable` (a list; Calibri alone by default). Adding a face
// it holds (regardless of case) gives its index; a new face goes last,
// logged `chart font-table add NAME INDEX` (fault `ChartFontTable.addFont`: -1).
class ChartFontTable final : public chart::ZCTFontTable {
public:
    explicit ChartFontTable(ChartObject* chart) : m_chart(chart) {}
    int32_t addFont(const chart::ZCTFontRecord& record) override;
    QString faceName(int32_t index) const override;
    // The faces, in index order.
    QStringList faces() const;

private:
    ChartObject* m_chart;
};

}  // namespace hostsim
