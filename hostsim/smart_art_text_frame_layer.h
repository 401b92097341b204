#pragma once
#include "smart_art_graphic.h"
#include "smart_art_node_edit_frame.h"
#include "text_frame_layer.h"

namespace hostsim {

// The layer of a SmartArt node's text frame (kind 6), which the host builds
// when the node's text is edited: a text-frame layer of the node shape whose
// frame is the node's (smart_art_node_edit_frame.h). Its graphic is the
// node's, or its own one when it stands on no node; a test may take it away
// (hasSmartArt off).
class SmartArtTextFrameLayer final : public TextFrameLayer {
public:
    explicit SmartArtTextFrameLayer(Host* host, int shapeId = 0);
    drawing::smartart::SmartArt* getSmartArt() override;
    drawing::AbstractTextFrame* textFrameInterface() override { return &m_nodeFrame; }
    // The frame the plain layer would give: the parts the node's frame hands on.
    drawing::AbstractTextFrame* plainFrame() { return TextFrameLayer::textFrameInterface(); }

    SmartArtGraphic graphic;
    bool hasSmartArt = true;

private:
    SmartArtNodeEditFrame m_nodeFrame;
};

}  // namespace hostsim
