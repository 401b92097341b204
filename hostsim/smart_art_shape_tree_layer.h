#pragma once
#include "../src/host/smartart_layers.h"
#include "sub_layer.h"

namespace hostsim {

// The layer of a SmartArt graphic's node shapes (kind 5). Its nodes take
// interaction unless a test says no; it keeps the operate helper it is handed.
class SmartArtShapeTreeLayer final : public SubLayer<drawing::smartart::SmartArtShapeTreeControl> {
public:
    explicit SmartArtShapeTreeLayer(Host* host) : SubLayer(host, 5) {}
    bool supportUil() override { return uilSupported; }
    void setShapeOperateHelper(drawing::smartart::IZSmartArtShapeOperateHelper* helper) override {
        operateHelper = helper;
    }
    drawing::smartart::IZSmartArtShapeOperateHelper* getShapeOperateHelper() override { return operateHelper; }

    bool uilSupported = true;
    drawing::smartart::IZSmartArtShapeOperateHelper* operateHelper = nullptr;  // not owned
};

}  // namespace hostsim
