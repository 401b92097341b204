#pragma once
#include "smart_art_graphic.h"
#include "sub_layer.h"

namespace hostsim {

// A SmartArt graphic's own layer (kind 4). It shows its graphic (the bound
// one of a host shape, else its own), and its owner lets it be edited,
// unless a test says otherwise. Its parent is the page's layer and its
// active child the node layer while the graphic is active.
class SmartArtLayer final : public SubLayer<drawing::smartart::SmartArtControl> {
public:
    explicit SmartArtLayer(Host* host) : SubLayer(host, 4) {}
    drawing::smartart::SmartArt* getSmartArt() override {
        if (bound) return bound;
        return hasSmartArt ? &graphic : nullptr;
    }
    bool ownerAllowsEditing() override { return ownerAllows; }
    AbstractLayerControl* parentLayer() override { return parent; }
    AbstractLayerControl* activeChildLayer() override { return activeChild; }
    IZDocument* getDocument() override;            // smart_art_layer.cpp: the host's
    IZApplication* getApplication() override;

    SmartArtGraphic graphic;
    SmartArtGraphic* bound = nullptr;  // not owned
    bool hasSmartArt = true;
    bool ownerAllows = true;
    AbstractLayerControl* parent = nullptr;
    AbstractLayerControl* activeChild = nullptr;
};

}  // namespace hostsim
