/*
 * Writes the callout keys of a shape whose callout flag word has at least one of bits 18 and 19
 * set; other shapes are left alone. The same word then supplies the single flags.
 */
#include "converter_writes.h"
#include "shape_converters.h"

using namespace converters;

namespace {

constexpr int32_t kCalloutSet = 0x037F, kSpcoa = 0x0342, kSpcod = 0x0343;
// The set bits of the minus-X and minus-Y flags: without one the set is no callout.
constexpr uint32_t kMinusSetBits = 0x000C0000;
constexpr uint32_t kMaxSpcoa = 5, kMaxSpcod = 3;

constexpr RawCopy kRaw[] = {{0x0344, 0xE00000FE}, {0x0341, 0xE00000FB}, {0x0345, 0xE00000FF}};

struct Flag {
    uint32_t bit;
    uint32_t key;
};
constexpr Flag kFlags[] = {{5, 0xE0000101}, {4, 0xE0000102}, {3, 0xE0000103}, {2, 0xE0000104}, {1, 0xE0000105}};

}  // namespace

void convertCallout(const ZShapeEx* shape, DgShapeNode* record) {
    uint32_t set = 0;
    if (!getIntProp(shape, kCalloutSet, &set) || !(set & kMinusSetBits)) return;
    writeValue(record, 0xE0000100, 1);
    uint32_t v = 0;
    if (getIntProp(shape, kSpcoa, &v)) writeValue(record, 0xE00000FC, v <= kMaxSpcoa ? v : 0);
    if (getIntProp(shape, kSpcod, &v)) writeValue(record, 0xE00000FD, v <= kMaxSpcod ? v : 0);
    copyRaw(shape, record, kRaw);
    // The low half holds values, and the bit 16 places higher says whether the value counts.
    // 0x00040004 has bits 2 and 18 on, so 0xE0000104 is written; 0x00040000 alone writes no flag
    // key.
    for (const Flag& f : kFlags)
        if ((set >> f.bit & 1u) && (set >> (16 + f.bit) & 1u)) writeValue(record, f.key, 1);
}
