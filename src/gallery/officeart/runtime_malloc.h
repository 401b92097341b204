// The C runtime's heap, as a pool's chunk allocator.
#pragma once
#include "fixed_malloc.h"

class ZRuntimeMalloc final : public ZFixedMalloc {
public:
    constexpr ZRuntimeMalloc() = default;
    void* allocate(size_t size) override;
    void free(void* block) override;
};
