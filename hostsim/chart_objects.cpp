/*
 * Keeps one entry per chart shape, holding the chart's model, its layers, their controls and its
 * text frames. Making a chart builds the model and layers and links them from page to chart to
 * element tree, while controls and text frames wait until they are first asked for. Activation
 * needs all four controls, then points the active-child links down that same path. One chart at
 * most is active, its shape id kept in m_active with 0 for none, and lookups go through _entry,
 * which checks that the shape still exists.
 */
#include "chart_objects.h"

#include "chart_pivot_tools.h"
#include "host.h"
#include "shape_props.h"
#include "text_frame_layer.h"

namespace hostsim {

namespace {

// The answer indexes both Entry::controls and the layers array in control(), so the three must
// keep the same order: kind 15 gives 2, the user-shape layer. Other kinds, 16 included, give -1.
int _slot(int kind) {
    switch (kind) {
    case 10: return 0;
    case 14: return 1;
    case 15: return 2;
    case 19: return 3;
    default: return -1;
    }
}

}  // namespace

ChartObjects::~ChartObjects() { releaseControls(); }

// Entries and layers survive this call. Deactivation comes first so that the host's active links
// are dropped before the controls they belong to.
void ChartObjects::releaseControls() {
    deactivate();
    for (auto& kv : m_entries) {
        for (auto& text : kv.second.texts) {
            ChartTextFrameLayer* layer = text.second.get();
            // The filter is destroyed while its layer still exists, since Destroy takes the layer;
            // the layer then forgets the pointer so that nothing reaches a dead filter.
            if (IZTextEditFilter* filter = layer->textEditFilter()) filter->Destroy(layer);
            layer->setTextEditFilter(nullptr);
        }
        kv.second.textControls.clear();
        // An emptied slot makes the next control() call create a new control.
        for (zv_comptr<LayerUilControl>& c : kv.second.controls) c = zv_comptr<LayerUilControl>();
    }
}

ChartTextFrameLayer* ChartObjects::textFrame(int shapeId, const QString& path) {
    Entry* e = _entry(shapeId);
    const int row = e ? e->chart->indexOf(path) : -1;
    ChartElement* element = row >= 0 ? e->chart->element(row) : nullptr;
    if (!element || !element->hasEditableText()) return nullptr;
    // The lookup inserts an empty slot at once. The reference stays good because a std::map does
    // not move its elements.
    std::unique_ptr<ChartTextFrameLayer>& slot = e->texts[path];
    if (slot) return slot.get();
    const Shape* chartShape = e->chart->hostShape();
    Shape story;
    story.name = chartShape->name + QLatin1Char('.') + path;
    story.type = shapetype::kTextbox;
    // Element frames start at the chart's corner, so the chart's position is added: a label at
    // (20, 10) in a chart at (100, 50) gets its story at (120, 60).
    story.frame = e->chart->frame(row).translated(chartShape->frame.topLeft());
    story.props.insert(QStringLiteral("textframe"), 1);
    story.props.insert(QStringLiteral("selects"), shapeId);
    story.text.setPlainText(element->autoText());
    const int storyId = m_host->model.add(story).id;
    e->chart->setState(row, "story", storyId);
    auto layer = std::make_unique<ChartTextFrameLayer>(m_host);
    layer->parent = e->tree.get();
    layer->owner = element;
    layer->chart = e->chart.get();
    layer->storyId = storyId;
    LayerUilControl* made = nullptr;
    if (!layer->story() || FAILED(m_host->controlFactory.create(16, layer.get(), &made)) || !made) {
        // An empty slot must not stay behind: editedTextControl and releaseControls use every
        // layer in texts without a null check.
        e->texts.erase(path);
        return nullptr;
    }
    // adopt takes over the reference that create handed out, so none is added here.
    e->textControls[path] = zv_comptr<LayerUilControl>::adopt(made);
    m_host->textServices.setFrameControl(storyId, made);
    slot = std::move(layer);
    return slot.get();
}

// An entry outlives its shape: once the model no longer finds the id the chart counts as absent,
// though the entry remains in the map.
ChartObjects::Entry* ChartObjects::_entry(int shapeId) {
    auto it = m_entries.find(shapeId);
    return it == m_entries.end() || !m_host->model.find(shapeId) ? nullptr : &it->second;
}

ChartObject* ChartObjects::make(int shapeId, int series, int points) {
    Shape* s = m_host->model.find(shapeId);
    if (!s || m_entries.count(shapeId)) return nullptr;
    s->props.insert(QStringLiteral("kind"), QStringLiteral("chart"));
    Entry& e = m_entries[shapeId];
    // The model comes first because the tree and the user-shapes visual are both given a pointer
    // to it.
    e.chart = std::make_unique<ChartObject>(m_host, shapeId, series, points);
    e.layer = std::make_unique<ChartLayer>(m_host);
    e.layer->parent = &m_host->layer;
    e.tree = std::make_unique<ChartElementTreeLayer>(m_host);
    e.tree->bind(e.chart.get());
    e.tree->parent = e.layer.get();
    e.layer->tree = e.tree.get();
    e.userShapesVisual = std::make_unique<ChartUserShapesVisual>(e.chart.get());
    e.layer->userShapes = e.userShapesVisual.get();
    e.userShapes = std::make_unique<ChartPlainLayer>(m_host, 15);
    e.userShapes->parent = e.layer.get();
    e.plain = std::make_unique<ChartPlainLayer>(m_host, 19);
    e.plain->parent = e.layer.get();
    return e.chart.get();
}

ChartObject* ChartObjects::chartOf(int shapeId) {
    Entry* e = _entry(shapeId);
    return e ? e->chart.get() : nullptr;
}

ChartLayer* ChartObjects::layerOf(int shapeId) {
    Entry* e = _entry(shapeId);
    return e ? e->layer.get() : nullptr;
}

LayerUilControl* ChartObjects::activeChartControl() { return m_active ? control(m_active, 10) : nullptr; }

LayerUilControl* ChartObjects::editedTextControl() {
    for (auto& kv : m_entries)
        for (auto& text : kv.second.texts) {
            const Shape* story = m_host->model.find(text.second->storyId);
            // Charts are searched whether active or not, and the first story with a nonzero
            // editing property decides the answer.
            if (!story || intProp(*story, "editing") == 0) continue;
            auto it = kv.second.textControls.find(text.first);
            return it == kv.second.textControls.end() ? nullptr : it->second.get();
        }
    return nullptr;
}

ChartElementTreeLayer* ChartObjects::treeOf(int shapeId) {
    Entry* e = _entry(shapeId);
    return e ? e->tree.get() : nullptr;
}

LayerUilControl* ChartObjects::control(int shapeId, int kind) {
    Entry* e = _entry(shapeId);
    const int slot = _slot(kind);
    if (!e || slot < 0) return nullptr;
    zv_comptr<LayerUilControl>& c = e->controls[slot];
    if (c) return c.get();
    AbstractLayerControl* layers[] = {e->layer.get(), e->tree.get(), e->userShapes.get(), e->plain.get()};
    LayerUilControl* made = nullptr;
    // A failure leaves the slot empty, so a later call tries again.
    if (FAILED(m_host->controlFactory.create(kind, layers[slot], &made)) || !made) return nullptr;
    c = zv_comptr<LayerUilControl>::adopt(made);
    // Reached only when a new control was made, so each tree control is given its pivot tool once.
    if (kind == 14) ChartPivotTools::registerWith(e->tree.get(), made);
    return made;
}

HRESULT ChartObjects::activate(int shapeId) {
    Entry* e = _entry(shapeId);
    if (!e) return status::kFail;
    LayerUilControl* outer = control(shapeId, 10);
    LayerUilControl* inner = control(shapeId, 14);
    // Checked before anything changes, so a failed activation leaves the previous chart and the
    // selection as they were.
    if (!outer || !inner || !control(shapeId, 15) || !control(shapeId, 19)) return status::kFail;
    m_host->smartArts.deactivate();
    // Must run before the new links are set, as it clears those same links.
    deactivate();
    m_host->model.selection.clear();
    m_host->model.subSelection.clear();
    m_host->model.selection.append(shapeId);
    m_host->layer.activeChild = e->layer.get();
    e->layer->activeChild = e->tree.get();
    m_active = shapeId;
    // The tree's control stands before the chart's, so the innermost layer comes first; the
    // chart's top left corner is passed as their origin.
    m_host->activeLayers.set({inner, outer}, e->chart->hostShape()->frame.topLeft());
    return status::S_OK_;
}

// With m_active at 0 the host's layers are left alone, so callers need not check first.
void ChartObjects::deactivate() {
    if (Entry* e = m_active ? _entry(m_active) : nullptr) {
        e->layer->activeChild = nullptr;
        m_host->layer.activeChild = nullptr;
        m_host->activeLayers.clear();
    }
    m_active = 0;
}

}  // namespace hostsim
