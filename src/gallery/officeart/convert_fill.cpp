/*
 * Translates a shape's fill into record keys: type, gradient preset, colours, opacities, picture,
 * focus and shade colours. convertFill settles the fill type first, because it decides whether a
 * preset is written and later how convertFillAngle treats the focus. Angle and focus are read from
 * the shape's property table and are skipped when there is none.
 */
#include <cmath>
#include <cstdlib>

#include "converter_writes.h"
#include "host_colour.h"
#include "shape_converters.h"
#include "shape_property_table.h"

using namespace converters;

namespace {

constexpr int32_t kFillType = 0x0180, kFillColor = 0x0181, kFillBackColor = 0x0183;
constexpr int32_t kFillBlip = 0x0186, kFillBlipName = 0x0187, kFillBlipFlags = 0x0188;
constexpr int32_t kFillAngle = 0x018B, kFillFocus = 0x018C;
constexpr int32_t kFillDzType = 0x0195, kFillShadePreset = 0x0196, kFillShadeColors = 0x0197;
constexpr int32_t kFillShadeType = 0x019C;
constexpr int32_t kFilled = 0x01BB, kHitTestFill = 0x01BC;

constexpr uint32_t kFillTypeKey = 0xE0000043, kPresetKey = 0xE0000052;
constexpr uint32_t kAngleKey = 0xE0000048, kFocusKey = 0xE0000049, kShadeColoursKey = 0x4C;

constexpr uint32_t kMaxFillType = 9;
constexpr int32_t kShade = 4, kShadeShape = 6, kShadeScale = 7, kShadeTitle = 8;
constexpr uint32_t kShadeOneColour = 0x8;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kDzTypeKeepsAspect = 8;

// The host's presets of the named gradients, from the first one on.
constexpr uint32_t kFirstPreset = 136;
// Indexed by the source value less 136, so 136 gives 6, 137 gives 12 and the last one, 159, gives
// 21.
constexpr int32_t kPresets[] = {6, 12, 15, 4, 11, 5, 16, 1, 7, 8, 14, 18,
                                23, 17, 13, 19, 20, 9, 10, 0, 2, 3, 22, 21};

constexpr RawCopy kOpacities[] = {{0x0182, 0xE0000045}, {0x0184, 0xE0000047}};
// Both members of a pair write one key, so right and bottom win.
constexpr RawCopy kFocusRect[] = {
    {0x018D, 0xE000004F}, {0x018E, 0xE0000050}, {0x018F, 0xE000004F}, {0x0190, 0xE0000050}};

int32_t presetOf(uint32_t value) {
    // The subtraction is unsigned: a value below 136 wraps to a huge index and gets 0, like one
    // above 159.
    const uint32_t n = value - kFirstPreset;
    return n < sizeof kPresets / sizeof kPresets[0] ? kPresets[n] : 0;
}

bool near(float a, float b) { return std::fabs(a - b) < 0.5f; }

void convertFillAngle(const ZObjPropsTableEx* table, DgShapeNode* record, int32_t t) {
    // Without a stated angle 90 serves only the focus rules below, and no angle key is written.
    float a = 90.0f;
    uint32_t v = 0;
    if (getIntPropOfTable(table, kFillAngle, &v)) {
        // The angle is 16.16 fixed point. Its sign is dropped and it is turned by 90 degrees, then
        // snapped to 0, 45, 90 or 135 when within half a degree. So -45 becomes 45.05, then
        // 135.05, and is written as 135; 90 becomes 0.05 and is written as 0.
        a = std::fabs(float(int32_t(v)) / 65536.0f) + 0.05f;
        a = a < 90.0f ? a + 90.0f : a - 90.0f;
        if (std::fabs(a) < 0.5f) a = 0.0f;
        else if (near(a, 45.0f)) a = 45.0f;
        else if (near(a, 135.0f)) a = 135.0f;
        else if (near(a, 90.0f)) a = 90.0f;
        writeSigned(record, kAngleKey, int32_t(std::trunc(a * 65536.0f)));
    }
    uint32_t raw = 0;
    const bool hasFocus = getIntPropOfTable(table, kFillFocus, &raw);
    int32_t focus = int32_t(raw);
    // Shape and scale fills run from the other end.
    if (t == kShadeShape || (t == kShadeScale && near(a, 135.0f))) {
        if (focus == 100) focus = 0;
        else if (focus == 0) focus = 100;
    } else if (!hasFocus) {
        return;
    }
    // Half turns count as the same direction: a source angle of 270 gives 180 and so 0, where a
    // focus of 50 becomes -50.
    const int32_t whole = int32_t(std::trunc(a)) % 180;
    if (whole == 0 || whole == 45 || whole == 135) {
        if (focus == -50) focus = 50;
        else if (focus == 50) focus = -50;
    }
    writeSigned(record, kFocusKey, focus);
}

void convertShadeColours(const ZShapeEx* shape, DgShapeNode* record) {
    const PropertyArray colours(shape, kFillShadeColors);
    if (colours.present()) writeBuffer(record, kShadeColoursKey, colours.elements(), colours.bytes());
}

}  // namespace

void convertFill(const ZShapeEx* shape, DgShapeNode* record, bool) {
    uint32_t v = 0;
    // Stays -1 when the shape states no fill type, which rules out both the preset and the
    // reversed focus.
    int32_t t = -1;
    if (getIntProp(shape, kFillType, &v)) {
        t = v <= kMaxFillType ? int32_t(v) : 0;
        writeSigned(record, kFillTypeKey, t);
    }
    // Only types 4 to 8 get a preset key: -2 without a shade type, -1 when its one-colour bit is
    // set, otherwise the mapped preset, provided the shape has a non-empty colour array.
    if (t >= kShade && t <= kShadeTitle) {
        uint32_t shadeType = 0;
        if (!getIntProp(shape, kFillShadeType, &shadeType)) {
            writeSigned(record, kPresetKey, -2);
        } else if (shadeType & kShadeOneColour) {
            writeSigned(record, kPresetKey, -1);
        } else {
            const PropertyArray colours(shape, kFillShadeColors);
            uint32_t preset = 0;
            getIntProp(shape, kFillShadePreset, &preset);
            if (colours.present() && colours.bytes() != 0) writeSigned(record, kPresetKey, presetOf(preset));
        }
    }
    uint32_t filled = 0;
    const bool hasFilled = getBoolProp(shape, kFilled, &filled);
    if (hasFilled) writeValue(record, 0xE0000042, filled);
    if (getBoolProp(shape, kHitTestFill, &v)) writeValue(record, 0xE0000058, v);
    if (getIntProp(shape, 0x2005, &v)) writeValue(record, 0xE0000051, v);
    // A fill explicitly switched on without a colour is written as white; with neither a colour
    // nor that switch the key is left out.
    uint32_t colour = kWhite;
    if (getIntProp(shape, kFillColor, &colour) || (hasFilled && filled))
        writeValue(record, 0xE0000044, toHostColour(colour));
    if (getIntProp(shape, kFillBackColor, &v)) writeValue(record, 0xE0000046, toHostColour(v));
    copyRaw(shape, record, kOpacities);
    convertBlip(shape, record, kFillBlip, kFillBlipName, kFillBlipFlags);
    // Only the value 8 gives 1; every other value gives 0.
    if (getIntProp(shape, kFillDzType, &v)) writeValue(record, 0xE0000057, v == kDzTypeKeepsAspect ? 1 : 0);
    copyRaw(shape, record, kFocusRect);
    if (const ZObjPropsTableEx* table = shape->parse()->properties()) convertFillAngle(table, record, t);
    convertShadeColours(shape, record);
}
