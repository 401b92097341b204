// The classic diagrams of the stand-in: the node tree kept in shape
// properties, the node objects, and the shape queries that lead to them.
#include "diagram_node.h"

#include <QPen>

#include "../src/host/painter.h"
#include "../src/host/rubber_record.h"
#include "diagram_nodes.h"
#include "diagram_object.h"
#include "embedded_object.h"
#include "host.h"
#include "shape_props.h"

namespace hostsim {

namespace {

// On the group shape: the diagram's kind, where any non-zero value makes the group a diagram.
const char kDiagramProp[] = "diagram";
// On a node's shape: the id of its parent node. The nodes are all direct children of the group, so
// the tree exists in this property alone.
const char kParentProp[] = "dgparent";

}  // namespace

bool isDiagramShape(const Shape* s) { return s && intProp(*s, kDiagramProp) != 0; }

// Returns the id of the diagram that directly contains the shape, or 0 when the shape is missing,
// has no parent or sits in an ordinary group.
int diagramOf(const Model& model, int id) {
    const Shape* s = model.find(id);
    if (!s || !s->parent) return 0;
    return isDiagramShape(model.find(s->parent)) ? s->parent : 0;
}

int nodeParent(const Model& model, int id) {
    const int diagram = diagramOf(model, id);
    const Shape* s = model.find(id);
    if (!diagram) return 0;
    const int parent = intProp(*s, kParentProp);
    // The stored id counts only if it names another node of the same diagram. A node whose
    // recorded parent has been removed, or moved elsewhere, therefore reads as a root.
    return parent != id && diagramOf(model, parent) == diagram ? parent : 0;
}

// Children come in the order of the diagram's own list, and parent 0 asks for the roots. If the
// list is [2, 3, 4, 5] and 3 and 5 have parent 2, then parent 0 gives [2, 4] and parent 2 gives
// [3, 5].
QVector<int> nodeChildren(const Model& model, int diagram, int parent) {
    QVector<int> out;
    const Shape* d = model.find(diagram);
    if (!d) return out;
    for (int id : d->children)
        if (diagramOf(model, id) == diagram && nodeParent(model, id) == parent) out.append(id);
    return out;
}

Shape* makeDiagram(Model& model, const QVector<int>& nodes, const QVector<int>& parents, int kind, Shape g) {
    if (nodes.size() != parents.size()) return nullptr;
    // Each parent must appear earlier in nodes than its child, which also rules out cycles. Nodes
    // {5, 6} with parents {0, 5} pass; nodes {6, 5} with parents {5, 0} are refused, since 5 is
    // not yet listed when 6 is checked.
    for (int i = 0; i < nodes.size(); ++i)
        if (parents[i] != 0 && !nodes.mid(0, i).contains(parents[i])) return nullptr;
    g.type = shapetype::kGroup;
    g.props.insert(QStringLiteral("omtype"), 21);
    g.props.insert(QLatin1String(kDiagramProp), kind);
    Shape* made = model.group(nodes, g);
    if (!made) return nullptr;
    const int id = made->id;
    // Written after grouping, because a parent counts only once both shapes are in the same
    // diagram. Roots get no property.
    for (int i = 0; i < nodes.size(); ++i)
        if (parents[i]) model.find(nodes[i])->props.insert(QLatin1String(kParentProp), parents[i]);
    return model.find(id);
}

// ---- the node -----------------------------------------------------------------------

HRESULT DiagramNode::QueryInterface(const GUID& iid, void** out) {
    // Each interface needs its own cast, as the void pointer can't adjust between the two bases
    // later.
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::VuxDiagramNode)
        *out = static_cast<oldapi::_VuxDiagramNode*>(this);
    else if (iid == iids::IVuxDiagramNodeEx)
        *out = static_cast<oldapi::IVuxDiagramNodeEx*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t DiagramNode::Release() {
    // The count is kept in a local because m_ref no longer exists after the delete.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// Looks the shape up afresh on each call, so a node object whose shape was deleted or taken out of
// its diagram gets null here, and its methods answer kFail.
const Shape* DiagramNode::_node() const {
    return m_host && diagramOf(m_host->model, m_id) ? m_host->model.find(m_id) : nullptr;
}

// Id 0 means there is no such node: the output is null and the result S_FALSE_. Otherwise a new
// object is made each time, so two objects may stand for one node and must be compared by m_id,
// not by address.
HRESULT DiagramNode::_handOut(int id, oldapi::_VuxDiagramNode** out) const {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!id) return status::S_FALSE_;
    *out = new DiagramNode(m_host, id);
    return 0;
}

// Needs a node that _node() has confirmed, as otherwise indexOf gives -1 and the step starts from
// the wrong place. With siblings [3, 5, 8] and node 8, step -1 gives 5, and step 1 reaches index 3
// and gives 0.
int DiagramNode::_sibling(int step) const {
    const QVector<int> siblings =
        nodeChildren(m_host->model, diagramOf(m_host->model, m_id), nodeParent(m_host->model, m_id));
    const int i = siblings.indexOf(m_id) + step;
    return i >= 0 && i < siblings.size() ? siblings[i] : 0;
}

HRESULT DiagramNode::get_Shape(oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!_node()) return status::kFail;
    ShapeRef* ref = m_host->shapeRef(m_id);
    ref->AddRef();
    *out = ref;
    return 0;
}

