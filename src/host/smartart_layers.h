// The layers of a SmartArt graphic as the host shows them: the graphic's own
// layer (kind 4), the layer of its node shapes (kind 5), a node's text frame
// (kind 6) and a node's picture placeholder (kind 7).
#pragma once
#include "events.h"
#include "layer.h"
#include "text_frame_layer.h"

namespace drawing::smartart {

// The keyboard edits of selected nodes, which the shape-tree layer's control owns.
struct IZSmartArtShapeOperateHelper {
    virtual ~IZSmartArtShapeOperateHelper() = default;
    virtual bool resizeNodes(uint32_t key, VUX_ShiftState ss) = 0;
    virtual bool moveNodes(uint32_t key, VUX_ShiftState ss) = 0;
    virtual bool rotateNodes(uint32_t key, VUX_ShiftState ss) = 0;
};

class SmartArt {
public:
    virtual ~SmartArt() = default;
    // Whether the graphic may be edited at all.
    virtual bool isEnabled() const = 0;
};

class SmartArtControl : public AbstractLayerControl {
public:
    // The graphic the layer shows; null when none.
    virtual SmartArt* getSmartArt() = 0;
    // Whether the object that owns the layer lets its SmartArt be edited.
    virtual bool ownerAllowsEditing() = 0;
};

class SmartArtShapeTreeControl : public ShapeTreeControl {
public:
    // Whether the node shapes take interaction (tools, keyboard edits).
    virtual bool supportUil() = 0;
    // Not owned: the layer's control keeps it.
    virtual void setShapeOperateHelper(IZSmartArtShapeOperateHelper* helper) = 0;
    virtual IZSmartArtShapeOperateHelper* getShapeOperateHelper() = 0;
};

class SmartArtTextFrameControl : public TextFrameLayerControl {
public:
    // The graphic whose node owns the frame; null when none.
    virtual SmartArt* getSmartArt() = 0;
};

}  // namespace drawing::smartart
