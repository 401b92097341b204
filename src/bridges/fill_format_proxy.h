// A host fill that stands for the fills of several shapes, so that the host's
// fill-effects dialog (which edits one fill) edits them all: a setter goes to
// every target in order, a getter reports the first target's value, or
// fillvalue::kMixed when the targets disagree on it.
#pragma once
#include <vector>

#include "bridges/core_object.h"
#include "host/fill_format.h"

// Callers add targets first and then hand the object over as an ordinary fill, as
// ShowFillEffectsDlg does. The first target added matters most, because the plain getters answer
// from it; for a mixed selection the range's own fill is therefore added before the fills of the
// single shapes.
class ZFillFormatProxy : public ZCoreObject<oldapi::VuxFillFormat>, public IVuxFillFormatEx {
public:
    // Appends fill (referenced) to the targets. There is no removal.
    HRESULT AddTarget(oldapi::VuxFillFormat* fill);
    size_t targetCount() const { return m_targets.size(); }

    // The object carries two interfaces, and code such as _fillOf and _fillExOf reaches each of
    // them by query, so a proxy used as a target has to answer for both.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    // oldapi::VuxFillFormat
    HRESULT setBackground() override;
    HRESULT oneColorGradient(int32_t style, int32_t variant, float degree) override;
    HRESULT setPatterned(int32_t pattern) override;
    HRESULT presetGradient(int32_t style, int32_t variant, int32_t preset) override;
    HRESULT presetTextured(int32_t preset) override;
    HRESULT setSolid() override;
    HRESULT twoColorGradient(int32_t style, int32_t variant) override;
    HRESULT userPicture(const char16_t* file) override;
    // The string is only borrowed for the call: ZWFillFormat frees its BSTR as soon as this
    // returns.
    HRESULT userTextured(const char16_t* file) override;
    HRESULT get_BackColor(oldapi::VuxColorObject** out) override;
    HRESULT put_BackColor(oldapi::VuxColorObject* color) override;
    HRESULT get_ForeColor(oldapi::VuxColorObject** out) override;
    HRESULT put_ForeColor(oldapi::VuxColorObject* color) override;
    HRESULT get_GradientColorType(int32_t* out) override;
    HRESULT get_GradientDegree(float* out) override;
    HRESULT get_GradientStyle(int32_t* out) override;
    HRESULT get_GradientVariant(int32_t* out) override;
    HRESULT get_Pattern(int32_t* out) override;
    HRESULT get_PresetGradientType(int32_t* out) override;
    HRESULT get_PresetTexture(int32_t* out) override;
    // The caller owns the returned string and frees it with SysFreeString, as
    // GetCurrentTextureIndex does.
    HRESULT get_TextureName(int32_t arg, BSTR* out) override;
    HRESULT get_TextureType(int32_t* out) override;
    HRESULT get_Transparency(float* out) override;
    HRESULT put_Transparency(float value) override;
    HRESULT get_Type(int32_t* out) override;
    HRESULT get_Visible(int32_t* out) override;
    HRESULT put_Visible(int32_t value) override;
    // Not offered by the proxy: E_NOTIMPL.
    HRESULT get_TextureAlignment(int32_t* out) override;
    HRESULT put_TextureAlignment(int32_t value) override;
    HRESULT get_TextureHorizontalScale(float* out) override;
    HRESULT put_TextureHorizontalScale(float value) override;
    HRESULT get_TextureVerticalScale(float* out) override;
    HRESULT put_TextureVerticalScale(float value) override;
    HRESULT get_TextureOffsetX(float* out) override;
    HRESULT put_TextureOffsetX(float value) override;
    HRESULT get_TextureOffsetY(float* out) override;
    HRESULT put_TextureOffsetY(float value) override;
    HRESULT get_TextureTile(int32_t* out) override;
    HRESULT put_TextureTile(int32_t value) override;
    HRESULT get_RotateWithObject(int32_t* out) override;
    HRESULT put_RotateWithObject(int32_t value) override;
    HRESULT get_PictureEffects(IUnknown** out) override;
    HRESULT get_GradientAngle(float* out) override;
    HRESULT put_GradientAngle(float value) override;
    HRESULT get_GradientStops(IUnknown** out) override;
    HRESULT get_TextureObject(IUnknown** out) override;

    // IVuxFillFormatEx
    HRESULT get_BlipFormat(int32_t* out) override;
    HRESULT put_BlipFormat(int32_t value) override;
    HRESULT get_StretchMode(int32_t* out) override;
    HRESULT put_StretchMode(int32_t value) override;
    HRESULT get_FillRect(int32_t* out) override;
    HRESULT put_FillRect(int32_t value) override;
    HRESULT get_TileRect(int32_t* out) override;
    HRESULT put_TileRect(int32_t value) override;
    // Returns its value directly, so it has no status to report a failure with and does not fit
    // the HRESULT member pointers of the helpers below; getFocus is the same.
    VuxGuid16 getBlipId() override;
    HRESULT get_Flip(int32_t* out) override;
    HRESULT put_Flip(int32_t value) override;
    HRESULT get_Dpi(int32_t* out) override;
    HRESULT put_Dpi(int32_t value) override;
    HRESULT get_ShadeType(int32_t* out) override;
    double getFocus() override;
    HRESULT put_Focus(double value) override;
    // Not to be confused with get_TextureObject above, which the proxy does not offer:
    // GetCurrentTexture reads the texture through this one.
    HRESULT getTextureObject(IUnknown** out) override;
    HRESULT setTextureObject(IUnknown* texture) override;
    // ApplyTexture chooses between this and setTextureObject by the preset flag of the texture
    // info.
    HRESULT setPresetTexture(IUnknown* texture) override;
    HRESULT setPictureObject(IUnknown* picture) override;
    HRESULT setGradientStops(IUnknown* stops) override;
    HRESULT beginEdit() override;
    HRESULT endEdit() override;
    HRESULT cancelEdit() override;
    HRESULT setTileFlag(int16_t value) override;
    HRESULT getTileFlag(int16_t* out) override;
    HRESULT setRotateWithShape(int16_t value) override;
    HRESULT getRotateWithShape(int16_t* out) override;
    HRESULT getTransparencyEx(float* out) override;
    HRESULT setTransparencyEx(float value) override;
    HRESULT getPreviewObject(IUnknown** out) override;

protected:
    // Protected, so instances come from the zbase::ZComObject wrapper's CreateInstance.
    ZFillFormatProxy() = default;
    ~ZFillFormatProxy() override;

private:
    using Fill = oldapi::VuxFillFormat;
    using FillEx = IVuxFillFormatEx;

    // Two packs are needed: P is deduced from the member pointer and A from the arguments, so an
    // argument may convert to the parameter type. With one shared pack, any difference between the
    // two would fail to compile.
    template <class... P, class... A>
    HRESULT _fanOut(HRESULT (Fill::*op)(P...), A... args);
    template <class... P, class... A>
    HRESULT _first(HRESULT (Fill::*op)(P...), A... args);
    // Takes int32_t getters only, since the mixed marker has to fit the value returned; float,
    // string and object getters cannot pass through it.
    HRESULT _common(HRESULT (Fill::*op)(int32_t*), int32_t* out);
    template <class... P, class... A>
    HRESULT _extFanOut(HRESULT (FillEx::*op)(P...), A... args);
    template <class... P, class... A>
    HRESULT _extFirst(HRESULT (FillEx::*op)(P...), A... args);

    // Raw pointers, so the vector itself neither adds nor drops references; whatever changes this
    // list must balance them by hand and keep the order.
    std::vector<Fill*> m_targets;  // each referenced
};
