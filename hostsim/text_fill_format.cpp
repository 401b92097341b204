/*
 * Tells whether a range's characters have a fill and hands out their fill colour as an object
 * working on the same segments.
 */
#include "text_fill_format.h"

#include "text_color_format.h"

namespace hostsim {

// Reduces each colour to set or not set before comparing, so red beside blue still gives kVuxTrue;
// only set beside unset gives kVuxMixed. With no characters *hr is kFail.
oldapi::VuxTriState colorSetOf(const TextSegments& segments, TextColor CharProps::*color, HRESULT* hr) {
    const QVector<CharProps> all = segments.props();
    *hr = all.isEmpty() ? status::kFail : 0;
    return TextSegments::common<oldapi::VuxTriState>(
        all, [color](const CharProps& p) { return (p.*color).kind != TextColor::kNone ? oldapi::kVuxTrue : 0; },
        oldapi::kVuxMixed);
}

HRESULT TextFillFormat::get_Visible(oldapi::VuxTriState& v) {
    HRESULT hr = 0;
    v = colorSetOf(m_segments, &CharProps::fill, &hr);
    return hr;
}

HRESULT TextFillFormat::get_ForeColor(oldapi::VuxColorFormat** out) {
    if (!out) return status::kPointer;
    *out = new TextColorFormat(m_segments, &CharProps::fill);
    return 0;
}

}  // namespace hostsim
