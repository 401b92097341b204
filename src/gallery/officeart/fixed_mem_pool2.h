// The process-wide pool of 40-byte blocks that property objects come from:
// constant settings, built without start-up code, destroyed at unload.
#pragma once
#include "fixed_mem_pool.h"

class ZFixedMemPool2 final : public ZFixedMemPool {
public:
    static constexpr uint32_t kBlocksPerChunk = 1024;
    static constexpr uint32_t kBlockSize = 40;

    constexpr explicit ZFixedMemPool2(ZFixedMalloc* allocator)
        : ZFixedMemPool(Settings{kBlocksPerChunk, kBlockSize, allocator}) {}

    static ZFixedMemPool2& instance();
};
