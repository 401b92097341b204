#include "frame/sorted_positions.h"

#include <algorithm>
#include <array>

namespace {

// Below this many a comparison sort is as quick as the passes' tables.
constexpr size_t kCountingSortFrom = 512;
constexpr int kDigitBits = 11;
constexpr uint32_t kDigits = 1u << kDigitBits;
constexpr uint32_t kDigitMask = kDigits - 1;
constexpr int kPasses = 3;  // 33 bits cover the 32 of a position

// The position's order as an unsigned key: the sign bit turned over.
uint32_t keyOf(int32_t v) { return uint32_t(v) ^ 0x80000000u; }

}  // namespace

void sortUniquePositions(std::vector<int32_t>& positions) {
    if (positions.size() < kCountingSortFrom) {
        std::sort(positions.begin(), positions.end());
    } else {
        std::vector<int32_t> other(positions.size());
        std::vector<int32_t>* from = &positions;
        std::vector<int32_t>* to = &other;
        std::array<std::array<uint32_t, kDigits>, kPasses> counts{};
        for (int32_t v : positions) {
            const uint32_t k = keyOf(v);
            for (int p = 0; p < kPasses; ++p) ++counts[size_t(p)][(k >> (p * kDigitBits)) & kDigitMask];
        }
        for (int p = 0; p < kPasses; ++p) {
            std::array<uint32_t, kDigits>& count = counts[size_t(p)];
            // A pass in which every key has the same digit moves nothing.
            if (count[(keyOf(from->front()) >> (p * kDigitBits)) & kDigitMask] == positions.size()) continue;
            uint32_t start = 0;
            for (uint32_t& c : count) {
                const uint32_t n = c;
                c = start;
                start += n;
            }
            for (int32_t v : *from) (*to)[count[(keyOf(v) >> (p * kDigitBits)) & kDigitMask]++] = v;
            std::swap(from, to);
        }
        if (from != &positions) positions.swap(other);
    }
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}
