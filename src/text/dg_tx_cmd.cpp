#include "text/dg_tx_cmd.h"

#include "frame/dg_trans_guard.h"
#include "host/text_range.h"
#include "text/dg_tx_cmds.h"

namespace {

// The start argument of every text command's transaction.
constexpr int32_t kTextTransStart = 1;

}  // namespace

HRESULT ZDgTxCmd::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZDgTxCmd::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    item->setEnabled(true);
    return status::S_OK_;
}

HRESULT ZDgTxCmd::font(oldapi::VuxFont2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!m_cmds) return status::kFail;
    const HRESULT hr = m_cmds->GetFont(m_context, out);
    if (SUCCEEDED(hr) && !*out) return status::kFail;
    return hr;
}

HRESULT ZDgTxCmd::enableByFont(ICommandItem* item) {
    zv_comptr<oldapi::VuxFont2> f;
    const bool hasFont = SUCCEEDED(font(f.put())) && f;
    item->setEnabled(hasFont);
    return hasFont ? status::S_OK_ : status::kNotHandled;
}

ZDgTransCaption ZDgTxCmd::caption(const char* english, const char* key) {
    return ZDgTransCaption::tr("vux_dguil", english, key);
}

HRESULT ZDgTxCmd::runInTransaction(const ZDgTransCaption& caption, const std::function<bool()>& change) {
    if (m_cmds) m_cmds->syncDataBeforeStartTrans(m_context);
    ZDgTransGuard guard(m_context, caption, VuxCommitTrans_Normal, kTextTransStart);
    // A change outside a transaction could not be undone.
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    if (change()) {
        if (m_cmds) m_cmds->syncDataBeforeCommitTrans(m_context);
        guard.setCommit();
    }
    const HRESULT hr = guard.end();
    return FAILED(hr) ? hr : status::S_OK_;
}

// The application gives no selection to ask yet: never a text selection.
bool ZDgTxCmdChangeIndent::isSelectText(IZApplication*) const { return false; }

void ZDgTxCmdFontDlg::beforeShowFontDlg(IZApplication*, IInterfacePackage*) {}
