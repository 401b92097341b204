/*
 * Turns a shape's raw anchor bytes into a rectangle and its rotation property into degrees.
 * readAnchor decodes the body by its length and scales it unless it belongs to a child, and
 * turnRect swaps width and height about the centre for angles near a quarter turn. The functions
 * keep no state, and coordinates computed in floating point pass through clampToInt32.
 */
#include "shape_anchor.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "shape_property_table.h"

namespace {

constexpr int32_t kRotation = 0x0004;

// Converting a double outside the int32 range is undefined in C++, so the limits are tested before
// the cast, and NaN gives 0.
int32_t clampToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (v >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

int16_t le16(const uint8_t* b) { return int16_t(uint16_t(b[0] | b[1] << 8)); }
int32_t le32(const uint8_t* b) {
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// An 8-byte body is top, left, right, bottom in 16 bits; a 16-byte body
// left, top, right, bottom in 32; other lengths give zeros.
ShapeRect bodyRect(const std::vector<uint8_t>& body) {
    const uint8_t* b = body.data();
    if (body.size() == 8) return {le16(b + 2), le16(b), le16(b + 4), le16(b + 6)};
    if (body.size() == 16) return {le32(b), le32(b + 4), le32(b + 8), le32(b + 12)};
    return {};
}

// 50000 gives 720, half of 1440.
int32_t scaled(int32_t v) { return clampToInt32(double(float(v) / 100000.0f) * 1440.0); }

}  // namespace

HRESULT readAnchor(const ZShapeParseEx* shape, ShapeRect* rect) {
    if (!rect) return status::kPointer;
    *rect = {};
    if (!shape || shape->anchorKind() == ZShapeParseEx::kNoAnchor) return status::kNoInterface;
    const ShapeRect r = bodyRect(shape->anchor());
    if (shape->anchorKind() == ZShapeParseEx::kChildAnchor || (shape->shapeFlags() & ZShapeParseEx::kChild)) {
        *rect = r;
        return status::S_OK_;
    }
    if (shape->anchorKind() != ZShapeParseEx::kAnchor) return status::kNoInterface;
    *rect = {scaled(r.left), scaled(r.top), scaled(r.right), scaled(r.bottom)};
    return status::S_OK_;
}

// At 90 degrees {0, 0, 100, 40} becomes {30, -30, 70, 70}, with the centre kept at 50, 20.
ShapeRect turnRect(const ShapeRect& rect, int32_t degrees) {
    // Widened first, since the lowest int32 has no positive counterpart; -90 counts as 90.
    const int64_t a = std::llabs(int64_t(degrees)) % 360;
    if (!((a >= 45 && a <= 134) || (a >= 225 && a <= 314))) return rect;
    const double w = double(rect.right) - double(rect.left);
    const double h = double(rect.bottom) - double(rect.top);
    ShapeRect r;
    r.left = clampToInt32((double(rect.left) + double(rect.right)) * 0.5 - h * 0.5);
    r.right = clampToInt32(double(r.left) + h);
    r.top = clampToInt32((double(rect.top) + double(rect.bottom)) * 0.5 - w * 0.5);
    r.bottom = clampToInt32(double(r.top) + w);
    return r;
}

int32_t rotationDegrees(const ZShapeParseEx* shape) {
    uint32_t raw = 0;
    if (!shape || !getIntPropOfTable(shape->properties(), kRotation, &raw)) return 0;
    // The raw value is 16.16 fixed point: 0x005A0000 gives 90, and the cast drops a fraction
    // toward zero.
    return int32_t(float(int32_t(raw)) / 65536.0f);
}
