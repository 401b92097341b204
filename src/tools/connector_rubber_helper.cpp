/*
 * Previews connectors as they follow shapes that are being moved or resized. The helper is given
 * the shapes with their new frames, and draw then goes shape by shape: a resized connector with
 * two free ends is routed between its new corners, while for other shapes the attached connectors
 * are looked up and either shifted whole or routed again, depending on whether the far end has a
 * shape. These steps share a frame look-up, sorted on demand, and a set of connectors already
 * drawn. Attached connectors are remembered beyond one paint only when the caller supplies the
 * cache.
 */
#include "tools/connector_rubber_helper.h"

#include <QRectF>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <functional>

#include "host/connector_route.h"
#include "host/painter.h"
#include "host/shape.h"
#include "host/visual.h"

namespace {

constexpr double kRubberOpacity = 0.5;

// The end of a connector's local rectangle that is attached: start at its
// top-left, end at its bottom-right.
QPointF _localEnd(const QRectF& local, int32_t end) { return end == 1 ? local.bottomRight() : local.topLeft(); }

}  // namespace

// The reference stays good until clear, because a map does not move its entries when others are
// added.
const std::vector<AttachedConnectors::Entry>& AttachedConnectors::of(drawing::AbstractShape* shape) {
    auto it = m_byShape.find(shape);
    if (it != m_byShape.end()) return it->second;
    // The entry is made before the host is asked, so a shape without connectors is remembered as
    // an empty list and not asked again.
    std::vector<Entry>& entries = m_byShape[shape];
    ConnectorIter connectors(shape);
    while (drawing::AbstractShape* connector = connectors.GetNextConnector()) {
        int32_t site = -1;
        const int32_t end = connectors.EndType(&site);
        entries.push_back({connector, end, site});
    }
    return entries;
}

ConnectorRubberHelper::ConnectorRubberHelper(const std::vector<oldapi::VuxShape*>& shapes,
                                             const std::vector<VuxRubberStruct>& frames, AttachedConnectors* attached) {
    reset(shapes, frames, attached);
}

void ConnectorRubberHelper::reset(const std::vector<oldapi::VuxShape*>& shapes,
                                  const std::vector<VuxRubberStruct>& frames, AttachedConnectors* attached) {
    m_attached = attached;
    m_shapes.clear();
    m_byShape.clear();
    const size_t n = std::min(shapes.size(), frames.size());
    for (size_t i = 0; i < n; ++i) {
        drawing::AbstractShape* core = getCoreShape(shapes[i]);
        if (!core) continue;
        m_shapes.push_back({core, frames[i]});
    }
}

// An empty index means not yet built, so reset has to clear it whenever m_shapes changes. For
// shapes A, B, A with A ordered first, the index becomes 0, 2, 1 and a search for A ends at entry
// 0. Returns null for a shape that is not changing.
const VuxRubberStruct* ConnectorRubberHelper::_frameOf(drawing::AbstractShape* shape) const {
    if (m_byShape.empty() && !m_shapes.empty()) {
        m_byShape.resize(m_shapes.size());
        for (uint32_t i = 0; i < m_byShape.size(); ++i) m_byShape[i] = i;
        // Stable, so that of a shape given twice the first frame is found.
        std::stable_sort(m_byShape.begin(), m_byShape.end(), [this](uint32_t a, uint32_t b) {
            // std::less gives a total order even for pointers to unrelated objects, which a bare <
            // does not promise.
            return std::less<drawing::AbstractShape*>()(m_shapes[a].shape, m_shapes[b].shape);
        });
    }
    const auto it = std::lower_bound(m_byShape.begin(), m_byShape.end(), shape, [this](uint32_t i, drawing::AbstractShape* s) {
        return std::less<drawing::AbstractShape*>()(m_shapes[i].shape, s);
    });
    // The search stops at the first shape not ordered before the wanted one, which may be a
    // different shape, hence the comparison.
    return it == m_byShape.end() || m_shapes[*it].shape != shape ? nullptr : &m_shapes[*it].frame;
}

void ConnectorRubberHelper::draw(zpt::PainterExt* painter, int mode) {
    if (!painter) return;
    m_drawnConnectors.clear();
    for (const Changing& changing : m_shapes) {
        drawing::AbstractShape* shape = changing.shape;
        // Skips only this shape's own turn: a connector it shares with another changing shape is
        // still drawn on that shape's turn, using this shape's new frame.
        if (shape->skipConnectorPreview()) continue;
        if (mode == kModeResize && shape->isConnector() && !shape->hasStartConnection() &&
            !shape->hasEndConnection()) {
            _drawFree(painter, shape);
            continue;
        }
        _drawAttached(painter, shape);
    }
}

void ConnectorRubberHelper::_drawAttached(zpt::PainterExt* painter, drawing::AbstractShape* shape) {
    // Stands in when no cache was given; it must outlive the loop, which walks a list held inside
    // it.
    AttachedConnectors asked;
    for (const AttachedConnectors::Entry& entry : (m_attached ? m_attached : &asked)->of(shape)) {
        drawing::AbstractShape* connector = entry.connector;
        // A connector between two changing shapes is routed once, for both.
        if (!m_drawnConnectors.insert(connector).second) continue;
        const int32_t site = entry.site, end = entry.end;
        drawing::AbstractShape* other = nullptr;
        int32_t otherSite = -1;
        if (FAILED(ZConnectHelper2::GetConnectee(connector, 1 - end, &other, &otherSite)) || !other)
            _drawRigid(painter, connector, shape, end, site);
        else
            _drawRouted(painter, connector, shape, end, site, other, otherSite);
    }
}

