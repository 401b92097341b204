#pragma once
#include <cstdint>

namespace hostsim {

// The host's allocator of property-bag blocks (vux::allocPropertyBlock), with
// the counts a test reads to see that everything handed out came back.
class PropertyBlocks {
public:
    // Bag bodies alive.
    static int64_t liveBodies();
    // Chunks and counted blocks alive (the shared empty string is not one).
    static int64_t liveBlocks();
    // Of those, the counted blocks (strings and shared buffers) alive.
    static int64_t liveCounted();
};

}  // namespace hostsim
