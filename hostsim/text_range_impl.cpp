/*
 * Implements a text range on top of its segments, which may cover stretches of several shapes.
 * Fonts, paragraph formats, text and indents go through the segments as a whole, while equations,
 * selection bounds and format copying look only at the first stretch. Shapes are looked up by id
 * when needed, so one that is gone gives a failure or is passed over. Copying a format fills a
 * medium that pasting later applies to a range's characters.
 */
#include "text_range_impl.h"

#include "font_impl.h"
#include "host.h"
#include "math_zone.h"
#include "paragraph_format_impl.h"
#include "range_text_frame.h"
#include "shape.h"
#include "shape_range.h"
#include "smart_art_node_text_frame.h"
#include "text_format_medium.h"
#include "text_frame_layer.h"

namespace hostsim {

namespace {

// The deepest level, so paragraphs have levels 0 to 8.
constexpr int32_t kTopLevel = 8;

}  // namespace

HRESULT TextRangeImpl::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::VuxTextRange2)
        *out = static_cast<oldapi::VuxTextRange2*>(this);
    else if (iid == iids::VuxTextRange2Ex)
        *out = static_cast<oldapi::VuxTextRange2Ex*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t TextRangeImpl::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT TextRangeImpl::get_Font(oldapi::VuxFont2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The segments are asked under the method's name before anything is created, so a failure
    // leaves the output null.
    if (m_segments.fails(QStringLiteral("TextRange2.get_Font"))) return status::kFail;
    *out = new FontImpl(m_segments);
    return 0;
}

HRESULT TextRangeImpl::get_ParagraphFormat(oldapi::VuxParagraphFormat2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_segments.fails(QStringLiteral("TextRange2.get_ParagraphFormat"))) return status::kFail;
    *out = new ParagraphFormatImpl(m_segments);
    return 0;
}

HRESULT TextRangeImpl::get_Text(QString& text) {
    text = m_segments.text();
    return 0;
}

// The start is one-based and a length of 0 counts as one character. Start 3 with length 2 covers
// positions 2 and 3, so an equation at 3 to 6 is returned although it is only partly inside.
// Nested equations are left out.
HRESULT TextRangeImpl::get_MathZones(int32_t start, int32_t length, QVector<oldapi::VuxMathZone*>* out) {
    if (!out) return status::kPointer;
    out->clear();
    if (start < 1 || length < 0) return status::kInvalidArg;
    if (m_segments.isEmpty() || !m_segments.host()) return status::kFail;
    const int shapeId = m_segments.stretches().first().shapeId;
    const Shape* s = m_segments.host()->model.find(shapeId);
    if (!s) return status::kFail;
    const int32_t from = start - 1, to = from + std::max(length, 1);
    for (const MathZone& z : s->text.maths)
        if (z.parent == 0 && z.start < to && z.end() > from)
            out->append(new MathZoneImpl(m_segments.host(), shapeId, z.id));
    return 0;
}

// True as soon as one paragraph can move, even if others are at the limit. A range without
// paragraphs gives false and still succeeds.
HRESULT TextRangeImpl::CanIndent(int32_t direction, bool& can) {
    can = false;
    if (direction != 1 && direction != 2) return status::kInvalidArg;
    for (const ParaProps& p : m_segments.paragraphs())
        if (direction == 1 ? p.level < kTopLevel : p.level > 0) can = true;
    return 0;
}

HRESULT TextRangeImpl::Indent(int32_t direction) {
    if (direction != 1 && direction != 2) return status::kInvalidArg;
    if (m_segments.fails(QStringLiteral("TextRange2Ex.Indent"))) return status::kFail;
    const int32_t by = direction == 1 ? 1 : -1;
    // Each paragraph moves from its own level and stops at the limits: levels 8 and 3 indented
    // together become 8 and 4.
    return m_segments.applyParagraphs([by](ParaProps& p) { p.level = std::clamp(p.level + by, 0, kTopLevel); })
               ? 0
               : status::kFail;
}

HRESULT TextRangeImpl::GetSelection(int32_t& anchor, int32_t& active) {
    if (m_segments.isEmpty() || !m_segments.host()) return status::kFail;
    const TextSegments::Segment& first = m_segments.stretches().first();
    const Shape* s = m_segments.host()->model.find(first.shapeId);
    if (!s) return status::kFail;
    // A whole segment is measured against the story as it is now, not by its stored start and
    // length. Otherwise a stretch at 4 of length 3 gives 4 and 7.
    anchor = first.whole ? 0 : first.start;
    active = first.whole ? s->text.length() : first.start + first.length;
    return 0;
}

