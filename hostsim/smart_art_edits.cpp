/*
 * Connects the SmartArt calls made on drawing shapes to the model's shapes, their props and the
 * host's log. Each SmartArtShapeImpl method unwraps the drawing shape to a ShapeRef, looks the
 * shape up by its id, and answers null, false or kFail when either step finds nothing. Tree layers
 * are kept in a map by shape id, which is also searched backwards to name a layer's owner. A
 * TransactionLockGuard brackets an edit with lock and unlock on the SmartArtEdits of the layer's
 * host.
 */
#include "smart_art_edits.h"

#include "../src/host/smartart_shape.h"
#include "drawing_shape.h"
#include "host.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"
#include "smart_art_shape_tree_layer.h"
#include "sub_layer_link.h"

namespace hostsim {

namespace {

constexpr int kSmartArtKind = 8;

// The stand-in shape behind a drawing shape, with its host; null for any other.
ShapeRef* refOf(drawing::AbstractShape* shape) {
    // The cast passes a null shape on as null, so callers need no test of their own before asking.
    auto* drawn = dynamic_cast<DrawingShape*>(shape);
    return drawn ? drawn->ref() : nullptr;
}

}  // namespace

QString SmartArtEdits::_name(int shapeId) const {
    const Shape* s = m_host->model.find(shapeId);
    return s ? s->name : QStringLiteral("-");
}

SmartArtShapeTreeLayer* SmartArtEdits::layerOf(int shapeId) {
    const Shape* s = m_host->model.find(shapeId);
    // The prop is read on each call, so setting notreelayer later hides a layer that was already
    // made, without deleting it.
    if (!s || intProp(*s, "notreelayer") != 0) return nullptr;
    // The map owns the layer, so repeated calls for one shape id give the same pointer, which
    // ownerOf relies on.
    std::unique_ptr<SmartArtShapeTreeLayer>& layer = m_layers[shapeId];
    if (!layer) layer = std::make_unique<SmartArtShapeTreeLayer>(m_host);
    return layer.get();
}

int SmartArtEdits::ownerOf(const AbstractLayerControl* layer) const {
    for (const auto& [id, owned] : m_layers)
        if (owned.get() == layer) return id;
    return 0;
}

void SmartArtEdits::lock(const AbstractLayerControl* layer, bool locked) {
    // One counter serves the layers of the whole host: two nested guards bring it to 2, and their
    // ends bring it back to 0.
    ++lockDepth;
    m_host->log.add(QStringLiteral("smartart lock %1 %2").arg(_name(ownerOf(layer))).arg(locked ? 1 : 0));
}

void SmartArtEdits::unlock(const AbstractLayerControl* layer) {
    --lockDepth;
    m_host->log.add(QStringLiteral("smartart unlock %1").arg(_name(ownerOf(layer))));
}

}  // namespace hostsim

namespace drawing::smartart {

AbstractLayerControl* SmartArtShapeImpl::shapeTreeLayer(drawing::AbstractShape* shape) {
    hostsim::ShapeRef* ref = hostsim::refOf(shape);
    // The ref is tested first because it is null for a null shape, which must not reach
    // getShapeKind.
    if (!ref || !ref->host() || shape->getShapeKind() != hostsim::kSmartArtKind) return nullptr;
    return ref->host()->smartArtEdits.layerOf(ref->shapeId());
}

bool SmartArtShapeImpl::canEditShapeProperty(drawing::AbstractShape* shape) {
    hostsim::ShapeRef* ref = hostsim::refOf(shape);
    const hostsim::Shape* s = ref && ref->host() ? ref->host()->model.find(ref->shapeId()) : nullptr;
    return s && hostsim::intProp(*s, "noshapeedit") == 0;
}

HRESULT SmartArtShapeImpl::syncDataBeforeCommitTrans(drawing::AbstractShape* shape, int32_t propertyType) {
    hostsim::ShapeRef* ref = hostsim::refOf(shape);
    hostsim::Host* host = ref ? ref->host() : nullptr;
    const hostsim::Shape* s = host ? host->model.find(ref->shapeId()) : nullptr;
    // The fault is asked about only once the shape is found, so a missing shape does not reach
    // shouldFail.
    if (!s || host->faults.shouldFail(QStringLiteral("syncDataBeforeCommitTrans"))) return status::kFail;
    ++host->smartArtEdits.syncs;
    host->log.add(QStringLiteral("smartart sync %1 %2").arg(s->name).arg(propertyType));
    return 0;
}

HRESULT SmartArtShapeImpl::setPictureFill(drawing::AbstractShape* shape, int32_t blipAtom, bool stretched) {
    hostsim::ShapeRef* ref = hostsim::refOf(shape);
    hostsim::Host* host = ref ? ref->host() : nullptr;
    hostsim::Shape* s = host ? host->model.find(ref->shapeId()) : nullptr;
    if (!s || blipAtom <= 0) return status::kFail;
    s->props.insert(QStringLiteral("picturefill"), blipAtom);
    // Written for both cases, so that an unstretched fill overwrites the 1 left by an earlier
    // stretched one.
    s->props.insert(QStringLiteral("stretched"), stretched ? 1 : 0);
    host->log.add(QStringLiteral("smartart fill %1 picture %2%3")
                      .arg(s->name)
                      .arg(blipAtom)
                      .arg(stretched ? QStringLiteral(" stretched") : QString()));
    return 0;
}

HRESULT SmartArtShapeImpl::removePicturePlaceholder(drawing::AbstractShape* shape) {
    hostsim::ShapeRef* ref = hostsim::refOf(shape);
    hostsim::Host* host = ref ? ref->host() : nullptr;
    hostsim::Shape* s = host ? host->model.find(ref->shapeId()) : nullptr;
    if (!s) return status::kFail;
    s->props.remove(QStringLiteral("placeholder"));
    host->log.add(QStringLiteral("smartart placeholder-removed %1").arg(s->name));
    return 0;
}

TransactionLockGuard::TransactionLockGuard(AbstractLayerControl* layer, bool locked) : m_layer(layer), m_locked(locked) {
    // A layer that is no SubLayerLink, or has no host, is not locked at all. The destructor
    // repeats the same test, so lockDepth stays balanced as long as the link keeps its host while
    // the guard lives.
    if (auto* link = dynamic_cast<hostsim::SubLayerLink*>(m_layer); link && link->host())
        link->host()->smartArtEdits.lock(m_layer, m_locked);
}

TransactionLockGuard::~TransactionLockGuard() {
    if (auto* link = dynamic_cast<hostsim::SubLayerLink*>(m_layer); link && link->host())
        link->host()->smartArtEdits.unlock(m_layer);
}

}  // namespace drawing::smartart
