#pragma once
#include <cstdint>

#include "../src/host/layer.h"
#include "../src/host/layer_uil_control.h"
#include "../src/host/msg_handler.h"

namespace hostsim {

// The pivot tool the host makes for every chart's element tree and registers
// with the tree's control under a hit code of its own: the drop-down arrow of
// a pivot field button (part 34 under the chart-element group). The maker is
// the application's, given once at its bring-up; without one pivot arrows
// have no tool.
class ChartPivotTools {
public:
    static constexpr uint32_t kArrowHit = 0x60022;
    static constexpr uint16_t kArrowPart = 34;
    // A new tool bound to the tree, one reference for the caller.
    using Factory = IZMouseLocalUil* (*)(AbstractLayerControl* tree);
    static void setFactory(Factory factory);
    static void registerWith(AbstractLayerControl* tree, LayerUilControl* control);

private:
    static Factory s_factory;
};

}  // namespace hostsim
