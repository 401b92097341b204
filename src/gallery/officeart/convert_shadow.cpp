/*
 * Copies a shape's shadow properties into its record's bag under the host's keys; a property the
 * shape lacks writes nothing. The stored type is translated for the host and also decides whether
 * the perspective table is copied. Colours are translated too, and the rest goes over as read.
 */
#include "converter_writes.h"
#include "host_colour.h"
#include "shape_converters.h"

using namespace converters;

namespace {

constexpr int32_t kShadowType = 0x0200, kShadow = 0x023E;

// Offsets, in this order: the second X before the first Y.
constexpr RawCopy kRaw[] = {
    {0x0204, 0xE000008D}, {0x0205, 0xE000008E}, {0x0207, 0xE0000090}, {0x0206, 0xE000008F}, {0x0208, 0xE0000091}};
// Only the perspective shadows (types 2 to 4) carry these.
constexpr RawCopy kPerspective[] = {
    {0x020D, 0xE0000098}, {0x020E, 0xE0000099}, {0x0209, 0xE0000094}, {0x020B, 0xE0000096},
    {0x020A, 0xE0000095}, {0x020C, 0xE0000097}, {0x0210, 0xE0000092}, {0x0211, 0xE0000093}};
constexpr RawCopy kColours[] = {{0x0201, 0xE000008B}, {0x0202, 0xE000008C}};

bool perspective(uint32_t type) { return type >= 2 && type <= 4; }

// Stored types 2, 3 and 4 become 3, and 5 becomes 2; 0 and anything above 5 become 0.
uint32_t hostType(uint32_t type) {
    if (type == 1) return 1;
    if (perspective(type)) return 3;
    return type == 5 ? 2 : 0;
}

}  // namespace

void convertShadow(const ZShapeEx* shape, DgShapeNode* record) {
    uint32_t v = 0;
    if (getBoolProp(shape, kShadow, &v)) writeValue(record, 0xE0000089, v);
    uint32_t type = 0;
    // type keeps the stored number because the perspective test below needs it: stored 5 becomes
    // host 2, which that test would take for perspective.
    if (getIntProp(shape, kShadowType, &type)) writeValue(record, 0xE000008A, hostType(type));
    for (const RawCopy& c : kColours)
        if (getIntProp(shape, c.id, &v)) writeValue(record, c.key, toHostColour(v));
    copyRaw(shape, record, kRaw);
    if (perspective(type)) copyRaw(shape, record, kPerspective);
    if (getIntProp(shape, 0x020F, &v)) writeValue(record, 0xE000009A, v);
}
