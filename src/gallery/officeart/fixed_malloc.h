// Where a fixed-block pool takes its chunks from.
#pragma once
#include <cstddef>

class ZFixedMalloc {
public:
    virtual void* allocate(size_t size) = 0;  // null when there is no memory
    virtual void free(void* block) = 0;

protected:
    constexpr ZFixedMalloc() = default;
    ~ZFixedMalloc() = default;
};
