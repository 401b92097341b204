// Exported factories the host reaches through the module's own names.
#include "module/exports.h"

extern "C" HRESULT createPopupShape(IZPopupShape** out) { return createPopupShapeImpl(out); }

// The equal-offset paste helper is not built yet: no helper is made.
extern "C" bool createEquidistancePasteHelper(IZEquidistancePasteHelper** out) {
    if (out) *out = nullptr;
    return false;
}
