#pragma once
#include "../src/host/text_range.h"
#include "text_segments.h"

namespace hostsim {

// The outline of a text range's characters, with its extension
// (iids::VuxTextLineFormatEx): visible when they have an outline colour.
class TextLineFormat final : public oldapi::VuxTextLineFormat, public oldapi::VuxTextLineFormatEx {
public:
    explicit TextLineFormat(const TextSegments& segments) : m_segments(segments) {}
    TextLineFormat(const TextLineFormat&) = delete;
    TextLineFormat& operator=(const TextLineFormat&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_ForeColor(oldapi::VuxColorFormat** out) override;
    HRESULT get_Visible(oldapi::VuxTriState& v) override;

private:
    ~TextLineFormat() = default;
    TextSegments m_segments;
    int32_t m_ref = 1;
};

}  // namespace hostsim
