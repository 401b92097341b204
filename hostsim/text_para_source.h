#pragma once
#include "../src/host/text_edit_host.h"

namespace hostsim {

class Host;

// The paragraph property source of one framed shape's text: the paragraph
// at a position answers 0xE0000019 = 1 when it reads right to left (its
// dir is 2) and 0 for dir 1 or none; other keys are not found.
class TextParaSource final : public IZTextParaSource {
public:
    TextParaSource(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}
    // 0x80004005 when the shape is gone, 0x80070057 outside its story.
    HRESULT paragraphAt(int32_t pos, IZTextParaProps** out) override;
    // Paragraph objects handed out and not yet released.
    static int liveParagraphs();

private:
    Host* m_host;
    int m_shapeId;
};

}  // namespace hostsim
