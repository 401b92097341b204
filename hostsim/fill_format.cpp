/*
 * Reads and writes the fill of one or more shapes through their property maps, where a fill is the
 * set of keys beginning with "fill". Working getters go through _int, _float or _first from the
 * held ids to the shapes; the first two merge several shapes into one value or a mixed marker.
 * Working setters end in _set, which changes every shape it finds or none and logs one line. A
 * texture is stored as a name and a hex identifier and turned back into an object on request.
 * beginEdit opens a session whose writes cancelEdit can undo.
 */
#include "fill_format.h"

#include "host.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"
#include "texture_object.h"
#include "texture_source.h"

namespace hostsim {

namespace {

// The fill properties of a shape: every key that begins with "fill".
bool isFillKey(const QString& key) { return key.startsWith(QLatin1String("fill")); }

// Copies the values, so later writes to the shape do not reach the snapshot that beginEdit keeps.
QVariantMap fillPropsOf(const Shape& s) {
    QVariantMap out;
    for (auto it = s.props.constBegin(); it != s.props.constEnd(); ++it)
        if (isFillKey(it.key())) out.insert(it.key(), it.value());
    return out;
}

// The reverse of the hex text _setTexture stores: "0a1b" gives bytes 0x0a and 0x1b with the rest
// zero. Bytes beyond the identifier's size are dropped.
TextureObject::Identifier identifierFromText(const QString& text) {
    TextureObject::Identifier id{};
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    for (int i = 0; i < bytes.size() && i < int(id.size()); ++i) id[size_t(i)] = uint8_t(bytes[i]);
    return id;
}

}  // namespace

// Ids are held instead of shape pointers, so an id whose shape is gone is skipped by the loops
// below. ofRange only changes how the log names the target.
FillFormat::FillFormat(Host* host, const QVector<int>& ids, bool ofRange) : m_host(host), m_ids(ids), m_ofRange(ofRange) {}

HRESULT FillFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The two older-interface ids and IUnknown share one base pointer, which keeps the object's
    // COM identity the same for each query.
    if (iid == iids::IUnknown || iid == iids::VuxFillFormat || iid == iids::IZCoreObject)
        *out = static_cast<oldapi::VuxFillFormat*>(this);
    else if (iid == iids::IVuxFillFormatEx)
        *out = static_cast<IVuxFillFormatEx*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t FillFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// The first shape found decides, even when it lacks the key; later ids are then not asked.
QVariant FillFormat::_first(const char* key) const {
    for (int id : m_ids)
        if (const Shape* s = m_host->model.read(id)) return propValue(*s, key);
    return QVariant();
}

// Merges one integer property over the shapes: values 2, 2 give 2, and 2, 5 give kMixed. The loop
// is wrapped in a lambda and handed to rangeAnswers with the shapes' version, the ids, the key and
// the default.
HRESULT FillFormat::_int(const char* key, int def, int32_t* out) {
    if (!out) return status::kPointer;
    const auto ask = [&] {
        bool any = false;
        int32_t common = 0;
        for (int id : m_ids) {
            int32_t value = def;
            if (!readIntProp(m_host, id, key, def, value)) continue;
            // Once common is kMixed it stays so: a differing value sets it again and an equal one
            // changes nothing.
            if (!any)
                common = value;
            else if (common != value)
                common = fillvalue::kMixed;
            any = true;
        }
        // A double holds each int32_t exactly, so the cast back below loses nothing.
        return RangeAnswers::Answer{any ? 0 : status::kFail, any, double(common)};
    };
    const RangeAnswers::Answer a = m_host->rangeAnswers.get(m_host->model.shapes.version(), m_ids, "FillFormat", key, def, ask);
    // With no readable shape the caller's variable is left as it was and the result is kFail.
    if (a.gave) *out = int32_t(a.value);
    return a.hr;
}

// Merges like _int, but straight into *out, which serves as the running value. Values are narrowed
// to float before they are compared, so the comparison is between floats on both sides.
HRESULT FillFormat::_float(const char* key, double def, float* out) {
    if (!out) return status::kPointer;
    bool any = false;
    for (int id : m_ids) {
        const Shape* s = m_host->model.read(id);
        if (!s) continue;
        const QVariant v = propValue(*s, key);
        const float value = float(v.isValid() ? v.toDouble() : def);
        if (!any)
            *out = value;
        else if (*out != value)
            *out = float(fillvalue::kMixed);
        any = true;
    }
    return any ? 0 : status::kFail;
}

// Works in two passes: the first finds the shapes and checks for a refusal, the second writes. A
// refusal by the last shape therefore still leaves the first one untouched. Ids without a shape
// are passed over, and finding none at all is a failure.
HRESULT FillFormat::_set(const char* op, const QVariantMap& values, const QStringList& remove) {
    QStringList names;
    QVector<Shape*> shapes;
    for (int id : m_ids)
        if (Shape* s = m_host->model.find(id)) {
            // A shape that refuses fill changes fails the whole write, which changes nothing.
            if (s->props.value(QStringLiteral("fillrefuse")).toInt() != 0) return status::kFail;
            shapes.append(s);
            names << s->name;
        }
    if (shapes.isEmpty()) return status::kFail;
    for (Shape* s : shapes) {
        // Removal comes first, so a key named in both lists ends up with its new value.
        for (const QString& k : remove) s->props.remove(k);
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) s->props.insert(it.key(), it.value());
    }
    QStringList args;
    // The map iterates in key order, not in the order a setter lists its values. Hiding the fill
    // of shapes A and B as a range logs "fill range:A,B put_Visible fillVisible=0".
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        args << QStringLiteral("%1=%2").arg(it.key(), it.value().toString());
    const QString target = (m_ofRange ? QStringLiteral("range:") : QString()) + names.join(QLatin1Char(','));
    m_host->log.add(QStringLiteral("fill %1 %2%3").arg(target, QLatin1String(op),
                                                        args.isEmpty() ? QString() : QLatin1Char(' ') + args.join(QLatin1Char(' '))));
    return 0;
}

