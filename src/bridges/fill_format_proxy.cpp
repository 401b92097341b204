/*
 * Presents a group of fill formats as a single one. A change is passed on to the targets collected
 * by AddTarget, while a question is answered by the first target or, for some integer properties,
 * by comparing the targets and reporting kMixed when they differ. The private templates and
 * _common hold these patterns, and the forwarding operations only choose one and name the member
 * to call. Extension operations first query a target for IVuxFillFormatEx. Targets are added
 * before the proxy is used, because without them the forwarded getters fail and the forwarded
 * setters succeed without effect.
 */
#include "bridges/fill_format_proxy.h"

namespace {

// The value getFocus reports: the proxy has no focus of its own.
constexpr double kNoFocus = -2147467263.0;

}  // namespace

// Gives back the one reference AddTarget took for each entry.
ZFillFormatProxy::~ZFillFormatProxy() {
    for (Fill* t : m_targets) t->Release();
    m_targets.clear();
}

// The order of the calls matters: the fill added first is the one that _first, _common and
// _extFirst ask. Duplicates are not filtered out, so a fill added twice holds two references and
// receives each change twice.
HRESULT ZFillFormatProxy::AddTarget(oldapi::VuxFillFormat* fill) {
    if (!fill) return status::kInvalidArg;
    fill->AddRef();
    m_targets.push_back(fill);
    return status::S_OK_;
}

HRESULT ZFillFormatProxy::_InternalQueryInterface(const GUID& iid, void** out) {
    // These ids share one pointer, so a query for IUnknown gives the same address each time, which
    // COM relies on to tell whether two interfaces belong to one object.
    if (iid == iids::IUnknown || iid == iids::VuxFillFormat || iid == iids::IZCoreObject) {
        *out = static_cast<Fill*>(this);
        return status::S_OK_;
    }
    // The cast selects the FillEx base, whose address can differ from that of the Fill base. No
    // reference is added in this method.
    if (iid == iids::IVuxFillFormatEx) {
        *out = static_cast<FillEx*>(this);
        return status::S_OK_;
    }
    *out = nullptr;
    return status::kNoInterface;
}

// ---- The forms of the operations -------------------------------------------------------

// Every target in order, whatever each answers: one fill that refuses a value
// must not keep the others from taking it.
template <class... P, class... A>
HRESULT ZFillFormatProxy::_fanOut(HRESULT (Fill::*op)(P...), A... args) {
    // P is deduced from the member's signature and A from the arguments, so the two may differ by
    // an implicit conversion. Each target gets the same arguments, which means that a pointer
    // argument refers to one object shared by the whole group. With no targets this still returns
    // success.
    for (Fill* t : m_targets) (t->*op)(args...);
    return status::S_OK_;
}

// The first target's answer, so that a failure is not taken for a value.
template <class... P, class... A>
HRESULT ZFillFormatProxy::_first(HRESULT (Fill::*op)(P...), A... args) {
    // front() on an empty vector is undefined, so this check has to come first.
    if (m_targets.empty()) return status::kFail;
    return (m_targets.front()->*op)(args...);
}

// The first target's value, or kMixed as soon as a later target has another.
// Each later target is compared with the first only. A later target that
// cannot tell its value leaves the common value unknown, which reads as mixed.
HRESULT ZFillFormatProxy::_common(HRESULT (Fill::*op)(int32_t*), int32_t* out) {
    // Having no targets is reported before a null out is.
    if (m_targets.empty()) return status::kFail;
    if (!out) return status::kPointer;
    // The first target writes straight into *out, which then serves as the value to compare with.
    // If it fails, its status is returned and later targets are not asked.
    const HRESULT hr = (m_targets.front()->*op)(out);
    if (FAILED(hr)) return hr;
    // Starts at 1 because target 0 has already answered. With values 2, 2, 5 the second target
    // matches, the third does not, and the result is kMixed. A single target skips the loop and
    // its value stands.
    for (size_t i = 1; i < m_targets.size(); ++i) {
        // Preset so that a target which reports success without writing a value counts as
        // different from an ordinary first value.
        int32_t value = fillvalue::kMixed;
        if (FAILED((m_targets[i]->*op)(&value)) || value != *out) {
            *out = fillvalue::kMixed;
            // Once two targets differ, no later one can make the value common again.
            break;
        }
    }
    return status::S_OK_;
}

// The extension of each target, asked for each call and let go after it;
// targets without one are passed over.
template <class... P, class... A>
HRESULT ZFillFormatProxy::_extFanOut(HRESULT (FillEx::*op)(P...), A... args) {
    // The pointer is declared inside the loop so that each extension is released before the next
    // target is asked. The status of each call is dropped, and the result is success even if no
    // target has the extension.
    for (Fill* t : m_targets) {
        zv_comptr<FillEx> ex;
        if (SUCCEEDED(t->QueryInterface(iids::IVuxFillFormatEx, ex.putVoid())) && ex) (ex.get()->*op)(args...);
    }
    return status::S_OK_;
}

