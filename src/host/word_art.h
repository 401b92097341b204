// WordArt as the host models it: the text-effect format of a shape or range,
// the objects its gallery and text dialogs work on, and the control object a
// newer-model WordArt is edited in place through.
#pragma once
#include <cstdint>

#include "bstr.h"
#include "com.h"
#include "status.h"
#include "tri_state.h"

namespace iids {
// The gallery's effect object, as the gallery dialog asks its parameter for it.
constexpr GUID IWordArtEffect = GUID::parse("{56D5F89E-B9FE-4D0D-B94B-BB55EE2DAC6A}");
// The text dialog's text object, as the dialog asks its parameter for it.
constexpr GUID IWordArtEditText = GUID::parse("{3C8B5E21-7D4A-4F6B-9E13-A2D05C8F4B97}");
}  // namespace iids

namespace oldapi {
// A WordArt's text effect (QueryInterface(iids::TextEffect) of get_TextEffect's
// object). Alignment and preset shape are 1-based, the preset text effect
// 0-29, tracking 1.0 for normal spacing; getters give -2 when the shapes
// differ, setters write every shape.
struct VuxTextEffectFormat : IUnknown {
    virtual HRESULT get_Alignment(int32_t& v) = 0;
    virtual HRESULT put_Alignment(int32_t v) = 0;
    virtual HRESULT get_NormalizedHeight(VuxTriState& v) = 0;
    virtual HRESULT put_NormalizedHeight(VuxTriState v) = 0;
    virtual HRESULT get_PresetShape(int32_t& v) = 0;
    virtual HRESULT put_PresetShape(int32_t v) = 0;
    virtual HRESULT get_PresetTextEffect(int32_t& v) = 0;
    virtual HRESULT put_PresetTextEffect(int32_t v) = 0;
    // Vertical text.
    virtual HRESULT get_RotatedChars(VuxTriState& v) = 0;
    virtual HRESULT put_RotatedChars(VuxTriState v) = 0;
    virtual HRESULT get_Tracking(float& v) = 0;
    virtual HRESULT put_Tracking(float v) = 0;
    virtual HRESULT ToggleVerticalText() = 0;
};
}  // namespace oldapi

// The gallery dialog's effect object: the preset text effect chosen so far,
// and the pick of a gallery entry by its index.
struct IWordArtEffect : IUnknown {
    virtual HRESULT getWordArtEffectPreset(int32_t* out) = 0;
    virtual HRESULT setWordArtEffectPreset(uint32_t index) = 0;
};

// The text dialog's text object. get hands out copies (the caller frees
// them) and -1 for a set flag; set replaces all five values.
struct IWordArtEditText : IUnknown {
    virtual HRESULT get(BSTR* text, BSTR* font, int32_t* size, int16_t* bold, int16_t* italic) = 0;
    virtual HRESULT set(const char16_t* text, const char16_t* font, int32_t size, int32_t bold, int32_t italic) = 0;
};

namespace drawing {
// A newer-model WordArt's own control object: text editing starts in place
// when the edit is prepared and then switched on (1).
class WordArtControl {
public:
    virtual ~WordArtControl() = default;
    virtual HRESULT prepareTextEdit() = 0;
    virtual HRESULT setTextEditing(int32_t on) = 0;
};
}  // namespace drawing
