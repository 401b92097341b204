// The allocator behind property bags: plain heap blocks, counted atomically
// because bags are shared across threads.
#include "property_blocks.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "../src/host/property_bag.h"

namespace {
std::atomic<int64_t> g_bodies{0};
std::atomic<int64_t> g_blocks{0};
std::atomic<int64_t> g_counted{0};

std::atomic<int64_t>& counterOf(vux::PropertyBlockKind kind) {
    // Counted blocks fall under g_blocks too, so g_counted is a subset of it and not a third
    // separate total.
    return kind == vux::PropertyBlockKind::kBody ? g_bodies : g_blocks;
}
}  // namespace

namespace vux {

void* allocPropertyBlock(size_t bytes, PropertyBlockKind kind) {
    // malloc(0) may return null, which would look like exhausted memory, so at least one byte is
    // requested.
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) throw std::bad_alloc();
    // Counted only after the allocation succeeded; a throw leaves the totals as they were.
    counterOf(kind).fetch_add(1);
    if (kind == vux::PropertyBlockKind::kCounted) g_counted.fetch_add(1);
    return block;
}

// The kind must be the one given at allocation, or one counter stays too high and another drops
// too low. The size isn't needed, and null changes no count.
void freePropertyBlock(void* block, size_t, PropertyBlockKind kind) {
    if (!block) return;
    counterOf(kind).fetch_sub(1);
    if (kind == vux::PropertyBlockKind::kCounted) g_counted.fetch_sub(1);
    std::free(block);
}

}  // namespace vux

namespace hostsim {

int64_t PropertyBlocks::liveBodies() { return g_bodies.load(); }
int64_t PropertyBlocks::liveBlocks() { return g_blocks.load(); }
int64_t PropertyBlocks::liveCounted() { return g_counted.load(); }

}  // namespace hostsim
