/*
 * Finds the paragraph holding a story position and hands out a counted object with a copy of its
 * properties. The shape is looked up by id on each call.
 */
#include "text_para_source.h"

#include "host.h"
#include "ref_counted.h"
#include "shape.h"
#include "text_paragraph.h"

namespace hostsim {

int TextParaSource::liveParagraphs() { return TextParagraph::live(); }

HRESULT TextParaSource::paragraphAt(int32_t pos, IZTextParaProps** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s) return status::kFail;
    if (pos < 0 || pos >= s->text.length()) return status::kInvalidArg;
    for (int32_t i = 0; i < s->text.paragraphCount(); ++i) {
        int32_t start = 0, length = 0;
        s->text.paragraphSpan(i, &start, &length);
        // Spans are walked in order, so testing the end is enough. With spans of 4 and 3, position
        // 3 is the first paragraph's mark and 4 starts the second; the first reports 3 characters.
        if (pos < start + length) {
            *out = new TextParagraph(s->text.paragraph(i), length - 1);
            return 0;
        }
    }
    return status::kInvalidArg;
}

}  // namespace hostsim
