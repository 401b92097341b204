/*
 * Serves command parameters from four separate stores: numbered values, named values, typed
 * parameters and one unnamed typed parameter. SetData feeds the numbered store alone, and the
 * group and flags play no part in a lookup.
 */
#include "data_pump.h"

namespace hostsim {

HRESULT DataPump::GetData(const GUID*, uint32_t paramId, uint32_t, QVariant* value) {
    if (!value) return status::kPointer;
    auto it = values.constFind(paramId);
    if (it == values.constEnd()) return status::S_FALSE_;  // missing: the value keeps its content
    *value = it.value();
    return 0;
}

HRESULT DataPump::SetData(const GUID*, uint32_t paramId, const QVariant& value) {
    values.insert(paramId, value);
    return 0;
}

}  // namespace hostsim

namespace hostsim {

// Unlike the two QVariant getters, this resets the output before looking, so a missing parameter
// leaves an empty PumpValue. A null name asks for the unnamed value.
HRESULT DataPump::getParam(const char16_t* name, PumpValue* out) {
    if (!out) return status::kPointer;
    *out = PumpValue();
    if (!name) {
        if (unnamed.vt == pumpvt::kEmpty) return kPumpParamNotFound;
        *out = unnamed;
        return 0;
    }
    auto it = params.constFind(QString::fromUtf16(name));
    if (it == params.constEnd()) return kPumpParamNotFound;
    *out = it.value();
    return 0;
}

HRESULT DataPump::GetNamedData(const QString& name, QVariant* value) {
    if (!value) return status::kPointer;
    auto it = named.constFind(name);
    if (it == named.constEnd()) return status::S_FALSE_;  // missing: the value keeps its content
    *value = it.value();
    return 0;
}

}  // namespace hostsim
