#include "obj_prop_ex.h"

#include <cstring>
#include <new>

#include "fixed_mem_pool2.h"

static_assert(sizeof(ZObjPropEx) <= ZFixedMemPool2::kBlockSize, "a property fits a pool block");

ZObjPropEx* ZObjPropEx::create(int32_t id) {
    void* block = ZFixedMemPool2::instance().allocate();
    return block ? ::new (block) ZObjPropEx(id) : nullptr;
}

void ZObjPropEx::operator delete(void* block) { ZFixedMemPool2::instance().release(block); }

ZObjPropEx::~ZObjPropEx() { _dropData(); }

void ZObjPropEx::_dropData() {
    if (m_kind == kComplex) delete[] m_data;
    m_kind = kPlain;
    m_value = 0;
}

void ZObjPropEx::setValue(uint32_t value, Kind kind) {
    _dropData();
    m_kind = kind == kComplex ? kPlain : kind;
    m_size = 4;
    m_value = value;
}

bool ZObjPropEx::setData(const uint8_t* data, uint32_t size) {
    uint8_t* copy = nullptr;
    if (size) {
        // Zero bytes after the data end any text read from it with a whole
        // zero unit, also when the data stop inside a unit.
        const size_t pad = 2 + (size & 1);
        copy = new (std::nothrow) uint8_t[size_t(size) + pad];
        if (!copy) return false;
        std::memcpy(copy, data, size);
        std::memset(copy + size, 0, pad);
    }
    _dropData();
    m_kind = kComplex;
    m_size = size;
    m_data = copy;
    return true;
}
