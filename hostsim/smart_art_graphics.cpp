/*
 * Keeps one entry per host shape, holding the graphic's model, its layer and its controls, and
 * switches which graphic is active. make fills an entry and links the layers upward through
 * parent; activate links them downward through activeChild and hands the controls to the host's
 * active layers; deactivate undoes the downward links. An entry outlives its shape in the map, and
 * _entry hides it while the model lacks that shape.
 */
#include "smart_art_graphics.h"

#include "host.h"

namespace hostsim {

// Calls into the host's activeLayers even when no graphic is active, so the host must still have
// them at this point.
SmartArtGraphics::~SmartArtGraphics() { releaseControls(); }

void SmartArtGraphics::releaseControls() {
    // The active layers are cleared before the controls given to them are released. The layers
    // themselves stay, so control() can make new controls on them later.
    deactivate();
    for (auto& kv : m_entries) {
        for (zv_comptr<LayerUilControl>& c : kv.second.controls) c = zv_comptr<LayerUilControl>();
        for (auto& p : kv.second.placeholders) p.second.control = zv_comptr<LayerUilControl>();
    }
}

LayerUilControl* SmartArtGraphics::placeholderControlAt(const QPointF& pt) {
    Entry* e = m_active ? _entry(m_active) : nullptr;
    if (!e) return nullptr;
    const QVector<int> ids = e->graphic->nodeIds();
    for (int i = ids.size() - 1; i >= 0; --i) {
        const Shape* s = m_host->model.find(ids[i]);
        // The frame is in node layer coordinates, so pt must already have the graphic's origin
        // taken off.
        if (!s || s->props.value(QStringLiteral("placeholder")).toInt() == 0 || !s->frame.contains(pt)) continue;
        // The slot is created on the first hit. If the control cannot be made, slot and layer
        // remain and the next hit tries again with the same layer.
        Placeholder& p = e->placeholders[ids[i]];
        if (p.control) return p.control.get();
        if (!p.layer) p.layer = std::make_unique<SmartArtPlaceholderLayer>(m_host, m_active, ids[i]);
        LayerUilControl* made = nullptr;
        if (FAILED(m_host->controlFactory.create(7, p.layer.get(), &made)) || !made) return nullptr;
        p.control = zv_comptr<LayerUilControl>::adopt(made);
        return made;
    }
    return nullptr;
}

SmartArtPlaceholderLayer* SmartArtGraphics::placeholderLayerOf(int nodeId) {
    for (auto& kv : m_entries)
        if (auto it = kv.second.placeholders.find(nodeId); it != kv.second.placeholders.end()) return it->second.layer.get();
    return nullptr;
}

SmartArtGraphics::Entry* SmartArtGraphics::_entry(int shapeId) {
    auto it = m_entries.find(shapeId);
    // When a removed shape comes back with the same id, its old entry answers again with the same
    // graphic and layers.
    return it == m_entries.end() || !m_host->model.find(shapeId) ? nullptr : &it->second;
}

SmartArtGraphic* SmartArtGraphics::make(int shapeId, int nodes) {
    Shape* s = m_host->model.find(shapeId);
    // A shape that is already a graphic also gives null, so the entry made below is always a fresh
    // one.
    if (!s || _entry(shapeId)) return nullptr;
    s->props.insert(QStringLiteral("kind"), QStringLiteral("smartart"));
    Entry& e = m_entries[shapeId];
    e.graphic = std::make_unique<SmartArtGraphic>();
    e.graphic->bind(m_host, shapeId);
    e.layer = std::make_unique<SmartArtLayer>(m_host);
    e.layer->bound = e.graphic.get();
    e.layer->parent = &m_host->layer;
    if (SmartArtShapeTreeLayer* nodeLayer = m_host->smartArtEdits.layerOf(shapeId)) {
        nodeLayer->bind(e.graphic.get());
        nodeLayer->parent = e.layer.get();
    }
    // Runs last, when the graphic is bound and graphicOf already finds it.
    e.graphic->makeNodes(nodes);
    return e.graphic.get();
}

SmartArtGraphic* SmartArtGraphics::graphicOf(int shapeId) {
    Entry* e = _entry(shapeId);
    return e ? e->graphic.get() : nullptr;
}

SmartArtLayer* SmartArtGraphics::layerOf(int shapeId) {
    Entry* e = _entry(shapeId);
    return e ? e->layer.get() : nullptr;
}

LayerUilControl* SmartArtGraphics::control(int shapeId, int kind) {
    Entry* e = _entry(shapeId);
    if (!e || (kind != 4 && kind != 5)) return nullptr;
    // Kind 4 uses slot 0 and kind 5 slot 1.
    zv_comptr<LayerUilControl>& slot = e->controls[kind - 4];
    if (slot) return slot.get();
    AbstractLayerControl* layer = kind == 4 ? static_cast<AbstractLayerControl*>(e->layer.get())
                                            : m_host->smartArtEdits.layerOf(shapeId);
    LayerUilControl* made = nullptr;
    if (!layer || FAILED(m_host->controlFactory.create(kind, layer, &made)) || !made) return nullptr;
    slot = zv_comptr<LayerUilControl>::adopt(made);
    return made;
}

HRESULT SmartArtGraphics::activate(int shapeId, int kind) {
    Entry* e = _entry(shapeId);
    LayerUilControl* outer = e ? control(shapeId, 4) : nullptr;
    LayerUilControl* inner = outer && kind >= 5 ? control(shapeId, 5) : nullptr;
    // Both controls are obtained before deactivate, so a failure leaves the previously active
    // graphic as it was.
    if (!outer || (kind >= 5 && !inner)) return status::kFail;
    deactivate();
    SmartArtShapeTreeLayer* nodeLayer = m_host->smartArtEdits.layerOf(shapeId);
    m_host->model.selection.clear();
    m_host->model.subSelection.clear();
    m_host->model.selection.append(shapeId);
    m_host->layer.activeChild = e->layer.get();
    // With a kind below 5 the chain ends at the graphic's own layer and the node layer stays
    // inactive.
    e->layer->activeChild = inner ? nodeLayer : nullptr;
    m_active = shapeId;
    std::vector<LayerUilControl*> chain;
    // The chain runs from the innermost control outward: node layer first, then the graphic's
    // layer.
    if (inner) chain.push_back(inner);
    chain.push_back(outer);
    m_host->activeLayers.set(chain, e->graphic->origin());
    if (inner) m_host->activeLayers.setSpots([this](const QPointF& pt) { return placeholderControlAt(pt); });
    return status::S_OK_;
}

void SmartArtGraphics::deactivate() {
    // If the active shape has gone, _entry gives null, but the page's link and the active layers
    // are still cleared.
    if (Entry* e = m_active ? _entry(m_active) : nullptr) e->layer->activeChild = nullptr;
    if (m_active) m_host->layer.activeChild = nullptr;
    m_active = 0;
    m_host->activeLayers.clear();
}

}  // namespace hostsim

namespace hostsim {

QTransform nodeLayerToPage(Host& host, const Shape& s) {
    if (s.parent == 0) return QTransform();
    SmartArtGraphic* g = graphicOfShape(&host, s.id);
    // The host shape's own frame is already outside the node layer, so it gets the identity. For a
    // node in a graphic whose origin is (1500, 1500), the point (100, 200) maps to (1600, 1700).
    if (!g || g->shapeId() == s.id) return QTransform();
    return QTransform::fromTranslate(g->origin().x(), g->origin().y());
}


}  // namespace hostsim
