// The parameter object of the host's WordArt gallery dialog: it hands the
// dialog the gallery's effect object (and a shape's text effect, when one is
// set) through its interface query.
#pragma once
#include "bridges/word_art_dlg_obj_param.h"

class ZInsertWordArtDlgObjParam final : public ZWordArtDlgObjParam {
public:
    // With one reference.
    static HRESULT CreateInstance(ZInsertWordArtDlgObjParam** out);

private:
    ZInsertWordArtDlgObjParam();
};
