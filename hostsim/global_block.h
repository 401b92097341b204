// A movable global memory block (_XGblAlloc): its bytes, its lock count and
// the stamp that tells a live handle from a freed one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace hostsim {

class GlobalBlock {
public:
    // Null when the memory cannot be had.
    static GlobalBlock* make(size_t size, bool zero);
    // The block behind a handle, null for null or for a block already freed.
    static GlobalBlock* fromHandle(void* handle);
    ~GlobalBlock();
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    uint8_t* data() { return m_data.get(); }
    size_t size() const { return m_size; }
    int locks = 0;

private:
    GlobalBlock(std::unique_ptr<uint8_t[]> data, size_t size);
    std::unique_ptr<uint8_t[]> m_data;
    size_t m_size;
};

}  // namespace hostsim
