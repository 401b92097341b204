#include "smart_art_graphic.h"

#include <algorithm>
#include <cmath>

#include "host.h"
#include "shape_props.h"

namespace hostsim {

namespace {

constexpr int32_t kViewKey = 1;
constexpr int kNodeType = 8;

bool canDo(const Shape* host, const char* op) {
    return host && intProp(*host, QStringLiteral("can.%1").arg(QLatin1String(op)).toLatin1().constData(), 1) != 0;
}

}  // namespace

SmartArtGraphic::SmartArtGraphic() = default;
SmartArtGraphic::~SmartArtGraphic() = default;

SmartArtGraphic* graphicOfShape(Host* host, int shapeId) {
    const Shape* s = host ? host->model.find(shapeId) : nullptr;
    for (int steps = 0; s && steps < 3; ++steps) {
        if (SmartArtGraphic* g = host->smartArts.graphicOf(s->id)) return g;
        s = host->model.find(s->parent);
    }
    return nullptr;
}

bool SmartArtGraphic::_fails(const char* op) const {
    return m_host && m_host->faults.shouldFail(QStringLiteral("SmartArt.%1").arg(QLatin1String(op)));
}

void SmartArtGraphic::_log(const QString& line) const {
    const Shape* s = hostShape();
    if (m_host) m_host->log.add(QStringLiteral("smartart %1 %2").arg(line, s ? s->name : QStringLiteral("-")));
}

Shape* SmartArtGraphic::hostShape() const { return m_host ? m_host->model.find(m_shapeId) : nullptr; }

int SmartArtGraphic::nodeGroupId() const {
    if (!m_host) return 0;
    for (const Shape& s : m_host->model.shapes)
        if (s.parent == m_shapeId && intProp(s, "smartartnodes") != 0) return s.id;
    return 0;
}

QVector<int> SmartArtGraphic::nodeIds() const {
    const Shape* g = m_host ? m_host->model.find(nodeGroupId()) : nullptr;
    return g ? g->children : QVector<int>();
}

QVector<int> SmartArtGraphic::selectedNodes() const {
    QVector<int> out;
    for (int id : nodeIds())
        if (const Shape* s = m_host->model.find(id); s && intProp(*s, "nodesel") != 0) out.append(id);
    return out;
}

QPointF SmartArtGraphic::origin() const {
    const Shape* s = hostShape();
    return s ? s->frame.topLeft() : QPointF();
}

void SmartArtGraphic::makeNodes(int n) {
    const Shape* owner = hostShape();
    if (!owner) return;
    // Adding shapes moves the model's shapes: the owner is read before.
    const QString name = owner->name;
    Shape group;
    group.type = shapetype::kGroup;
    group.name = name + QStringLiteral(".nodes");
    group.parent = m_shapeId;
    group.frame = QRectF(QPointF(0, 0), owner->frame.size());
    group.props.insert(QStringLiteral("smartartnodes"), 1);
    group.props.insert(QStringLiteral("containerkind"), 5);
    const int groupId = m_host->model.add(group).id;
    for (int i = 1; i <= n; ++i) {
        Shape node;
        node.type = kNodeType;
        node.name = QStringLiteral("%1.%2").arg(name).arg(i);
        node.parent = groupId;
        node.props.insert(QStringLiteral("shapekind"), 8);
        node.props.insert(QStringLiteral("containerkind"), 5);
        node.props.insert(QStringLiteral("point"), i);
        node.props.insert(QStringLiteral("level"), 1);
        node.text.setPlainText(QStringLiteral("Node %1").arg(i));
        m_host->model.add(node);
    }
    layout();
}

// ---- sub-layers and selection ---------------------------------------------------------------

int32_t SmartArtGraphic::subLayerCount() const { return m_host ? 1 : 0; }

int32_t SmartArtGraphic::subLayerKind(int32_t index) const { return m_host && index == 0 ? 5 : 0; }

drawing::smartart::SmartArtShapeTreeControl* SmartArtGraphic::subLayerShapeTree(int32_t index, AbstractContext*) {
    return m_host && index == 0 ? m_host->smartArtEdits.layerOf(m_shapeId) : nullptr;
}

int32_t SmartArtGraphic::selectionKey(IZView* view) { return m_host && view ? kViewKey : 0; }

drawing::smartart::SmartArtSelection* SmartArtGraphic::getSelection(int32_t key) {
    return m_host && key == kViewKey ? this : nullptr;
}

QVector<int32_t> SmartArtGraphic::getSelectedPointId() const {
    QVector<int32_t> out;
    for (int id : selectedNodes()) out.append(intProp(*m_host->model.find(id), "point"));
    return out;
}

void SmartArtGraphic::updatePressPointInfo(int32_t pointId) {
    if (Shape* s = hostShape()) s->props.insert(QStringLiteral("presspoint"), pointId);
    _log(QStringLiteral("press-point %1").arg(pointId));
}

void SmartArtGraphic::synSelectionDataFromShapeTree(int32_t) {}

// ---- structure edits -------------------------------------------------------------------------

bool SmartArtGraphic::canDeleteShapes(int32_t key) { return key == kViewKey && canDo(hostShape(), "deleteShapes"); }

HRESULT SmartArtGraphic::deleteShapes(int32_t key) {
    const QVector<int> doomed = selectedNodes();
    if (key != kViewKey || doomed.isEmpty() || _fails("deleteShapes")) return status::kFail;
    for (int id : doomed) {
        m_host->model.remove(id);
        m_nodes.erase(id);
    }
    _log(QStringLiteral("deleteShapes %1").arg(doomed.size()));
    return status::S_OK_;
}

bool SmartArtGraphic::canChangeNodeRelation(int32_t key, drawing::smartart::SmartArtEditNodeRelation) {
    return key == kViewKey && !selectedNodes().isEmpty() && canDo(hostShape(), "changeNodeRelation");
}

HRESULT SmartArtGraphic::changeNodeRelation(int32_t key, drawing::smartart::SmartArtEditNodeRelation relation) {
    const QVector<int> chosen = selectedNodes();
    Shape* group = m_host ? m_host->model.find(nodeGroupId()) : nullptr;
    if (key != kViewKey || chosen.isEmpty() || !group || _fails("changeNodeRelation")) return status::kFail;
    QVector<int>& order = group->children;
    for (int id : chosen) {
        Shape* s = m_host->model.find(id);
        const int level = intProp(*s, "level", 1);
        const int at = order.indexOf(id);
        switch (relation) {
        case drawing::smartart::kPromote:
            if (level <= 1) return status::kFail;  // a top-level node has nothing above it
            s->props.insert(QStringLiteral("level"), level - 1);
            break;
        case drawing::smartart::kDemote:
            s->props.insert(QStringLiteral("level"), level + 1);
            break;
        case drawing::smartart::kMoveUp:
            if (at <= 0) return status::kFail;
            std::swap(order[at], order[at - 1]);
            break;
        case drawing::smartart::kMoveDown:
            if (at < 0 || at + 1 >= order.size()) return status::kFail;
            std::swap(order[at], order[at + 1]);
            break;
        }
    }
    _log(QStringLiteral("changeNodeRelation %1").arg(int(relation)));
    return status::S_OK_;
}

// Nodes in a row inside the host shape, in their order; a level below the
// first moves a node down. Then each node's custom values move, scale, turn
// and mirror it from that place.
HRESULT SmartArtGraphic::layout() {
    const Shape* owner = hostShape();
    if (!owner || _fails("layout")) return status::kFail;
    const QVector<int> ids = nodeIds();
    const double cell = ids.isEmpty() ? 0 : owner->frame.width() / ids.size();
    const double h = owner->frame.height();
    for (int i = 0; i < ids.size(); ++i) {
        Shape* s = m_host->model.find(ids[i]);
        const int level = std::max(1, intProp(*s, "level", 1));
        SmartArtNodeData* d = nodeData(ids[i]);
        d->normalFrame = QRectF(i * cell + cell * 0.1, h * 0.2 + (level - 1) * h * 0.1, cell * 0.8, h * 0.5);
        d->normalFrame = QRectF(d->normalOffsetX(), d->normalOffsetY(), d->normalWidth(), d->normalHeight());
    }
    for (int id : ids) _place(id);
    if (Shape* s = hostShape()) s->props.remove(QStringLiteral("relayout"));
    ++layouts;
    _log(QStringLiteral("layout"));
    return status::S_OK_;
}

void SmartArtGraphic::_place(int id) {
    using drawing::smartart::NodeCust;
    Shape* s = m_host->model.find(id);
    SmartArtNodeData* d = nodeData(id);
    const QRectF n = d->normalFrame;
    auto factor = [d](NodeCust which, double otherwise) {
        return d->hasCust(which) ? double(d->cust(which)) / 100000.0 : otherwise;
    };
    auto* nx = static_cast<SmartArtNodeData*>(d->getNeigbor(0));
    auto* ny = static_cast<SmartArtNodeData*>(d->getNeigbor(1));
    const double x = n.x() + factor(NodeCust::LinFactX, 0) * n.width() +
                     factor(NodeCust::LinFactNeighborX, 0) * (nx ? nx->normalFrame.width() : 0);
    const double y = n.y() + factor(NodeCust::LinFactY, 0) * n.height() +
                     factor(NodeCust::LinFactNeighborY, 0) * (ny ? ny->normalFrame.height() : 0);
    s->frame = QRectF(x, y, n.width() * factor(NodeCust::ScaleX, 1), n.height() * factor(NodeCust::ScaleY, 1));
    if (d->hasCust(NodeCust::Ang)) s->rot = std::fmod(d->getLayoutAngle() + d->cust(NodeCust::Ang) / 60000.0, 360.0);
    if (d->hasCust(NodeCust::FlipHor)) s->flipH = d->cust(NodeCust::FlipHor) != 0;
    if (d->hasCust(NodeCust::FlipVert)) s->flipV = d->cust(NodeCust::FlipVert) != 0;
}

void SmartArtGraphic::mutableDataModel() { ++dataModelWrites; }

QSizeF SmartArtGraphic::getAnchorSize() {
    const Shape* s = hostShape();
    return s ? s->frame.size() : QSizeF();
}

HRESULT SmartArtGraphic::refresh() {
    ++refreshes;
    _log(QStringLiteral("refresh"));
    return layout();
}

bool SmartArtGraphic::isSpecificSmartArt(const char* layoutId) {
    const Shape* s = hostShape();
    const QVariant* v = s ? findProp(*s, "layout") : nullptr;
    return v && layoutId && QStringLiteral("layout/%1").arg(v->toString()) == QLatin1String(layoutId);
}

bool SmartArtGraphic::needRelayout() {
    const Shape* s = hostShape();
    return s && intProp(*s, "relayout") != 0;
}

// ---- the model's objects ---------------------------------------------------------------------

SmartArtNodeData* SmartArtGraphic::nodeData(int shapeId) {
    if (!m_host || !nodeIds().contains(shapeId)) return nullptr;
    std::unique_ptr<SmartArtNodeData>& d = m_nodes[shapeId];
    if (!d) d = std::make_unique<SmartArtNodeData>(m_host, m_shapeId, shapeId);
    return d.get();
}

SmartArtNodeData* SmartArtGraphic::nodeOfPoint(int pointId) {
    for (int id : nodeIds())
        if (intProp(*m_host->model.find(id), "point") == pointId) return nodeData(id);
    return nullptr;
}

drawing::smartart::Node* SmartArtGraphic::findPresNode(int32_t pointId) { return nodeOfPoint(pointId); }

drawing::smartart::Node* SmartArtGraphic::moveWithNode(drawing::smartart::Node* node) {
    auto* data = dynamic_cast<SmartArtNodeData*>(node);
    return data ? data->nodeNamedBy("movewith") : nullptr;
}

// ---- the host's side ----------------------------------------------------------------------------

bool SmartArtGraphic::getHostTransform(drawing::ShapeVisual*, QTransform& out) {
    if (!hostShape()) return false;
    out = QTransform::fromTranslate(origin().x(), origin().y());
    return true;
}

drawing::ShapeVisual* SmartArtGraphic::getVisual(AbstractContext*) {
    return hostShape() ? m_host->shapeRef(m_shapeId)->visual() : nullptr;
}

drawing::ShapeTreeControl* SmartArtGraphic::getShapeTreeControl(AbstractContext*) {
    return m_host ? &m_host->layer : nullptr;
}

drawing::smartart::PictureService* SmartArtGraphic::getPictureService() {
    return m_host ? &m_host->smartArts.pictures : nullptr;
}

bool SmartArtGraphic::isActive() const { return m_host && m_host->smartArts.activeGraphic() == m_shapeId; }

}  // namespace hostsim
