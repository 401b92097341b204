// The document's object service and the results of the object dialogs.
#include "ole_object_service.h"

#include "host.h"
#include "ole_dialog_result.h"
#include "ole_object.h"
#include "shape.h"

namespace hostsim {

OleObjectService::~OleObjectService() {
    // Drops the service's own reference; an object that a client still holds lives on.
    for (OleObject* o : m_objects) o->Release();
}

HRESULT OleObjectService::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // No reference is counted: AddRef and Release return fixed numbers, and the service lives as
    // long as its owner keeps it.
    if (iid != iids::IUnknown && iid != iids::IZOleObjectService) return status::kNoInterface;
    *out = static_cast<IZOleObjectService*>(this);
    return 0;
}

HRESULT OleObjectService::getObjects(int32_t request, QVector<ZOleObjectRecord>* out) {
    if (!out) return status::kPointer;
    out->clear();
    if (request != olelist::kActiveObjects) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("getObjects"))) return status::kFail;
    // The result keeps the order of the active list. Ids whose shape is gone are skipped, so it
    // may be shorter than that list.
    for (int id : active) {
        const Shape* s = m_host->model.find(id);
        if (!s) continue;
        // The map slot is created null on first use and then filled, so later calls return the
        // same object for the same shape.
        OleObject*& object = m_objects[id];
        if (!object) object = new OleObject(m_host, id);
        ZOleObjectRecord r;
        r.object = object;
        r.texts[0] = s->name;
        out->push_back(r);
    }
    return 0;
}

HRESULT OleObjectService::updateLink(IZObjectOpr* object) {
    auto* o = dynamic_cast<OleObject*>(object);
    const Shape* s = o ? m_host->model.find(o->shapeId()) : nullptr;
    // A null or foreign object and one whose shape is gone get the same answer.
    if (!s) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("updateLink"))) return status::kFail;
    m_host->log.add(QStringLiteral("ole update-link %1").arg(s->name));
    return 0;
}

}  // namespace hostsim
