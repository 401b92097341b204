/*
 * Answers a WordArt dialog's interface query by passing it on to one of two held objects, chosen
 * by the requested interface. The dialog object and the shape must be set first, otherwise their
 * interfaces answer kFail. Its lifetime also holds the module lock.
 */
#include "bridges/word_art_dlg_obj_param.h"

#include "host/dialog_host.h"
#include "host/word_art.h"

namespace {

void hold(IUnknown*& slot, IUnknown* object) {
    // The new object is referenced before the old one is released, so setting the object already
    // held cannot destroy it in between. A null object just empties the slot.
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}

}  // namespace

ZWordArtDlgObjParam::ZWordArtDlgObjParam(const GUID& dialogIid) : m_dialogIid(dialogIid) {
    if (const zbase::ModuleLock* m = zbase::moduleLock()) m->lock();
}

ZWordArtDlgObjParam::~ZWordArtDlgObjParam() {
    hold(m_dialogObject, nullptr);
    hold(m_shape, nullptr);
    if (const zbase::ModuleLock* m = zbase::moduleLock()) m->unlock();
}

HRESULT ZWordArtDlgObjParam::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown) {
        *out = static_cast<IUnknown*>(this);
        AddRef();
        return status::S_OK_;
    }
    if (iid == m_dialogIid) return m_dialogObject ? m_dialogObject->QueryInterface(iid, out) : status::kFail;
    if (iid == iids::TextEffect) return m_shape ? m_shape->QueryInterface(iid, out) : status::kFail;
    return status::kNoInterface;
}

uint32_t ZWordArtDlgObjParam::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ZWordArtDlgObjParam::SetDialogObject(IUnknown* object) {
    hold(m_dialogObject, object);
    return status::S_OK_;
}

HRESULT ZWordArtDlgObjParam::SetShapeObject(IUnknown* shape) {
    hold(m_shape, shape);
    return status::S_OK_;
}