HRESULT DiagramNode::get_NextSibling(oldapi::_VuxDiagramNode** out) {
    if (!_node()) return status::kFail;
    return _handOut(_sibling(1), out);
}

HRESULT DiagramNode::get_PrevSibling(oldapi::_VuxDiagramNode** out) {
    if (!_node()) return status::kFail;
    return _handOut(_sibling(-1), out);
}

HRESULT DiagramNode::get_Parent(oldapi::_VuxDiagramNode** out) {
    if (!_node()) return status::kFail;
    return _handOut(nodeParent(m_host->model, m_id), out);
}

HRESULT DiagramNode::get_FirstChild(oldapi::_VuxDiagramNode** out) {
    if (!_node()) return status::kFail;
    const QVector<int> kids = nodeChildren(m_host->model, diagramOf(m_host->model, m_id), m_id);
    return _handOut(kids.isEmpty() ? 0 : kids.front(), out);
}

HRESULT DiagramNode::get_RelatedNode(oldapi::_VuxDiagramNode** out) {
    const Shape* s = _node();
    if (!s) return status::kFail;
    const int related = intProp(*s, "related");
    // A related id that is the node itself or lies outside this diagram is treated as no relation.
    const bool valid = related != m_id && diagramOf(m_host->model, related) == diagramOf(m_host->model, m_id);
    return _handOut(valid ? related : 0, out);
}

HRESULT DiagramNode::get_NodeType(int32_t& type) {
    const Shape* s = _node();
    if (!s) return status::kFail;
    type = intProp(*s, "nodetype", oldapi::nodetype::kNode);
    return 0;
}

HRESULT DiagramNode::get_NodeKind(int32_t& kind) {
    const Shape* s = _node();
    if (!s) return status::kFail;
    kind = intProp(*s, "nodekind");
    return 0;
}

HRESULT DiagramNode::get_NodeState(int32_t& state) {
    const Shape* s = _node();
    if (!s) return status::kFail;
    state = intProp(*s, "nodestate");
    return 0;
}

HRESULT DiagramNode::EnableTextHint(int32_t on) {
    const Shape* s = _node();
    if (!s || m_host->faults.shouldFail(QStringLiteral("EnableTextHint"))) return status::kFail;
    m_host->log.add(QStringLiteral("text-hint %1 %2").arg(s->name).arg(on));
    return 0;
}

// Makes this node the last child of the target. All checks come before the first change, so a
// refused move leaves the tree as it was.
HRESULT DiagramNode::MoveTo(oldapi::_VuxDiagramNode* target) {
    Model& model = m_host->model;
    const Shape* s = _node();
    auto* to = dynamic_cast<DiagramNode*>(target);
    if (!s || !to || !to->_node()) return status::kFail;
    const int diagram = diagramOf(model, m_id);
    // A node goes under a node of its own diagram that is not in its own branch.
    if (diagramOf(model, to->m_id) != diagram || to->m_id == m_id)
        return status::kInvalidArg;
    // Climbs from the target towards the root; meeting this node means the target is in its branch
    // and the move would close a loop. With 3 under 2 and 4 under 3, moving 2 to 4 climbs to 3,
    // then 2, and is refused.
    for (int p = nodeParent(model, to->m_id); p; p = nodeParent(model, p))
        if (p == m_id) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("MoveTo"))) return status::kFail;
    model.find(m_id)->props.insert(QLatin1String(kParentProp), to->m_id);
    // The last child: the end of the diagram's order.
    QVector<int>& order = model.find(diagram)->children;
    // Only this node changes place; its descendants follow through their parent property.
    order.removeAll(m_id);
    order.append(m_id);
    m_host->log.add(QStringLiteral("node-move %1 to %2").arg(s->name, model.find(to->m_id)->name));
    return 0;
}

HRESULT DiagramNode::Delete() {
    Model& model = m_host->model;
    const Shape* s = _node();
    if (!s) return status::kFail;
    const int diagram = diagramOf(model, m_id);
    const int parent = nodeParent(model, m_id);
    const QVector<int> kids = nodeChildren(model, diagram, m_id);
    // A root keeps its branch together: it cannot go while it has one.
    if ((!parent && !kids.isEmpty()) || m_host->faults.shouldFail(QStringLiteral("DeleteNode")))
        return status::kFail;
    // The children move up to the deleted node's parent and keep their places in the diagram's
    // order.
    for (int k : kids) model.find(k)->props.insert(QLatin1String(kParentProp), parent);
    // Logged before the removal, since s points at the shape that is about to go.
    m_host->log.add(QStringLiteral("node-delete %1").arg(s->name));
    model.remove(m_id);
    return 0;
}

// ---- the embedded object ---------------------------------------------

