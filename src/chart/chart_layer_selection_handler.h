// The selection handler of a chart's own layer (kind 10). For now it passes
// every event on: the element tree's own handler below it does the work.
#pragma once
#include "frame/uil_bases.h"

namespace chart {

class ZCTLayerSelectionHandler : public ZSelectionUil {
public:
    ZCTLayerSelectionHandler() = default;
    ~ZCTLayerSelectionHandler() override = default;
};

}  // namespace chart
