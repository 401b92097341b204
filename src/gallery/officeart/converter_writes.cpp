/*
 * Puts converted values into a record's property bag and reads array properties out of a shape.
 * Scalars are widened to the bag's 64-bit slot, while strings and buffers become counted blocks
 * whose address fills it. Running out of memory is swallowed here, so a converter carries on with
 * its next property.
 */
#include "converter_writes.h"

#include <new>
#include <string>

#include "shape_property_table.h"

namespace converters {

namespace {

constexpr uint32_t kArrayHeaderSize = 6;

// Hands a fresh counted block to the bag, then drops the block's own reference.
void handOver(DgShapeNode* record, uint32_t key, void* block) {
    // A guard, so that the reference is dropped also when setProperty throws.
    struct Drop {
        void* p;
        ~Drop() { vux::ZPropertyBag::releaseCounted(p); }
    } drop{block};
    record->setProperty(key, int64_t(reinterpret_cast<uintptr_t>(block)));
}

}  // namespace

void writeValue(DgShapeNode* record, uint32_t key, uint32_t value) {
    try {
        record->setProperty(key, int64_t(value));
    } catch (const std::bad_alloc&) {
    }
}

// -1 fills all 64 bits of the slot here, where writeValue would store 0x00000000FFFFFFFF.
void writeSigned(DgShapeNode* record, uint32_t key, int32_t value) {
    try {
        record->setProperty(key, int64_t(value));
    } catch (const std::bad_alloc&) {
    }
}

void writeString(DgShapeNode* record, uint32_t key, const char16_t* text) {
    if (!text) return;
    const size_t n = std::char_traits<char16_t>::length(text);
    // A stored text is far below this; a longer one is not written.
    if (n >= 0x7FFFFFFFu / 2) return;
    try {
        // The length counts the terminating 0.
        handOver(record, key, vux::ZPropertyBag::newCounted(text, uint32_t(2 * (n + 1))));
    } catch (const std::bad_alloc&) {
    }
}

void writeBuffer(DgShapeNode* record, uint32_t key, const void* bytes, uint32_t size) {
    try {
        handOver(record, key, vux::ZPropertyBag::newCounted(bytes, size));
    } catch (const std::bad_alloc&) {
    }
}

PropertyArray::PropertyArray(const ZShapeEx* shape, int32_t id) {
    // m_prop stays set when a later check fails, and the destructor releases it. m_elements points
    // into its data, so the reference must last as long as the object.
    if (getComplexProp(shape, id, &m_prop) != status::S_OK_ || !m_prop) return;
    const ZObjPropEx* p = m_prop->prop();
    const uint8_t* data = p->data();
    if (p->kind() != ZObjPropEx::kComplex || !data || p->size() < kArrayHeaderSize) return;
    const uint32_t count = uint32_t(data[0] | data[1] << 8);
    const uint32_t elementSize = arrayElementSize(m_prop);
    // Worked in 64 bits so that the product cannot wrap: 3 elements of 8 bytes need a size of at
    // least 30.
    if (kArrayHeaderSize + uint64_t(count) * elementSize > p->size()) return;
    m_elements = data + kArrayHeaderSize;
    m_count = count;
    m_elementSize = elementSize;
}

PropertyArray::~PropertyArray() {
    if (m_prop) m_prop->release();
}

// n must be below count() and w inside the element, as neither is checked here. The cast through
// int16_t brings back the sign: bytes FE FF give -2.
int32_t PropertyArray::word16(uint32_t n, uint32_t w) const {
    const uint8_t* b = m_elements + size_t(n) * m_elementSize + size_t(w) * 2;
    return int16_t(uint16_t(b[0] | b[1] << 8));
}

int32_t PropertyArray::word32(uint32_t n, uint32_t w) const {
    const uint8_t* b = m_elements + size_t(n) * m_elementSize + size_t(w) * 4;
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

}  // namespace converters
