/*
 * Ties together the parts of one shape's text editing: the constructor builds the view, selection,
 * stream and the rest for one shape id and lends some of them to the frame model, and the
 * destructor takes those back before they go. The shape itself is looked up in the host's model at
 * each need, so once it is gone getTextFrame2 and createTextRange fail and textframeVisual gives
 * null.
 */
#include "text_frame_layer.h"

#include "../src/host/hit_test.h"
#include "host.h"
#include "omath_manager.h"
#include "range_text_frame.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_range.h"
#include "sub_layer.h"
#include "text_frame_model.h"
#include "text_range_impl.h"
#include "text_segments.h"
#include "text_view_hit.h"

namespace drawing {

// Decided by the object's real type; a null model gives false.
bool isShapeTreeModel(AbstractModel* model) { return dynamic_cast<hostsim::ShapeTreeModel*>(model) != nullptr; }

}  // namespace drawing

namespace hostsim {

TextFrameLayer::TextFrameLayer(Host* host, int shapeId, int kind)
    : SubLayer(host, kind),
      m_frame(shapeId, kind),
      m_document(host, shapeId),
      m_view(host, shapeId),
      m_selection(host, shapeId),
      m_stream(host, shapeId),
      m_paraSource(host, shapeId),
      m_caret(host),
      m_window(host),
      m_ime(host) {
    // Both objects are held by the reference that new gives them, which the destructor releases.
    // The frame model gets plain pointers and counts nothing.
    m_viewHit = new TextViewHit(host, shapeId);
    m_math = new OMathManager(host, shapeId);
    m_frame.setMathManager(m_math);
    m_frame.setTextParts(&m_document, &m_selection);
}

// The drop targets go first, while the layer's members are still whole. The frame's borrowed
// pointers are cleared before the releases, so that it never points at a manager already let go.
TextFrameLayer::~TextFrameLayer() {
    m_dropTargets.releaseAll();
    m_frame.setMathManager(nullptr);
    m_frame.setTextParts(nullptr, nullptr);
    m_math->Release();
    m_viewHit->Release();
}

IZApplication* TextFrameLayer::getApplication() { return host(); }

drawing::AbstractTextframeVisual* TextFrameLayer::textframeVisual() {
    const Shape* s = host()->model.find(shapeId());
    return s ? host()->shapeRef(shapeId())->textFrameVisual() : nullptr;
}

IZPainterSource* TextFrameLayer::painterSource() { return &host()->painterSource; }

AbstractLayerControl* TextFrameLayer::parentLayerControl() { return &host()->layer; }

HRESULT TextFrameLayer::deviceToPopup(double x, double y, QPointF* out) {
    if (!out) return status::kPointer;
    *out = QPointF(x, y) + host()->view.screenOrigin;
    return 0;
}

// A miss is also S_OK, with the result left at its defaults; callers tell a hit by the family. The
// point may fall on another shape's frame, and then that shape is reported with its own flow
// direction.
HRESULT TextFrameLayer::hitTest(double x, double y, int, VuxHitTest* out) {
    if (!out) return status::kPointer;
    *out = VuxHitTest();
    // frameAt works in layer units, the same for all shapes, so the point leaves this frame's
    // units first.
    const QPointF at = m_view.frameToLayer().map(QPointF(x, y));
    const int id = host()->textServices.frameAt(at.x(), at.y());
    if (!id) return status::S_OK_;
    out->family = 7;
    // Over text: 0x4000, or 0x4001 when the frame's text flows vertically.
    TextFrameLayer* layer = id == shapeId() ? this : host()->textServices.textFrameLayer(id);
    drawing::AbstractTextframeVisual* visual = layer ? layer->textframeVisual() : nullptr;
    out->handle = visual && visual->textFlowKind() != 0 ? 0x4001 : 0x4000;
    out->object = static_cast<oldapi::VuxShape*>(host()->shapeRef(id));
    return status::S_OK_;
}

HRESULT TextFrameLayer::getTextFrame2(oldapi::VuxTextFrame2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = host()->model.find(shapeId());
    if (!s || intProp(*s, "textframe") == 0 || host()->faults.shouldFail(QStringLiteral("TextFrameLayer.getTextFrame2")))
        return status::kFail;
    auto* range = new ShapeRange(host(), {shapeId()});
    *out = new RangeTextFrame(range);
    // Gives up the reference from new, so the returned frame must hold its own for the range to
    // stay alive.
    range->Release();
    return 0;
}

// The list is copied out even when the answer is false, so go by the return value and not by the
// ranges.
bool TextFrameLayer::getCurrentSelection(QVector<drawing::TextSelRange>& ranges) {
    ranges = selection;
    return hasSelectionList && !selection.isEmpty();
}

HRESULT TextFrameLayer::createTextRange(const drawing::TextSelRange* ranges, int32_t count,
                                        oldapi::VuxTextRange2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!ranges || count < 1) return status::kInvalidArg;
    const Shape* s = host()->model.find(shapeId());
    if (!s) return status::kFail;
    TextSegments segments(host());
    for (int32_t i = 0; i < count; ++i) {
        if (ranges[i].start < 0 || ranges[i].length < 0) return status::kInvalidArg;
        // The start is clamped first, which keeps the remaining length from going negative. In a
        // story of 10, start 8 with length 5 becomes 8 and 2, and start 12 with length 3 becomes
        // 10 and 0.
        const int32_t start = std::min(ranges[i].start, s->text.length());
        segments.add({shapeId(), start, std::min(ranges[i].length, s->text.length() - start), false});
    }
    *out = new TextRangeImpl(segments);
    return 0;
}

}  // namespace hostsim
