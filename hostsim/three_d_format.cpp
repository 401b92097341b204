/*
 * Reads and writes the 3-D settings of a range's shapes as named properties. Setters go through
 * writeEvery, the numbered presets after a range check in _preset, and most getters reduce the
 * shapes to one number through commonValue in _read. get_Visible instead compares the shapes
 * itself, in a callable handed to the host's rangeAnswers. The last function answers for a single
 * drawing shape.
 */
#include "three_d_format.h"

#include "../src/host/effect_formats.h"
#include "drawing_shape.h"
#include "effect_values.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

HRESULT ThreeDFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::VuxThreeDFormat) return status::kNoInterface;
    *out = static_cast<oldapi::VuxThreeDFormat*>(this);
    AddRef();
    return 0;
}

uint32_t ThreeDFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ThreeDFormat::get_Visible(oldapi::VuxTriState& v) {
    // Set before the fault check, so a failed call still leaves the caller a defined value.
    v = oldapi::kVuxFalse;
    if (m_host->faults.shouldFail(QStringLiteral("ThreeD.get_Visible"))) return status::kFail;
    const auto ask = [&] {
        bool any = false;
        oldapi::VuxTriState common = oldapi::kVuxFalse;
        for (int id : m_ids) {
            int threeD = 0;
            // A shape whose property cannot be read is skipped and does not make the range mixed;
            // if none can be read, the answer stays kVuxFalse.
            if (!readIntProp(m_host, id, "threed", 0, threeD)) continue;
            const oldapi::VuxTriState mine = tri(threeD != 0);
            // The first shape that differs settles the answer: values 1, 0, 1 stop at the second
            // with kVuxMixed. Only zero against non-zero counts, so 1 and 2 agree.
            if (any && mine != common) return RangeAnswers::Answer{0, true, double(oldapi::kVuxMixed)};
            common = mine;
            any = true;
        }
        return RangeAnswers::Answer{0, true, double(common)};
    };
    v = oldapi::VuxTriState(m_host->rangeAnswers.get(m_host->model.shapes.version(), m_ids, "ThreeD", "threed", 0, ask).value);
    return 0;
}

}  // namespace hostsim

