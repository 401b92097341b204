#pragma once
#include "../src/host/text_range.h"
#include "ref_counted.h"
#include "text_segments.h"

namespace hostsim {

// The paragraph format of a text range: the paragraphs its stretches touch.
class ParagraphFormatImpl final : public RefCounted<oldapi::VuxParagraphFormat2> {
public:
    explicit ParagraphFormatImpl(const TextSegments& segments)
        : RefCounted(iids::VuxParagraphFormat2), m_segments(segments) {}
    HRESULT get_Alignment(int32_t& alignment) override;
    // Fault ParagraphFormat2.put_Alignment.
    HRESULT put_Alignment(int32_t alignment) override;

private:
    ~ParagraphFormatImpl() override = default;
    TextSegments m_segments;
};

}  // namespace hostsim
