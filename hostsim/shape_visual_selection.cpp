// Selecting a shape through its visual.
#include "host.h"
#include "shape_props.h"
#include "shape_visual_impl.h"
#include "smart_art_graphic.h"

namespace hostsim {

namespace {

constexpr int kNodeType = 8;

// The graphic of a node shape; null for any other shape.
SmartArtGraphic* nodeGraphic(Host* host, const Shape* s) {
    return s && s->type == kNodeType ? graphicOfShape(host, s->id) : nullptr;
}

}  // namespace

// Two selections are kept apart: a node with a graphic is marked by its nodesel prop, another
// shape by its id in the page's selection. A node without a graphic falls through to the page's
// selection.
bool ShapeVisualImpl::select(bool add) {
    Host* host = m_ref->host();
    Shape* s = host ? host->model.find(m_ref->shapeId()) : nullptr;
    if (!s) return false;
    if (SmartArtGraphic* g = nodeGraphic(host, s)) {
        const QVector<int> before = g->selectedNodes();
        // Without add, the graphic's other nodes lose the mark first; the node itself is skipped,
        // as it is marked right after.
        if (!add)
            for (int id : g->nodeIds())
                if (id != s->id)
                    if (Shape* other = host->model.find(id)) other->props.remove(QStringLiteral("nodesel"));
        s->props.insert(QStringLiteral("nodesel"), 1);
        const bool changed = g->selectedNodes() != before;
        if (changed) host->log.add(QStringLiteral("smartart select %1").arg(s->name));
        return changed;
    }
    IdSelection& sel = host->model.selection;
    // Without add, "unchanged" means the shape was already the only one selected.
    const bool changed = add ? !sel.contains(s->id) : !(sel.size() == 1 && sel.contains(s->id));
    if (!add) sel.clear();
    if (!sel.contains(s->id)) sel.append(s->id);
    // Cleared even when the call returns false, so reselecting a selected shape still drops the
    // sub-selection.
    host->model.subSelection.clear();
    return changed;
}

bool ShapeVisualImpl::isSelected() const {
    Host* host = m_ref->host();
    const Shape* s = host ? host->model.find(m_ref->shapeId()) : nullptr;
    if (!s) return false;
    if (nodeGraphic(host, s)) return intProp(*s, "nodesel") != 0;
    return host->model.selection.contains(s->id);
}

bool ShapeVisualImpl::keepsChildSelection() const {
    Host* host = m_ref->host();
    const Shape* s = host ? host->model.find(m_ref->shapeId()) : nullptr;
    return s && intProp(*s, "keepsel") != 0;
}

}  // namespace hostsim
