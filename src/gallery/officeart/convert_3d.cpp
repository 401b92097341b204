/*
 * Carries a shape's 3-D settings over to the record, and writes nothing unless the 3-D switch is
 * both present and on. Most properties go through the kRaw table; the render mode is range-checked
 * and the extrusion colour converted to the host's form.
 */
#include "converter_writes.h"
#include "host_colour.h"
#include "shape_converters.h"

using namespace converters;

namespace {

constexpr int32_t k3D = 0x02BC, kParallel = 0x02FD, kRenderMode = 0x02C9, kExtrusionColor = 0x0287;
constexpr uint32_t kMaxRenderMode = 2;

// Each row pairs a source property number with the record key it is written under.
constexpr RawCopy kRaw[] = {
    {0x02C2, 0xE00000B6}, {0x02C3, 0xE00000B7}, {0x02C4, 0xE00000B8}, {0x02C1, 0xE00000B5}, {0x02C0, 0xE00000B4},
    {0x02CE, 0xE00000C2}, {0x02CF, 0xE00000C3}, {0x02CB, 0xE00000BF}, {0x02CC, 0xE00000C0}, {0x02CD, 0xE00000C1},
    {0x02D0, 0xE00000C4}, {0x02D1, 0xE00000C5}, {0x0285, 0xE00000AD}, {0x0284, 0xE00000AC}, {0x02D2, 0xE00000C6},
    {0x02D6, 0xE00000CA}, {0x02D3, 0xE00000C7}, {0x02D4, 0xE00000C8}, {0x02D5, 0xE00000C9}, {0x02DA, 0xE00000CE},
    {0x02D7, 0xE00000CB}, {0x02D8, 0xE00000CC}, {0x02D9, 0xE00000CD}, {0x0280, 0xE00000A8}, {0x0281, 0xE00000A9},
};

}  // namespace

void convert3D(const ZShapeEx* shape, DgShapeNode* record) {
    uint32_t v = 0;
    if (!getBoolProp(shape, k3D, &v) || !v) return;
    writeValue(record, 0xE00000B0, 1);
    copyRaw(shape, record, kRaw);
    if (getBoolProp(shape, kParallel, &v)) writeValue(record, 0xE00000D1, v);
    // Modes above 2 fall back to 0, so a stored 3 is written as 0.
    if (getIntProp(shape, kRenderMode, &v)) writeValue(record, 0xE00000BD, v <= kMaxRenderMode ? v : 0);
    if (getIntProp(shape, kExtrusionColor, &v)) {
        writeValue(record, 0xE00000AF, toHostColour(v));
        // This companion key is set only when the shape states an extrusion colour of its own.
        writeValue(record, 0xE00000B2, 1);
    }
}
