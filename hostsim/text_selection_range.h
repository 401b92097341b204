#pragma once
#include "../src/host/text_font.h"

namespace hostsim {

class TextSelectionImpl;

// The range interface of a frame's text selection: the font at the
// selection is the font of its first character (of the character before a
// caret, as typing continues it), setting the typing font keeps a copy at
// the selection, a character is inserted as the selection inserts text, and
// applying a font gives the stretch the font's character properties.
class TextSelectionRange final : public IZTextSelectionRange {
public:
    explicit TextSelectionRange(TextSelectionImpl* selection) : m_selection(selection) {}
    HRESULT fontAtSelection(IZTextFont** out, int32_t* flag) override;
    HRESULT setTypingFont(IZTextFont* font, int32_t flag) override;
    HRESULT insertCharacter(char16_t ch) override;
    // Fault TextSelectionRange.applyFont; 0x80070057 for another font than the stand-in's.
    HRESULT applyFont(int32_t start, int32_t length, int32_t a, IZTextFont* font, int32_t b, int32_t c, int32_t d,
                      int32_t e) override;

    // Deletes the selected characters (never the story's final mark), the
    // caret at their start; fault TextSelectionRange.deleteSelection.
    HRESULT deleteSelection(int32_t flag) override;

    int typingFontSets = 0, fontApplies = 0;

private:
    TextSelectionImpl* m_selection;
};

}  // namespace hostsim
