// The host's conversion of a data pump's values between types.
#include "../src/host/pump_value.h"

#include <cmath>
#include <limits>

namespace {

// The standard COM code DISP_E_TYPEMISMATCH.
constexpr HRESULT kTypeMismatch = HRESULT(0x80020005u);

// Reads a value as a double for the numeric targets; false means it has no numeric reading. Text
// is tried as a number first, then as True or False in any case, with -1 for true as in COM.
bool _number(const PumpValue& in, double* out) {
    switch (in.vt) {
    case pumpvt::kEmpty: *out = 0; return true;
    case pumpvt::kI4:
    case pumpvt::kI8:
    case pumpvt::kBool: *out = double(in.integer); return true;
    case pumpvt::kR8: *out = in.real; return std::isfinite(in.real);
    case pumpvt::kString: {
        bool ok = false;
        *out = in.text.trimmed().toDouble(&ok);
        if (!ok && in.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) *out = -1, ok = true;
        if (!ok && in.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) *out = 0, ok = true;
        return ok;
    }
    default: return false;
    }
}

}  // namespace

HRESULT pumpChangeType(const PumpValue& in, uint16_t vt, PumpValue* out) {
    if (!out) return status::kPointer;
    // Follows one level of reference; a null reference converts as a default value, and a
    // reference to a reference is refused below.
    const PumpValue& v = in.vt == pumpvt::kByRefVariant ? (in.ref ? *in.ref : PumpValue()) : in;
    if (v.vt == pumpvt::kByRefVariant) return kTypeMismatch;
    // Built aside and stored only at the end, so a failed conversion leaves *out untouched.
    PumpValue r;
    r.vt = vt;
    double d = 0;
    switch (vt) {
    case pumpvt::kString:
        switch (v.vt) {
        case pumpvt::kEmpty: break;
        case pumpvt::kString: r.text = v.text; break;
        case pumpvt::kI4:
        case pumpvt::kI8: r.text = QString::number(v.integer); break;
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 becomes "0.3".
        case pumpvt::kR8: r.text = QString::number(v.real, 'g', 15); break;
        case pumpvt::kBool: r.text = v.integer ? QStringLiteral("True") : QStringLiteral("False"); break;
        default: return kTypeMismatch;
        }
        break;
    case pumpvt::kBool:
        if (!_number(v, &d)) return kTypeMismatch;
        r.integer = d != 0 ? -1 : 0;
        break;
    case pumpvt::kI4:
        if (!_number(v, &d)) return kTypeMismatch;
        // Rounds before the range test, with halves going to the even neighbour in the default
        // rounding mode: 2.5 gives 2, 3.5 gives 4, and 2147483647.4 still fits.
        d = std::nearbyint(d);
        if (d < double(std::numeric_limits<int32_t>::min()) || d > double(std::numeric_limits<int32_t>::max()))
            return kTypeMismatch;
        r.integer = int64_t(d);
        break;
    default:
        // Text, boolean and 32-bit integer are the only targets; even a real asked for as a real
        // ends here.
        return kTypeMismatch;
    }
    r.payload = uint64_t(r.integer);
    *out = r;
    return status::S_OK_;
}
