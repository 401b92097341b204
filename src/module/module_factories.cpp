// Exported factories the host reaches through the module's own names.
#include <new>

#include "module/exports.h"
#include "tools/equidistance_paste_helper.h"

extern "C" HRESULT createPopupShape(IZPopupShape** out) { return createPopupShapeImpl(out); }

// The host deletes the helper.
extern "C" bool createEquidistancePasteHelper(IZEquidistancePasteHelper** out) {
    if (!out) return false;
    *out = new (std::nothrow) drawing::ZEquidistancePasteHelper();
    return *out != nullptr;
}
