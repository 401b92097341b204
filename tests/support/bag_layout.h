// Reads a property bag's memory as the host does, by the layout bags share
// with it: the block header before the body, the form word, the small form's
// keys and the chunk handles.
#pragma once
#include <cstdint>
#include <cstring>

#include "host/property_bag.h"

namespace support::bag {

template <class T>
T at(const void* base, long offset) {
    T v;
    std::memcpy(&v, static_cast<const char*>(base) + offset, sizeof v);
    return v;
}

inline int32_t blockCount(const vux::ZPropertyBag* b) { return at<int32_t>(b, -8); }
inline uint32_t bodySize(const vux::ZPropertyBag* b) { return at<uint32_t>(b, -4); }
inline const void* definitionOf(const vux::ZPropertyBag* b) { return at<const void*>(b, 8); }
inline int32_t form(const vux::ZPropertyBag* b) { return at<int32_t>(b, 16); }
inline uint16_t smallMask(const vux::ZPropertyBag* b) { return at<uint16_t>(b, 24); }
inline uint8_t smallKey(const vux::ZPropertyBag* b, int i) { return at<uint8_t>(b, 26 + i); }
inline const char* smallSlot(const vux::ZPropertyBag* b, int i) {
    return reinterpret_cast<const char*>(b) + 48 + 8 * i;
}
// The handle of chunk g points at its mask, after the chunk's 32-bit count.
inline const char* chunk(const vux::ZPropertyBag* b, int g) { return at<const char*>(b, 24 + 8 * g); }
inline uint32_t chunkMask(const vux::ZPropertyBag* b, int g) { return at<uint32_t>(chunk(b, g), 0); }
inline int32_t chunkCount(const vux::ZPropertyBag* b, int g) { return at<int32_t>(chunk(b, g), -4); }
inline int64_t chunkSlot(const vux::ZPropertyBag* b, int g, int slot) { return at<int64_t>(chunk(b, g), 4 + 8 * slot); }

// A counted block's header: its count and byte length before the data.
inline int32_t countedRefs(const void* data) { return at<int32_t>(data, -8); }
inline uint32_t countedBytes(const void* data) { return at<uint32_t>(data, -4); }

}  // namespace support::bag
