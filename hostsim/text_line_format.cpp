/*
 * Answers for the outline of a stretch of characters by pointing shared colour code at
 * CharProps::line, over its own copy of the segments. The object starts with one reference and
 * deletes itself when the last is released.
 */
#include "text_line_format.h"

#include "text_color_format.h"
#include "text_fill_format.h"

namespace hostsim {

HRESULT TextLineFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Both bases could supply the IUnknown pointer; using the same one each time lets callers
    // compare identities.
    if (iid == iids::IUnknown || iid == iids::VuxTextLineFormat)
        *out = static_cast<oldapi::VuxTextLineFormat*>(this);
    else if (iid == iids::VuxTextLineFormatEx)
        *out = static_cast<oldapi::VuxTextLineFormatEx*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t TextLineFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT TextLineFormat::get_ForeColor(oldapi::VuxColorFormat** out) {
    if (!out) return status::kPointer;
    *out = new TextColorFormat(m_segments, &CharProps::line);
    return 0;
}

HRESULT TextLineFormat::get_Visible(oldapi::VuxTriState& v) {
    HRESULT hr = 0;
    v = colorSetOf(m_segments, &CharProps::line, &hr);
    return hr;
}

}  // namespace hostsim