// Copies the texture's name and identifier into the properties; the object is held for the length
// of this call and the shapes keep no reference to it.
HRESULT FillFormat::_setTexture(const char* op, IUnknown* texture) {
    zv_comptr<IVuxTextureObject> t;
    if (!texture || FAILED(texture->QueryInterface(iids::IVuxTextureObject, t.putVoid())) || !t) return status::kInvalidArg;
    BSTR name = nullptr;
    t->getName(&name);
    TextureObject::Identifier id{};
    t->getIdentifier(id.data());
    const QString idText = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(id.data()), int(id.size())).toHex());
    // The operation name also picks the stored texture type, 1 for setPresetTexture and 2
    // otherwise, so it is more than log text.
    const bool preset = qstrcmp(op, "setPresetTexture") == 0;
    // The file and preset number of an earlier texture are removed, since they would describe a
    // texture the shape no longer has.
    const HRESULT hr = _set(op,
                            {{QStringLiteral("fillType"), kTextured},
                             {QStringLiteral("fillTexture"), qstringFromBstr(name)},
                             {QStringLiteral("fillTextureId"), idText},
                             {QStringLiteral("fillTextureType"), preset ? 1 : 2}},
                            {QStringLiteral("fillTextureFile"), QStringLiteral("fillPresetTexture")});
    SysFreeString(name);
    return hr;
}

// Only fillType changes. Pattern, gradient and texture keys of the earlier fill stay on the shape,
// which is why the texture getters check the type before they use a stored name. The same goes for
// setSolid.
HRESULT FillFormat::setBackground() { return _set("setBackground", {{QStringLiteral("fillType"), kBackground}}); }

// Colour type 1 marks this gradient; twoColorGradient writes 2 and presetGradient 3. The degree is
// widened to double, which is exact, so get_GradientDegree narrows it back to the same float.
HRESULT FillFormat::oneColorGradient(int32_t style, int32_t variant, float degree) {
    return _set("oneColorGradient", {{QStringLiteral("fillType"), kGradient},
                                     {QStringLiteral("fillGradientColorType"), 1},
                                     {QStringLiteral("fillGradientStyle"), style},
                                     {QStringLiteral("fillGradientVariant"), variant},
                                     {QStringLiteral("fillGradientDegree"), double(degree)}});
}

