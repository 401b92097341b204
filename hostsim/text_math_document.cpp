/*
 * Answers questions about equations and characters in one shape's story. The shape is looked up by
 * id on each call, so once it is gone the answers are false and 0.
 */
#include "text_math_document.h"

#include "host.h"
#include "shape.h"

namespace hostsim {

bool TextMathDocumentImpl::mathZoneAt(int32_t start, int32_t length, drawing::TextMathZoneInfo* out) {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || !out || start < 0 || length < 0) return false;
    for (const MathZone& z : s->text.maths) {
        // Nested equations are skipped. For a zone at 5 of length 3, an empty stretch at 8 is
        // outside, while the stretch from 5 of length 3 just fits.
        if (z.parent != 0 || start < z.start) continue;
        if (length == 0 ? start >= z.end() : start + length > z.end()) continue;
        out->kind = z.display ? 1 : 2;
        out->paragraph = GCPRange{z.start, z.length};
        out->paragraphFlag = 0;
        out->justification = z.justification;
        return true;
    }
    return false;
}

char16_t TextMathDocumentImpl::charAt(int32_t pos) {
    const Shape* s = m_host->model.find(m_shapeId);
    const QString& text = s ? s->text.text() : QString();
    return pos >= 0 && pos < text.size() ? text.at(pos).unicode() : 0;
}

}  // namespace hostsim
