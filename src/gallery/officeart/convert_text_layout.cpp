/*
 * Copies a shape's text-box properties into its record's bag, writing nothing for those it lacks.
 * Enumerated values go through a table or are checked against a maximum, so an out-of-range number
 * becomes a fixed fallback.
 */
#include "converter_writes.h"
#include "shape_converters.h"

using namespace converters;

namespace {

constexpr int32_t kAnchorText = 0x0087, kTextFlow = 0x0088, kWrapText = 0x0085, kFontDirection = 0x0089;
constexpr uint32_t kMaxWrap = 4, kMaxFontDirection = 3;

// Margins: left, right, top, bottom.
constexpr RawCopy kMargins[] = {{0x0081, 0xE0000015}, {0x0083, 0xE0000017}, {0x0082, 0xE0000016}, {0x0084, 0xE0000018}};
constexpr RawCopy kFitFlags[] = {{0x00BE, 0xE0000023}, {0x00BF, 0xE0000022}};

// Bit 0 top, 1 middle, 2 bottom; 0x10000 centred; 0x1000000 on the baseline.
constexpr uint32_t kAnchors[] = {0x1,     0x2,       0x4,       0x10001,   0x10002,
                                 0x10004, 0x1000001, 0x1000004, 0x1010001, 0x1010004};
constexpr uint32_t kTop = 0x1;
// Indexed by the stored flow: 1 gives 13, 4 gives 8, 6 to 9 give 7. Numbers from 12 up are past
// the table and give kOtherFlow.
constexpr uint32_t kFlows[] = {0, 13, 3, 5, 8, 0, 7, 7, 7, 7, 0, 0};
constexpr uint32_t kOtherFlow = 7;

template <size_t N>
uint32_t mapped(const uint32_t (&table)[N], uint32_t v, uint32_t other) {
    return v < N ? table[v] : other;
}

}  // namespace

void convertTextLayout(const ZShapeEx* shape, DgShapeNode* record) {
    uint32_t v = 0;
    copyRaw(shape, record, kMargins);
    // Stored 4 becomes 0x10002, middle and centred; 10 and above fall back to top.
    if (getIntProp(shape, kAnchorText, &v)) writeValue(record, 0xE000001B, mapped(kAnchors, v, kTop));
    if (getIntProp(shape, kTextFlow, &v)) writeValue(record, 0xE000001C, mapped(kFlows, v, kOtherFlow));
    if (getIntProp(shape, 0x008A, &v)) writeValue(record, 0xE0000024, v);
    copyFlags(shape, record, kFitFlags);
    // A value beyond the maximum is replaced by 0, not capped: 5 writes 0, not 4.
    if (getIntProp(shape, kWrapText, &v)) writeValue(record, 0xE0000019, v <= kMaxWrap ? v : 0);
    if (getBoolProp(shape, 0x00BD, &v)) writeValue(record, 0xE0000021, v);
    if (getIntProp(shape, kFontDirection, &v)) writeValue(record, 0xE000001D, v <= kMaxFontDirection ? v : 0);
    if (getBoolProp(shape, 0x00BC, &v)) writeValue(record, 0xE0000020, v);
}
