// The text edit filters of a chart: the one of chart text frames (kind 16),
// and the one of the text frames of user shapes drawn on a chart (kind 17),
// which is the drawing text edit filter under the chart's name.
#pragma once
#include "text/text_edit_filter.h"

namespace chart {

class ChartTextEditFilter : public drawing::ZTextEditFilter {
public:
    ChartTextEditFilter() = default;
    ChartTextEditFilter(const ChartTextEditFilter&) = default;
    ~ChartTextEditFilter() override = default;
};

class ZCTUserTextEditFilter : public drawing::ZTextEditFilter {
public:
    ZCTUserTextEditFilter() = default;
    ZCTUserTextEditFilter(const ZCTUserTextEditFilter&) = default;
    ~ZCTUserTextEditFilter() override = default;
};

}  // namespace chart
