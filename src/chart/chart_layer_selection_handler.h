// The selection handler of a chart's own layer (kind 10): the arrow keys go
// down to the element tree's handler, F4 stays away from the word
// processor's host, and a press while the user shapes drawn on the chart are
// selected first selects the chart's root visual. Everything else passes on.
#pragma once
#include "frame/uil_bases.h"

namespace chart {

class ZCTLayerSelectionHandler : public ZSelectionUil {
public:
    ZCTLayerSelectionHandler() = default;
    ~ZCTLayerSelectionHandler() override = default;

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
};

}  // namespace chart
