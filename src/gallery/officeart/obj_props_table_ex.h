// The properties of one shape by id, as read from its property table records.
#pragma once
#include <cstdint>
#include <map>

#include "host/status.h"

#include "base_ref.h"
#include "obj_prop_ex.h"

class ZObjPropsTableEx final : public ZBaseRef {
public:
    static constexpr uint16_t kIdMask = 0x3FFF;
    static constexpr uint16_t kBlipIdBit = 0x4000;
    static constexpr uint16_t kComplexBit = 0x8000;

    ZObjPropsTableEx() = default;

    // Stores one property from its entry (opid, op) and, for a complex one
    // with op bytes, its data. 0, or E_INVALIDARG (no block, no memory, or
    // complex bytes missing) with the table as it was.
    HRESULT add(uint16_t opid, uint32_t op, const uint8_t* data);
    // 0 with a counted reference, or E_NOINTERFACE when absent.
    HRESULT get(int32_t id, ZObjPropEx** out) const;
    HRESULT getInt(int32_t id, uint32_t* value) const;
    // A flag of a boolean set by its pseudo id: 0 with 0 or 1; E_INVALIDARG
    // for an id that names no flag; E_NOINTERFACE when the set is absent or
    // does not set the flag.
    HRESULT getBool(int32_t pseudoId, uint32_t* value) const;
    // As get for an ordinary id; for a flag's pseudo id a new plain property
    // holding 0 or 1.
    HRESULT getProp(int32_t id, ZObjPropEx** out) const;
    // Replaces the scheme indexes of the colour properties by the scheme's colours.
    void resolveSchemeColours(const uint32_t* colours, uint32_t count);
    void clear();
    int count() const { return int(m_props.size()); }

    // The set that a flag's pseudo id belongs to and the flag's bit; false
    // when the id names no flag.
    static bool booleanFlag(int32_t pseudoId, int32_t* set, uint32_t* bit);

private:
    ~ZObjPropsTableEx() override;

    std::map<int32_t, ZObjPropEx*> m_props;
};