HRESULT FillFormat::setPatterned(int32_t pattern) {
    return _set("setPatterned", {{QStringLiteral("fillType"), kPatterned}, {QStringLiteral("fillPattern"), pattern}});
}

// The preset's number is stored as given, beside style and variant; no stops or colours are worked
// out from it.
HRESULT FillFormat::presetGradient(int32_t style, int32_t variant, int32_t preset) {
    return _set("presetGradient", {{QStringLiteral("fillType"), kGradient},
                                   {QStringLiteral("fillGradientColorType"), 3},
                                   {QStringLiteral("fillGradientStyle"), style},
                                   {QStringLiteral("fillGradientVariant"), variant},
                                   {QStringLiteral("fillPresetGradient"), preset}});
}

HRESULT FillFormat::presetTextured(int32_t preset) {
    // Preset N is the texture source's N-th texture.
    const std::vector<TextureObject*>& list = m_host->dialogs.textures.textures;
    // The lower bound is tested before the cast, as a negative number would turn into a huge
    // size_t. With 24 textures, 1 reads index 0, 24 reads index 23, and 0 or 25 is refused.
    if (preset < 1 || size_t(preset) > list.size()) return status::kInvalidArg;
    const TextureObject* t = list[size_t(preset - 1)];
    // Name and identifier are stored beside the number, so getTextureObject can find the texture
    // without knowing the preset.
    return _set("presetTextured", {{QStringLiteral("fillType"), kTextured},
                                   {QStringLiteral("fillPresetTexture"), preset},
                                   {QStringLiteral("fillTexture"), t->name},
                                   {QStringLiteral("fillTextureId"), t->identifierText()},
                                   {QStringLiteral("fillTextureType"), 1}},
                {QStringLiteral("fillTextureFile")});
}

HRESULT FillFormat::setSolid() { return _set("setSolid", {{QStringLiteral("fillType"), kSolid}}); }

HRESULT FillFormat::twoColorGradient(int32_t style, int32_t variant) {
    return _set("twoColorGradient", {{QStringLiteral("fillType"), kGradient},
                                     {QStringLiteral("fillGradientColorType"), 2},
                                     {QStringLiteral("fillGradientStyle"), style},
                                     {QStringLiteral("fillGradientVariant"), variant}});
}

HRESULT FillFormat::userPicture(const char16_t* file) {
    const QString path = qstringFromBstr(file);
    // Checked ahead of _set, so a refused path changes no shape and logs no fill line. What gets
    // stored is the path, not the image.
    if (!readableImage(path)) return status::kFail;
    return _set("userPicture", {{QStringLiteral("fillType"), kPicture}, {QStringLiteral("fillPicture"), path}});
}

// The path serves as both texture name and file. The old identifier is removed, so
// getTextureObject then searches with an empty identifier and this name.
HRESULT FillFormat::userTextured(const char16_t* file) {
    const QString path = qstringFromBstr(file);
    if (!readableImage(path)) return status::kFail;
    return _set("userTextured",
                {{QStringLiteral("fillType"), kTextured},
                 {QStringLiteral("fillTexture"), path},
                 {QStringLiteral("fillTextureFile"), path},
                 {QStringLiteral("fillTextureType"), 2}},
                {QStringLiteral("fillTextureId"), QStringLiteral("fillPresetTexture")});
}

// Colours are host colour objects, which the stand-in does not make.
HRESULT FillFormat::get_BackColor(oldapi::VuxColorObject** out) {
    // The pointer is cleared although the call fails, so a caller never releases a leftover value.
    if (out) *out = nullptr;
    return status::kNotImpl;
}

HRESULT FillFormat::put_BackColor(oldapi::VuxColorObject*) { return status::kNotImpl; }

HRESULT FillFormat::get_ForeColor(oldapi::VuxColorObject** out) {
    if (out) *out = nullptr;
    return status::kNotImpl;
}

HRESULT FillFormat::put_ForeColor(oldapi::VuxColorObject*) { return status::kNotImpl; }

// The second argument stands in for the property on a shape that lacks it, so a shape with the key
// at 0 and one without it agree and are not mixed.
HRESULT FillFormat::get_GradientColorType(int32_t* out) { return _int("fillGradientColorType", 0, out); }

