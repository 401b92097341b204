/*
 * Keeps the one pool, declared after its allocator and so destroyed first.
 */
#include "fixed_mem_pool2.h"

#include "runtime_malloc.h"

namespace {

ZRuntimeMalloc s_malloc;
ZFixedMemPool2 s_pool(&s_malloc);

}  // namespace

ZFixedMemPool2& ZFixedMemPool2::instance() { return s_pool; }
