// The writes every property converter makes into a shape record's bag, and
// the checked reading of array properties. A write that cannot be made
// (no memory, a key the bag refuses) leaves the bag as it was: converters
// never fail a build.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dg_shape_node.h"
#include "shape_ex.h"

namespace converters {

// A 32-bit value as read (zero-extended in the 64-bit slot).
void writeValue(DgShapeNode* record, uint32_t key, uint32_t value);
// A value the converter reads or computes as signed (sign-extended).
void writeSigned(DgShapeNode* record, uint32_t key, int32_t value);
// A host string of the text up to its first 0, in a counted block from the
// host's allocator; the bag keeps the only reference.
void writeString(DgShapeNode* record, uint32_t key, const char16_t* text);
// A shared byte buffer (keys below 0x100), owned as strings are.
void writeBuffer(DgShapeNode* record, uint32_t key, const void* bytes, uint32_t size);

// One present property copied as read.
struct RawCopy {
    int32_t id;
    uint32_t key;
};
template <size_t N>
void copyRaw(const ZShapeEx* shape, DgShapeNode* record, const RawCopy (&rows)[N]) {
    uint32_t v = 0;
    for (const RawCopy& r : rows)
        if (getIntProp(shape, r.id, &v)) writeValue(record, r.key, v);
}
// One flag copied when its set sets it.
template <size_t N>
void copyFlags(const ZShapeEx* shape, DgShapeNode* record, const RawCopy (&rows)[N]) {
    uint32_t v = 0;
    for (const RawCopy& r : rows)
        if (getBoolProp(shape, r.id, &v)) writeValue(record, r.key, v);
}

// An array property that passed the check: complex, at least its 6-byte
// header, and header plus nElems elements within its size. Anything else
// reads as absent, whatever its header claims.
class PropertyArray {
public:
    PropertyArray(const ZShapeEx* shape, int32_t id);
    ~PropertyArray();
    PropertyArray(const PropertyArray&) = delete;
    PropertyArray& operator=(const PropertyArray&) = delete;

    bool present() const { return m_elements != nullptr; }
    uint32_t count() const { return m_count; }
    uint32_t elementSize() const { return m_elementSize; }
    uint32_t bytes() const { return m_count * m_elementSize; }
    // The elements, after the header.
    const uint8_t* elements() const { return m_elements; }
    // The n-th element's signed 16-bit or 32-bit word w (little-endian).
    int32_t word16(uint32_t n, uint32_t w) const;
    int32_t word32(uint32_t n, uint32_t w) const;

private:
    ZShapePropEx* m_prop = nullptr;
    const uint8_t* m_elements = nullptr;
    uint32_t m_count = 0;
    uint32_t m_elementSize = 0;
};

}  // namespace converters