HRESULT queryEmbeddedHolder(Host* host, int shapeId, void** out) {
    // An unknown shape and one without the embedded property get the same answer, and the output
    // is then left untouched.
    const Shape* s = host ? host->model.find(shapeId) : nullptr;
    if (!s || !intProp(*s, "embedded")) return status::kNoInterface;
    *out = static_cast<IVuxEmbeddedHolder*>(new EmbeddedObject(host, shapeId));
    return 0;
}

// ---- the tree edits of the diagram commands --------------------------------------------

HRESULT DiagramNode::get_Children(oldapi::_VuxDiagramNodes** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!_node()) return status::kFail;
    *out = new DiagramNodes(m_host, m_id);
    return 0;
}

// Adds a sibling before (1) or after (2) this node, under the same parent. It must run inside a
// transaction; out may be null when the caller doesn't need the new node.
HRESULT DiagramNode::AddNode(int32_t pos, int32_t type, oldapi::_VuxDiagramNode** out) {
    if (out) *out = nullptr;
    Model& model = m_host->model;
    if (!_node()) return status::kFail;
    if ((pos != 1 && pos != 2) || (type != oldapi::nodetype::kNode && type != oldapi::nodetype::kAssistant))
        return status::kInvalidArg;
    const int diagram = diagramOf(model, m_id), parent = nodeParent(model, m_id);
    // An organisation chart has one root.
    if (!parent && intProp(*model.find(diagram), kDiagramProp) == oldapi::diagramkind::kOrgChart)
        return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    if (m_host->faults.shouldFail(QStringLiteral("AddNode"))) return status::kFail;
    // With children [2, 3, 4] and this node 3, position 1 inserts at index 1 and position 2 at
    // index 2.
    const int at = model.find(diagram)->children.indexOf(m_id) + (pos == 2 ? 1 : 0);
    const int id = addDiagramNode(*m_host, diagram, parent, type, at, m_id, pos);
    if (out) *out = new DiagramNode(m_host, id);
    return 0;
}

HRESULT DiagramNode::MoveNode(oldapi::_VuxDiagramNode* target, int32_t pos) {
    Model& model = m_host->model;
    const Shape* s = _node();
    if (!s) return status::kFail;
    if (pos != 1 && pos != 2) return status::kInvalidArg;
    const int diagram = diagramOf(model, m_id);
    // Without a target the node trades places with its neighbour: the next sibling for 2, the
    // previous for 1. At the end of the row there is none, so to stays 0 and the move is refused
    // below.
    int to = target ? 0 : _sibling(pos == 2 ? 1 : -1);
    if (auto* node = dynamic_cast<DiagramNode*>(target)) to = node->m_id;
    // Only among siblings: a move never changes a node's parent.
    if (!to || to == m_id || diagramOf(model, to) != diagram || nodeParent(model, to) != nodeParent(model, m_id))
        return status::kInvalidArg;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    if (m_host->faults.shouldFail(QStringLiteral("MoveNode"))) return status::kFail;
    QVector<int>& order = model.find(diagram)->children;
    // The node is taken out before the target's index is read, as the removal can shift it. Moving
    // 3 after 8 in [3, 5, 8] leaves [5, 8], finds 8 at index 1 and inserts at 2, giving [5, 8, 3].
    order.removeAll(m_id);
    order.insert(order.indexOf(to) + (pos == 2 ? 1 : 0), m_id);
    m_host->log.add(QStringLiteral("node-move %1 %2 %3")
                        .arg(s->name, pos == 2 ? QStringLiteral("after") : QStringLiteral("before"), model.find(to)->name));
    return 0;
}

HRESULT DiagramNode::get_Layout(int32_t& layout) {
    const Shape* s = _node();
    if (!s) return status::kFail;
    // A node that was never given a layout reports 1, which is also the lowest value put_Layout
    // accepts.
    layout = intProp(*s, "layout", 1);
    return 0;
}

HRESULT DiagramNode::put_Layout(int32_t layout) {
    if (!_node()) return status::kFail;
    if (layout < 1 || layout > 4) return status::kInvalidArg;
    // The range is checked before the transaction, so a bad value gives kInvalidArg even outside
    // one.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    if (m_host->faults.shouldFail(QStringLiteral("put_Layout"))) return status::kFail;
    Shape* s = m_host->model.find(m_id);
    s->props.insert(QStringLiteral("layout"), layout);
    m_host->log.add(QStringLiteral("node-layout %1 %2").arg(s->name).arg(layout));
    return 0;
}

HRESULT DiagramNode::get_IsRoot(int32_t& v) {
    if (!_node()) return status::kFail;
    // Follows nodeParent, so a node whose recorded parent is no longer valid also counts as a
    // root.
    v = nodeParent(m_host->model, m_id) == 0 ? oldapi::kVuxTrue : oldapi::kVuxFalse;
    return 0;
}

HRESULT DiagramNode::get_ActionFlag(int32_t& v) {
    const Shape* s = _node();
    if (!s) return status::kFail;
    v = intProp(*s, "action");
    return 0;
}

}  // namespace hostsim
