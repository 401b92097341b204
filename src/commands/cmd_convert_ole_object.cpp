/*
 * Runs the host's convert dialog on the active embedded object and applies the result as one
 * undoable step. Exec fetches the object's handle, shows the dialog, and opens a transaction only
 * once a conversion came back, so a dialog without a result leaves no undo entry. Get offers the
 * command whatever is selected, so Exec itself has to cope with there being no active object.
 */
#include "commands/cmd_convert_ole_object.h"

#include "commands/cmd_edit_ole_object.h"
#include "host/command.h"
#include "host/dialog_host.h"
#include "host/selection.h"
#include "host/transaction.h"
#include "host/zrt.h"

HRESULT ZCmdConvertOleObject::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    IZShellService* services = app ? app->getShellService() : nullptr;
    if (!services) return status::kFail;
    zv_comptr<IZObjectOpr> object;
    ZOleObjectInfo info;
    // Having no active object is a quiet S_OK_; only a missing application or shell service is
    // reported as a failure.
    if (FAILED(getActiveOleObject(app, object.put())) || FAILED(object->getInfo(&info))) return status::S_OK_;
    zv_comptr<IZShellResult> result;
    services->runObjectDialog(hostcmd::kConvertOleDialog, app->getActiveDocument(), 0, 0, info.handle, result.put());
    zv_comptr<IZOleDialogResult> conversion;
    if (!result || FAILED(result->QueryInterface(iids::IZOleDialogResult, conversion.putVoid())) || !conversion)
        return status::S_OK_;
    IZDocument* doc = app->getActiveDocument();
    IZTransactionTool* tool = doc ? doc->getTransactionTool() : nullptr;
    if (!tool || FAILED(tool->StartTrans(0))) return status::S_OK_;
    // apply() has to run inside the open transaction, so that RollbackTrans can undo a conversion
    // that fails part way.
    if (SUCCEEDED(conversion->apply()))
        tool->CommitTrans(QStringLiteral("DRAWING2_CONVERTOLEOBJECT"),
                          zrt::kCachedTr("vux_drawing", "Convert OLE Object", "DRAWING2_CONVERTOLEOBJECT"),
                          VuxCommitTrans_Normal);
    else
        tool->RollbackTrans();
    return status::S_OK_;
}

HRESULT ZCmdConvertOleObject::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (item) {
        item->setVisible(true);
        item->setEnabled(true);
    }
    return status::S_OK_;
}

ZCmdConvertOleObject& getCmdConvertOleObject() {
    static ZCmdConvertOleObject s_handler;
    return s_handler;
}