HRESULT FillFormat::get_GradientDegree(float* out) { return _float("fillGradientDegree", 0.0, out); }

HRESULT FillFormat::get_GradientStyle(int32_t* out) { return _int("fillGradientStyle", 0, out); }

HRESULT FillFormat::get_GradientVariant(int32_t* out) { return _int("fillGradientVariant", 0, out); }

HRESULT FillFormat::get_Pattern(int32_t* out) { return _int("fillPattern", 0, out); }

HRESULT FillFormat::get_PresetGradientType(int32_t* out) { return _int("fillPresetGradient", 0, out); }

HRESULT FillFormat::get_PresetTexture(int32_t* out) { return _int("fillPresetTexture", 0, out); }

// The index is ignored. The type is merged over all the shapes while the name comes from the first
// one found. S_FALSE_ is not a failure code, so a caller has to test the returned string for null.
HRESULT FillFormat::get_TextureName(int32_t, BSTR* out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Only a texture fill has a texture name.
    int32_t type = 0;
    const QString name = _first("fillTexture").toString();
    if (FAILED(get_Type(&type)) || type != kTextured || name.isEmpty()) return status::S_FALSE_;
    *out = bstrFromQString(name);
    return 0;
}

HRESULT FillFormat::get_TextureType(int32_t* out) { return _int("fillTextureType", 0, out); }

HRESULT FillFormat::get_Transparency(float* out) { return _float("fillTransparency", 0.0, out); }

HRESULT FillFormat::put_Transparency(float value) {
    return _set("put_Transparency", {{QStringLiteral("fillTransparency"), double(value)}});
}

// A shape with no fillType counts as solid, so a solid shape and an untouched one give kSolid
// together.
HRESULT FillFormat::get_Type(int32_t* out) { return _int("fillType", kSolid, out); }

// -1 is true in COM automation, so a shape without the key reads as visible.
HRESULT FillFormat::get_Visible(int32_t* out) { return _int("fillVisible", -1, out); }

HRESULT FillFormat::put_Visible(int32_t value) { return _set("put_Visible", {{QStringLiteral("fillVisible"), value}}); }

HRESULT FillFormat::get_TextureAlignment(int32_t* out) { return _int("fillTextureAlignment", 0, out); }

HRESULT FillFormat::put_TextureAlignment(int32_t value) {
    return _set("put_TextureAlignment", {{QStringLiteral("fillTextureAlignment"), value}});
}

// Both scales default to 1.0 and both offsets to 0.0: a shape without these keys reads as unscaled
// and unshifted.
HRESULT FillFormat::get_TextureHorizontalScale(float* out) { return _float("fillTextureHScale", 1.0, out); }

HRESULT FillFormat::put_TextureHorizontalScale(float value) {
    return _set("put_TextureHorizontalScale", {{QStringLiteral("fillTextureHScale"), double(value)}});
}

HRESULT FillFormat::get_TextureVerticalScale(float* out) { return _float("fillTextureVScale", 1.0, out); }

HRESULT FillFormat::put_TextureVerticalScale(float value) {
    return _set("put_TextureVerticalScale", {{QStringLiteral("fillTextureVScale"), double(value)}});
}

HRESULT FillFormat::get_TextureOffsetX(float* out) { return _float("fillTextureOffsetX", 0.0, out); }

HRESULT FillFormat::put_TextureOffsetX(float value) {
    return _set("put_TextureOffsetX", {{QStringLiteral("fillTextureOffsetX"), double(value)}});
}

HRESULT FillFormat::get_TextureOffsetY(float* out) { return _float("fillTextureOffsetY", 0.0, out); }

HRESULT FillFormat::put_TextureOffsetY(float value) {
    return _set("put_TextureOffsetY", {{QStringLiteral("fillTextureOffsetY"), double(value)}});
}

// Shares the key fillTile with getTileFlag and setTileFlag, so a write through either pair is seen
// by the other. fillRotate is shared in the same way by the RotateWithObject and RotateWithShape
// methods.
HRESULT FillFormat::get_TextureTile(int32_t* out) { return _int("fillTile", 0, out); }

HRESULT FillFormat::put_TextureTile(int32_t value) { return _set("put_TextureTile", {{QStringLiteral("fillTile"), value}}); }

