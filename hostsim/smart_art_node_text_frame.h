#pragma once
#include "../src/host/drawing_extension.h"
#include "../src/host/text_frame_layer.h"
#include "ref_counted.h"
#include "smart_art_node_text_sync.h"

namespace hostsim {

class Host;

// A shape of type 8 under a SmartArt graphic's node group: its story is a text frame.
bool isSmartArtNodeShape(Host* host, int shapeId);
class SmartArtNodeTextFrame;
// That node's text frame, kept by the graphic's node data; null for any other shape. Not referenced.
SmartArtNodeTextFrame* smartArtNodeTextFrame(Host* host, int shapeId);

// The text frame of one SmartArt node: the node shape's story, seen as the
// layers see a frame (a node text frame, kind 6), with the data sync that
// keeps the story and the graphic's data point together.
class SmartArtNodeTextFrame final : public RefCounted<oldapi::VuxTextFrame2>, public drawing::AbstractTextFrame {
public:
    SmartArtNodeTextFrame(Host* host, int shapeId);
    // The node's whole story (text_range_impl.h); 0x80004005 once the node is gone.
    HRESULT get_TextRange(oldapi::VuxTextRange2** out) override;
    drawing::AbstractTextFrame* abstractTextFrame() override { return this; }

    int32_t layerType() const override { return 6; }
    AbstractModel* modelObject() override { return nullptr; }
    IZDataSync* dataSync() override { return &m_sync; }

private:
    ~SmartArtNodeTextFrame() override = default;
    Host* m_host;
    int m_shapeId;
    SmartArtNodeTextSync m_sync;
};

}  // namespace hostsim
