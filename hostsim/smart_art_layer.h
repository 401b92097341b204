#pragma once
#include "smart_art_graphic.h"
#include "sub_layer.h"

namespace hostsim {

// A SmartArt graphic's own layer (kind 4). It shows its graphic, and its owner
// lets it be edited, unless a test says otherwise.
class SmartArtLayer final : public SubLayer<drawing::smartart::SmartArtControl> {
public:
    explicit SmartArtLayer(Host* host) : SubLayer(host, 4) {}
    drawing::smartart::SmartArt* getSmartArt() override { return hasSmartArt ? &graphic : nullptr; }
    bool ownerAllowsEditing() override { return ownerAllows; }

    SmartArtGraphic graphic;
    bool hasSmartArt = true;
    bool ownerAllows = true;
};

}  // namespace hostsim
