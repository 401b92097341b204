#pragma once
#include "../src/host/text_range.h"
#include "text_segments.h"

namespace hostsim {

// A text range over stretches of stories (text_segments.h), with its text
// extension (iids::VuxTextRange2Ex): indenting moves every paragraph one
// outline level (0..8) on or back, and the selection's ends are those of
// the first stretch (a whole story's: 0 and its length); its frames are
// those of the stretches' shapes.
class TextRangeImpl final : public oldapi::VuxTextRange2, public oldapi::VuxTextRange2Ex {
public:
    explicit TextRangeImpl(const TextSegments& segments) : m_segments(segments) {}
    TextRangeImpl(const TextRangeImpl&) = delete;
    TextRangeImpl& operator=(const TextRangeImpl&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    // Faults TextRange2.get_Font, TextRange2.get_ParagraphFormat.
    HRESULT get_Font(oldapi::VuxFont2** out) override;
    HRESULT get_ParagraphFormat(oldapi::VuxParagraphFormat2** out) override;
    HRESULT get_Text(QString& text) override;
    // The top-level equations of the first stretch's story meeting the
    // stretch (math_zone.h); a stretch of no characters meets the equation
    // holding its start. 0x80070057 for a start below 1 or a negative length.
    HRESULT get_MathZones(int32_t start, int32_t length, QVector<oldapi::VuxMathZone*>* out) override;

    HRESULT CanIndent(int32_t direction, bool& can) override;
    // Fault TextRange2Ex.Indent.
    HRESULT Indent(int32_t direction) override;
    HRESULT GetSelection(int32_t& anchor, int32_t& active) override;
    // One frame a shape: a SmartArt node's own (smart_art_node_text_frame.h),
    // else that shape's range frame; fault TextRange2Ex.GetTextFrames.
    HRESULT GetTextFrames(QVector<oldapi::VuxTextFrame2*>* out) override;
    // The first character's properties of the stretch of the first
    // stretch's story (a stretch of no characters: the character at its
    // start) in a new TextFormatMedium; a start outside the story
    // 0x80070057; fault TextRange2Ex.CopyFormat.
    HRESULT CopyFormat(int32_t start, int32_t length, tagFILTERMEDIUM* medium) override;
    // One range a non-empty stretch of the edited selection of the first
    // stretch's story (TextSelectionImpl::selectedStretches): none for a
    // caret; fault TextRange2Ex.GetFormatTargets.
    HRESULT GetFormatTargets(QVector<oldapi::VuxTextRange2*>* out) override;
    // The medium's format to every character of the range, one undo step
    // ("DRAWING2_PASTE_FORMAT") outside a transaction; a medium not of
    // CopyFormat 0x80070057; fault TextRange2Ex.PasteFormat.
    HRESULT PasteFormat(const tagFILTERMEDIUM* medium) override;

    const TextSegments& segments() const { return m_segments; }

private:
    ~TextRangeImpl() = default;
    TextSegments m_segments;
    int32_t m_ref = 1;
};

}  // namespace hostsim
