/*
 * Translates a shape's own coordinate space, adjust values and path arrays into record keys. The
 * left and top edges are read first because both the written sizes and the point arrays are
 * relative to them; an edge the shape doesn't state counts as 0. Point arrays are rebuilt as
 * 32-bit pairs, the other arrays are passed on as stored.
 */
#include <vector>

#include "converter_writes.h"
#include "shape_converters.h"

using namespace converters;

namespace {

constexpr int32_t kGeoLeft = 0x0140, kGeoTop = 0x0141, kGeoRight = 0x0142, kGeoBottom = 0x0143;
constexpr uint32_t kArc = 19;

constexpr RawCopy kAdjusts[] = {
    {0x0147, 0xE0000038}, {0x0148, 0xE0000039}, {0x0149, 0xE000003A}, {0x014A, 0xE000003B},
    {0x014B, 0xE000003C}, {0x014C, 0xE000003D}, {0x014D, 0xE000003E}, {0x014E, 0xE000003F}};

struct ArrayKey {
    int32_t id;
    uint32_t key;
    // True sends the array through writePoints, false writes its elements unchanged.
    bool points;
};
constexpr int32_t kVertices = 0x0145;
constexpr ArrayKey kArrays[] = {
    {kVertices, 0x29, true}, {0x0146, 0x2A, false}, {0x0151, 0x2E, true}, {0x0152, 0x2F, false},
    {0x0157, 0x2D, false},   {0x0155, 0x2B, false}, {0x0156, 0x2C, false},
};

// Points as pairs of 32-bit values moved to the coordinate space's origin.
// Elements of another size than 4 or 8 bytes give zero points.
void writePoints(DgShapeNode* record, uint32_t key, const PropertyArray& a, uint32_t left, uint32_t top) {
    std::vector<uint32_t> xy(size_t(a.count()) * 2, 0);
    const uint32_t size = a.elementSize();
    if (size == 4 || size == 8) {
        for (uint32_t n = 0; n < a.count(); ++n) {
            // An 8-byte element holds two 32-bit coordinates, a 4-byte one two 16-bit coordinates.
            const int32_t x = size == 8 ? a.word32(n, 0) : a.word16(n, 0);
            const int32_t y = size == 8 ? a.word32(n, 1) : a.word16(n, 1);
            // Unsigned arithmetic wraps to the right result for negative origins: x = 100 with
            // left = -100 stores 200.
            xy[2 * n] = uint32_t(x) - left;
            xy[2 * n + 1] = uint32_t(y) - top;
        }
    }
    writeBuffer(record, key, xy.data(), uint32_t(xy.size() * sizeof(uint32_t)));
}

}  // namespace

void convertGeometry(const ZShapeEx* shape, DgShapeNode* record) {
    uint32_t left = 0, top = 0, v = 0;
    getIntProp(shape, kGeoLeft, &left);
    // Sizes wrap as 32-bit unsigned values: no extreme pair overflows.
    if (getIntProp(shape, kGeoRight, &v)) writeValue(record, 0xE0000027, v - left);
    getIntProp(shape, kGeoTop, &top);
    if (getIntProp(shape, kGeoBottom, &v)) writeValue(record, 0xE0000028, v - top);
    copyRaw(shape, record, kAdjusts);
    const bool arc = shape->parse()->shapeType() == kArc;
    for (const ArrayKey& k : kArrays) {
        // An arc's vertices are left out, though its other arrays are still written.
        if (arc && k.id == kVertices) continue;
        const PropertyArray a(shape, k.id);
        // An array that is present but empty writes no key.
        if (!a.present() || a.bytes() == 0) continue;
        if (k.points) writePoints(record, k.key, a, left, top);
        else writeBuffer(record, k.key, a.elements(), a.bytes());
    }
}
