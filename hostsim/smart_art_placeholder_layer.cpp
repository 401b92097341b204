/*
 * Ties the placeholder to its node's drawing shape, null once the node is gone, and passes control
 * on to the graphic's node layer.
 */
#include "smart_art_placeholder_layer.h"

#include "host.h"

namespace hostsim {

drawing::AbstractShape* SmartArtPlaceholderLayer::getShape() {
    return host()->model.find(m_node) ? host()->shapeRef(m_node)->drawingShape() : nullptr;
}

AbstractLayerControl* SmartArtPlaceholderLayer::nextLayer() { return host()->smartArtEdits.layerOf(m_graphic); }

IZApplication* SmartArtPlaceholderLayer::getApplication() { return host(); }

}  // namespace hostsim
