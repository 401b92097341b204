#pragma once
#include "../src/host/text_range.h"
#include "text_segments.h"

namespace hostsim {

// The font of a text range, with its extension (iids::VuxFont2Ex). A getter
// reads -2 when the characters differ; a setter changes every run. Every
// setter fails with fault Font2.NAME (Font2.put_Bold, Font2.StepSize, ...).
class FontImpl final : public oldapi::VuxFont2, public oldapi::VuxFont2Ex {
public:
    explicit FontImpl(const TextSegments& segments) : m_segments(segments) {}
    FontImpl(const FontImpl&) = delete;
    FontImpl& operator=(const FontImpl&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    HRESULT get_Bold(oldapi::VuxTriState& v) override;
    HRESULT put_Bold(oldapi::VuxTriState v) override;
    HRESULT get_Italic(oldapi::VuxTriState& v) override;
    HRESULT put_Italic(oldapi::VuxTriState v) override;
    HRESULT get_Shadow(oldapi::VuxTriState& v) override;
    HRESULT put_Shadow(oldapi::VuxTriState v) override;
    HRESULT get_Superscript(oldapi::VuxTriState& v) override;
    HRESULT put_Superscript(oldapi::VuxTriState v) override;
    HRESULT get_Subscript(oldapi::VuxTriState& v) override;
    HRESULT put_Subscript(oldapi::VuxTriState v) override;
    HRESULT get_Strike(oldapi::VuxTriState& v) override;
    HRESULT put_Strike(oldapi::VuxTriState v) override;
    HRESULT get_UnderlineStyle(int32_t& style) override;
    HRESULT put_UnderlineStyle(int32_t style) override;
    HRESULT get_Size(float& points) override;
    // Points above 0 and up to 4000, kept in twentieths.
    HRESULT put_Size(float points) override;
    HRESULT get_Spacing(float& points) override;
    HRESULT put_Spacing(float points) override;
    HRESULT get_Fill(oldapi::VuxTextFillFormat** out) override;
    HRESULT get_Line(oldapi::VuxTextLineFormat** out) override;
    // Null when no character is highlighted.
    HRESULT get_Highlight(oldapi::VuxColorFormat** out) override;

    // Sizes step over kSizeSteps: each run to the next size of the list up
    // (or down); a run beyond the list's end keeps its size.
    HRESULT CanStepSize(int32_t direction, bool& can) override;
    HRESULT StepSize(int32_t direction) override;
    HRESULT GetName(int32_t& kind, QString& name) override;
    HRESULT SetName(int32_t kind, const QString& name) override;
    HRESULT ClearWordArt() override;

    // The size list of the steps, in twentieths of a point (8 to 96 points).
    static const QVector<int32_t>& sizeSteps();

private:
    ~FontImpl() = default;
    HRESULT _getFlag(bool CharProps::*flag, oldapi::VuxTriState& v) const;
    HRESULT _putFlag(bool CharProps::*flag, oldapi::VuxTriState v, const char* op);
    HRESULT _change(const char* op, const std::function<void(CharProps&)>& change);

    TextSegments m_segments;
    int32_t m_ref = 1;
};

}  // namespace hostsim
