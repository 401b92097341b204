// The text command set of a SmartArt shape-tree layer, where whole nodes are
// selected and no text is being edited: the commands format the whole text
// of the selected nodes, synchronised with the graphic when one node is selected.
#pragma once
#include "smartart/smart_art_tx_cmds.h"

namespace drawing::smartart {

class ZSmartArtShapeTreeTxCmds : public ZSmartArtTxCmds {
public:
    ZSmartArtShapeTreeTxCmds() = default;
    ~ZSmartArtShapeTreeTxCmds() override;

    // The text frame of the selected nodes.
    HRESULT GetTextFrame(AbstractLayerControl* layer, oldapi::VuxTextFrame2** out) override;
    // The common registrations only, as on a drawing shape tree.
    void RegisterTo(LayerUilControl* control) override;
    // True once a selected node has a text frame.
    bool isEnable(AbstractLayerControl* layer) override;
    using ZSmartArtTxCmds::isEnable;
    // The shape range of the node layer's selected nodes, with a reference.
    virtual HRESULT getVuxShapeRange(AbstractLayerControl* layer, oldapi::VuxShapeRange** out);

protected:
    // The one node frame the selection's text lies in; null for none or several.
    drawing::AbstractTextFrame* getAbstractTextFrame(AbstractLayerControl* layer) override;
};

}  // namespace drawing::smartart
