#include "shape_vector.h"

#include <atomic>

namespace hostsim {

// Stamps are unique in the process, so that a vector assigned from another
// never carries a stamp an index has already seen.
uint64_t ShapeVector::freshStamp() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace hostsim