HRESULT TextRangeImpl::GetTextFrames(QVector<oldapi::VuxTextFrame2*>* out) {
    if (!out) return status::kPointer;
    out->clear();
    Host* host = m_segments.host();
    if (!host || m_segments.fails(QStringLiteral("TextRange2Ex.GetTextFrames"))) return status::kFail;
    QVector<int> seen;
    for (const TextSegments::Segment& seg : m_segments.stretches()) {
        // A shape with several stretches in the range gives one frame, at the place of its first
        // stretch.
        if (seen.contains(seg.shapeId) || !host->model.find(seg.shapeId)) continue;
        seen.append(seg.shapeId);
        if (SmartArtNodeTextFrame* node = smartArtNodeTextFrame(host, seg.shapeId)) {
            // The caller gets a reference of its own to the node's frame, which is looked up here
            // and not created for this call.
            node->AddRef();
            out->append(node);
            continue;
        }
        auto* range = new ShapeRange(host, {seg.shapeId});
        out->append(new RangeTextFrame(range));
        // Gives up this method's reference to the range once the frame has been built on it.
        range->Release();
    }
    return 0;
}

// The medium is cleared first and filled only after every check, so a failed call leaves it empty.
// The format comes from position start alone; length is only checked for being negative.
HRESULT TextRangeImpl::CopyFormat(int32_t start, int32_t length, tagFILTERMEDIUM* medium) {
    if (!medium) return status::kPointer;
    *medium = tagFILTERMEDIUM();
    if (m_segments.isEmpty() || !m_segments.host()) return status::kFail;
    if (m_segments.fails(QStringLiteral("TextRange2Ex.CopyFormat"))) return status::kFail;
    const Shape* s = m_segments.host()->model.find(m_segments.stretches().first().shapeId);
    if (!s) return status::kFail;
    // A start at the very end is refused, so an empty story has no format to copy.
    if (start < 0 || length < 0 || start >= s->text.length()) return status::kInvalidArg;
    const QVector<CharProps> props = s->text.propsIn(start, 0);
    if (props.isEmpty()) return status::kFail;
    medium->type = TextFormatMedium::kMediumType;
    medium->data = new TextFormatMedium(props.first());
    return 0;
}

// The targets come from the live selection in the first shape's text-frame layer, not from this
// range's own stretches. Each selected stretch becomes a separate range.
HRESULT TextRangeImpl::GetFormatTargets(QVector<oldapi::VuxTextRange2*>* out) {
    if (!out) return status::kPointer;
    out->clear();
    Host* host = m_segments.host();
    if (m_segments.isEmpty() || !host) return status::kFail;
    if (m_segments.fails(QStringLiteral("TextRange2Ex.GetFormatTargets"))) return status::kFail;
    const int shapeId = m_segments.stretches().first().shapeId;
    TextFrameLayer* layer = host->textServices.textFrameLayer(shapeId);
    if (!layer) return status::kFail;
    for (const drawing::TextSelRange& r : layer->textSelection().selectedStretches()) {
        if (r.length <= 0) continue;  // a caret selects nothing to paint
        TextSegments target(host);
        target.add({shapeId, r.start, r.length, false});
        out->append(new TextRangeImpl(target));
    }
    return 0;
}

HRESULT TextRangeImpl::PasteFormat(const tagFILTERMEDIUM* medium) {
    // The type is compared before the data is read as a TextFormatMedium, so a null medium or one
    // of another type ends as an invalid argument.
    const TextFormatMedium* format = medium && medium->type == TextFormatMedium::kMediumType
                                         ? TextFormatMedium::from(medium->data)
                                         : nullptr;
    if (!format) return status::kInvalidArg;
    Host* host = m_segments.host();
    if (m_segments.isEmpty() || !host || m_segments.fails(QStringLiteral("TextRange2Ex.PasteFormat")))
        return status::kFail;
    // An object-model call: outside a transaction it is one undo step of its own.
    TransactionTool& undo = host->transactions;
    // Inside a transaction that is already open, the caller keeps control: a failure here is only
    // reported, and commit or rollback is left to the caller.
    const bool own = !undo.IsInTrans();
    if (own && FAILED(undo.StartTrans(0))) return status::kFail;
    // The change may fail after the transaction has started, so one opened here is rolled back
    // before the failure is returned.
    if (!m_segments.apply([format](CharProps& p) { format->applyTo(p); })) {
        if (own) undo.RollbackTrans();
        return status::kFail;
    }
    if (own && FAILED(undo.CommitTrans(QStringLiteral("DRAWING2_PASTE_FORMAT"), QStringLiteral("Paste Format"),
                                       VuxCommitTrans_Normal))) {
        // A failed commit is also rolled back, so that the transaction started here is not left
        // open.
        undo.RollbackTrans();
        return status::kFail;
    }
    return 0;
}

}  // namespace hostsim
