/*
 * Builds the WordArt gallery's parameter object on its base with the IWordArtEffect id, reporting
 * a failed allocation as a status instead of throwing.
 */
#include "bridges/insert_word_art_dlg_obj_param.h"

#include <new>

#include "host/word_art.h"

ZInsertWordArtDlgObjParam::ZInsertWordArtDlgObjParam() : ZWordArtDlgObjParam(iids::IWordArtEffect) {}

HRESULT ZInsertWordArtDlgObjParam::CreateInstance(ZInsertWordArtDlgObjParam** out) {
    if (!out) return status::kPointer;
    *out = new (std::nothrow) ZInsertWordArtDlgObjParam();
    return *out ? status::S_OK_ : status::kOutOfMemory;
}
