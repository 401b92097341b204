// The host object model's fill of a shape or range: the fill format on the
// core-object base, and its extension.
#pragma once
#include <cstdint>

#include "com.h"
#include "bstr.h"
#include "core_object.h"

namespace iids {
constexpr GUID VuxFillFormat = GUID::parse("{000C0314-FFFF-0000-C000-000000000046}");
constexpr GUID IVuxFillFormatEx = GUID::parse("{0D018138-3A97-4C28-910A-FE08A0EE1879}");
}  // namespace iids

// The value a common-value getter reports when the fills disagree.
namespace fillvalue {
constexpr int32_t kMixed = -2;
}

namespace oldapi {

using VuxColorObject = IUnknown;  // a host colour object

// Operations after the core-object ones, in the host's order. Out values of
// the "first target" getters are host objects or values passed through.
struct VuxFillFormat : IZCoreObject {
    virtual HRESULT setBackground() = 0;
    virtual HRESULT oneColorGradient(int32_t style, int32_t variant, float degree) = 0;
    virtual HRESULT setPatterned(int32_t pattern) = 0;
    virtual HRESULT presetGradient(int32_t style, int32_t variant, int32_t preset) = 0;
    virtual HRESULT presetTextured(int32_t preset) = 0;
    virtual HRESULT setSolid() = 0;
    virtual HRESULT twoColorGradient(int32_t style, int32_t variant) = 0;
    virtual HRESULT userPicture(const char16_t* file) = 0;
    virtual HRESULT userTextured(const char16_t* file) = 0;
    virtual HRESULT get_BackColor(VuxColorObject** out) = 0;
    virtual HRESULT put_BackColor(VuxColorObject* color) = 0;
    virtual HRESULT get_ForeColor(VuxColorObject** out) = 0;
    virtual HRESULT put_ForeColor(VuxColorObject* color) = 0;
    virtual HRESULT get_GradientColorType(int32_t* out) = 0;
    virtual HRESULT get_GradientDegree(float* out) = 0;
    virtual HRESULT get_GradientStyle(int32_t* out) = 0;
    virtual HRESULT get_GradientVariant(int32_t* out) = 0;
    virtual HRESULT get_Pattern(int32_t* out) = 0;
    virtual HRESULT get_PresetGradientType(int32_t* out) = 0;
    virtual HRESULT get_PresetTexture(int32_t* out) = 0;
    // The texture's name (the caller frees it); arg selects
    // which name the host gives.
    virtual HRESULT get_TextureName(int32_t arg, BSTR* out) = 0;
    virtual HRESULT get_TextureType(int32_t* out) = 0;
    virtual HRESULT get_Transparency(float* out) = 0;
    virtual HRESULT put_Transparency(float value) = 0;
    virtual HRESULT get_Type(int32_t* out) = 0;
    virtual HRESULT get_Visible(int32_t* out) = 0;
    virtual HRESULT put_Visible(int32_t value) = 0;
    // Further properties of the host's definition.
    virtual HRESULT get_TextureAlignment(int32_t* out) = 0;
    virtual HRESULT put_TextureAlignment(int32_t value) = 0;
    virtual HRESULT get_TextureHorizontalScale(float* out) = 0;
    virtual HRESULT put_TextureHorizontalScale(float value) = 0;
    virtual HRESULT get_TextureVerticalScale(float* out) = 0;
    virtual HRESULT put_TextureVerticalScale(float value) = 0;
    virtual HRESULT get_TextureOffsetX(float* out) = 0;
    virtual HRESULT put_TextureOffsetX(float value) = 0;
    virtual HRESULT get_TextureOffsetY(float* out) = 0;
    virtual HRESULT put_TextureOffsetY(float value) = 0;
    virtual HRESULT get_TextureTile(int32_t* out) = 0;
    virtual HRESULT put_TextureTile(int32_t value) = 0;
    virtual HRESULT get_RotateWithObject(int32_t* out) = 0;
    virtual HRESULT put_RotateWithObject(int32_t value) = 0;
    virtual HRESULT get_PictureEffects(IUnknown** out) = 0;
    virtual HRESULT get_GradientAngle(float* out) = 0;
    virtual HRESULT put_GradientAngle(float value) = 0;
    virtual HRESULT get_GradientStops(IUnknown** out) = 0;
    virtual HRESULT get_TextureObject(IUnknown** out) = 0;
};

}  // namespace oldapi

struct VuxGuid16 {
    uint64_t lo = 0, hi = 0;
};

// The fill's extension. Operations in the host's order; "texture object" is
// a host texture (see texture.h).
struct IVuxFillFormatEx : IUnknown {
    virtual HRESULT get_BlipFormat(int32_t* out) = 0;
    virtual HRESULT put_BlipFormat(int32_t value) = 0;
    virtual HRESULT get_StretchMode(int32_t* out) = 0;
    virtual HRESULT put_StretchMode(int32_t value) = 0;
    virtual HRESULT get_FillRect(int32_t* out) = 0;
    virtual HRESULT put_FillRect(int32_t value) = 0;
    virtual HRESULT get_TileRect(int32_t* out) = 0;
    virtual HRESULT put_TileRect(int32_t value) = 0;
    virtual VuxGuid16 getBlipId() = 0;
    virtual HRESULT get_Flip(int32_t* out) = 0;
    virtual HRESULT put_Flip(int32_t value) = 0;
    virtual HRESULT get_Dpi(int32_t* out) = 0;
    virtual HRESULT put_Dpi(int32_t value) = 0;
    virtual HRESULT get_ShadeType(int32_t* out) = 0;
    virtual double getFocus() = 0;
    virtual HRESULT put_Focus(double value) = 0;
    // With a reference; the first target's for a proxy.
    virtual HRESULT getTextureObject(IUnknown** out) = 0;
    virtual HRESULT setTextureObject(IUnknown* texture) = 0;
    virtual HRESULT setPresetTexture(IUnknown* texture) = 0;
    virtual HRESULT setPictureObject(IUnknown* picture) = 0;
    virtual HRESULT setGradientStops(IUnknown* stops) = 0;
    virtual HRESULT beginEdit() = 0;
    virtual HRESULT endEdit() = 0;
    virtual HRESULT cancelEdit() = 0;
    virtual HRESULT setTileFlag(int16_t value) = 0;           // value A of the dialog
    virtual HRESULT getTileFlag(int16_t* out) = 0;
    virtual HRESULT setRotateWithShape(int16_t value) = 0;    // value B of the dialog
    virtual HRESULT getRotateWithShape(int16_t* out) = 0;
    virtual HRESULT getTransparencyEx(float* out) = 0;
    virtual HRESULT setTransparencyEx(float value) = 0;
    virtual HRESULT getPreviewObject(IUnknown** out) = 0;
    // Switches the fill to a fill type of the host's numbering.
    virtual HRESULT put_FillType(int32_t type) {
        (void)type;
        return status::kNotImpl;
    }
};
