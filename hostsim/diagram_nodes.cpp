// A node's children as the object model hands them out, and how the stand-in
// places a new node.
#include "diagram_nodes.h"

#include "diagram_node.h"
#include "host.h"
#include "shape_props.h"

namespace hostsim {

// Serves a diagram node's child list straight from the model. A DiagramNodes keeps just the host
// and the parent's id, so each call finds the diagram again and rebuilds the list; edits made
// between calls show at once, and a parent no longer in a diagram gives kFail. AddNode turns a
// place among siblings into an index in the diagram's flat child order, then leaves the model edit
// and the log line to addDiagramNode.
int addDiagramNode(Host& host, int diagram, int parent, int type, int at, int near, int pos) {
    Model& model = host.model;
    Shape s;
    const Shape* beside = model.find(near ? near : diagram);
    // Below a parent, to the right of a sibling: the host lays the diagram out later.
    s.frame = beside ? beside->frame.translated(near == parent ? 0 : beside->frame.width() * 1.25,
                                                near == parent ? beside->frame.height() * 1.5 : 0)
                     : QRectF(0, 0, 2400, 1200);
    // Copied before model.add, so nothing reads through beside once the model has changed.
    const QString besideName = beside ? beside->name : QString();
    s.parent = diagram;
    // A root gets no dgparent property at all.
    if (parent) s.props.insert(QStringLiteral("dgparent"), parent);
    s.props.insert(QStringLiteral("nodetype"), type);
    if (type == oldapi::nodetype::kAssistant && parent) s.props.insert(QStringLiteral("related"), parent);
    const int id = model.add(s).id;
    QVector<int>& order = model.find(diagram)->children;
    // The id must stand in the order once, so an entry already there goes first; the clamp then
    // uses the size without it, and an index past the end appends.
    order.removeAll(id);
    order.insert(qBound(0, at, order.size()), id);
    const Shape* made = model.find(id);
    const Shape* p = model.find(parent);
    host.log.add(QStringLiteral("node-add %1 under %2 type %3 pos %4 beside %5")
                     .arg(made->name, p ? p->name : QStringLiteral("-"))
                     .arg(type)
                     .arg(pos)
                     .arg(besideName));
    return id;
}

HRESULT DiagramNodes::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::VuxDiagramNodes) return status::kNoInterface;
    *out = static_cast<oldapi::_VuxDiagramNodes*>(this);
    AddRef();
    return 0;
}

uint32_t DiagramNodes::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT DiagramNodes::get_Count(int32_t& count) {
    const int diagram = diagramOf(m_host->model, m_parent);
    if (!diagram) return status::kFail;
    count = int32_t(nodeChildren(m_host->model, diagram, m_parent).size());
    return 0;
}

HRESULT DiagramNodes::Item(int32_t index, oldapi::_VuxDiagramNode** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const int diagram = diagramOf(m_host->model, m_parent);
    if (!diagram) return status::kFail;
    const QVector<int> kids = nodeChildren(m_host->model, diagram, m_parent);
    // Indexes start at 1: with three children 1 to 3 are valid, while 0 and 4 give kInvalidArg.
    if (index < 1 || index > kids.size()) return status::kInvalidArg;
    *out = new DiagramNode(m_host, kids[index - 1]);
    return 0;
}

HRESULT DiagramNodes::AddNode(int32_t pos, int32_t type, oldapi::_VuxDiagramNode** out) {
    if (out) *out = nullptr;
    Model& model = m_host->model;
    const int diagram = diagramOf(model, m_parent);
    if (!diagram) return status::kFail;
    if ((pos != 1 && pos != 2) || (type != oldapi::nodetype::kNode && type != oldapi::nodetype::kAssistant))
        return status::kInvalidArg;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    if (m_host->faults.shouldFail(QStringLiteral("AddNode"))) return status::kFail;
    const QVector<int> kids = nodeChildren(model, diagram, m_parent);
    const QVector<int>& order = model.find(diagram)->children;
    // With order [10, 11, 20, 12] and children 11 and 12, pos 1 gives index 1, before 11, and pos
    // 2 gives 4, after 12. Without children the node goes to the end.
    const int at = kids.isEmpty() ? order.size() : pos == 1 ? order.indexOf(kids.front()) : order.indexOf(kids.back()) + 1;
    const int id = addDiagramNode(*m_host, diagram, m_parent, type, at, m_parent, pos);
    // The node is added even when the caller passes no out pointer.
    if (out) *out = new DiagramNode(m_host, id);
    return 0;
}

}  // namespace hostsim
