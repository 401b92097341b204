// The interaction control of a SmartArt shape-tree layer: the host's default
// control with the operate helper of the layer's keyboard edits.
#pragma once
#include "host/default_layer_uil_control.h"
#include "host/smartart_layers.h"

class SmartArtShapeTreeUilControl : public DefaultLayerUilControl {
public:
    SmartArtShapeTreeUilControl() = default;
    ~SmartArtShapeTreeUilControl() override;

    // Made on the first call for the control's layer and owned by the control;
    // null while the control has no SmartArt shape-tree layer.
    virtual drawing::smartart::IZSmartArtShapeOperateHelper* getShapeOperateHelper();

private:
    drawing::smartart::IZSmartArtShapeOperateHelper* m_helper = nullptr;
};
