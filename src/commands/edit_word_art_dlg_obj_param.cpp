/*
 * Implements a small COM object that carries two other objects to a dialog and forwards the two
 * interface queries they answer. Both slots are filled and emptied through one helper that keeps
 * the reference counts right, and the module stays locked while an instance exists.
 */
#include "commands/edit_word_art_dlg_obj_param.h"

#include <new>

#include "frame/library_services.h"
#include "host/dialog_host.h"
#include "host/word_art.h"

namespace {

// The new object gains its reference before the old one loses its own, so setting the same object
// again cannot destroy it: a count of 1 goes to 2 and back to 1.
void hold(IUnknown*& slot, IUnknown* object) {
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}

}  // namespace

ZEditWordArtDlgObjParam::ZEditWordArtDlgObjParam() {
    if (const zbase::ModuleLock* m = zbase::moduleLock()) m->lock();
}

ZEditWordArtDlgObjParam::~ZEditWordArtDlgObjParam() {
    hold(m_dialogObject, nullptr);
    hold(m_shape, nullptr);
    if (const zbase::ModuleLock* m = zbase::moduleLock()) m->unlock();
}

HRESULT ZEditWordArtDlgObjParam::CreateInstance(ZEditWordArtDlgObjParam** out) {
    if (!out) return status::kPointer;
    *out = new (std::nothrow) ZEditWordArtDlgObjParam();
    return *out ? status::S_OK_ : status::kOutOfMemory;
}

HRESULT ZEditWordArtDlgObjParam::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown) {
        *out = static_cast<IUnknown*>(this);
        AddRef();
        return status::S_OK_;
    }
    // The reference given out is the held object's, so m_ref is not raised here. An empty slot
    // answers kFail, not kNoInterface.
    if (iid == iids::IWordArtEditText)
        return m_dialogObject ? m_dialogObject->QueryInterface(iid, out) : status::kFail;
    if (iid == iids::TextEffect) return m_shape ? m_shape->QueryInterface(iid, out) : status::kFail;
    return status::kNoInterface;
}

uint32_t ZEditWordArtDlgObjParam::Release() {
    // The count is kept in a local because m_ref no longer exists after the delete.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ZEditWordArtDlgObjParam::SetDialogObject(IUnknown* editText) {
    hold(m_dialogObject, editText);
    return status::S_OK_;
}

HRESULT ZEditWordArtDlgObjParam::SetShapeObject(IUnknown* shape) {
    hold(m_shape, shape);
    return status::S_OK_;
}

HRESULT createEditWordArtDlgObjParam(IUnknown* textEffect, IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    ZEditWordArtDlgObjParam* param = nullptr;
    const HRESULT hr = ZEditWordArtDlgObjParam::CreateInstance(&param);
    if (FAILED(hr)) return hr;
    // A null effect is accepted and leaves the slot empty. The creation reference passes to the
    // caller.
    param->SetShapeObject(textEffect);
    *out = param;
    return status::S_OK_;
}
