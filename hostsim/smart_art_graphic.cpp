/*
 * Models a SmartArt graphic as ordinary shapes: a host shape holds a node group, the group's
 * children are the nodes, and props hold their point number, level and selection. Queries read
 * these from the model on each call, while m_nodes keeps one data object per node for its normal
 * frame and custom values. Inserting a node or changing the layout type only marks the host shape
 * with the prop relayout. layout() then gives each node a normal frame, lets _place turn it into
 * the shape's real frame, and clears the mark.
 */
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
    // An operation is allowed unless a prop forbids it: without a prop can.addNode the fallback 1
    // permits addNode, and can.addNode=0 blocks it. A missing host shape permits nothing.
    return host && intProp(*host, QStringLiteral("can.%1").arg(QLatin1String(op)).toLatin1().constData(), 1) != 0;
}

}  // namespace

SmartArtGraphic::SmartArtGraphic() = default;
SmartArtGraphic::~SmartArtGraphic() = default;

// Climbs from the shape through its parents until one has a graphic. Three steps cover a node, its
// group and the host shape, and the bound also ends the loop should parents form a circle.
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

// Looked up again on each call because adding shapes moves the model's shapes. Do not keep the
// pointer across model.add.
Shape* SmartArtGraphic::hostShape() const { return m_host ? m_host->model.find(m_shapeId) : nullptr; }

// Takes the first child of the host shape that carries the prop smartartnodes; 0 means there is no
// such group.
int SmartArtGraphic::nodeGroupId() const {
    if (!m_host) return 0;
    for (const Shape& s : m_host->model.shapes)
        if (s.parent == m_shapeId && intProp(s, "smartartnodes") != 0) return s.id;
    return 0;
}

// Returns a copy of the group's children in their order, so a caller can change the model while it
// walks the list. Without a group the list is empty.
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

