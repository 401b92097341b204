// What a node shape of a SmartArt graphic tells of the graphic's model.
#include "../src/host/smartart_shape.h"

#include "host.h"
#include "shape_props.h"
#include "smart_art_graphic.h"

namespace {

// smart_art_node_text_frame.cpp checks the same number on the model shape; the two must change
// together.
constexpr int kNodeType = 8;

// The graphic's objects of a node shape; null for any other shape.
hostsim::SmartArtNodeData* nodeDataOf(drawing::AbstractShape* shape, hostsim::SmartArtGraphic** graphic = nullptr) {
    // The cast gives null for a null shape or one of another class. A host is found only if the
    // cast worked, so the shape can be used without a null check of its own below.
    auto* drawn = dynamic_cast<hostsim::DrawingShape*>(shape);
    hostsim::ShapeRef* ref = drawn ? drawn->ref() : nullptr;
    hostsim::Host* host = ref ? ref->host() : nullptr;
    if (!host || shape->shapeType() != kNodeType) return nullptr;
    hostsim::SmartArtGraphic* g = hostsim::graphicOfShape(host, ref->shapeId());
    // Written only after the type check, so callers set their pointer to null first. It can be set
    // although the node data turns out null, which is why callers test the result and not the
    // graphic.
    if (graphic) *graphic = g;
    return g ? g->nodeData(ref->shapeId()) : nullptr;
}

// Does not check the type, so it finds the model shape of any drawn shape, node or not.
const hostsim::Shape* modelShape(drawing::AbstractShape* shape) {
    auto* drawn = dynamic_cast<hostsim::DrawingShape*>(shape);
    hostsim::ShapeRef* ref = drawn ? drawn->ref() : nullptr;
    return ref && ref->host() ? ref->host()->model.find(ref->shapeId()) : nullptr;
}

}  // namespace

namespace drawing::smartart {

// The node data is itself the presentation point; the return converts it to that base, and null
// stays null.
PresPoint* SmartArtShapeImpl::getRefPresPoint(drawing::AbstractShape* shape) { return nodeDataOf(shape); }

bool SmartArtShapeImpl::isTwinsShape(drawing::AbstractShape* shape) {
    hostsim::SmartArtNodeData* d = nodeDataOf(shape);
    return d && d->getTwins(nullptr, nullptr);
}

// A node's text follows its data unless the node says otherwise (prop notextalg).
bool SmartArtShapeImpl::bTextAlg(drawing::AbstractShape* shape) {
    const hostsim::Shape* s = nodeDataOf(shape) ? modelShape(shape) : nullptr;
    return s && hostsim::intProp(*s, "notextalg") == 0;
}

// A shape that is no node is never editable, whatever its props say.
bool SmartArtShapeImpl::canEditText(drawing::AbstractShape* shape) {
    const hostsim::Shape* s = nodeDataOf(shape) ? modelShape(shape) : nullptr;
    return s && hostsim::intProp(*s, "notextedit") == 0;
}

// Needs no node data, so shapes that are not nodes also report the length of their story.
int32_t SmartArtShapeImpl::textLength(drawing::AbstractShape* shape) {
    const hostsim::Shape* s = modelShape(shape);
    return s ? int32_t(s->text.plainText().size()) : 0;
}

// The key only decides whether there is an answer: every key for which the graphic has a selection
// leads to the same object, the node data. The graphic is set whenever the node data is found, so
// it needs no check.
drawing::TextSelection* SmartArtShapeImpl::getTextSelection(drawing::AbstractShape* shape, int32_t key) {
    hostsim::SmartArtGraphic* g = nullptr;
    hostsim::SmartArtNodeData* d = nodeDataOf(shape, &g);
    return d && g->getSelection(key) ? d : nullptr;
}

SmartArt* SmartArtShape::getSmartArt(drawing::AbstractShape* shape) {
    hostsim::SmartArtGraphic* g = nullptr;
    return nodeDataOf(shape, &g) ? g : nullptr;
}

int32_t SmartArtShape::getRefPointId(drawing::AbstractShape* shape) {
    hostsim::SmartArtNodeData* d = nodeDataOf(shape);
    return d ? d->id() : 0;
}

// The parent is given for nodes only; another shape gets null even if it has a parent.
drawing::AbstractShape* SmartArtShape::getOwner(drawing::AbstractShape* shape) {
    return nodeDataOf(shape) ? shape->parent() : nullptr;
}

}  // namespace drawing::smartart
