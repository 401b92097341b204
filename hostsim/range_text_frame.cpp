#include "range_text_frame.h"

#include "../src/host/command.h"
#include "range_formatting.h"
#include "ref_counted.h"
#include "shape.h"
#include "shape_ref.h"
#include "text_range_impl.h"
#include "text_segments.h"
#include "word_art_format.h"

namespace hostsim {

RangeTextFrame::RangeTextFrame(oldapi::VuxShapeRange* range) : RefCounted(iids::VuxTextFrame2), m_range(range) {
    m_range->AddRef();
}

RangeTextFrame::~RangeTextFrame() { m_range->Release(); }

TextSegments RangeTextFrame::_segments() const {
    const std::vector<ShapeRef*> refs = liveRangeShapes(m_range);
    if (refs.empty()) return TextSegments();
    QVector<int> ids;
    for (ShapeRef* r : refs) ids.append(r->shapeId());
    return TextSegments::wholeTextOf(refs.front()->host(), ids);
}

HRESULT RangeTextFrame::get_TextRange(oldapi::VuxTextRange2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const TextSegments segments = _segments();
    if (!segments.host() || segments.fails(QStringLiteral("TextFrame2.get_TextRange")) || segments.isEmpty())
        return status::kFail;
    *out = new TextRangeImpl(segments);
    return 0;
}

HRESULT RangeTextFrame::put_WordArtformat(int32_t value) {
    const TextSegments segments = _segments();
    if (segments.isEmpty() || segments.fails(QStringLiteral("TextFrame2.put_WordArtformat"))) return status::kFail;
    for (Shape* s : segments.shapes()) s->text.frameWordArt = value;
    return 0;
}

HRESULT RangeTextFrame::get_WordArtFormat(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const TextSegments segments = _segments();
    if (segments.isEmpty()) return status::kFail;
    *out = new WordArtFormat(segments);
    return 0;
}

}  // namespace hostsim
