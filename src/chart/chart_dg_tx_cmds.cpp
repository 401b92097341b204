/*
 * Command objects for chart text are built when first asked for and then kept by their set, while
 * two function statics provide the sets that callers share.
 */
#include "chart/chart_dg_tx_cmds.h"


namespace chart {

HRESULT ZCTChartTxCmdParagraphDlg::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::S_OK_;
    item->setVisible(true);
    item->setEnabled(false);
    return status::S_OK_;
}

// The slot owns the command, so callers must not delete the pointer they get. SetCmds runs on each
// call, not just on the one that creates the command.
template <class T>
ZDgTxCmd* ZCTDgTxCmds::_lazy(std::unique_ptr<ZDgTxCmd>& slot) {
    if (!slot) slot = std::make_unique<T>();
    slot->SetCmds(this);
    return slot.get();
}

ZDgTxCmd* ZCTDgTxCmds::GetCmdLineSpacingNumber() { return _lazy<ZCTChartTxCmdDisabled>(m_lineSpacing); }
ZDgTxCmd* ZCTDgTxCmds::GetCmdChangeSpace() { return _lazy<ZCTChartTxCmdDisabled>(m_changeSpace); }
ZDgTxCmd* ZCTDgTxCmds::GetCmdNumbering() { return _lazy<ZCTChartTxCmdDisabled>(m_numbering); }
ZDgTxCmd* ZCTDgTxCmds::GetCmdParagraphDlg() { return _lazy<ZCTChartTxCmdParagraphDlg>(m_paragraphDlg); }
ZDgTxCmd* ZCTDgTxCmds::GetCmdClearWordArt() { return _lazy<ZCTDGTxCmdClearWordArt>(m_clearWordArt); }

ZCTDgTxCmds& defaultChartDgTxCmds() {
    static ZCTDgTxCmds cmds;
    return cmds;
}

ZCTUserDgTxCmds_ShapeTree& defaultChartUserDgTxCmds() {
    static ZCTUserDgTxCmds_ShapeTree cmds;
    return cmds;
}

}  // namespace chart
