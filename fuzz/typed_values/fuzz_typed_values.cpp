// Arbitrary UTF-16 text to the typed 3-D depth's and WordArt spacing's
// checks and conversions. The first byte picks the depth's unit
// (translations need not look like "pt"); the rest are the text's units,
// little-endian, ended by a terminator. An accepted text gives a depth, and
// a tracking, inside the allowed range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QString>

#include "commands/cmd_shape_selection.h"

namespace {
const char16_t* const kUnits[] = {u"pt", u"", u".", u"p t", u"\u78c5", u"+*"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 1u << 16) return 0;
    const QString unit = QString::fromUtf16(kUnits[data[0] % (sizeof kUnits / sizeof kUnits[0])]);
    std::vector<char16_t> text;
    for (size_t i = 1; i + 1 < size; i += 2) text.push_back(char16_t(data[i] | data[i + 1] << 8));
    text.push_back(0);
    float points = 0;
    if (customDepthPoints(text.data(), unit, &points) && (!std::isfinite(points) || points < -600 || points > 9600))
        std::abort();
    float tracking = -1;
    if (customSpacingTracking(text.data(), &tracking) && !(tracking >= 0 && tracking <= 5)) std::abort();
    return 0;
}
