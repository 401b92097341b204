/*
 * Runs the link update for the active embedded object and reports the state of its menu item. Exec
 * goes through the application's object service and takes the first active object, while Get reads
 * the active object's flags. Both look the object up afresh, so the single shared handler keeps no
 * state between calls.
 */
#include "commands/cmd_update_link.h"

#include "commands/cmd_edit_ole_object.h"
#include "host/command.h"

namespace {

HRESULT objectService(IZApplication* app, IZOleObjectService** out) {
    *out = nullptr;
    zv_comptr<IUnknown> unknown;
    if (!app || !app->getActiveDocument() || FAILED(app->getAppObject(iids::IZOleObjectService, unknown.put())) ||
        !unknown)
        return status::kFail;
    return unknown->QueryInterface(iids::IZOleObjectService, reinterpret_cast<void**>(out));
}

}  // namespace

HRESULT ZCmdUpdateLink::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    zv_comptr<IZOleObjectService> service;
    QVector<ZOleObjectRecord> records;
    if (FAILED(objectService(app, service.put())) || !service ||
        FAILED(service->getObjects(olelist::kActiveObjects, &records)) || records.isEmpty() ||
        !records.front().object)
        return status::kFail;
    // The update's own result is not passed on: finding an object is enough for success.
    service->updateLink(records.front().object);
    return status::S_OK_;
}

HRESULT ZCmdUpdateLink::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (!item) return status::S_OK_;
    // Hidden and disabled first, so the early return below leaves the item that way.
    item->setEnabled(false);
    item->setVisible(false);
    zv_comptr<IZObjectOpr> object;
    if (FAILED(getActiveOleObject(app, object.put()))) return status::S_OK_;
    ZOleObjectInfo info;
    if (SUCCEEDED(object->getInfo(&info))) item->setEnabled((info.flags & oleinfo::kLinkLocked) == 0);
    item->setVisible(true);
    return status::S_OK_;
}

ZCmdUpdateLink& getCmdUpdateLink() {
    static ZCmdUpdateLink s_handler;
    return s_handler;
}
