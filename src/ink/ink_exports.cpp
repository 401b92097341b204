/*
 * Creates the ink filter, binds it to the view and host, and clears out beforehand so that a
 * failed creation leaves the caller a null pointer.
 */
#include "ink/ink_exports.h"

#include "host/com.h"
#include "ink/draw_ink_filter.h"

extern "C" HRESULT _Dg_CreateInkUil(IZView* view, IZInkHost* host, IZMsgHandler** out) {
    if (!out) return status::kInvalidArg;
    *out = nullptr;
    zbase::ZComObject<drawing::ink::ZDrawInkFilter>* filter = nullptr;
    const HRESULT hr = zbase::ZComObject<drawing::ink::ZDrawInkFilter>::CreateInstance(&filter);
    if (FAILED(hr)) return hr;
    filter->init(view, host);
    *out = filter;
    return status::S_OK_;
}
