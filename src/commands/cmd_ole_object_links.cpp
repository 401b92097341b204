/*
 * Opens the host's links dialog for the active document and applies what it returns. Get shows and
 * enables the item only while getActiveOleObject finds an object.
 */
#include "commands/cmd_ole_object_links.h"

#include "commands/cmd_edit_ole_object.h"
#include "host/command.h"
#include "host/dialog_host.h"

HRESULT ZCmdOleObjectLinks::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    IZShellService* services = app ? app->getShellService() : nullptr;
    if (!services) return status::kFail;
    zv_comptr<IZShellResult> result;
    services->runObjectDialog(hostcmd::kOleLinksDialog, app->getActiveDocument(), 0, 0, 0, result.put());
    zv_comptr<IZOleDialogResult> links;
    // A dialog that returns no result, or one without the links interface, applies nothing, and
    // the command still reports success.
    if (result && SUCCEEDED(result->QueryInterface(iids::IZOleDialogResult, links.putVoid())) && links)
        links->apply();
    return status::S_OK_;
}

HRESULT ZCmdOleObjectLinks::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (!item) return status::S_OK_;
    zv_comptr<IZObjectOpr> object;
    const bool active = SUCCEEDED(getActiveOleObject(app, object.put()));
    item->setVisible(active);
    item->setEnabled(active);
    return status::S_OK_;
}

ZCmdOleObjectLinks& getCmdOleObjectLinks() {
    static ZCmdOleObjectLinks s_handler;
    return s_handler;
}