template <class... P, class... A>
HRESULT ZFillFormatProxy::_extFirst(HRESULT (FillEx::*op)(P...), A... args) {
    // Unlike _extFanOut, a missing extension is a failure here, because there would be no value to
    // return. Later targets are not tried in place of the first.
    if (m_targets.empty()) return status::kFail;
    zv_comptr<FillEx> ex;
    if (FAILED(m_targets.front()->QueryInterface(iids::IVuxFillFormatEx, ex.putVoid())) || !ex)
        return status::kFail;
    // ex keeps the extension alive until the call has returned.
    return (ex.get()->*op)(args...);
}

// ---- oldapi::VuxFillFormat ---------------------------------------------------------------

HRESULT ZFillFormatProxy::setBackground() { return _fanOut(&Fill::setBackground); }
HRESULT ZFillFormatProxy::oneColorGradient(int32_t style, int32_t variant, float degree) {
    return _fanOut(&Fill::oneColorGradient, style, variant, degree);
}
HRESULT ZFillFormatProxy::setPatterned(int32_t pattern) { return _fanOut(&Fill::setPatterned, pattern); }
HRESULT ZFillFormatProxy::presetGradient(int32_t style, int32_t variant, int32_t preset) {
    return _fanOut(&Fill::presetGradient, style, variant, preset);
}
HRESULT ZFillFormatProxy::presetTextured(int32_t preset) { return _fanOut(&Fill::presetTextured, preset); }
HRESULT ZFillFormatProxy::setSolid() { return _fanOut(&Fill::setSolid); }
HRESULT ZFillFormatProxy::twoColorGradient(int32_t style, int32_t variant) {
    return _fanOut(&Fill::twoColorGradient, style, variant);
}
HRESULT ZFillFormatProxy::userPicture(const char16_t* file) { return _fanOut(&Fill::userPicture, file); }
HRESULT ZFillFormatProxy::userTextured(const char16_t* file) { return _fanOut(&Fill::userTextured, file); }
// Colours are objects, and _common compares only int32_t values, so the first target's colour
// stands for the group even when the others differ.
HRESULT ZFillFormatProxy::get_BackColor(oldapi::VuxColorObject** out) { return _first(&Fill::get_BackColor, out); }
HRESULT ZFillFormatProxy::put_BackColor(oldapi::VuxColorObject* color) { return _fanOut(&Fill::put_BackColor, color); }
HRESULT ZFillFormatProxy::get_ForeColor(oldapi::VuxColorObject** out) { return _first(&Fill::get_ForeColor, out); }
HRESULT ZFillFormatProxy::put_ForeColor(oldapi::VuxColorObject* color) { return _fanOut(&Fill::put_ForeColor, color); }
HRESULT ZFillFormatProxy::get_GradientColorType(int32_t* out) { return _common(&Fill::get_GradientColorType, out); }
// A float property, so it is likewise taken from the first target and never compared.
HRESULT ZFillFormatProxy::get_GradientDegree(float* out) { return _first(&Fill::get_GradientDegree, out); }
HRESULT ZFillFormatProxy::get_GradientStyle(int32_t* out) { return _common(&Fill::get_GradientStyle, out); }
// Although this is an integer, it is not compared: variants 1 and 3 read as 1, not as kMixed.
HRESULT ZFillFormatProxy::get_GradientVariant(int32_t* out) { return _first(&Fill::get_GradientVariant, out); }
HRESULT ZFillFormatProxy::get_Pattern(int32_t* out) { return _common(&Fill::get_Pattern, out); }
HRESULT ZFillFormatProxy::get_PresetGradientType(int32_t* out) { return _common(&Fill::get_PresetGradientType, out); }
HRESULT ZFillFormatProxy::get_PresetTexture(int32_t* out) { return _common(&Fill::get_PresetTexture, out); }
HRESULT ZFillFormatProxy::get_TextureName(int32_t arg, BSTR* out) { return _first(&Fill::get_TextureName, arg, out); }
HRESULT ZFillFormatProxy::get_TextureType(int32_t* out) { return _common(&Fill::get_TextureType, out); }
HRESULT ZFillFormatProxy::get_Transparency(float* out) { return _first(&Fill::get_Transparency, out); }
HRESULT ZFillFormatProxy::put_Transparency(float value) { return _fanOut(&Fill::put_Transparency, value); }
HRESULT ZFillFormatProxy::get_Type(int32_t* out) { return _common(&Fill::get_Type, out); }
HRESULT ZFillFormatProxy::get_Visible(int32_t* out) { return _common(&Fill::get_Visible, out); }
HRESULT ZFillFormatProxy::put_Visible(int32_t value) { return _fanOut(&Fill::put_Visible, value); }

