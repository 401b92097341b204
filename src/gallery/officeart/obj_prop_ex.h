// One shape property: a plain value, a picture-store index or complex data
// that it owns. Property objects come from the process-wide block pool.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base_ref.h"

class ZObjPropEx final : public ZBaseRef {
public:
    enum Kind : uint32_t { kPlain = 0, kBlipIndex = 2, kComplex = 4 };

    // An empty property (id -1 when none is given), or null when the pool has no block.
    static ZObjPropEx* create(int32_t id = -1);
    static void operator delete(void* block);

    int32_t id() const { return m_id; }
    uint32_t kind() const { return m_kind; }
    uint32_t size() const { return m_size; }
    uint32_t value() const { return m_kind == kComplex ? 0 : m_value; }
    // Complex data (two zero bytes follow it), null for a plain value or no data.
    const uint8_t* data() const { return m_kind == kComplex ? m_data : nullptr; }

    void setValue(uint32_t value, Kind kind);
    // Copies size bytes; false when the memory cannot be had.
    bool setData(const uint8_t* data, uint32_t size);

private:
    explicit ZObjPropEx(int32_t id) : m_id(id) {}
    ~ZObjPropEx() override;
    void _dropData();

    int32_t m_id;
    uint32_t m_kind = kPlain;
    uint32_t m_size = 4;
    union {
        uint32_t m_value = 0;
        uint8_t* m_data;
    };
};
