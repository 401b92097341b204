#pragma once
#include "../src/host/text_range.h"
#include "ref_counted.h"
#include "text_segments.h"

namespace hostsim {

// A text range over stretches of stories (text_segments.h).
class TextRangeImpl final : public RefCounted<oldapi::VuxTextRange2> {
public:
    explicit TextRangeImpl(const TextSegments& segments) : RefCounted(iids::VuxTextRange2), m_segments(segments) {}
    // Faults TextRange2.get_Font, TextRange2.get_ParagraphFormat.
    HRESULT get_Font(oldapi::VuxFont2** out) override;
    HRESULT get_ParagraphFormat(oldapi::VuxParagraphFormat2** out) override;
    HRESULT get_Text(QString& text) override;
    const TextSegments& segments() const { return m_segments; }

private:
    ~TextRangeImpl() override = default;
    TextSegments m_segments;
};

}  // namespace hostsim
