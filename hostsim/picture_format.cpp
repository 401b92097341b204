/*
 * Reads and changes picture settings over a list of shape ids, and resets the crop of a single
 * drawing shape. Operations on the list look each id up in the host's model, with read() to look
 * and find() to change, and skip ids that are gone or not pictures. Getters fold the values into
 * one and report a mixed value when they differ; the public setters go through shared helpers that
 * ask for an injected fault before touching a shape. Because of the skipping, a setter succeeds
 * even when no picture is left, whereas the value getters then fail.
 */
#include "picture_format.h"

#include "drawing_shape.h"
#include "host.h"
#include "shape.h"
#include "shape_props.h"

namespace hostsim {

namespace {

constexpr double kDefaultLevel = 0.5;
constexpr float kMixed = -2.0f;
constexpr int32_t kAutomaticColor = 1, kWashedOut = 4;

bool isPicture(const Shape& s) { return s.type == shapetype::kPicture; }

// An unset level counts as 0.5, so an untouched picture and one set to 0.5 read as equal.
double levelOf(const Shape& s, const char* key) {
    const QVariant v = s.props.value(QLatin1String(key));
    return v.isValid() ? v.toDouble() : kDefaultLevel;
}

}  // namespace

HRESULT PictureFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::VuxPictureFormatEx) {
        *out = static_cast<oldapi::VuxPictureFormatEx*>(this);
        AddRef();
        return 0;
    }
    // The crop interface is a base of its own and needs its own cast. It is refused without
    // m_hasPicture, as is the compress interface below, which is answered with the main format
    // pointer.
    if (m_hasPicture && iid == iids::VuxPictureCrop) {
        *out = static_cast<oldapi::VuxPictureCrop*>(this);
        AddRef();
        return 0;
    }
    const bool answers = iid == iids::IUnknown || iid == iids::VuxPictureFormat ||
                         (m_hasPicture && iid == iids::IVuxPictureCompress);
    if (!answers) return status::kNoInterface;
    *out = static_cast<oldapi::VuxPictureFormat*>(this);
    AddRef();
    return 0;
}

uint32_t PictureFormat::Release() {
    const int32_t n = --m_ref;
    // The count must be kept in n, because the member cannot be read after the delete.
    if (n == 0) delete this;
    return uint32_t(n);
}

// Levels 0.5, 0.5, 0.7 give -2 with success: mixed is an answer, not an error. Failure means that
// no id led to a picture, and v is -2 then too. The levels this class stores lie between 0 and 1,
// so they cannot be taken for the mixed value.
HRESULT PictureFormat::_get(const char* key, float& v) const {
    v = kMixed;
    bool any = false;
    for (int id : m_ids) {
        const Shape* s = m_host->model.read(id);
        if (!s || !isPicture(*s)) continue;
        const float level = float(levelOf(*s, key));
        if (any && level != v) {
            v = kMixed;
            return 0;
        }
        v = level;
        any = true;
    }
    return any ? 0 : status::kFail;
}

HRESULT PictureFormat::_increment(const char* key, const char* op, float d) {
    if (m_host->faults.shouldFail(QLatin1String(op))) return status::kFail;
    QStringList names;
    for (int id : m_ids) {
        Shape* s = m_host->model.find(id);
        if (!s || !isPicture(*s)) continue;
        // Each picture moves from its own level, so differences survive until a limit is met. An
        // unset picture raised by 0.25 stores 0.75; one at 0.9 raised by 0.2 stops at 1, and
        // lowering it by 0.2 then gives 0.8, not 0.9.
        s->props.insert(QLatin1String(key), qBound(0.0, levelOf(*s, key) + double(d), 1.0));
        names << s->name;
    }
    m_host->log.add(QStringLiteral("picture %1 %2 %3").arg(QLatin1String(key)).arg(double(d)).arg(names.join(QLatin1Char(' '))));
    return 0;
}

// The four sides share the one fault name put_Crop. The keys written here are apart from the srcl,
// srct, srcr and srcb fractions that PictureFill reads, so a crop set here does not alter that
// source rectangle.
HRESULT PictureFormat::_crop(const char* key, float v) {
    if (m_host->faults.shouldFail(QStringLiteral("put_Crop"))) return status::kFail;
    if (v < 0) return status::kInvalidArg;
    for (int id : m_ids) {
        Shape* s = m_host->model.find(id);
        if (!s || !isPicture(*s)) continue;
        // No crop is no property, so that an uncropped picture compares as a fresh one.
        if (v == 0)
            s->props.remove(QLatin1String(key));
        else
            s->props.insert(QLatin1String(key), double(v));
    }
    return 0;
}