HRESULT FillFormat::get_RotateWithObject(int32_t* out) { return _int("fillRotate", 0, out); }

HRESULT FillFormat::put_RotateWithObject(int32_t value) {
    return _set("put_RotateWithObject", {{QStringLiteral("fillRotate"), value}});
}

HRESULT FillFormat::get_PictureEffects(IUnknown** out) {
    if (out) *out = nullptr;
    return status::kNotImpl;
}

HRESULT FillFormat::get_GradientAngle(float* out) { return _float("fillGradientAngle", 0.0, out); }

HRESULT FillFormat::put_GradientAngle(float value) {
    return _set("put_GradientAngle", {{QStringLiteral("fillGradientAngle"), double(value)}});
}

HRESULT FillFormat::get_GradientStops(IUnknown** out) {
    if (out) *out = nullptr;
    return status::kNotImpl;
}

HRESULT FillFormat::get_TextureObject(IUnknown** out) { return getTextureObject(out); }

HRESULT FillFormat::get_BlipFormat(int32_t* out) { return _int("fillBlipFormat", 0, out); }

HRESULT FillFormat::put_BlipFormat(int32_t value) { return _set("put_BlipFormat", {{QStringLiteral("fillBlipFormat"), value}}); }

HRESULT FillFormat::get_StretchMode(int32_t* out) { return _int("fillStretchMode", 0, out); }

HRESULT FillFormat::put_StretchMode(int32_t value) {
    return _set("put_StretchMode", {{QStringLiteral("fillStretchMode"), value}});
}

HRESULT FillFormat::get_FillRect(int32_t* out) { return _int("fillRect", 0, out); }

HRESULT FillFormat::put_FillRect(int32_t value) { return _set("put_FillRect", {{QStringLiteral("fillRect"), value}}); }

HRESULT FillFormat::get_TileRect(int32_t* out) { return _int("fillTileRect", 0, out); }

HRESULT FillFormat::put_TileRect(int32_t value) { return _set("put_TileRect", {{QStringLiteral("fillTileRect"), value}}); }

// Packs the first shape's sixteen identifier bytes into two words, lowest byte first: bytes 01 02
// followed by zeros give lo = 0x0201.
VuxGuid16 FillFormat::getBlipId() {
    const TextureObject::Identifier id = identifierFromText(_first("fillTextureId").toString());
    VuxGuid16 g;
    for (size_t i = 0; i < 8; ++i) {
        // Widened before the shift, because a byte promotes to int and the shift goes up to 56
        // bits.
        g.lo |= uint64_t(id[i]) << (8 * i);
        g.hi |= uint64_t(id[i + 8]) << (8 * i);
    }
    return g;
}

HRESULT FillFormat::get_Flip(int32_t* out) { return _int("fillFlip", 0, out); }

HRESULT FillFormat::put_Flip(int32_t value) { return _set("put_Flip", {{QStringLiteral("fillFlip"), value}}); }

HRESULT FillFormat::get_Dpi(int32_t* out) { return _int("fillDpi", 96, out); }

HRESULT FillFormat::put_Dpi(int32_t value) { return _set("put_Dpi", {{QStringLiteral("fillDpi"), value}}); }

HRESULT FillFormat::get_ShadeType(int32_t* out) { return _int("fillShadeType", 0, out); }

// There is no result code here: the first shape found decides, differing shapes are not marked as
// mixed, and a missing shape or key reads as 0.0.
double FillFormat::getFocus() { return _first("fillFocus").toDouble(); }

HRESULT FillFormat::put_Focus(double value) { return _set("put_Focus", {{QStringLiteral("fillFocus"), value}}); }

HRESULT FillFormat::getTextureObject(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    int32_t type = 0;
    // Shapes of differing fill types merge to kMixed, which fails this test, so a texture is given
    // only when the merged type is textured.
    if (FAILED(get_Type(&type)) || type != kTextured) return status::kFail;
    const QString idText = _first("fillTextureId").toString();
    const QString name = _first("fillTexture").toString();
    if (idText.isEmpty() && name.isEmpty()) return status::kFail;
    TextureObject* t = m_host->dialogs.textures.find(idText, name);
    if (t) {
        // The source keeps its own reference to a listed texture, so the caller's has to be added.
        // The new object below is handed over with the reference it is created with.
        t->AddRef();
    } else {
        // A texture the source does not list (a file texture): the fill's own object.
        t = new TextureObject(name, identifierFromText(idText), texturekind::kUserFile, 0);
    }
    *out = static_cast<IVuxTextureObject*>(t);
    return 0;
}

