// The text command set of a SmartArt node's text-frame layer. One set serves
// every such layer. Its handlers keep the node's text and the graphic's data
// in one undo step: the node frame's data sync runs before each command's
// transaction starts and again before it commits.
#pragma once
#include "text/dg_tx_cmds.h"

namespace drawing::smartart {

class ZSmartArtTxCmds : public ZDgTxCmds {
public:
    ZSmartArtTxCmds() = default;
    ~ZSmartArtTxCmds() override = default;

    // The SmartArt handlers, under the plain handlers' IDs.
    ZDgTxCmd* GetCmdChangeFontSize() override;
    ZDgTxCmd* GetCmdBasicFont() override;
    ZDgTxCmd* GetCmdAlignment() override;
    ZDgTxCmd* GetCmdFontAlignment() override;
    ZDgTxCmd* GetCmdBaseLineAlignment() override;
    ZDgTxCmd* GetCmdLineSpacingNumber() override;
    ZDgTxCmd* GetCmdTextDirection() override;
    ZDgTxCmd* GetCmdChangeSpace() override;
    ZDgTxCmd* GetCmdFontDlg() override;
    ZDgTxCmd* GetCmdParagraphDlg() override;
    ZDgTxCmd* GetCmdTextDirectionHorizontal() override;

    // The data sync of the layer's text frame, before start and before
    // commit: its answer, or 0x80004005 without a frame or a sync.
    HRESULT syncDataBeforeStartTrans(AbstractLayerControl* layer) override;
    HRESULT syncDataBeforeCommitTrans(AbstractLayerControl* layer) override;

private:
    IZDataSync* _dataSync(AbstractLayerControl* layer);
};

}  // namespace drawing::smartart
