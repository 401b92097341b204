/*
 * Reads and writes WordArt settings that live in the props of the shapes whose ids the object
 * holds. No value is cached: each call looks the ids up in the model again and skips those that no
 * longer have a shape. The integer and tri-state settings go through _get and _put, while
 * tracking, a real number, and the vertical toggle have their own code. A setter checks for a
 * fault, then the range, and only then writes and logs shape by shape. allWordArt is a separate
 * test of a list of ids.
 */
#include "text_effect_format.h"

#include "host.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

// Lies outside the ranges accepted for alignment and the two presets, so it cannot be taken for
// one of their values.
constexpr int32_t kMixed = -2;

// What a WordArt has before anything is set: centred, plain-text shape,
// normal spacing.
struct EffectValue {
    const char* key;
    int32_t byDefault;
};
constexpr EffectValue kDefaults[] = {
    {"waAlignment", 2}, {"waNormalizedHeight", 0}, {"waPresetShape", 1}, {"waPresetTextEffect", 0},
    {"waRotatedChars", 0},
};
constexpr int32_t kLastAlignment = 6, kLastPresetShape = 40, kLastPresetTextEffect = 29;
constexpr double kDefaultTracking = 1.0, kMostTracking = 5.0;

// Compares the text of the keys, not their addresses; a key without an entry defaults to 0.
int32_t defaultOf(const char* key) {
    for (const EffectValue& e : kDefaults)
        if (qstrcmp(e.key, key) == 0) return e.byDefault;
    return 0;
}

QString opName(const char* op) { return QStringLiteral("TextEffect.") + QLatin1String(op); }

}  // namespace

QString TextEffectFormat::shapeName() const {
    // Looks at the first id alone: if its shape is gone the name is empty, even when later shapes
    // still exist.
    const Shape* s = m_ids.isEmpty() ? nullptr : m_host->model.read(m_ids.front());
    return s ? s->name : QString();
}

HRESULT TextEffectFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::TextEffect) return status::kNoInterface;
    *out = static_cast<oldapi::VuxTextEffectFormat*>(this);
    AddRef();
    return 0;
}

uint32_t TextEffectFormat::Release() {
    const int32_t n = --m_ref;
    // The count starts at 1 for the creator, and the destructor is private, so objects must live
    // on the heap and end here.
    if (n == 0) delete this;
    return uint32_t(n);
}

// Folds the shapes into one value: alignments 2 and 2 give 2, while 2 and 3 give kMixed at the
// first difference. With no shape left it fails and out keeps its old value.
HRESULT TextEffectFormat::_get(const char* op, const char* key, int32_t& out) {
    if (m_host->faults.shouldFail(opName(op))) return status::kFail;
    bool any = false;
    for (int id : m_ids) {
        const Shape* s = m_host->model.read(id);
        if (!s) continue;
        // An unset property reads as its default, so a shape never aligned agrees with one
        // explicitly set to 2.
        const int32_t v = intProp(*s, key, defaultOf(key));
        if (any && v != out) {
            out = kMixed;
            return 0;
        }
        out = v;
        any = true;
    }
    return any ? 0 : status::kFail;
}

HRESULT TextEffectFormat::_put(const char* op, const char* key, int32_t value, int32_t first, int32_t last) {
    if (m_host->faults.shouldFail(opName(op))) return status::kFail;
    // Checked before the loop, so a refused value changes no shape.
    if (value < first || value > last) return status::kInvalidArg;
    bool any = false;
    for (int id : m_ids) {
        Shape* s = m_host->model.find(id);
        if (!s) continue;
        s->props.insert(QLatin1String(key), value);
        m_host->log.add(QStringLiteral("texteffect %1 %2 %3").arg(s->name, QLatin1String(key)).arg(value));
        any = true;
    }
    // One written shape is enough for success; ids without a shape are passed over silently.
    return any ? 0 : status::kFail;
}

