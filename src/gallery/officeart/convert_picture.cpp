/*
 * Translates picture references and picture settings into record keys. convertBlip handles one
 * reference, given by its index, name and flags properties, and also serves the fill and line
 * converters. convertPicture uses it for the shape's own picture, then adds cropping-style raw
 * values, gamma, colour mode and the remaining switches.
 */
#include <cmath>

#include "converter_writes.h"
#include "host_colour.h"
#include "shape_converters.h"

using namespace converters;

namespace {

constexpr uint32_t kBlipFlagsKey = 0xE00000EA;
constexpr uint32_t kTransparentKey = 0xE00000EC;
constexpr uint32_t kBlipNameKey = 0xF0000054;
constexpr int32_t kPictureTransparent = 0x0107;
// Flags bit that leaves the picture index to an earlier reference.
constexpr uint32_t kKeepIndex = 0x4;

constexpr int32_t kPib = 0x0104, kPibName = 0x0105, kPibFlags = 0x0106;
constexpr int32_t kPictureGamma = 0x010A;
constexpr int32_t kPictureGray = 0x013D, kPictureBiLevel = 0x013E, kPictureActive = 0x013F;
constexpr int32_t kPreferRelativeResize = 0x033B;
constexpr int32_t kPictureDblCrMod = 0x010C;

constexpr RawCopy kRaw[] = {
    {0x0100, 0xE00000F0}, {0x0101, 0xE00000F1}, {0x0102, 0xE00000F2},
    {0x0103, 0xE00000F3}, {0x0108, 0xE00000ED}, {0x0109, 0xE00000EE},
};

// 16.16 fixed point, 0x10000 neutral, onto 0 to 100 with 50 neutral.
int32_t gammaPercent(uint32_t value) {
    // 0x8000 gives -25 and so 25, 0x10000 gives 50, 0x20000 gives 100. The product is taken
    // unsigned and only then read as signed, so a large value wraps without signed overflow.
    const float f = float(int32_t((value - 0x10000u) * 50u)) / 65536.0f;
    return int32_t(std::trunc(f + 0.5f + 50.0f));
}

}  // namespace

// All callers share the record's one blipIndex and the same three keys, so a later reference
// replaces what an earlier one wrote.
void convertBlip(const ZShapeEx* shape, DgShapeNode* record, int32_t idProp, int32_t nameProp, int32_t flagsProp) {
    uint32_t index = 0, flags = 0, v = 0;
    getIntProp(shape, idProp, &index);
    if (getIntProp(shape, flagsProp, &flags)) writeValue(record, kBlipFlagsKey, flags);
    // The flags have to be read first, since bit 0x4 blocks the index. Missing flags count as 0
    // and let it through; an index of 0 leaves the earlier one in place.
    if (index != 0 && !(flags & kKeepIndex)) record->blipIndex = uint16_t(index);
    if (getIntProp(shape, kPictureTransparent, &v)) writeValue(record, kTransparentKey, v);
    const char16_t* name = nullptr;
    if (getStringProp(shape, nameProp, &name)) writeString(record, kBlipNameKey, name);
}

int convertPicture(const ZShapeEx* shape, DgShapeNode* record) {
    uint32_t v = 0;
    // Returns 1 with nothing written when the shape has no picture, and 0 once one has been
    // converted.
    if (!getIntProp(shape, kPib, &v) || v == 0) return 1;
    convertBlip(shape, record, kPib, kPibName, kPibFlags);
    copyRaw(shape, record, kRaw);
    if (getIntProp(shape, kPictureGamma, &v)) writeSigned(record, 0xE00000EF, gammaPercent(v));
    // Black-and-white counts only together with grey: both on write 0xE00000F5, grey alone
    // 0xE00000F4, black-and-white alone neither.
    if (getBoolProp(shape, kPictureGray, &v) && v) {
        if (getBoolProp(shape, kPictureBiLevel, &v) && v) writeValue(record, 0xE00000F5, 1);
        else writeValue(record, 0xE00000F4, 1);
    }
    if (getBoolProp(shape, kPictureActive, &v)) writeValue(record, 0xE00000F6, v);
    if (getBoolProp(shape, kPreferRelativeResize, &v)) writeValue(record, 0xE0000007, v);
    if (getIntProp(shape, kPictureDblCrMod, &v)) writeValue(record, 0xE00000EB, toHostColour(v));
    return 0;
}
