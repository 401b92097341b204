// What the typing path of the text engine reaches of the host's text model
// beyond the selection's ends: the font of characters (the typing font kept
// at the caret, the font of a run) and the selection's range interface that
// sets the typing font, inserts a paragraph mark and applies a font.
#pragma once
#include <QString>
#include <cstdint>

#include "com.h"
#include "status.h"

// A font of characters; counted.
struct IZTextFont : IUnknown {
    // The language (a LANGID; 0 none).
    virtual int32_t language() const = 0;
    virtual void setLanguage(int32_t lang) = 0;
    virtual void setAltLanguage(int32_t lang) = 0;
    virtual void setMongolianPunc(bool on) = 0;
    // A property by key; 0xFFF10001 when the font does not carry it.
    virtual HRESULT getProperty(uint32_t key, int32_t* value) const = 0;
    // Switches off the two attributes that tie characters to an equation zone.
    virtual void clearMathAttributes() = 0;
    // Makes the font ready for the insertion that follows.
    virtual void prepare() = 0;
    // What an IME's composition window shows of the font: the size in
    // twentieths of a point (false when the font does not answer it), bold,
    // italic, the underline kind and the face's name.
    virtual bool sizeTwips(int32_t* size) const {
        (void)size;
        return false;
    }
    virtual void setSizeTwips(int32_t size) { (void)size; }
    virtual bool isBold() const { return false; }
    virtual bool isItalic() const { return false; }
    virtual int32_t underline() const { return 0; }
    virtual void setUnderline(int32_t kind) { (void)kind; }
    virtual QString faceName() const { return QString(); }
    // Equation typing: setting a property by key (0x80070057 for one the
    // font cannot carry) and whether it keeps the properties of the text it
    // was taken from.
    virtual HRESULT setProperty(uint32_t key, int32_t value) {
        (void)key, (void)value;
        return status::kInvalidArg;
    }
    virtual void SetNeedOldProp(int32_t keep) { (void)keep; }
};

// The selection's range interface.
struct IZTextSelectionRange {
    virtual ~IZTextSelectionRange() = default;
    // The font at the selection (one reference for the caller; null when
    // none); flag gets non-zero when the selection's characters differ.
    virtual HRESULT fontAtSelection(IZTextFont** out, int32_t* flag) = 0;
    // Keeps the font (a copy) as the typing font of the caret.
    virtual HRESULT setTypingFont(IZTextFont* font, int32_t flag) = 0;
    // Inserts one character in place of the selection, the caret after it.
    virtual HRESULT insertCharacter(char16_t ch) = 0;
    // Gives the characters of the stretch the font's properties.
    virtual HRESULT applyFont(int32_t start, int32_t length, int32_t a, IZTextFont* font, int32_t b, int32_t c,
                              int32_t d, int32_t e) = 0;
    // Non-zero when what an IME composes is typing to keep even when the
    // composition ends without a result.
    virtual int32_t typingFlag() { return 0; }
    // Deletes the selected characters (never the final mark), the caret where they were.
    virtual HRESULT deleteSelection(int32_t flag) {
        (void)flag;
        return status::kNotImpl;
    }
};

namespace textfont {
// The font property that marks characters of an equation zone.
constexpr uint32_t kMathFont = 0xE0000027u;
}  // namespace textfont
