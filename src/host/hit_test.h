// Hit records: the raw one the layer fills and the translated one of the registry.
#pragma once
#include <cstdint>

#include "fwd.h"

// Raw hit as the shape tree reports it: the handle number is untransformed
// (rotation and flips are the library's business).
struct VuxHitTest {
    uint16_t handle = 0;  // low half of the hit code
    uint16_t family = 0;  // high half; 0 over empty page
    IUnknown* object = nullptr;   // the hit shape, not referenced
    IUnknown* object2 = nullptr;  // a second object (e.g. the group the shape is in)
    uint32_t code() const { return (uint32_t(family) << 16) | handle; }
};

// Hit record in the registry's hit-code scheme.
struct VUX_HitTest {
    uint32_t code = 0;
    IUnknown* object = nullptr;
    IUnknown* object2 = nullptr;
};

// The one record in the other's form.
inline VUX_HitTest toHit(const VuxHitTest& raw) {
    VUX_HitTest h;
    h.code = raw.code();
    h.object = raw.object;
    h.object2 = raw.object2;
    return h;
}

inline VuxHitTest toRaw(const VUX_HitTest& h) {
    VuxHitTest raw;
    raw.handle = uint16_t(h.code & 0xFFFF);
    raw.family = uint16_t(h.code >> 16);
    raw.object = h.object;
    raw.object2 = h.object2;
    return raw;
}