namespace hostsim {

namespace {
// The highest number _preset accepts for each setting; the lowest is 1 for them all.
constexpr int32_t kLastPreset = 20, kLastDirection = 9, kLastSoftness = 3, kLastMaterial = 4;
}  // namespace

// v is not written on a fault, so the callers start their double at 0 and hand back 0 along with
// the failure.
HRESULT ThreeDFormat::_read(const QString& fault, const char* key, double& v) {
    if (m_host->faults.shouldFail(fault)) return status::kFail;
    v = commonValue(m_host, m_ids, key, 0);
    return 0;
}

HRESULT ThreeDFormat::_preset(const char* op, const char* key, int32_t v, int32_t last) {
    // Checked before anything is written, so a refused number changes no shape: with a last of 9,
    // both 0 and 10 are refused.
    if (v < 1 || v > last) return status::kInvalidArg;
    return writeEvery(m_host, m_ids, "ThreeD", op, key, v);
}

HRESULT ThreeDFormat::put_Visible(oldapi::VuxTriState v) {
    return writeEvery(m_host, m_ids, "ThreeD", "put_Visible", "threed", v != 0 ? 1 : 0);
}

HRESULT ThreeDFormat::get_PresetThreeDFormat(int32_t& v) {
    double d = 0;
    const HRESULT hr = _read(QStringLiteral("ThreeD.get_PresetThreeDFormat"), "threedPreset", d);
    v = int32_t(d);
    return hr;
}

HRESULT ThreeDFormat::SetThreeDFormat(int32_t preset) {
    return _preset("SetThreeDFormat", "threedPreset", preset, kLastPreset);
}

HRESULT ThreeDFormat::get_Depth(float& v) {
    double d = 0;
    const HRESULT hr = _read(QStringLiteral("ThreeD.get_Depth"), "threedDepth", d);
    v = float(d);
    return hr;
}

HRESULT ThreeDFormat::put_Depth(float v) { return writeEvery(m_host, m_ids, "ThreeD", "put_Depth", "threedDepth", v); }

HRESULT ThreeDFormat::get_RotationX(float& v) {
    double d = 0;
    const HRESULT hr = _read(QStringLiteral("ThreeD.get_RotationX"), "threedRotX", d);
    v = float(d);
    return hr;
}

HRESULT ThreeDFormat::get_RotationY(float& v) {
    double d = 0;
    const HRESULT hr = _read(QStringLiteral("ThreeD.get_RotationY"), "threedRotY", d);
    v = float(d);
    return hr;
}

HRESULT ThreeDFormat::IncrementRotationX(float d) {
    // The closing true sets this apart from a plain write such as put_Depth: d is a change to the
    // angle, not a new angle.
    return writeEvery(m_host, m_ids, "ThreeD", "IncrementRotationX", "threedRotX", d, true);
}

HRESULT ThreeDFormat::IncrementRotationY(float d) {
    return writeEvery(m_host, m_ids, "ThreeD", "IncrementRotationY", "threedRotY", d, true);
}

HRESULT ThreeDFormat::SetExtrusionDirection(int32_t preset) {
    return _preset("SetExtrusionDirection", "threedExtrusion", preset, kLastDirection);
}

HRESULT ThreeDFormat::put_Perspective(oldapi::VuxTriState v) {
    // Stores kVuxTrue rather than the 1 that put_Visible stores, because get_Perspective casts the
    // stored number straight back to a tri-state.
    return writeEvery(m_host, m_ids, "ThreeD", "put_Perspective", "threedPerspective", v != 0 ? oldapi::kVuxTrue : 0);
}

HRESULT ThreeDFormat::put_PresetLightingDirection(int32_t v) {
    return _preset("put_PresetLightingDirection", "threedLighting", v, kLastDirection);
}

HRESULT ThreeDFormat::put_PresetLightingSoftness(int32_t v) {
    return _preset("put_PresetLightingSoftness", "threedSoftness", v, kLastSoftness);
}

HRESULT ThreeDFormat::put_PresetMaterial(int32_t v) {
    return _preset("put_PresetMaterial", "threedMaterial", v, kLastMaterial);
}

// The whole-number form of _read: the common value arrives as a double and the cast drops any
// fraction. On a fault v becomes 0.
HRESULT ThreeDFormat::_readInt(const QString& fault, const char* key, int32_t& v) {
    double d = 0;
    const HRESULT hr = _read(fault, key, d);
    v = int32_t(d);
    return hr;
}

HRESULT ThreeDFormat::get_ExtrusionDirection(int32_t& v) {
    return _readInt(QStringLiteral("ThreeD.get_ExtrusionDirection"), "threedExtrusion", v);
}

HRESULT ThreeDFormat::get_Perspective(oldapi::VuxTriState& v) {
    int32_t p = 0;
    const HRESULT hr = _readInt(QStringLiteral("ThreeD.get_Perspective"), "threedPerspective", p);
    v = oldapi::VuxTriState(p);
    return hr;
}

HRESULT ThreeDFormat::get_PresetLightingDirection(int32_t& v) {
    return _readInt(QStringLiteral("ThreeD.get_PresetLightingDirection"), "threedLighting", v);
}

HRESULT ThreeDFormat::get_PresetLightingSoftness(int32_t& v) {
    return _readInt(QStringLiteral("ThreeD.get_PresetLightingSoftness"), "threedSoftness", v);
}

HRESULT ThreeDFormat::get_PresetMaterial(int32_t& v) { return _readInt(QStringLiteral("ThreeD.get_PresetMaterial"), "threedMaterial", v); }

HRESULT ThreeDFormat::getShape3D(drawing::Shape3D* out) {
    if (!out) return status::kPointer;
    if (m_host->faults.shouldFail(QStringLiteral("ThreeD.getShape3D"))) return status::kFail;
    // Empty until a readable shape shows otherwise: one shape with threedEmpty at 0 is enough to
    // clear it, and a range without readable shapes is reported empty.
    bool empty = true;
    for (int id : m_ids) {
        const Shape* s = m_host->model.read(id);
        if (s && intProp(*s, "threedEmpty") == 0) empty = false;
    }
    out->empty = empty;
    return 0;
}

}  // namespace hostsim

QVariant ThreeDFormat_Imp::_has3dProp(drawing::AbstractShape* shape) {
    auto* mine = dynamic_cast<hostsim::DrawingShape*>(shape);
    const hostsim::Shape* s = mine && mine->ref() ? mine->ref()->shape() : nullptr;
    // An invalid QVariant, not false, tells that there is no answer. s is tested first because a
    // non-null s proves that mine and its ref can be followed to the host.
    if (!s || mine->ref()->host()->faults.shouldFail(QStringLiteral("_has3dProp"))) return QVariant();
    // has3d takes precedence and threed is only its fallback, so has3d at 0 with threed at 1 gives
    // false.
    return QVariant(hostsim::intProp(*s, "has3d", hostsim::intProp(*s, "threed")) != 0);
}
