#pragma once
#include "../src/host/smartart_layers.h"

namespace hostsim {

// A SmartArt graphic: only whether it may be edited (yes unless a test says no).
class SmartArtGraphic final : public drawing::smartart::SmartArt {
public:
    bool isEnabled() const override { return enabled; }
    bool enabled = true;
};

}  // namespace hostsim
