// The text command set of a SmartArt node's text-frame layer. One set serves
// every such layer.
#pragma once
#include "text/dg_tx_cmds.h"

namespace drawing::smartart {

class ZSmartArtTxCmds : public ZDgTxCmds {
public:
    ZSmartArtTxCmds() = default;
    ~ZSmartArtTxCmds() override = default;
};

}  // namespace drawing::smartart
