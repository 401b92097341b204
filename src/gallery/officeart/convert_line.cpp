/*
 * Translates a shape's outline into record keys: visibility, style, dashes, colours, picture,
 * joins, caps and arrowheads. convertLine settles visibility first and stops there for a line that
 * is switched off. Properties that steer later decisions are fetched through read(), which marks a
 * missing one with kAbsent; the rest are written as they are found.
 */
#include "converter_writes.h"
#include "host_colour.h"
#include "shape_converters.h"

using namespace converters;

namespace {

constexpr int32_t kLineColor = 0x01C0, kLineBackColor = 0x01C2, kLineType = 0x01C4;
constexpr int32_t kLineFillBlip = 0x01C5, kLineFillBlipName = 0x01C6, kLineFillBlipFlags = 0x01C7;
constexpr int32_t kLineStyle = 0x01CD, kLineDashing = 0x01CE;
constexpr int32_t kLineJoinStyle = 0x01D6, kLineEndCapStyle = 0x01D7;
constexpr int32_t kArrowheadsOK = 0x01FB, kLine = 0x01FC, kNoLineDrawDash = 0x01FF;
constexpr int32_t kHspMaster = 0x0301;

constexpr uint32_t kShownKey = 0xE0000066, kStyleKey = 0xE000006D, kArrowsKey = 0xE0000079;
constexpr uint32_t kAbsent = 0xFFFFFFFF;
constexpr uint32_t kSingleLine = 256;
constexpr uint32_t kMaxDashing = 10;
constexpr uint32_t kMaxCap = 2;

constexpr uint32_t kStyles[] = {256, 768, 1024, 1280, 1536};
constexpr uint32_t kJoins[] = {1, 2, 0};
constexpr uint32_t kArrowSizes[] = {2, 3, 5};

constexpr RawCopy kRaw[] = {{0x2007, 0xE0000077}, {0x01CB, 0xE000006B}};

template <size_t N>
uint32_t mapped(const uint32_t (&table)[N], uint32_t v, uint32_t other) {
    // A value past the table's end takes the caller's fallback. Style 1 gives 768 and style 5
    // gives 256; arrow size 1 gives 3, while 3 stays 3 because there the fallback is the value
    // itself.
    return v < N ? table[v] : other;
}

uint32_t read(const ZShapeEx* shape, int32_t id) {
    // A missing property and a stored 0xFFFFFFFF look the same to the caller.
    uint32_t v = kAbsent;
    getIntProp(shape, id, &v);
    return v;
}

// An arrow head, then its width and length through the size table.
struct Arrow {
    int32_t head, width, length;
    uint32_t headKey, widthKey, lengthKey;
};
constexpr Arrow kArrows[] = {
    {0x01D0, 0x01D2, 0x01D3, 0xE000006F, 0xE0000070, 0xE0000071},
    {0x01D1, 0x01D4, 0x01D5, 0xE0000072, 0xE0000073, 0xE0000074},
};

}  // namespace

void convertLine(const ZShapeEx* shape, DgShapeNode* record, bool isPicture) {
    uint32_t v = 0;
    if (getBoolProp(shape, kNoLineDrawDash, &v)) writeValue(record, 0xE000007B, v);
    // A missing master reads as -1, so "master < 1" below covers both a missing one and 0.
    const int32_t master = int32_t(read(shape, kHspMaster));
    // A picture has no outline by default; a line switch of its own, handled next, writes the same
    // key again.
    if (isPicture) writeValue(record, kShownKey, 0);
    if (getBoolProp(shape, kLine, &v)) {
        writeValue(record, kShownKey, v);
        // A hidden line needs no further keys, so none of its colours, styles or arrows are
        // written.
        if (!v) return;
        if (read(shape, kLineStyle) == kAbsent) writeValue(record, kStyleKey, kSingleLine);
    }
    const uint32_t type = read(shape, kLineType);
    const uint32_t style = read(shape, kLineStyle);
    const uint32_t dashing = read(shape, kLineDashing);
    if (type != kAbsent) writeValue(record, 0xE000006A, type != 0 ? 1 : 0);
    if (style != kAbsent) writeValue(record, kStyleKey, mapped(kStyles, style, kSingleLine));
    else if (master < 1) writeValue(record, kStyleKey, kSingleLine);
    // Dash styles 1 to 10 pass unchanged, anything larger becomes 0.
    if (dashing != kAbsent) writeValue(record, 0xE000006E, dashing >= 1 && dashing <= kMaxDashing ? dashing : 0);
    if (getIntProp(shape, kLineColor, &v)) writeValue(record, 0xE0000067, toHostColour(v));
    if (getIntProp(shape, kLineBackColor, &v)) writeValue(record, 0xE0000069, toHostColour(v));
    // The line's picture is converted only when a line type is stated and isn't 0.
    if (type != 0 && type != kAbsent) convertBlip(shape, record, kLineFillBlip, kLineFillBlipName, kLineFillBlipFlags);
    copyRaw(shape, record, kRaw);
    if (getIntProp(shape, kLineJoinStyle, &v)) writeValue(record, 0xE0000075, mapped(kJoins, v, 1));
    // Unlike the other range checks here, a cap above 2 becomes 2, not 0.
    if (getIntProp(shape, kLineEndCapStyle, &v)) writeValue(record, 0xE0000076, v <= kMaxCap ? v : kMaxCap);
    if (getIntProp(shape, 0x01C1, &v)) writeValue(record, 0xE0000068, v);
    if (getBoolProp(shape, kArrowheadsOK, &v)) writeValue(record, 0xE0000036, v);
    for (const Arrow& a : kArrows) {
        if (getIntProp(shape, a.head, &v)) {
            writeValue(record, a.headKey, v);
            // Either end stating a head sets this shared key, even when the stated head is 0.
            writeValue(record, kArrowsKey, 1);
        }
        if (getIntProp(shape, a.width, &v)) writeValue(record, a.widthKey, mapped(kArrowSizes, v, v));
        if (getIntProp(shape, a.length, &v)) writeValue(record, a.lengthKey, mapped(kArrowSizes, v, v));
    }
}
