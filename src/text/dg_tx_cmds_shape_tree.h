// The text command set of a shape-tree layer, where whole shapes are selected
// and no text is being edited: the commands format the whole text of every
// selected shape.
#pragma once
#include "host/export_macro.h"
#include "text/dg_tx_cmds.h"

namespace drawing {

class ZDgTxCmds_ShapeTree : public ZDgTxCmds {
public:
    ZDgTxCmds_ShapeTree() = default;
    ~ZDgTxCmds_ShapeTree() override;

    // The text frame of the whole selection.
    HRESULT GetTextFrame(AbstractLayerControl* layer, oldapi::VuxTextFrame2** out) override;
    // The common registrations only: nothing here selects all or opens the
    // paragraph dialog.
    void RegisterTo(LayerUilControl* control) override;
    // True once a selected shape, or a member of a selected group, has a text frame.
    bool isEnable(AbstractLayerControl* layer) override;
    using ZDgTxCmds::isEnable;

private:
    // The shape range of the layer's current selection, with a reference.
    virtual HRESULT getVuxShapeRange(AbstractLayerControl* layer, oldapi::VuxShapeRange** out);
};

// What a shape-tree layer's text commands work on, for every set that
// formats whole selected shapes: the text frame of a range, and whether a
// shape of the range, or a member of a selected group, has a text frame.
DGUIL_EXPORT HRESULT txRangeTextFrame(oldapi::VuxShapeRange* range, oldapi::VuxTextFrame2** out);
DGUIL_EXPORT bool txRangeHasTextFrame(oldapi::VuxShapeRange* range);

// The shape-tree control of the layer or of its active child layer, depth
// first; null when neither stands on a shape tree.
DGUIL_EXPORT ShapeTreeControl* getActiveShapeTreeControlFrom(AbstractLayerControl* layer);

}  // namespace drawing
