// The text command set of a shape-tree layer, where whole shapes are selected
// and no text is being edited.
#pragma once
#include "text/dg_tx_cmds.h"

namespace drawing {

class ZDgTxCmds_ShapeTree : public ZDgTxCmds {
public:
    ZDgTxCmds_ShapeTree() = default;
    ~ZDgTxCmds_ShapeTree() override;

    // The common registrations only: nothing here selects all or opens the
    // paragraph dialog.
    void RegisterTo(LayerUilControl* control) override;
};

}  // namespace drawing
