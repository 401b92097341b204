// What a text frame's document tells of the equation zones of its text.
#pragma once
#include <cstdint>

#include "omath.h"

namespace drawing {

// A zone of the text as the document describes it: its kind (1: an
// equation), the character range of its first paragraph, that paragraph's
// flag and the equation's justification.
struct TextMathZoneInfo {
    int32_t kind = 0;
    GCPRange paragraph;
    int32_t paragraphFlag = 0;
    int32_t justification = 0;
};

class TextMathDocument {
public:
    virtual ~TextMathDocument() = default;
    // The zone holding the stretch; false when none does.
    virtual bool mathZoneAt(int32_t start, int32_t length, TextMathZoneInfo* out) = 0;
    // The character at pos; 0 outside the text.
    virtual char16_t charAt(int32_t pos) = 0;
};

}  // namespace drawing
