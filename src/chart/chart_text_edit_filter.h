// The text edit filters of a chart: the one of chart text frames (kind 16),
// and the one of the text frames of user shapes drawn on a chart (kind 17),
// which is the drawing text edit filter under the chart's name.
#pragma once
#include "text/text_edit_filter.h"

namespace chart {

class ZCTModel;
class ZCTTextFrameControl;

// Keeps the chart told of edits in an element's text and of leaving it: an
// emptied title or label takes its automatic text back, typed text becomes
// the user's own, a right click shows the element's menu.
class ChartTextEditFilter : public drawing::ZTextEditFilter {
public:
    ChartTextEditFilter() = default;
    ChartTextEditFilter(const ChartTextEditFilter&) = default;
    ~ChartTextEditFilter() override = default;

    HRESULT leaveFilter(int force, int* a, int* b) override;
    void markSelectionChange() override;
    void markCustomText(unsigned int flags) override;
    HRESULT createTextFilterHelper(IZTextHost* host, IZTxFilterHelper** out) override;
    HRESULT TxPopMenu(int kind, int x, int y, int noPosition) override;

    // The chart text-frame layer the filter edits; null on any other layer.
    ZCTTextFrameControl* chartFrame() const;

private:
    ZCTModel* _ownerModel() const;
    bool _hostAnswers(bool (drawing::IDrawingUilHostLayer::*query)()) const;
};

class ZCTUserTextEditFilter : public drawing::ZTextEditFilter {
public:
    ZCTUserTextEditFilter() = default;
    ZCTUserTextEditFilter(const ZCTUserTextEditFilter&) = default;
    ~ZCTUserTextEditFilter() override = default;
};

}  // namespace chart
