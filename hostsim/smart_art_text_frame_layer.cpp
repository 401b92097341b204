/*
 * Builds the text layer for a node's shape and chooses the graphic it reports: the shape's own if
 * one is found, otherwise its own member.
 */
#include "smart_art_text_frame_layer.h"

namespace hostsim {

SmartArtTextFrameLayer::SmartArtTextFrameLayer(Host* host, int shapeId)
    : TextFrameLayer(host, shapeId, 6), m_nodeFrame(host, shapeId, this) {}

drawing::smartart::SmartArt* SmartArtTextFrameLayer::getSmartArt() {
    if (!hasSmartArt) return nullptr;
    SmartArtGraphic* node = shapeId() ? graphicOfShape(host(), shapeId()) : nullptr;
    return node ? node : &graphic;
}

}  // namespace hostsim
