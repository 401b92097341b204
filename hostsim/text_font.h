#pragma once
#include "../src/host/text_font.h"
#include "ref_counted.h"
#include "text_story.h"

namespace hostsim {

// A font of characters: the character properties it gives what it is
// applied to (the language among them), with the alternative language, the
// Mongolian-punctuation flag and the equation mark (property 0xE0000027,
// carried only while math is non-zero) that only the font keeps. Made with
// one reference.
class TextFontImpl final : public RefCounted<IZTextFont> {
public:
    explicit TextFontImpl(const CharProps& p) : props(p) {}
    int32_t language() const override { return props.lang; }
    void setLanguage(int32_t lang) override { props.lang = lang; }
    void setAltLanguage(int32_t lang) override { altLang = lang; }
    void setMongolianPunc(bool on) override { mongolianPunc = on; }
    HRESULT getProperty(uint32_t key, int32_t* value) const override;
    // Also clears the characters' math text flag and field kind.
    void clearMathAttributes() override;
    void prepare() override { ++prepares; }
    bool sizeTwips(int32_t* size) const override { return size && (*size = props.size, true); }
    void setSizeTwips(int32_t size) override { props.size = size; }
    bool isBold() const override { return props.bold; }
    bool isItalic() const override { return props.italic; }
    int32_t underline() const override { return props.underline; }
    void setUnderline(int32_t kind) override { props.underline = kind; }
    QString faceName() const override { return props.font; }
    // The equation properties of src/host/omath.h, kept in props.
    HRESULT setProperty(uint32_t key, int32_t value) override;
    void SetNeedOldProp(int32_t keep) override { keepsOldProps = keep != 0; }

    CharProps props;
    int32_t altLang = 0;
    bool mongolianPunc = false;
    int32_t math = 0;
    int prepares = 0;
    bool keepsOldProps = true;
};

}  // namespace hostsim
