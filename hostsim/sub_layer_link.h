#pragma once
#include "../src/host/fwd.h"

namespace hostsim {

class Host;

// What a layer of the stand-in tells the control a creator builds for it:
// the host it belongs to, and where the layer keeps its control.
class SubLayerLink {
public:
    virtual ~SubLayerLink() = default;
    virtual Host* host() const = 0;
    virtual void setUilControl(LayerUilControl* control) = 0;
};

}  // namespace hostsim
