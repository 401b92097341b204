#pragma once
#include "../src/host/text_range.h"
#include "ref_counted.h"
#include "text_segments.h"

namespace hostsim {

// The fill of a text range's characters: visible when they have a fill colour.
class TextFillFormat final : public RefCounted<oldapi::VuxTextFillFormat> {
public:
    explicit TextFillFormat(const TextSegments& segments)
        : RefCounted(iids::VuxTextFillFormat), m_segments(segments) {}
    HRESULT get_Visible(oldapi::VuxTriState& v) override;
    HRESULT get_ForeColor(oldapi::VuxColorFormat** out) override;

private:
    ~TextFillFormat() override = default;
    TextSegments m_segments;
};

// The tri-state of "the colour is set" over the characters.
oldapi::VuxTriState colorSetOf(const TextSegments& segments, TextColor CharProps::*color, HRESULT* hr);

}  // namespace hostsim
