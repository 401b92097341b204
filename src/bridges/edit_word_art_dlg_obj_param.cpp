/*
 * Creates the parameter object for the WordArt text dialog and gives it the text effect before
 * handing it out as a plain IUnknown.
 */
#include "bridges/edit_word_art_dlg_obj_param.h"

#include <new>

#include "frame/library_services.h"
#include "host/word_art.h"

ZEditWordArtDlgObjParam::ZEditWordArtDlgObjParam() : ZWordArtDlgObjParam(iids::IWordArtEditText) {}

HRESULT ZEditWordArtDlgObjParam::CreateInstance(ZEditWordArtDlgObjParam** out) {
    if (!out) return status::kPointer;
    *out = new (std::nothrow) ZEditWordArtDlgObjParam();
    return *out ? status::S_OK_ : status::kOutOfMemory;
}

HRESULT createEditWordArtDlgObjParam(IUnknown* textEffect, IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    ZEditWordArtDlgObjParam* param = nullptr;
    const HRESULT hr = ZEditWordArtDlgObjParam::CreateInstance(&param);
    // The caller's pointer is still the null stored above.
    if (FAILED(hr)) return hr;
    // Set before the object is handed out, so the caller receives it complete.
    param->SetShapeObject(textEffect);
    *out = param;
    return status::S_OK_;
}
