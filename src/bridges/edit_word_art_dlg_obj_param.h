// The parameter object of the host's WordArt text dialog: it hands the
// dialog the text object it edits and, for an existing WordArt, its text
// effect through its interface query.
#pragma once
#include "bridges/word_art_dlg_obj_param.h"

class ZEditWordArtDlgObjParam final : public ZWordArtDlgObjParam {
public:
    // With one reference.
    static HRESULT CreateInstance(ZEditWordArtDlgObjParam** out);

private:
    ZEditWordArtDlgObjParam();
};
