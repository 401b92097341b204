/*
 * Passes requests straight to malloc and free, so failure gives null.
 */
#include "runtime_malloc.h"

#include <cstdlib>

void* ZRuntimeMalloc::allocate(size_t size) { return std::malloc(size); }

void ZRuntimeMalloc::free(void* block) { std::free(block); }
