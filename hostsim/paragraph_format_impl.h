#pragma once
#include "../src/host/text_range.h"
#include "text_segments.h"

namespace hostsim {

// The paragraph format of a text range: the paragraphs its stretches touch,
// with its extension (iids::VuxParagraphFormat2Ex). A getter reads -2 when
// the paragraphs differ; a setter changes every paragraph. Every setter
// fails with fault ParagraphFormat2.NAME (ParagraphFormat2.put_Alignment, ...).
class ParagraphFormatImpl final : public oldapi::VuxParagraphFormat2, public oldapi::VuxParagraphFormat2Ex {
public:
    explicit ParagraphFormatImpl(const TextSegments& segments) : m_segments(segments) {}
    ParagraphFormatImpl(const ParagraphFormatImpl&) = delete;
    ParagraphFormatImpl& operator=(const ParagraphFormatImpl&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    HRESULT get_Alignment(int32_t& alignment) override;
    HRESULT put_Alignment(int32_t alignment) override;
    // The paragraphs' fontalign, the automatic 0 read as centre (2).
    HRESULT get_FontAlignment(int32_t& alignment) override;
    HRESULT put_FontAlignment(int32_t alignment) override;
    HRESULT get_LineRuleWithin(oldapi::VuxTriState& rule) override;
    HRESULT put_LineRuleWithin(oldapi::VuxTriState rule) override;
    HRESULT get_SpaceWithin(float& spacing) override;
    HRESULT put_SpaceWithin(float spacing) override;
    // The paragraphs' bullets (bullet_format.h).
    HRESULT get_Bullet(oldapi::VuxBulletFormat2** out) override;
    HRESULT get_TextDirection(int32_t& direction) override;
    HRESULT put_TextDirection(int32_t direction) override;

    // The host's page of the paragraph dialog (TextServices::paragraphDialogPage)
    // and the first paragraph's spacing.
    HRESULT GetDialogPage(int32_t& page) override;
    HRESULT GetLineSpacing(float& spacing) override;

private:
    ~ParagraphFormatImpl() = default;
    template <class T, class F>
    HRESULT _get(F read, T& out) const;
    template <class F>
    HRESULT _put(const char* name, F change);
    TextSegments m_segments;
    int32_t m_ref = 1;
};

}  // namespace hostsim
