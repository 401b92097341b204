#pragma once
#include <QString>

#include "../src/host/chart_model.h"

namespace hostsim {

class ChartObject;

// The spreadsheet data behind a chart. Its highlight is hidden or shows all
// series, one series or the whole source (shown logged `source highlight
// all|series ORDER|whole`); a double click answers the host shape's prop
// dblclick (0 by default; logged `source dblclick -> STATUS`). The host
// shape's prop sourcedata=0 takes it away.
class ChartSourceData final : public chart::IZCTSourceData {
public:
    explicit ChartSourceData(ChartObject* chart) : m_chart(chart) {}
    void hideHighlight() override;
    void highlightSeries(int32_t mode, int32_t order) override;
    void highlightWholeSource() override;
    void showHighlight() override;
    HRESULT onDoubleClick(IZApplication* app) override;
    // Logged `source field-list BUTTONS button=I at X,Y`.
    void showFieldList(IZView* view, chart::ZCTModel* buttons, int64_t buttonIndex, const QPoint& screen) override;

    bool shown = false;
    QString what = QStringLiteral("none");  // all, series N, whole, none

private:
    ChartObject* m_chart;
};

}  // namespace hostsim