// Shifts the connector without changing its size, by the distance from its attached end's present
// place to the site's new one. With the end at (100, 50) and the site now at (130, 40), the whole
// frame moves by (30, -10).
void ConnectorRubberHelper::_drawRigid(zpt::PainterExt* painter, drawing::AbstractShape* connector,
                                       drawing::AbstractShape* shape, int32_t end, int32_t site) {
    ConnectParameter attached(shape, site);
    if (const VuxRubberStruct* frame = _frameOf(shape)) attached.makeRubberShapeVisualFrom(*frame);
    const QPointF newSite = sitePoint(attached);

    drawing::ShapeVisual* visual = ConnectParameter(connector, -1).getShapeVisual();
    if (!visual) return;
    const QRectF local = visual->boundingRect();
    const QTransform toLayer = visual->transform(drawing::transformkind::kToLayer);
    const QPointF oldEnd = toLayer.map(_localEnd(local, end));

    VuxRubberStruct rubber;
    rubber.flags = rubberflag::kFrame;
    rubber.frame = drawing::QRectF2Rect(toLayer.mapRect(local).translated(newSite - oldEnd));
    painter->save();
    painter->setOpacity(kRubberOpacity);
    DelegateRubberRenderModel(visual, nullptr, nullptr, rubber).paint(painter, ZDrawingEnvParam());
    painter->restore();
}

void ConnectorRubberHelper::_drawRouted(zpt::PainterExt* painter, drawing::AbstractShape* connector,
                                        drawing::AbstractShape* shape, int32_t end, int32_t site,
                                        drawing::AbstractShape* other, int32_t otherSite) {
    ConnectParameter here(shape, site);
    ConnectParameter there(other, otherSite);
    // Each end follows its shape's new frame, so a route between two moving shapes follows both.
    if (const VuxRubberStruct* frame = _frameOf(shape)) here.makeRubberShapeVisualFrom(*frame);
    // A shape that is not changing has no frame here and keeps its present place.
    if (const VuxRubberStruct* frame = _frameOf(other)) there.makeRubberShapeVisualFrom(*frame);
    // The router takes the start first, so the two sides swap when the changing shape holds the
    // connector's end.
    const ConnectParameter& start = end == 1 ? there : here;
    const ConnectParameter& finish = end == 1 ? here : there;
    ZConnectRouter2 router;
    if (SUCCEEDED(router.RerouteConnector(ConnectParameter(connector, -1), start, finish)))
        router.DrawPreviewPath(painter, connector);
}

void ConnectorRubberHelper::_drawFree(zpt::PainterExt* painter, drawing::AbstractShape* connector) {
    const VuxRubberStruct* frame = _frameOf(connector);
    if (!frame) return;
    // The ends sit at the corners the connector's flips name, after the change's
    // own flips, so a rising connector previews rising.
    const QRectF rect(frame->frame);
    const drawing::ShapeVisual* visual = connector->getVisual(nullptr);
    // A flip of the change cancels one the connector already has, so the two are compared for
    // difference.
    const bool flipH = (visual && visual->isFlipH()) != bool(frame->flags & rubberflag::kFlipH);
    const bool flipV = (visual && visual->isFlipV()) != bool(frame->flags & rubberflag::kFlipV);
    const QPointF p1(flipH ? rect.right() : rect.left(), flipV ? rect.bottom() : rect.top());
    const QPointF p2(flipH ? rect.left() : rect.right(), flipV ? rect.top() : rect.bottom());
    const double dx = p2.x() - p1.x(), dy = p2.y() - p1.y();
    // Each end faces the other along the longer axis; a tie counts as vertical.
    const bool vertical = std::abs(dx) <= std::abs(dy);
    // For a frame from (0, 0) to (100, 40) flipped only vertically, p1 is (0, 40) and p2 is (100,
    // 0); dx = 100 outweighs dy = -40, so the start faces right and the end left.
    const ZOPLDirection startDirection = vertical ? (dy < 0 ? ZOPLDirection_Up : ZOPLDirection_Down)
                                                  : (dx < 0 ? ZOPLDirection_Left : ZOPLDirection_Right);
    const ZOPLDirection endDirection = vertical ? (-dy < 0 ? ZOPLDirection_Up : ZOPLDirection_Down)
                                                : (-dx < 0 ? ZOPLDirection_Left : ZOPLDirection_Right);
    ZConnectRouter2 router;
    // With no shape at either end, a one-unit rectangle at each point takes the place of the
    // shape's bounds.
    router.SetParameter(p1, p2, startDirection, endDirection, QRectF(p1, QSizeF(1, 1)), QRectF(p2, QSizeF(1, 1)));
    if (SUCCEEDED(router.Arrange())) router.DrawPreviewPath(painter, connector);
}

QPointF ConnectorRubberHelper::sitePoint(const ConnectParameter& parameter) {
    drawing::ShapeVisual* visual = parameter.getShapeVisual();
    const int32_t site = parameter.getConnSite();
    if (!visual || site < 0 || visual->connectionSiteCount() <= site) return QPointF();
    const QRectF r = visual->boundingRect();
    // Both edges are cut to whole numbers before subtracting, so edges 0.6 and 10.4 give 10, not
    // 9.8.
    const int w = std::max(0, int(std::trunc(r.right())) - int(std::trunc(r.x())));
    const int h = std::max(0, int(std::trunc(r.bottom())) - int(std::trunc(r.y())));
    // Must come before the ratio below, which divides by the width.
    if (w == 0 || h == 0) return QPointF();
    const QVector<drawing::ConnectionSite> sites = visual->connectionSites(double(h) / w);
    // The list made for this ratio is checked as well, since its length need not match the count
    // asked earlier.
    if (site >= sites.size()) return QPointF();
    return visual->transform(drawing::transformkind::kToLayer).map(sites[site].point);
}
