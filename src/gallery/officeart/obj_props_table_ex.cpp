/*
 * Keeps one counted property object per id, where a later entry with the same id replaces the
 * earlier. add fills the object before it touches the map, whose reference lasts until replacement
 * or clear. Flags are not stored singly: sixteen share one integer property, and booleanFlag turns
 * a flag's pseudo id into that property's id and a bit for getBool and getProp.
 * resolveSchemeColours rewrites stored colours in place.
 */
#include "obj_props_table_ex.h"

#include <new>

namespace {

// Colour properties that may hold a scheme index.
constexpr int32_t kColourIds[] = {0x0181, 0x0183, 0x0185, 0x01C0, 0x01C2, 0x01C3, 0x0201,
                                  0x0202, 0x0203, 0x0287, 0x0288, 0x010C, 0x010D, 0x010E};
constexpr uint32_t kSchemeIndexBit = 0x08000000;

}  // namespace

ZObjPropsTableEx::~ZObjPropsTableEx() { clear(); }

void ZObjPropsTableEx::clear() {
    for (auto& entry : m_props) entry.second->release();
    m_props.clear();
}

HRESULT ZObjPropsTableEx::add(uint16_t opid, uint32_t op, const uint8_t* data) {
    const int32_t id = opid & kIdMask;
    ZObjPropEx* prop = ZObjPropEx::create(id);
    if (!prop) return status::kInvalidArg;
    // For a complex entry op is the byte count of data, and zero bytes with null data are
    // accepted; otherwise op is the value itself.
    if (opid & kComplexBit) {
        if ((op && !data) || !prop->setData(data, op)) {
            prop->release();
            return status::kInvalidArg;
        }
    } else {
        prop->setValue(op, (opid & kBlipIdBit) ? ZObjPropEx::kBlipIndex : ZObjPropEx::kPlain);
    }
    // The old object goes only once the new one stands in its place.
    try {
        ZObjPropEx*& slot = m_props[id];
        if (slot) slot->release();
        slot = prop;
    } catch (const std::bad_alloc&) {
        prop->release();
        return status::kInvalidArg;
    }
    return status::S_OK_;
}

HRESULT ZObjPropsTableEx::get(int32_t id, ZObjPropEx** out) const {
    if (!out) return status::kPointer;
    *out = nullptr;
    const auto it = m_props.find(id);
    if (it == m_props.end()) return status::kNoInterface;
    it->second->addRef();
    *out = it->second;
    return status::S_OK_;
}

HRESULT ZObjPropsTableEx::getInt(int32_t id, uint32_t* value) const {
    if (!value) return status::kPointer;
    const auto it = m_props.find(id);
    if (it == m_props.end()) return status::kNoInterface;
    *value = it->second->value();
    return status::S_OK_;
}

// Ids are grouped by 64 and the top 16 of a group name flags, counted down from the set's id: 443
// is group 6, place 59, so the set is 447 and the bit 4.
bool ZObjPropsTableEx::booleanFlag(int32_t pseudoId, int32_t* set, uint32_t* bit) {
    if (pseudoId < 0) return false;
    const int32_t group = pseudoId / 64;
    if (pseudoId % 64 < 48 || group >= 15) return false;
    const int32_t s = group == 0 ? 0 : group * 64 + 63;
    const uint32_t b = uint32_t(s - pseudoId) & 0xFF;
    // A set holds 16 flags: group 0's ids would name bits 193 to 208.
    if (b >= 16) return false;
    *set = s;
    *bit = b;
    return true;
}

HRESULT ZObjPropsTableEx::getBool(int32_t pseudoId, uint32_t* value) const {
    if (!value) return status::kPointer;
    int32_t set = 0;
    uint32_t bit = 0;
    if (!booleanFlag(pseudoId, &set, &bit)) return status::kInvalidArg;
    uint32_t flags = 0;
    // The upper half says which flags are set: bit 4 counts only if bit 20 is on. A complex
    // property reads as 0, hence as not set.
    if (getInt(set, &flags) != 0 || !(flags & (1u << (16 + bit)))) return status::kNoInterface;
    *value = (flags >> bit) & 1;
    return status::S_OK_;
}

HRESULT ZObjPropsTableEx::getProp(int32_t id, ZObjPropEx** out) const {
    if (!out) return status::kPointer;
    *out = nullptr;
    int32_t set = 0;
    uint32_t bit = 0;
    // A set's own id, such as 447, also names its bit 0, so it yields that flag here; the whole
    // set comes from get or getInt.
    if (!booleanFlag(id, &set, &bit)) return get(id, out);
    uint32_t value = 0;
    const HRESULT hr = getBool(id, &value);
    if (hr != 0) return hr;
    ZObjPropEx* prop = ZObjPropEx::create(id);
    if (!prop) return status::kOutOfMemory;
    prop->setValue(value, ZObjPropEx::kPlain);
    *out = prop;
    return status::S_OK_;
}

void ZObjPropsTableEx::resolveSchemeColours(const uint32_t* colours, uint32_t count) {
    for (int32_t id : kColourIds) {
        const auto it = m_props.find(id);
        if (it == m_props.end() || it->second->kind() == ZObjPropEx::kComplex) continue;
        ZObjPropEx* prop = it->second;
        uint32_t value = prop->value();
        if (!(value & kSchemeIndexBit)) continue;
        value &= ~kSchemeIndexBit;
        // An index outside the scheme stays as a number without the bit: with count 8, 0x08000002
        // becomes colours[2] but 0x08000009 becomes 9.
        if (colours && value < count) value = colours[value];
        prop->setValue(value, ZObjPropEx::Kind(prop->kind()));
    }
}
