/*
 * Lets a graphic's nodes be hit, selected and operated on as a layer of their own. bind must come
 * first: it sets the graphic, the root group's shape and the workspace that the other calls use.
 * Without a graphic, hit tests succeed with an empty result, while workspace and selection calls
 * fail. Cursor, snap grid, guides, rubber and painter source are taken from the host.
 */
#include "smart_art_shape_tree_layer.h"

#include <algorithm>

#include "../src/host/hit_codes.h"
#include "host.h"
#include "shape_range.h"
#include "shape_geometry.h"
#include "smart_art_graphic.h"

namespace hostsim {

void SmartArtShapeTreeLayer::bind(SmartArtGraphic* graphic) {
    m_graphic = graphic;
    m_root.setGroup(graphic ? graphic->shapeId() : 0);
    // Each bind destroys the earlier workspace whatever its reference count, so a pointer from
    // getOpWorkSpace is good only until the next bind.
    m_workspace = graphic ? std::make_unique<SmartArtNodeWorkspace>(host(), graphic, this) : nullptr;
}

HRESULT SmartArtShapeTreeLayer::getOpWorkSpace(const QPointF&, IZOpWorkSpace** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!m_workspace || host()->faults.shouldFail(QStringLiteral("SmartArt.workspace"))) return status::kFail;
    m_workspace->AddRef();
    *out = m_workspace.get();
    return status::S_OK_;
}

drawing::smartart::SmartArt* SmartArtShapeTreeLayer::getSmartArt() { return m_graphic; }

drawing::smartart::SmartArtShapeTree* SmartArtShapeTreeLayer::getSmartArtShapeTree() { return m_graphic; }

drawing::GroupShape* SmartArtShapeTreeLayer::getRootGroup() { return m_graphic ? &m_root : nullptr; }

HRESULT SmartArtShapeTreeLayer::hitTestHandle(const QPointF& pt, VuxHitTest* out) {
    if (!out) return status::kPointer;
    *out = VuxHitTest();
    // A miss is a success with a cleared result; callers tell it from a hit by the family, not by
    // the status.
    if (!m_graphic) return status::S_OK_;
    QVector<int> ids = m_graphic->selectedNodes();
    std::reverse(ids.begin(), ids.end());  // topmost first
    *out = host()->handleHitAt(pt, ids, host()->view.zoom());
    return status::S_OK_;
}

HRESULT SmartArtShapeTreeLayer::hitTest(double x, double y, int, VuxHitTest* out) {
    if (!out) return status::kPointer;
    *out = VuxHitTest();
    if (!m_graphic) return status::S_OK_;
    if (host()->faults.shouldFail(QStringLiteral("SmartArt.hitTest"))) return status::kFail;
    hitTestHandle(QPointF(x, y), out);
    // A nonzero family means a handle was hit. Handles of selected nodes go before bodies, so one
    // can be grabbed even where another node covers it.
    if (out->family != 0) return status::S_OK_;
    const QVector<int> ids = m_graphic->nodeIds();
    // Runs from the end so that the last listed node wins: with ids 4, 7, 9 and a point inside
    // both 7 and 9, node 9 is reported.
    for (int i = ids.size() - 1; i >= 0; --i) {
        const Shape* s = host()->model.find(ids[i]);
        if (!s || !shapeContains(*s, QPointF(x, y))) continue;
        out->family = uint16_t(hit::kFamilyShape);
        out->handle = uint16_t(hit::kBody);
        out->object = host()->shapeRef(s->id)->unknown();
        // The second object is the group that holds the nodes, so the caller gets both the node
        // and its container.
        out->object2 = host()->shapeRef(m_graphic->nodeGroupId())->unknown();
        break;
    }
    return status::S_OK_;
}

HRESULT SmartArtShapeTreeLayer::clearSelection() {
    if (!m_graphic) return status::kFail;
    // Goes over all nodes, not just the selected ones, so no mark is left behind; ids without a
    // model shape are skipped.
    for (int id : m_graphic->nodeIds())
        if (Shape* s = host()->model.find(id)) s->props.remove(QStringLiteral("nodesel"));
    const Shape* owner = m_graphic->hostShape();
    host()->log.add(QStringLiteral("smartart clear %1").arg(owner ? owner->name : QStringLiteral("-")));
    return status::S_OK_;
}

HRESULT SmartArtShapeTreeLayer::setCursor(int cursorCode) { return host()->view.setCursor(cursorCode); }

HRESULT SmartArtShapeTreeLayer::paint(zpt::PainterExt*) { return status::S_OK_; }

// Only logs; without a graphic or host shape the name is a dash.
void SmartArtShapeTreeLayer::updateLocalUil() {
    const Shape* owner = m_graphic ? m_graphic->hostShape() : nullptr;
    host()->log.add(QStringLiteral("smartart tool-started %1").arg(owner ? owner->name : QStringLiteral("-")));
}

HRESULT SmartArtShapeTreeLayer::getSelectedShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!m_graphic) return status::kFail;
    *out = new ShapeRange(host(), m_graphic->selectedNodes());
    return status::S_OK_;
}

IVuxSnapGrid* SmartArtShapeTreeLayer::getSnapGrid() { return &host()->snapGrid; }

ISmartGuidesService* SmartArtShapeTreeLayer::getSmartGuidesService() { return host()->smartGuides; }

// With hasRubberService off, the layer acts as one that offers no rubber service.
IZRubberService* SmartArtShapeTreeLayer::getRubberService() { return hasRubberService ? &host()->rubber : nullptr; }

HRESULT SmartArtShapeTreeLayer::getPainterSource(IZPainterSource** out) {
    if (!out) return status::kPointer;
    // The host keeps the object, but the caller receives a counted reference and must release it,
    // unlike the plain pointers the getters above return.
    host()->painterSource.AddRef();
    *out = &host()->painterSource;
    return status::S_OK_;
}

IZDocument* SmartArtShapeTreeLayer::getDocument() { return host()->getActiveDocument(); }

IZApplication* SmartArtShapeTreeLayer::getApplication() { return host(); }

}  // namespace hostsim