HRESULT TextEffectFormat::get_Alignment(int32_t& v) { return _get("get_Alignment", "waAlignment", v); }
HRESULT TextEffectFormat::put_Alignment(int32_t v) {
    return _put("put_Alignment", "waAlignment", v, 1, kLastAlignment);
}
HRESULT TextEffectFormat::get_NormalizedHeight(oldapi::VuxTriState& v) {
    return _get("get_NormalizedHeight", "waNormalizedHeight", v);
}
HRESULT TextEffectFormat::put_NormalizedHeight(oldapi::VuxTriState v) {
    // The bounds are passed as first and last, which relies on kVuxTrue being numerically no
    // greater than kVuxFalse; swapping them would refuse both values.
    return _put("put_NormalizedHeight", "waNormalizedHeight", v, oldapi::kVuxTrue, oldapi::kVuxFalse);
}
HRESULT TextEffectFormat::get_PresetShape(int32_t& v) { return _get("get_PresetShape", "waPresetShape", v); }
HRESULT TextEffectFormat::put_PresetShape(int32_t v) {
    return _put("put_PresetShape", "waPresetShape", v, 1, kLastPresetShape);
}
HRESULT TextEffectFormat::get_PresetTextEffect(int32_t& v) {
    return _get("get_PresetTextEffect", "waPresetTextEffect", v);
}
HRESULT TextEffectFormat::put_PresetTextEffect(int32_t v) {
    return _put("put_PresetTextEffect", "waPresetTextEffect", v, 0, kLastPresetTextEffect);
}
HRESULT TextEffectFormat::get_RotatedChars(oldapi::VuxTriState& v) {
    return _get("get_RotatedChars", "waRotatedChars", v);
}
HRESULT TextEffectFormat::put_RotatedChars(oldapi::VuxTriState v) {
    return _put("put_RotatedChars", "waRotatedChars", v, oldapi::kVuxTrue, oldapi::kVuxFalse);
}

HRESULT TextEffectFormat::get_Tracking(float& v) {
    if (m_host->faults.shouldFail(opName("get_Tracking"))) return status::kFail;
    // Reads through the same model lookup as _get, with 1.0 standing in for shapes that have no
    // tracking set.
    return commonRealProp(m_ids, [this](int id) { return m_host->model.read(id); }, "waTracking", kDefaultTracking, v);
}

HRESULT TextEffectFormat::put_Tracking(float v) {
    if (m_host->faults.shouldFail(opName("put_Tracking"))) return status::kFail;
    // Written as a negated range test so that NaN is refused too, since its comparisons are false;
    // 5.0 passes and 5.1 does not.
    if (!(v >= 0.0f && v <= kMostTracking)) return status::kInvalidArg;
    bool any = false;
    for (int id : m_ids) {
        Shape* s = m_host->model.find(id);
        if (!s) continue;
        s->props.insert(QStringLiteral("waTracking"), double(v));
        m_host->log.add(QStringLiteral("texteffect %1 waTracking %2").arg(s->name).arg(double(v)));
        any = true;
    }
    return any ? 0 : status::kFail;
}

HRESULT TextEffectFormat::ToggleVerticalText() {
    if (m_host->faults.shouldFail(opName("ToggleVerticalText"))) return status::kFail;
    bool any = false;
    for (int id : m_ids) {
        Shape* s = m_host->model.find(id);
        if (!s) continue;
        // Each shape flips by its own state, so a range with one rotated and one unrotated shape
        // stays mixed, with the two exchanged.
        const int32_t now = intProp(*s, "waRotatedChars") == oldapi::kVuxTrue ? oldapi::kVuxFalse : oldapi::kVuxTrue;
        s->props.insert(QStringLiteral("waRotatedChars"), now);
        m_host->log.add(QStringLiteral("texteffect %1 waRotatedChars %2").arg(s->name).arg(now));
        any = true;
    }
    return any ? 0 : status::kFail;
}

}  // namespace hostsim

namespace hostsim {

namespace {
constexpr int32_t kWordArtType = 15;
}  // namespace

bool allWordArt(Host* host, const QVector<int>& ids) {
    for (int id : ids) {
        ShapeRef* ref = host->shapeRef(id);
        int32_t type = 0;
        // A missing shape or a failed type query counts as not being a WordArt, so one stale id
        // makes the whole answer false.
        if (!ref || FAILED(ref->get_Type(type)) || type != kWordArtType) return false;
    }
    return !ids.isEmpty();
}

}  // namespace hostsim
