// The text command set of a SmartArt shape-tree layer, where whole nodes are
// selected and no text is being edited.
#pragma once
#include "smartart/smart_art_tx_cmds.h"

namespace drawing::smartart {

class ZSmartArtShapeTreeTxCmds : public ZSmartArtTxCmds {
public:
    ZSmartArtShapeTreeTxCmds() = default;
    ~ZSmartArtShapeTreeTxCmds() override;

    // The common registrations only, as on a drawing shape tree.
    void RegisterTo(LayerUilControl* control) override;
};

}  // namespace drawing::smartart
