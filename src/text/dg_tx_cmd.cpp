/*
 * Gives the text commands their shared base: reaching the owning command set for font, paragraph
 * format, range and frame, and wrapping edits in an undoable transaction. The getters all go
 * through one template that passes the handler's context to the owner. Dialog runs are built on
 * the transaction wrapper, with the dialog's outcome deciding between commit and rollback. The
 * owner pointer may be null: getters then fail, while a transaction merely skips the owner's sync
 * steps.
 */
#include "text/dg_tx_cmd.h"

#include "frame/dg_trans_guard.h"
#include "host/dialog_host.h"
#include "host/drawing_extension.h"
#include "host/text_range.h"
#include "host/command.h"
#include "host/selection.h"
#include "text/dg_tx_cmds.h"

HRESULT ZDgTxCmd::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZDgTxCmd::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    item->setEnabled(true);
    return status::S_OK_;
}

namespace {

// A getter of the owner's: success with nothing counts as a failure.
template <class T>
HRESULT _fromOwner(ZDgTxCmds* cmds, AbstractLayerControl* layer, T** out,
                   HRESULT (ZDgTxCmds::*get)(AbstractLayerControl*, T**)) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The result is already null here, so a missing owner leaves no stale pointer with the caller.
    if (!cmds) return status::kFail;
    const HRESULT hr = (cmds->*get)(layer, out);
    if (SUCCEEDED(hr) && !*out) return status::kFail;
    return hr;
}

}  // namespace

HRESULT ZDgTxCmd::font(oldapi::VuxFont2** out) { return _fromOwner(m_cmds, m_context, out, &ZDgTxCmds::GetFont); }

HRESULT ZDgTxCmd::paragraphFormat(oldapi::VuxParagraphFormat2** out) {
    return _fromOwner(m_cmds, m_context, out, &ZDgTxCmds::GetParagraphFormat);
}

HRESULT ZDgTxCmd::textRange(oldapi::VuxTextRange2** out) {
    return _fromOwner(m_cmds, m_context, out, &ZDgTxCmds::GetTextRange);
}

HRESULT ZDgTxCmd::textFrame(oldapi::VuxTextFrame2** out) {
    return _fromOwner(m_cmds, m_context, out, &ZDgTxCmds::GetTextFrame);
}

HRESULT ZDgTxCmd::runDialog(const cmdtable::Caption& undo, uint32_t command, IZShellService* shell,
                            IInterfacePackage* package, int32_t page, int32_t* state) {
    *state = 0;
    HRESULT dialog = status::S_OK_;
    const HRESULT hr = runInTransaction(caption(undo), [&] {
        zv_comptr<IZShellResult> result;
        // The callback can only answer yes or no, so the dialog's own status leaves through the
        // captured variable.
        dialog = shell->executeCommand(command, package, nullptr, page, 0, result.put());
        if (FAILED(dialog) || !result) {
            dialog = status::kFail;
            return false;
        }
        *state = result->getState();
        return *state == 1;
    });
    // A transaction failure wins. A run ending in state 0 rolls back yet returns success, so
    // callers must read the state to tell it from a confirmed one.
    return FAILED(hr) ? hr : dialog;
}

bool ZDgTxCmd::layerEnabled() const { return m_cmds && m_cmds->isEnable(m_context); }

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
    // Runs before the guard opens, so it has happened even when no transaction starts.
    if (m_cmds) m_cmds->syncDataBeforeStartTrans(m_context);
    ZDgTransGuard guard(m_context, caption, VuxCommitTrans_Normal, transStartFlags());
    // A change outside a transaction could not be undone.
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    if (change()) {
        if (m_cmds) m_cmds->syncDataBeforeCommitTrans(m_context);
        guard.setCommit();
    }
    const HRESULT hr = guard.end();
    // Other success codes are flattened to 0.
    return FAILED(hr) ? hr : status::S_OK_;
}

bool ZDgTxCmdChangeIndent::isSelectText(IZApplication* app) const {
    zv_comptr<IZAppSelection> selection;
    if (!app || FAILED(app->getSelection(selection.put())) || !selection) return false;
    // Only the high 16 bits count: 0x50002 passes, 0x60002 does not.
    return (selection->get_Type() & 0xFFFF0000u) == 0x50000u;
}

void ZDgTxCmdFontDlg::beforeShowFontDlg(IZApplication*, IInterfacePackage*) {}