// From here to the end of this section the targets are not consulted, even if they support the
// property. Out parameters are not written, so a caller must check the status before using its
// variable.
HRESULT ZFillFormatProxy::get_TextureAlignment(int32_t*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_TextureAlignment(int32_t) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_TextureHorizontalScale(float*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_TextureHorizontalScale(float) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_TextureVerticalScale(float*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_TextureVerticalScale(float) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_TextureOffsetX(float*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_TextureOffsetX(float) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_TextureOffsetY(float*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_TextureOffsetY(float) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_TextureTile(int32_t*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_TextureTile(int32_t) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_RotateWithObject(int32_t*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_RotateWithObject(int32_t) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_PictureEffects(IUnknown**) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_GradientAngle(float*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_GradientAngle(float) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_GradientStops(IUnknown**) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_TextureObject(IUnknown**) { return status::kNotImpl; }

// ---- IVuxFillFormatEx ------------------------------------------------------------------

HRESULT ZFillFormatProxy::get_BlipFormat(int32_t*) { return status::kNotImpl; }
// As with the texture properties above, the status is fixed and neither targets nor out parameters
// are touched.
HRESULT ZFillFormatProxy::put_BlipFormat(int32_t) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_StretchMode(int32_t*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_StretchMode(int32_t) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_FillRect(int32_t*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_FillRect(int32_t) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_TileRect(int32_t*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_TileRect(int32_t) { return status::kNotImpl; }
// There is no status to return, so the answer is a value-initialised id, whatever the targets
// hold.
VuxGuid16 ZFillFormatProxy::getBlipId() { return VuxGuid16{}; }
HRESULT ZFillFormatProxy::get_Flip(int32_t*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_Flip(int32_t) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_Dpi(int32_t*) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::put_Dpi(int32_t) { return status::kNotImpl; }
HRESULT ZFillFormatProxy::get_ShadeType(int32_t*) { return status::kNotImpl; }
// The return type leaves no room for a status, so a caller has to compare the result with this
// constant.
double ZFillFormatProxy::getFocus() { return kNoFocus; }
HRESULT ZFillFormatProxy::put_Focus(double) { return status::kNotImpl; }
// Needs the extension on the first target; otherwise it fails, even if a later target has one.
HRESULT ZFillFormatProxy::getTextureObject(IUnknown** out) { return _extFirst(&FillEx::getTextureObject, out); }
HRESULT ZFillFormatProxy::setTextureObject(IUnknown* texture) { return _extFanOut(&FillEx::setTextureObject, texture); }
HRESULT ZFillFormatProxy::setPresetTexture(IUnknown* texture) { return _extFanOut(&FillEx::setPresetTexture, texture); }
HRESULT ZFillFormatProxy::setPictureObject(IUnknown* picture) { return _extFanOut(&FillEx::setPictureObject, picture); }
HRESULT ZFillFormatProxy::setGradientStops(IUnknown* stops) { return _extFanOut(&FillEx::setGradientStops, stops); }
// The edit bracket has nothing to hold: every change already went to the targets.
HRESULT ZFillFormatProxy::beginEdit() { return status::S_OK_; }
HRESULT ZFillFormatProxy::endEdit() { return status::S_OK_; }
// Takes nothing back: values set since beginEdit stay in the targets.
HRESULT ZFillFormatProxy::cancelEdit() { return status::S_OK_; }
HRESULT ZFillFormatProxy::setTileFlag(int16_t value) { return _extFanOut(&FillEx::setTileFlag, value); }
HRESULT ZFillFormatProxy::getTileFlag(int16_t* out) { return _extFirst(&FillEx::getTileFlag, out); }
HRESULT ZFillFormatProxy::setRotateWithShape(int16_t value) { return _extFanOut(&FillEx::setRotateWithShape, value); }
HRESULT ZFillFormatProxy::getRotateWithShape(int16_t* out) { return _extFirst(&FillEx::getRotateWithShape, out); }
// Fails when the first target lacks the extension, whereas get_Transparency needs only the base
// interface.
HRESULT ZFillFormatProxy::getTransparencyEx(float* out) { return _extFirst(&FillEx::getTransparencyEx, out); }
// Targets without the extension keep their old value, while put_Transparency is sent to the whole
// group.
HRESULT ZFillFormatProxy::setTransparencyEx(float value) { return _extFanOut(&FillEx::setTransparencyEx, value); }
// Reports a plain failure, not kNotImpl, and leaves the out parameter unwritten.
HRESULT ZFillFormatProxy::getPreviewObject(IUnknown**) { return status::kFail; }
