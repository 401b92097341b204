#pragma once
#include <cstdint>

#include "../src/host/render_cache.h"
#include "text_story.h"

namespace hostsim {

// The stand-in's fixed-pitch layout of a story (see "Text layout" in the
// README): every position is computable by hand and no installed font
// changes a result.
class FixedPitchLayout {
public:
    static constexpr int32_t kMarkerWidth = 360;
    static constexpr int32_t kSuperscriptOffset = 30;  // percent of the size
    static constexpr int32_t kSubscriptOffset = -25;

    // The story laid out into lines of at most width layer units. Thai runs
    // carry script analysis: caret stops at grapheme starts, word stops at
    // the stream positions of wordStops.
    static VuxRenderCache build(const TextStory& story, int32_t width, const QVector<int32_t>& wordStops = {});
    static bool isThai(char16_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
    // A character's advance in a font of the size: half the size, nothing
    // for combining marks, low surrogates, line breaks and paragraph marks.
    static int32_t advance(char16_t c, int32_t size);
};

}  // namespace hostsim
