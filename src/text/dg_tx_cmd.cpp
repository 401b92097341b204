#include "text/dg_tx_cmd.h"

HRESULT ZDgTxCmd::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZDgTxCmd::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    item->setEnabled(true);
    return status::S_OK_;
}

// The application gives no selection to ask yet: never a text selection.
bool ZDgTxCmdChangeIndent::isSelectText(IZApplication*) const { return false; }

void ZDgTxCmdFontDlg::beforeShowFontDlg(IZApplication*, IInterfacePackage*) {}
