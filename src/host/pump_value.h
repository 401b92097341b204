// A data pump's values as the host's user interface hands them: typed
// variants, one of them possibly a reference to another, and the host's
// conversion between their types.
#pragma once
#include <QString>
#include <cstdint>

#include "status.h"

namespace omath { struct EquationInsertMethod; }

namespace pumpvt {
constexpr uint16_t kEmpty = 0;
constexpr uint16_t kNull = 1;
constexpr uint16_t kI4 = 3;
constexpr uint16_t kR8 = 5;
constexpr uint16_t kString = 8;
constexpr uint16_t kError = 10;
constexpr uint16_t kBool = 11;
constexpr uint16_t kUnknown = 13;
constexpr uint16_t kI8 = 20;
constexpr uint16_t kByRefVariant = 0x400C;
// An equation instruction list, carried as its own typed object.
constexpr uint16_t kEquationList = 0x0FE1;
}  // namespace pumpvt

// The error a pump gives for a parameter it does not have.
constexpr int32_t kPumpParamNotFound = int32_t(0x80020004u);

struct PumpValue {
    uint16_t vt = pumpvt::kEmpty;
    // I4, I8, bool (0 or -1), error code, or for the by-reference kind not used.
    int64_t integer = 0;
    double real = 0.0;
    QString text;
    // The variant a by-reference value points to (not owned; may be null).
    const PumpValue* ref = nullptr;
    // The raw 64-bit payload (an address the caller owns, for one).
    uint64_t payload = 0;
    // The list of a kEquationList value (the caller's; may be null).
    const omath::EquationInsertMethod* equationList = nullptr;

    static PumpValue ofInt(int32_t v) {
        PumpValue p;
        p.vt = pumpvt::kI4;
        p.integer = v;
        p.payload = uint64_t(uint32_t(v));
        return p;
    }
    static PumpValue ofReal(double v) {
        PumpValue p;
        p.vt = pumpvt::kR8;
        p.real = v;
        return p;
    }
    static PumpValue ofString(const QString& v) {
        PumpValue p;
        p.vt = pumpvt::kString;
        p.text = v;
        return p;
    }
    static PumpValue ofEquationList(const omath::EquationInsertMethod* list) {
        PumpValue p;
        p.vt = pumpvt::kEquationList;
        p.equationList = list;
        return p;
    }
    static PumpValue ofRef(const PumpValue* to) {
        PumpValue p;
        p.vt = pumpvt::kByRefVariant;
        p.ref = to;
        return p;
    }
};

// The host's type conversion: 0, or 0x80020005 (type mismatch) when the value
// cannot become the type.
HRESULT pumpChangeType(const PumpValue& in, uint16_t vt, PumpValue* out);
