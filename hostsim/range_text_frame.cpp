/*
 * Answers for the text of a whole shape range as if it were one text frame. Each call gathers the
 * range's live shapes again through _segments, so it sees the model as it is at that moment and
 * keeps nothing between calls. The text range, the WordArt format and the edit object are built
 * from that gathering, while the orientation and anchor accessors read and write shape properties
 * through _getProp and _putProp. Calls that find no text to work on fail.
 */
#include "range_text_frame.h"

#include "../src/host/command.h"
#include "range_formatting.h"
#include "ref_counted.h"
#include "shape.h"
#include "shape_ref.h"
#include "shape_props.h"
#include "text_frame_edit.h"
#include "text_range_impl.h"
#include "text_segments.h"
#include "word_art_format.h"

namespace hostsim {

RangeTextFrame::RangeTextFrame(oldapi::VuxShapeRange* range) : RefCounted(iids::VuxTextFrame2), m_range(range) {
    // This reference keeps the range alive as long as the frame; the destructor gives it back.
    m_range->AddRef();
}

RangeTextFrame::~RangeTextFrame() { m_range->Release(); }

TextSegments RangeTextFrame::_segments() const {
    const std::vector<ShapeRef*> refs = liveRangeShapes(m_range);
    // refs.front() below needs at least one shape, and the first shape's host stands for the whole
    // range.
    if (refs.empty()) return TextSegments();
    QVector<int> ids;
    for (ShapeRef* r : refs) ids.append(r->shapeId());
    return TextSegments::wholeTextOf(refs.front()->host(), ids);
}

HRESULT RangeTextFrame::get_TextRange(oldapi::VuxTextRange2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const TextSegments segments = _segments();
    // A gathering without a host ends the test before the fault is asked.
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

HRESULT RangeTextFrame::QueryInterface(const GUID& iid, void** out) {
    if (!out || iid != iids::IVuxTextFrameEdit) return RefCounted::QueryInterface(iid, out);
    *out = nullptr;
    const TextSegments segments = _segments();
    if (!segments.host() || segments.isEmpty()) return status::kNoInterface;
    QVector<int> ids;
    for (Shape* s : segments.shapes()) ids.append(s->id);
    *out = static_cast<oldapi::IVuxTextFrameEdit*>(new TextFrameEdit(segments.host(), ids));
    return 0;
}

// The first shape sets the value and the others are compared with it: 1, 3, 1 gives -2, and an
// unset property counts as def. On failure v is left unwritten.
HRESULT RangeTextFrame::_getProp(const char* key, int def, int32_t& v) const {
    const QVector<Shape*> shapes = _segments().shapes();
    if (shapes.isEmpty()) return status::kFail;
    v = intProp(*shapes.first(), key, def);
    for (const Shape* s : shapes)
        if (intProp(*s, key, def) != v) v = -2;
    return 0;
}

HRESULT RangeTextFrame::_putProp(const char* key, const char* fault, int32_t v) {
    const TextSegments segments = _segments();
    // Both checks come before the loop, so a fault leaves the shapes unchanged.
    if (segments.isEmpty() || segments.fails(QLatin1String(fault))) return status::kFail;
    for (Shape* s : segments.shapes()) s->props.insert(QLatin1String(key), v);
    return 0;
}

HRESULT RangeTextFrame::get_Orientation(int32_t& v) { return _getProp("orientation", 1, v); }
HRESULT RangeTextFrame::put_Orientation(int32_t v) {
    return _putProp("orientation", "TextFrame2.put_Orientation", v);
}
HRESULT RangeTextFrame::get_VerticalAnchor(int32_t& v) { return _getProp("vanchor", 1, v); }
HRESULT RangeTextFrame::put_VerticalAnchor(int32_t v) {
    return _putProp("vanchor", "TextFrame2.put_VerticalAnchor", v);
}
HRESULT RangeTextFrame::get_HorizontalAnchor(int32_t& v) { return _getProp("hanchor", 0, v); }
HRESULT RangeTextFrame::put_HorizontalAnchor(int32_t v) {
    return _putProp("hanchor", "TextFrame2.put_HorizontalAnchor", v);
}

}  // namespace hostsim
