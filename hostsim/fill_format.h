/*
 * Presents the fill of one shape or several through two interfaces on one object with a single
 * reference count. The object has no field for a current fill value: it holds a Host pointer and
 * shape ids, and the values live in the shapes' properties. Public setters and getters can
 * therefore share the private helpers, which take a property key or a log word. Edit state is the
 * exception: the snapshot and the editing flag belong to this object, and reusable() reads both
 * together with the reference count.
 */
#pragma once
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <cstdint>

#include "../src/host/fill_format.h"

#include "core_object_part.h"

namespace hostsim {

// A forward declaration is enough, because this header only passes and stores a Host pointer; code
// that calls into Host needs its full definition.
class Host;

// The fill of one shape, or of a range (its setters go to every shape, its
// getters answer the shapes' common value or -2), over the shapes' stand-in
// properties.
class FillFormat final : public CoreObjectPart<oldapi::VuxFillFormat>, public IVuxFillFormatEx {
public:
    FillFormat(Host* host, const QVector<int>& ids, bool ofRange);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    // Returns the count after the increment, so the first call on a new object gives 2, and
    // reusable() is false until a matching Release.
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    // Held by one owner alone and as it was made: it can be handed out again.
    bool reusable() const { return m_ref == 1 && untouchedPart() && !m_editing && m_editSnapshot.isEmpty(); }

    // oldapi::VuxFillFormat
    HRESULT setBackground() override;
    HRESULT oneColorGradient(int32_t style, int32_t variant, float degree) override;
    HRESULT setPatterned(int32_t pattern) override;
    HRESULT presetGradient(int32_t style, int32_t variant, int32_t preset) override;
    HRESULT presetTextured(int32_t preset) override;
    HRESULT setSolid() override;
    HRESULT twoColorGradient(int32_t style, int32_t variant) override;
    HRESULT userPicture(const char16_t* file) override;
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
    HRESULT get_TextureName(int32_t arg, BSTR* out) override;
    HRESULT get_TextureType(int32_t* out) override;
    HRESULT get_Transparency(float* out) override;
    HRESULT put_Transparency(float value) override;
    // The fill type constants below are 1, 2, 3, 5, 6 and 7, so the mixed answer -2 cannot be
    // mistaken for one: a range with a solid (1) and a textured (6) shape answers -2.
    HRESULT get_Type(int32_t* out) override;
    HRESULT get_Visible(int32_t* out) override;
    HRESULT put_Visible(int32_t value) override;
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
    // Returns the value itself rather than a status, so a caller has no HRESULT to test here;
    // getFocus has the same form.
    VuxGuid16 getBlipId() override;
    HRESULT get_Flip(int32_t* out) override;
    HRESULT put_Flip(int32_t value) override;
    HRESULT get_Dpi(int32_t* out) override;
    HRESULT put_Dpi(int32_t value) override;
    HRESULT get_ShadeType(int32_t* out) override;
    double getFocus() override;
    HRESULT put_Focus(double value) override;
    HRESULT getTextureObject(IUnknown** out) override;
    HRESULT setTextureObject(IUnknown* texture) override;
    HRESULT setPresetTexture(IUnknown* texture) override;
    HRESULT setPictureObject(IUnknown* picture) override;
    HRESULT setGradientStops(IUnknown* stops) override;
    // Whichever call finishes the edit has to leave m_editing false and m_editSnapshot empty, or
    // reusable() keeps answering false.
    HRESULT beginEdit() override;
    HRESULT endEdit() override;
    HRESULT cancelEdit() override;
    // The flags here and in the next three methods are 16 bits wide, while get_TextureTile and
    // get_RotateWithObject write 32 bits, so their out variables are not interchangeable.
    HRESULT setTileFlag(int16_t value) override;
    HRESULT getTileFlag(int16_t* out) override;
    HRESULT setRotateWithShape(int16_t value) override;
    HRESULT getRotateWithShape(int16_t* out) override;
    HRESULT getTransparencyEx(float* out) override;
    HRESULT setTransparencyEx(float value) override;
    HRESULT getPreviewObject(IUnknown** out) override;
    HRESULT put_FillType(int32_t type) override;

    // The default fill type of a shape (solid) and the stand-in's fill types.
    static constexpr int32_t kSolid = 1, kPatterned = 2, kGradient = 3, kBackground = 5, kTextured = 6,
                             kPicture = 7;

private:
    // Private, so outside code can neither delete a fill nor put one on the stack; its lifetime
    // has to end through Release.
    ~FillFormat() override = default;
    // The common value of an integer property (-2 when the shapes differ).
    HRESULT _int(const char* key, int def, int32_t* out);
    // The default is a double but the result is a float, so a value such as 0.1 is rounded on the
    // way out, whereas -2 is exact in both types.
    HRESULT _float(const char* key, double def, float* out);
    // Writes the properties to every shape and logs "fill TARGET OP".
    HRESULT _set(const char* op, const QVariantMap& values, const QStringList& remove = {});
    HRESULT _setTexture(const char* op, IUnknown* texture);
    // Takes no default, unlike _int and _float: converting an invalid QVariant to a number gives
    // 0.
    QVariant _first(const char* key) const;
    // Not owned: the defaulted destructor leaves it alone, so the Host must outlive any use of the
    // fill.
    Host* m_host;
    QVector<int> m_ids;
    // Kept apart from m_ids because a range of one shape has the same single id as that shape
    // alone.
    bool m_ofRange;
    int32_t m_ref = 1;
    // isEmpty() counts shapes, not properties, so even an entry with an empty QVariantMap makes
    // reusable() false.
    QMap<int, QVariantMap> m_editSnapshot;  // the shapes' fill properties at beginEdit
    bool m_editing = false;
};

}  // namespace hostsim
