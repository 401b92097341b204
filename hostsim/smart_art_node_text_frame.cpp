/*
 * Decides which shapes count as SmartArt nodes and finds the one text frame that the graphic's
 * node data keeps for each. The frame stores the shape's id and looks it up at each request for
 * text, so it can outlast the shape.
 */
#include "smart_art_node_text_frame.h"

#include "host.h"
#include "shape.h"
#include "shape_props.h"
#include "smart_art_graphic.h"
#include "smart_art_node_data.h"
#include "text_range_impl.h"
#include "text_segments.h"

namespace hostsim {

namespace {

constexpr int kNodeType = 8;

}  // namespace

bool isSmartArtNodeShape(Host* host, int shapeId) {
    const Shape* s = host ? host->model.find(shapeId) : nullptr;
    return s && s->type == kNodeType && graphicOfShape(host, shapeId) != nullptr;
}

SmartArtNodeTextFrame* smartArtNodeTextFrame(Host* host, int shapeId) {
    if (!isSmartArtNodeShape(host, shapeId)) return nullptr;
    // The check above has just found the graphic, so this second lookup is used without a null
    // test.
    SmartArtNodeData* data = graphicOfShape(host, shapeId)->nodeData(shapeId);
    return data ? data->textFrame() : nullptr;
}

SmartArtNodeTextFrame::SmartArtNodeTextFrame(Host* host, int shapeId)
    : RefCounted(iids::VuxTextFrame2), m_host(host), m_shapeId(shapeId), m_sync(host, shapeId) {}

HRESULT SmartArtNodeTextFrame::get_TextRange(oldapi::VuxTextRange2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!m_host->model.find(m_shapeId)) return status::kFail;
    TextSegments segments(m_host);
    segments.add({m_shapeId, 0, 0, true});
    *out = new TextRangeImpl(segments);
    return 0;
}

}  // namespace hostsim