// The group is added first because the nodes need its id as their parent. For a host shape named A
// and n = 2 this gives A.nodes, A.1 and A.2, with points 1 and 2 on level 1, and then lays them
// out.
void SmartArtGraphic::makeNodes(int n) {
    const Shape* owner = hostShape();
    if (!owner) return;
    // Adding shapes moves the model's shapes: the owner is read before.
    const QString name = owner->name;
    Shape group;
    group.type = shapetype::kGroup;
    group.name = name + QStringLiteral(".nodes");
    group.parent = m_shapeId;
    // The group starts at 0,0 because node frames count from the host shape's corner;
    // getHostTransform adds where that corner lies.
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

// Views share the key 1. The 0 given without a host or view fails the key tests of the edits
// below.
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

void SmartArtGraphic::synSelectionDataFromShapeTree(int32_t) { ++selectionSyncs; }

// ---- structure edits -------------------------------------------------------------------------

bool SmartArtGraphic::canDeleteShapes(int32_t key) { return key == kViewKey && canDo(hostShape(), "deleteShapes"); }

HRESULT SmartArtGraphic::deleteShapes(int32_t key) {
    // Collected before the loop, since the group's children change as nodes are removed.
    const QVector<int> doomed = selectedNodes();
    if (key != kViewKey || doomed.isEmpty() || _fails("deleteShapes")) return status::kFail;
    for (int id : doomed) {
        m_host->model.remove(id);
        // The node's data is keyed by shape id and would otherwise stay in the map after its shape
        // is gone.
        m_nodes.erase(id);
    }
    _log(QStringLiteral("deleteShapes %1").arg(doomed.size()));
    return status::S_OK_;
}

// The relation is not looked at here, so true does not promise success: changeNodeRelation itself
// refuses to promote a node at level 1 or to move one past either end.
bool SmartArtGraphic::canChangeNodeRelation(int32_t key, drawing::smartart::SmartArtEditNodeRelation) {
    return key == kViewKey && !selectedNodes().isEmpty() && canDo(hostShape(), "changeNodeRelation");
}

bool SmartArtGraphic::canChangeTextNodeRelation(int32_t key, drawing::smartart::SmartArtEditNodeRelation) {
    return key == kViewKey && canDo(hostShape(), "changeTextNodeRelation");
}

HRESULT SmartArtGraphic::changeNodeRelation(int32_t key, drawing::smartart::SmartArtEditNodeRelation relation) {
    const QVector<int> chosen = selectedNodes();
    Shape* group = m_host ? m_host->model.find(nodeGroupId()) : nullptr;
    if (key != kViewKey || chosen.isEmpty() || !group || _fails("changeNodeRelation")) return status::kFail;
    // A reference into the model, so the swaps below reorder the nodes directly. The loop runs
    // over `chosen`, a separate list that the swaps leave alone.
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
            // Position 0 has no node before it, and -1 would mean that the id is not in the group.
            if (at <= 0) return status::kFail;
            // The chosen nodes come in group order, which keeps them together: from A,B,C with B
            // and C chosen, B moves first and gives B,A,C, then C moves and gives B,C,A.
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
    // An empty group must not divide the width by zero; the layout then places nothing and still
    // succeeds.
    const double cell = ids.isEmpty() ? 0 : owner->frame.width() / ids.size();
    const double h = owner->frame.height();
    // Right to left puts the first node in the last cell.
    const bool mirrored = intProp(*owner, "rtl") != 0;
    for (int i = 0; i < ids.size(); ++i) {
        // With three nodes and rtl set, indexes 0, 1 and 2 go to cells 2, 1 and 0. The order of
        // the children itself stays as it is.
        const int cellAt = mirrored ? int(ids.size()) - 1 - i : i;
        Shape* s = m_host->model.find(ids[i]);
        // A stored level below 1 counts as 1, which keeps the node from being placed above the
        // first row.
        const int level = std::max(1, intProp(*s, "level", 1));
        SmartArtNodeData* d = nodeData(ids[i]);
        // A host of 300 by 100 with three nodes has cells 100 wide. From left to right, the second
        // node at level 2 gets x = 110, y = 30, width 80 and height 50: a tenth of the cell stays
        // free on each side, and each further level adds a tenth of the height.
        d->normalFrame = QRectF(cellAt * cell + cell * 0.1, h * 0.2 + (level - 1) * h * 0.1, cell * 0.8, h * 0.5);
        // Read back through the node's own getters, so that normalFrame ends up holding what they
        // answer.
        d->normalFrame = QRectF(d->normalOffsetX(), d->normalOffsetY(), d->normalWidth(), d->normalHeight());
    }
    // This needs a second pass: a node can be shifted by its neighbour's size, and that neighbour
    // may stand later in the row.
    for (int id : ids) _place(id);
    if (Shape* s = hostShape()) s->props.remove(QStringLiteral("relayout"));
    ++layouts;
    _log(QStringLiteral("layout"));
    return status::S_OK_;
}

// Starts from normalFrame and not from the shape's present frame, so repeated layouts do not add
// up their shifts and scales.
void SmartArtGraphic::_place(int id) {
    using drawing::smartart::NodeCust;
    Shape* s = m_host->model.find(id);
    SmartArtNodeData* d = nodeData(id);
    const QRectF n = d->normalFrame;
    auto factor = [d](NodeCust which, double otherwise) {
        // Custom factors are stored in 100000ths, so 50000 means 0.5. A missing value falls back
        // to 0 for a shift and to 1 for a scale.
        return d->hasCust(which) ? double(d->cust(which)) / 100000.0 : otherwise;
    };
    auto* nx = static_cast<SmartArtNodeData*>(d->getNeigbor(0));
    auto* ny = static_cast<SmartArtNodeData*>(d->getNeigbor(1));
    // With x = 110, width 80 and LinFactX 25000 the node moves by 20 to 130. A LinFactNeighborX of
    // 50000 with a neighbour 80 wide adds another 40, giving 170; without a neighbour that part is
    // 0.
    const double x = n.x() + factor(NodeCust::LinFactX, 0) * n.width() +
                     factor(NodeCust::LinFactNeighborX, 0) * (nx ? nx->normalFrame.width() : 0);
    const double y = n.y() + factor(NodeCust::LinFactY, 0) * n.height() +
                     factor(NodeCust::LinFactNeighborY, 0) * (ny ? ny->normalFrame.height() : 0);
    // Scaling keeps the shifted top-left corner in place: ScaleX 150000 makes a width of 80 into
    // 120 and leaves x alone.
    s->frame = QRectF(x, y, n.width() * factor(NodeCust::ScaleX, 1), n.height() * factor(NodeCust::ScaleY, 1));
    // The custom angle is in 60000ths of a degree and is added to the layout's angle: 5400000 is
    // 90 degrees, and on a layout angle of 300 the sum 390 wraps to 30.
    if (d->hasCust(NodeCust::Ang)) s->rot = std::fmod(d->getLayoutAngle() + d->cust(NodeCust::Ang) / 60000.0, 360.0);
    if (d->hasCust(NodeCust::FlipHor)) s->flipH = d->cust(NodeCust::FlipHor) != 0;
    if (d->hasCust(NodeCust::FlipVert)) s->flipV = d->cust(NodeCust::FlipVert) != 0;
}

void SmartArtGraphic::mutableDataModel() { ++dataModelWrites; }

QSizeF SmartArtGraphic::getAnchorSize() {
    // An anchor with a zero or negative side counts as unset, and the host shape's size answers
    // instead.
    if (!m_anchor.isEmpty()) return m_anchor;
    const Shape* s = hostShape();
    return s ? s->frame.size() : QSizeF();
}

HRESULT SmartArtGraphic::refresh() {
    // Counted and logged before the layout runs, so a refresh leaves its trace even when the
    // layout fails.
    ++refreshes;
    _log(QStringLiteral("refresh"));
    return layout();
}

bool SmartArtGraphic::isSpecificSmartArt(const char* layoutId) {
    const Shape* s = hostShape();
    const QVariant* v = s ? findProp(*s, "layout") : nullptr;
    // A layout prop of process1 matches the identifier "layout/process1"; a missing prop or a null
    // identifier matches nothing.
    return v && layoutId && QStringLiteral("layout/%1").arg(v->toString()) == QLatin1String(layoutId);
}

// ---- the editing of the nodes' text -----------------------------------------------------------

namespace {

Shape* nodeShapeOfPoint(Host* host, SmartArtGraphic* graphic, int32_t pointId) {
    SmartArtNodeData* node = graphic->nodeOfPoint(pointId);
    return node ? host->model.find(node->shapeId()) : nullptr;
}

}  // namespace

bool SmartArtGraphic::needCompleteTextPointWhenEditText(int32_t pointId) {
    const Shape* s = m_host ? nodeShapeOfPoint(m_host, this, pointId) : nullptr;
    return s && intProp(*s, "incomplete") != 0;
}

HRESULT SmartArtGraphic::completeTextPoint(int32_t pointId) {
    Shape* s = m_host ? nodeShapeOfPoint(m_host, this, pointId) : nullptr;
    if (!s) return status::kFail;
    s->props.remove(QStringLiteral("incomplete"));
    _log(QStringLiteral("complete-point %1").arg(pointId));
    return 0;
}

bool SmartArtGraphic::hasCustomFontSize(const QString& pointId) {
    bool ok = false;
    const int32_t id = pointId.toInt(&ok);
    // Text that is no whole number, such as "a1", gives false here instead of being taken as point
    // 0.
    const Shape* s = ok && m_host ? nodeShapeOfPoint(m_host, this, id) : nullptr;
    return s && intProp(*s, "ownsize") != 0;
}

bool SmartArtGraphic::checkIntegrity() {
    const Shape* s = hostShape();
    // Without a host shape there is nothing to find broken, so the answer is true. calibrate
    // removes the prop, which makes this true again.
    return !s || intProp(*s, "broken") == 0;
}

HRESULT SmartArtGraphic::calibrate() {
    Shape* s = hostShape();
    if (!s) return status::kFail;
    ++calibrations;
    s->props.remove(QStringLiteral("broken"));
    _log(QStringLiteral("calibrate"));
    return 0;
}

HRESULT SmartArtGraphic::layoutForTextEdit(drawing::smartart::SmartArtTextFrame*) {
    if (!hostShape()) return status::kFail;
    ++textEditLayouts;
    _log(QStringLiteral("layout-for-text"));
    return 0;
}

QRectF SmartArtGraphic::visualBoundingRect() {
    const Shape* s = hostShape();
    return s ? s->frame : QRectF();
}

void SmartArtGraphic::invalidateView(const QRect& rect, int32_t flag) {
    _log(QStringLiteral("repaint %1,%2,%3,%4 flag=%5")
             .arg(rect.x())
             .arg(rect.y())
             .arg(rect.width())
             .arg(rect.height())
             .arg(flag));
}

bool SmartArtGraphic::needRelayout() {
    const Shape* s = hostShape();
    return s && intProp(*s, "relayout") != 0;
}

// ---- the model's objects ---------------------------------------------------------------------

SmartArtNodeData* SmartArtGraphic::nodeData(int shapeId) {
    // Keeps entries for foreign shapes out of the map: an id that is not among the graphic's
    // present nodes gives null.
    if (!m_host || !nodeIds().contains(shapeId)) return nullptr;
    std::unique_ptr<SmartArtNodeData>& d = m_nodes[shapeId];
    // Made on first use and owned by m_nodes. The pointer ends when deleteShapes erases the node
    // or the graphic is destroyed, so it should not be kept across either.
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
    // A null node, or one of another class, fails the cast and gives null.
    auto* data = dynamic_cast<SmartArtNodeData*>(node);
    return data ? data->nodeNamedBy("movewith") : nullptr;
}

// ---- the host's side ----------------------------------------------------------------------------

bool SmartArtGraphic::getHostTransform(drawing::ShapeVisual*, QTransform& out) {
    if (!hostShape()) return false;
    // Carries the position only, without rotation or flips: for a host shape at 100,50 the point
    // 10,10 becomes 110,60.
    out = QTransform::fromTranslate(origin().x(), origin().y());
    return true;
}

drawing::ShapeVisual* SmartArtGraphic::getVisual(AbstractContext*) {
    // A host shape can only be found through m_host, so this one test covers both pointers.
    return hostShape() ? m_host->shapeRef(m_shapeId)->visual() : nullptr;
}

drawing::ShapeTreeControl* SmartArtGraphic::getShapeTreeControl(AbstractContext*) {
    return m_host ? &m_host->layer : nullptr;
}

drawing::smartart::PictureService* SmartArtGraphic::getPictureService() {
    return m_host ? &m_host->smartArts.pictures : nullptr;
}

bool SmartArtGraphic::isActive() const { return m_host && m_host->smartArts.activeGraphic() == m_shapeId; }

// ---- the commands' edits ---------------------------------------------------------------------

namespace {

// The layouts by type; the identifier of each is "layout/NAME".
constexpr const char* kLayouts[] = {"default", "process1", "cycle1", "hierarchy1", "orgchart1", "arrow3", "pyramid1"};
// A layout's place in the array is its type number: process1 is 1 and pyramid1 is 6. Add new names
// at the end, since one put between would shift the numbers after it.
constexpr int32_t kLayoutCount = int32_t(sizeof(kLayouts) / sizeof(kLayouts[0]));

}  // namespace

QString SmartArtGraphic::layoutName(int32_t type) {
    return type >= 0 && type < kLayoutCount ? QLatin1String(kLayouts[type]) : QString();
}

int32_t SmartArtGraphic::layoutType(const QString& name) {
    for (int32_t t = 0; t < kLayoutCount; ++t)
        if (name == QLatin1String(kLayouts[t])) return t;
    // layoutName answers -1 with an empty string, so setSmartArtLayoutType refuses the type of an
    // unknown name.
    return -1;
}

AbstractLayerControl* SmartArtGraphic::getHostLayerControl() { return m_host ? &m_host->layer : nullptr; }

void SmartArtGraphic::setAnchorSize(const QSizeF& size) {
    m_anchor = size;
    _log(QStringLiteral("anchor %1,%2").arg(size.width()).arg(size.height()));
}

// Needs a host shape and a node group, which are used here without a test. addShape checks for
// both, and addNode has them because a node is selected.
int SmartArtGraphic::_insertNode(int at, int level, const QString& role) {
    int point = 0;
    // The new point is one above the highest in use, so gaps are not filled: points 1, 2 and 5
    // give 6. In an empty group it is 1.
    for (int id : nodeIds()) point = std::max(point, intProp(*m_host->model.find(id), "point"));
    ++point;
    const QString name = hostShape()->name;
    Shape node;
    node.type = kNodeType;
    node.name = QStringLiteral("%1.%2").arg(name).arg(point);
    node.parent = nodeGroupId();
    node.props.insert(QStringLiteral("shapekind"), 8);
    node.props.insert(QStringLiteral("containerkind"), 5);
    node.props.insert(QStringLiteral("point"), point);
    node.props.insert(QStringLiteral("level"), level);
    if (!role.isEmpty()) node.props.insert(QStringLiteral("role"), role);
    const int id = m_host->model.add(node).id;
    // The model appends a child to its group; the edit places it.
    QVector<int>& order = m_host->model.find(nodeGroupId())->children;
    // Taken out first so that `at` counts the other nodes only: with A,B and at = 1 the new node
    // comes between them. The clamp turns a position past the end into an append.
    order.removeAll(id);
    order.insert(std::clamp(at, 0, int(order.size())), id);
    // The new node has no computed frame yet; needRelayout reports this mark until layout()
    // removes it.
    hostShape()->props.insert(QStringLiteral("relayout"), 1);
    return id;
}

HRESULT SmartArtGraphic::addShape() {
    if (!hostShape() || !nodeGroupId() || !canDo(hostShape(), "addShape") || _fails("addShape")) return status::kFail;
    const int id = _insertNode(int(nodeIds().size()), 1, QString());
    _log(QStringLiteral("addShape %1").arg(m_host->model.find(id)->name));
    return status::S_OK_;
}

bool SmartArtGraphic::canAddNode(int32_t key, drawing::smartart::SmartArtEditAddNodePos pos) {
    // Exactly one node must be chosen, because the new node's position and level are derived from
    // it.
    if (key != kViewKey || selectedNodes().size() != 1 || !canDo(hostShape(), "addNode")) return false;
    // Nothing goes above a top-level node.
    const Shape* chosen = m_host->model.find(selectedNodes().first());
    return pos != drawing::smartart::kAddAbove || intProp(*chosen, "level", 1) > 1;
}

HRESULT SmartArtGraphic::addNode(int32_t key, drawing::smartart::SmartArtEditAddNodePos pos) {
    using namespace drawing::smartart;
    // A position outside kAddAfter to kAddBullet has to be refused here, since the switch below
    // has no default and id would stay 0.
    if (!canAddNode(key, pos) || pos < kAddAfter || pos > kAddBullet || _fails("addNode")) return status::kFail;
    const int chosen = selectedNodes().first();
    const int at = nodeIds().indexOf(chosen);
    const int level = intProp(*m_host->model.find(chosen), "level", 1);
    int id = 0;
    // With the chosen node at index 2 and level 2, kAddAfter gives index 3 and level 2, kAddBefore
    // index 2 and level 2, kAddAbove index 2 and level 1, and kAddBelow index 3 and level 3.
    switch (pos) {
    case kAddAfter: id = _insertNode(at + 1, level, QString()); break;
    case kAddBefore: id = _insertNode(at, level, QString()); break;
    case kAddAbove: id = _insertNode(at, level - 1, QString()); break;
    case kAddBelow: id = _insertNode(at + 1, level + 1, QString()); break;
    // An assistant and a bullet are placed just like kAddBelow; the role prop alone tells them
    // apart.
    case kAddAssistant: id = _insertNode(at + 1, level + 1, QStringLiteral("assistant")); break;
    case kAddBullet: id = _insertNode(at + 1, level + 1, QStringLiteral("bullet")); break;
    }
    _log(QStringLiteral("addNode %1 %2").arg(int(pos)).arg(m_host->model.find(id)->name));
    return status::S_OK_;
}

bool SmartArtGraphic::canSetRightToLeft() { return canDo(hostShape(), "rightToLeft"); }

bool SmartArtGraphic::isRightToLeft() {
    const Shape* s = hostShape();
    return s && intProp(*s, "rtl") != 0;
}

HRESULT SmartArtGraphic::setRightToLeft() {
    Shape* s = hostShape();
    if (!s || !canSetRightToLeft() || _fails("setRightToLeft")) return status::kFail;
    // The method takes no direction: each success turns rtl over, from 0 to 1 or from any other
    // value to 0.
    const bool now = intProp(*s, "rtl") == 0;
    s->props.insert(QStringLiteral("rtl"), now ? 1 : 0);
    _log(QStringLiteral("setRightToLeft %1").arg(now ? 1 : 0));
    return status::S_OK_;
}

// The graphic's answer alone: whether a node is selected is the asker's to check.
bool SmartArtGraphic::canChangeNodeLayout(int32_t key) {
    return key == kViewKey && canDo(hostShape(), "changeNodeLayout");
}

HRESULT SmartArtGraphic::changeNodeLayout(int32_t key, int32_t layout) {
    // The selection is checked here because canChangeNodeLayout answers without it.
    if (!canChangeNodeLayout(key) || selectedNodes().isEmpty() || _fails("changeNodeLayout")) return status::kFail;
    for (int id : selectedNodes()) m_host->model.find(id)->props.insert(QStringLiteral("orglayout"), layout);
    _log(QStringLiteral("changeNodeLayout %1").arg(layout));
    return status::S_OK_;
}

HRESULT SmartArtGraphic::resetGraphics() {
    if (!hostShape() || !canDo(hostShape(), "resetGraphics") || _fails("resetGraphics")) return status::kFail;
    int cleared = 0;
    for (int id : nodeIds()) {
        QVariantMap& props = m_host->model.find(id)->props;
        for (auto it = props.begin(); it != props.end();) {
            // Removes the props whose names start with "cust"; others, such as point, level and
            // role, stay.
            if (it.key().startsWith(QLatin1String("cust"))) {
                // erase already returns the next entry, so the iterator is advanced only in the
                // other branch; doing both would skip a prop.
                it = props.erase(it);
                ++cleared;
            } else {
                ++it;
            }
        }
    }
    _log(QStringLiteral("resetGraphics %1").arg(cleared));
    return status::S_OK_;
}

drawing::smartart::SmartArtLayoutType SmartArtGraphic::getSmartArtLayoutType(bool fallback) {
    const Shape* s = hostShape();
    if (!s) return drawing::smartart::kNoLayoutType;
    // The fallback is a number stored in the prop baselayout, while the normal way translates the
    // layout prop's name through kLayouts. A name not in that list gives -1.
    if (fallback) return intProp(*s, "baselayout", drawing::smartart::kNoLayoutType);
    const QVariant* name = findProp(*s, "layout");
    return name ? layoutType(name->toString()) : drawing::smartart::kNoLayoutType;
}

HRESULT SmartArtGraphic::setSmartArtLayoutType(drawing::smartart::SmartArtLayoutType type, bool keepData) {
    Shape* s = hostShape();
    const QString name = layoutName(type);
    // The name is empty for a type outside kLayouts, so such a type is refused before a prop is
    // written.
    if (!s || name.isEmpty() || !canDo(s, "setSmartArtLayoutType") || _fails("setSmartArtLayoutType"))
        return status::kFail;
    s->props.insert(QStringLiteral("layout"), name);
    s->props.insert(QStringLiteral("relayout"), 1);
    _log(QStringLiteral("setSmartArtLayoutType %1 %2").arg(type).arg(keepData ? 1 : 0));
    return status::S_OK_;
}

QString SmartArtGraphic::getLayoutUniqueId() {
    const Shape* s = hostShape();
    const QVariant* name = s ? findProp(*s, "layout") : nullptr;
    // Builds the same "layout/NAME" form that isSpecificSmartArt compares with; without a layout
    // prop the result is an empty string.
    return name ? QStringLiteral("layout/%1").arg(name->toString()) : QString();
}

}  // namespace hostsim
