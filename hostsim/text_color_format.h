#pragma once
#include "../src/host/line_format.h"
#include "../src/host/text_range.h"
#include "text_segments.h"

namespace hostsim {

// One colour of the characters of a text range (their fill's, outline's or
// highlight's), also seen as a drawing colour (iids::VuxColorFormatEx):
// empty when it is none or the characters differ.
class TextColorFormat final : public oldapi::VuxColorFormat, public oldapi::VuxColorFormatEx {
public:
    TextColorFormat(const TextSegments& segments, TextColor CharProps::*color)
        : m_segments(segments), m_color(color) {}
    TextColorFormat(const TextColorFormat&) = delete;
    TextColorFormat& operator=(const TextColorFormat&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    // Fault ColorFormat.SetColor; a scheme colour keeps its index, an empty one is none.
    HRESULT SetColor(const drawing::Color& color) override;
    HRESULT GetColor(drawing::Color& color) override;

private:
    ~TextColorFormat() = default;
    TextSegments m_segments;
    TextColor CharProps::*m_color;
    int32_t m_ref = 1;
};

}  // namespace hostsim