HRESULT PictureFormat::put_CropLeft(float v) { return _crop("cropleft", v); }
HRESULT PictureFormat::put_CropTop(float v) { return _crop("croptop", v); }
HRESULT PictureFormat::put_CropRight(float v) { return _crop("cropright", v); }
HRESULT PictureFormat::put_CropBottom(float v) { return _crop("cropbottom", v); }
HRESULT PictureFormat::_set(const char* key, const char* op, const QVariant& v) {
    if (m_host->faults.shouldFail(QLatin1String(op))) return status::kFail;
    QStringList names;
    for (int id : m_ids) {
        Shape* s = m_host->model.find(id);
        if (!s || !isPicture(*s)) continue;
        s->props.insert(QLatin1String(key), v);
        names << s->name;
    }
    // QString::number keeps six significant digits, so a float 0.7 widened to double is logged as
    // 0.7 without a tail of rounding digits.
    const QString shown = v.type() == QVariant::Double ? QString::number(v.toDouble()) : v.toString();
    m_host->log.add(QStringLiteral("picture %1=%2 %3").arg(QLatin1String(key), shown, names.join(QLatin1Char(' '))));
    return 0;
}

HRESULT PictureFormat::put_Brightness(float v) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(v >= 0.0f && v <= 1.0f)) return status::kInvalidArg;
    return _set("brightness", "put_Brightness", double(v));
}

HRESULT PictureFormat::put_Contrast(float v) {
    if (!(v >= 0.0f && v <= 1.0f)) return status::kInvalidArg;
    return _set("contrast", "put_Contrast", double(v));
}

// Same folding as _get, for whole numbers: a picture without the property counts as 1, so it
// matches one explicitly set to 1.
HRESULT PictureFormat::get_ColorType(int32_t& v) {
    v = oldapi::kVuxMixed;
    bool any = false;
    for (int id : m_ids) {
        const Shape* s = m_host->model.read(id);
        if (!s || !isPicture(*s)) continue;
        const int32_t type = intProp(*s, "colortype", kAutomaticColor);
        if (any && type != v) {
            v = oldapi::kVuxMixed;
            return 0;
        }
        v = type;
        any = true;
    }
    return any ? 0 : status::kFail;
}

HRESULT PictureFormat::put_ColorType(int32_t v) {
    if (v < kAutomaticColor || v > kWashedOut) return status::kInvalidArg;
    return _set("colortype", "put_ColorType", v);
}

HRESULT PictureFormat::put_TransparentBackground(oldapi::VuxTriState v) {
    if (v != oldapi::kVuxTrue && v != oldapi::kVuxFalse) return status::kInvalidArg;
    // The property holds 1 or 0, not the tri-state value itself; a state other than true or false
    // was refused above.
    return _set("transparentbg", "put_TransparentBackground", v == oldapi::kVuxTrue ? 1 : 0);
}

HRESULT PictureFormat::put_TransparencyColor(int32_t rgb) {
    return _set("transparencycolor", "put_TransparencyColor", rgb);
}

// Removes only the effect list that PictureFill keeps. Brightness, contrast, colour type and the
// crop properties stay as they are.
HRESULT PictureFormat::Reset() {
    if (m_host->faults.shouldFail(QStringLiteral("PictureReset"))) return status::kFail;
    QStringList names;
    for (int id : m_ids) {
        Shape* s = m_host->model.find(id);
        if (!s || !isPicture(*s)) continue;
        s->props.remove(QStringLiteral("effects"));
        names << s->name;
    }
    m_host->log.add(QStringLiteral("picture reset %1").arg(names.join(QLatin1Char(' '))));
    return 0;
}

HRESULT PictureFormat::get_Brightness(float& v) { return _get("brightness", v); }
HRESULT PictureFormat::get_Contrast(float& v) { return _get("contrast", v); }
HRESULT PictureFormat::IncrementBrightness(float d) { return _increment("brightness", "IncrementBrightness", d); }
HRESULT PictureFormat::IncrementContrast(float d) { return _increment("contrast", "IncrementContrast", d); }

// A single picture with a non-zero nocrop turns the answer to 0 for the whole list. A list without
// pictures gives 1.
int32_t PictureFormat::cropFlag() {
    for (int id : m_ids)
        if (const Shape* s = m_host->model.read(id); s && s->type == shapetype::kPicture && intProp(*s, "nocrop"))
            return 0;
    return 1;
}

}  // namespace hostsim

HRESULT ResetShapeCrop(drawing::AbstractShape* shape) {
    // A null shape, or one that is not a DrawingShape, comes out of the cast as null and ends in
    // the failure below, before the host is needed.
    auto* drawing = dynamic_cast<hostsim::DrawingShape*>(shape);
    hostsim::Shape* s = drawing ? drawing->ref()->shape() : nullptr;
    if (!s) return status::kFail;
    hostsim::Host* host = drawing->ref()->host();
    if (host->faults.shouldFail(QStringLiteral("ResetShapeCrop"))) return status::kFail;
    // Removing the four fractions equals a crop of zero, since PictureFill reads a missing one as
    // 0. The cropleft family set by PictureFormat is left alone.
    for (const char* key : {"srcl", "srct", "srcr", "srcb"}) s->props.remove(QLatin1String(key));
    host->log.add(QStringLiteral("reset-crop %1").arg(s->name));
    return 0;
}