HRESULT FillFormat::setTextureObject(IUnknown* texture) { return _setTexture("setTextureObject", texture); }

HRESULT FillFormat::setPresetTexture(IUnknown* texture) { return _setTexture("setPresetTexture", texture); }

// The picture is only tested for null; the type is the one property written, and fillPicture keeps
// its value.
HRESULT FillFormat::setPictureObject(IUnknown* picture) {
    if (!picture) return status::kInvalidArg;
    return _set("setPictureObject", {{QStringLiteral("fillType"), kPicture}});
}

HRESULT FillFormat::setGradientStops(IUnknown*) { return status::kNotImpl; }

// Writes made during an edit go straight to the shapes; the session merely holds the earlier fill
// keys for cancelEdit. A second call replaces the snapshot, so a cancel then returns to the later
// state.
HRESULT FillFormat::beginEdit() {
    m_editSnapshot.clear();
    for (int id : m_ids)
        if (const Shape* s = m_host->model.read(id)) m_editSnapshot.insert(id, fillPropsOf(*s));
    m_editing = true;
    return 0;
}

// Keeps the edits by dropping the snapshot. Without an open session nothing happens and S_FALSE_
// says so.
HRESULT FillFormat::endEdit() {
    if (!m_editing) return status::S_FALSE_;
    m_editing = false;
    m_editSnapshot.clear();
    return 0;
}

HRESULT FillFormat::cancelEdit() {
    if (!m_editing) return status::S_FALSE_;
    for (auto it = m_editSnapshot.constBegin(); it != m_editSnapshot.constEnd(); ++it) {
        // Looked up again by id, since a shape may have been removed after beginEdit.
        Shape* s = m_host->model.find(it.key());
        if (!s) continue;
        // All fill keys go before the old ones return; otherwise a key first written during the
        // edit would remain. keys() is a separate list, so removing from the map does not disturb
        // the loop.
        for (const QString& k : s->props.keys())
            if (isFillKey(k)) s->props.remove(k);
        for (auto p = it.value().constBegin(); p != it.value().constEnd(); ++p) s->props.insert(p.key(), p.value());
    }
    m_editing = false;
    m_editSnapshot.clear();
    return 0;
}

HRESULT FillFormat::setTileFlag(int16_t value) { return _set("setTileFlag", {{QStringLiteral("fillTile"), int(value)}}); }

// Read through a 32-bit local because _int writes an int32_t and the caller's variable has only 16
// bits. On failure that variable is left alone.
HRESULT FillFormat::getTileFlag(int16_t* out) {
    int32_t v = 0;
    const HRESULT hr = _int("fillTile", 0, &v);
    if (out && SUCCEEDED(hr)) *out = int16_t(v);
    return out ? hr : status::kPointer;
}

HRESULT FillFormat::setRotateWithShape(int16_t value) {
    return _set("setRotateWithShape", {{QStringLiteral("fillRotate"), int(value)}});
}

HRESULT FillFormat::getRotateWithShape(int16_t* out) {
    int32_t v = 0;
    const HRESULT hr = _int("fillRotate", 0, &v);
    if (out && SUCCEEDED(hr)) *out = int16_t(v);
    return out ? hr : status::kPointer;
}

HRESULT FillFormat::getTransparencyEx(float* out) { return get_Transparency(out); }

HRESULT FillFormat::setTransparencyEx(float value) { return put_Transparency(value); }

HRESULT FillFormat::getPreviewObject(IUnknown** out) {
    if (out) *out = nullptr;
    return status::kNotImpl;
}

// Writes the type alone, without the companion keys that setters such as setPatterned store with
// it.
HRESULT FillFormat::put_FillType(int32_t type) { return _set("put_FillType", {{QStringLiteral("fillType"), type}}); }

}  // namespace hostsim
