#pragma once
#include "../src/host/smartart_layers.h"
#include "sub_layer.h"

namespace hostsim {

// The layer of a SmartArt node's empty picture placeholder (kind 7), made for
// a node with prop placeholder=1: its shape is the node, and its host link
// (nextLayer) leads to the graphic's node layer.
class SmartArtPlaceholderLayer final : public SubLayer<drawing::smartart::SmartArtPicturePlaceholderControl> {
public:
    SmartArtPlaceholderLayer(Host* host, int graphicId, int nodeId)
        : SubLayer(host, 7), m_graphic(graphicId), m_node(nodeId) {}
    drawing::AbstractShape* getShape() override;
    AbstractLayerControl* nextLayer() override;
    IZApplication* getApplication() override;
    int nodeId() const { return m_node; }

private:
    int m_graphic;
    int m_node;
};

}  // namespace hostsim
