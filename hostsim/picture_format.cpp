#include "hostsim.h"

namespace hostsim {

namespace {

constexpr double kDefaultLevel = 0.5;
constexpr float kMixed = -2.0f;

bool isPicture(const Shape& s) { return s.type == shapetype::kPicture; }

double levelOf(const Shape& s, const char* key) {
    const QVariant v = s.props.value(QLatin1String(key));
    return v.isValid() ? v.toDouble() : kDefaultLevel;
}

}  // namespace

HRESULT PictureFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const bool answers = iid == iids::IUnknown || iid == iids::VuxPictureFormat ||
                         (m_hasPicture && iid == iids::IVuxPictureCompress);
    if (!answers) return status::kNoInterface;
    *out = static_cast<oldapi::VuxPictureFormat*>(this);
    AddRef();
    return 0;
}

uint32_t PictureFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT PictureFormat::_get(const char* key, float& v) const {
    v = kMixed;
    bool any = false;
    for (int id : m_ids) {
        const Shape* s = m_host->model.find(id);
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
        s->props.insert(QLatin1String(key), qBound(0.0, levelOf(*s, key) + double(d), 1.0));
        names << s->name;
    }
    m_host->log.add(QStringLiteral("picture %1 %2 %3").arg(QLatin1String(key)).arg(double(d)).arg(names.join(QLatin1Char(' '))));
    return 0;
}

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

HRESULT PictureFormat::get_Brightness(float& v) { return _get("brightness", v); }
HRESULT PictureFormat::get_Contrast(float& v) { return _get("contrast", v); }
HRESULT PictureFormat::IncrementBrightness(float d) { return _increment("brightness", "IncrementBrightness", d); }
HRESULT PictureFormat::IncrementContrast(float d) { return _increment("contrast", "IncrementContrast", d); }

}  // namespace hostsim
