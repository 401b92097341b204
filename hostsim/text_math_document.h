#pragma once
#include "../src/host/text_math_document.h"

namespace hostsim {

class Host;

// The equation zones of a shape's story as its frame's document tells them:
// the top-level equation holding the stretch (a stretch of no characters:
// the one its position lies in), of kind 1 when it stands alone on its line
// (a display equation), else 2, whose first paragraph is its own range with
// flag 0.
class TextMathDocumentImpl final : public drawing::TextMathDocument {
public:
    TextMathDocumentImpl(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}
    bool mathZoneAt(int32_t start, int32_t length, drawing::TextMathZoneInfo* out) override;
    char16_t charAt(int32_t pos) override;

private:
    Host* m_host;
    int m_shapeId;
};

}  // namespace hostsim
