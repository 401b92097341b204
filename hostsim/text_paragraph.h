#pragma once
#include "../src/host/text_edit_host.h"
#include "ref_counted.h"
#include "text_story.h"

namespace hostsim {

// One paragraph of a framed shape's story as the text engine reads and
// writes it: a copy of its properties (written values reach the story when
// the text stream applies the object to a range) and its character count
// before the mark. Keys: 0xE0000019 1 for a right-to-left paragraph (dir
// 2), else 0; 0xE0000007 the marker kind; 0xE0000008 the number;
// 0xE0000010 the level; 0xE0000015 and 0xE0000016 the left and first-line
// indents as 31-bit words, bit 31 set (0x80000000) when the paragraph
// leaves them to its level. A bullet paragraph's list-marker query is 1, a
// numbered one's 2; numbered paragraphs take part in numbering 0.
class TextParagraph final : public RefCounted<IZTextParaProps> {
public:
    TextParagraph(const ParaProps& props, int32_t count);
    ~TextParagraph() override;
    HRESULT getProperty(uint32_t key, int32_t* value) override;
    // 0xFFF10001 for a key it does not take, 0x80070057 for a value outside the story's bounds.
    HRESULT setProperty(uint32_t key, int32_t value, int32_t flag) override;
    int32_t listMarkerAt(int32_t pos, const TxBeanGCPRange& range) override;
    int32_t countAtStart() override { return m_count; }
    int32_t numberingId() override;
    bool bulletChar(char16_t* ch, QString* font) override;
    HRESULT setBulletChar(char16_t ch) override;
    // Own level 0..8 (0x80070057 beyond); the state query answers the
    // paragraph's state whatever is asked; an indent value is points,
    // 20 twips each, and sets the left indent.
    int32_t paraLevel() override { return m_props.ownLevel; }
    HRESULT setParaLevel(int32_t level) override;
    int32_t paraState(int32_t) override { return m_props.state; }
    HRESULT setIndentValue(float points) override;

    const ParaProps& props() const { return m_props; }
    // Paragraph objects alive now.
    static int live();

private:
    ParaProps m_props;
    int32_t m_count;
};

}  // namespace hostsim
