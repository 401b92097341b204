/*
 * Gives each text command slot its SmartArt handler and connects the two transaction hooks to the
 * data sync of a layer's text frame. Every getter hands its own member to _lazy along with the
 * handler type, so the two must stay paired. The hooks look up the sync from the layer passed in
 * and store nothing, which lets one set serve many layers.
 */
#include "smartart/smart_art_tx_cmds.h"

#include "host/text_frame_layer.h"
#include "host/visual.h"
#include "smartart/smart_art_tx_cmd.h"

namespace drawing::smartart {

ZDgTxCmd* ZSmartArtTxCmds::GetCmdChangeFontSize() { return _lazy<ZDgSmartArtTxCmdChangeFontSize>(m_changeFontSize); }
ZDgTxCmd* ZSmartArtTxCmds::GetCmdBasicFont() { return _lazy<ZDgSmartArtTxCmdBasicFont>(m_basicFont); }
ZDgTxCmd* ZSmartArtTxCmds::GetCmdAlignment() { return _lazy<ZDgSmartArtTxCmdAlignment>(m_alignment); }
ZDgTxCmd* ZSmartArtTxCmds::GetCmdFontAlignment() { return _lazy<ZDgSmartArtTxCmdFontAlignment>(m_fontAlignment); }
ZDgTxCmd* ZSmartArtTxCmds::GetCmdBaseLineAlignment() {
    return _lazy<ZDgSmartArtTxCmdBaseLineAlignment>(m_baseLineAlignment);
}
ZDgTxCmd* ZSmartArtTxCmds::GetCmdLineSpacingNumber() {
    return _lazy<ZDgSmartArtTxCmdLineSpacingNumber>(m_lineSpacingNumber);
}
ZDgTxCmd* ZSmartArtTxCmds::GetCmdTextDirection() { return _lazy<ZDgSmartArtTxCmdTextDirection>(m_textDirection); }
ZDgTxCmd* ZSmartArtTxCmds::GetCmdChangeSpace() { return _lazy<ZDgSmartArtTxCmdChangeSpace>(m_changeSpace); }
ZDgTxCmd* ZSmartArtTxCmds::GetCmdFontDlg() { return _lazy<ZDgSmartArtTxCmdFontDlg>(m_fontDlg); }
ZDgTxCmd* ZSmartArtTxCmds::GetCmdParagraphDlg() { return _lazy<ZDgSmartArtTxCmdParagraph>(m_paragraphDlg); }
// This handler derives straight from the plain command and not from the ZDgSmartArtTxCmd template,
// so the start flags of 0 that the template sets don't apply to it.
ZDgTxCmd* ZSmartArtTxCmds::GetCmdTextDirectionHorizontal() {
    return _lazy<ZDgSmartArtTxCmdTextDirectionHorizontal>(m_textDirectionHorizontal);
}

// Null when the layer has no text frame or the frame has no sync; both hooks turn that into kFail.
IZDataSync* ZSmartArtTxCmds::_dataSync(AbstractLayerControl* layer) {
    drawing::AbstractTextFrame* frame = getAbstractTextFrame(layer);
    return frame ? frame->dataSync() : nullptr;
}

HRESULT ZSmartArtTxCmds::syncDataBeforeStartTrans(AbstractLayerControl* layer) {
    IZDataSync* sync = _dataSync(layer);
    return sync ? sync->syncBeforeStartTrans() : status::kFail;
}

HRESULT ZSmartArtTxCmds::syncDataBeforeCommitTrans(AbstractLayerControl* layer) {
    IZDataSync* sync = _dataSync(layer);
    return sync ? sync->syncBeforeCommitTrans() : status::kFail;
}

}  // namespace drawing::smartart
