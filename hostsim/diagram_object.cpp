// The stand-in's diagram object: kind, reverse flag and style kept on the
// diagram shape, and the organisation chart's chart-wide operations.
#include "diagram_object.h"

#include "diagram_node.h"
#include "host.h"
#include "shape_props.h"

namespace hostsim {

namespace {

// Answers for a diagram through two interfaces, with all state kept as properties of the diagram's
// shape. The object holds just the shape's id and looks it up on each call through _diagram, so it
// may outlive the shape, and calls then fail with kFail. Setters check their input first, then
// need an open transaction, then ask the fault table, and write and log last, so a refused call
// changes nothing. Chart-wide operations go through _chart, which adds the organisation chart
// check and the logging.
const char kDiagramProp[] = "diagram";

}  // namespace

HRESULT DiagramObject::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Both bases are COM interfaces, so IUnknown is answered through the VuxDiagram one each time:
    // callers compare that pointer to tell objects apart. A fault set for the style interface
    // makes it look unsupported.
    if (iid == iids::IUnknown || iid == iids::VuxDiagram)
        *out = static_cast<oldapi::VuxDiagram*>(this);
    else if (iid == iids::IVuxDiagramStyle && !m_host->faults.shouldFail(QStringLiteral("IVuxDiagramStyle")))
        *out = static_cast<oldapi::IVuxDiagramStyle*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t DiagramObject::Release() {
    const int32_t n = --m_ref;
    // The count is returned from the local n, since the member is gone after the delete.
    if (n == 0) delete this;
    return uint32_t(n);
}

// Null when the shape no longer exists or its kind is 0, which marks a shape that is no diagram.
Shape* DiagramObject::_diagram() const {
    Shape* s = m_host->model.find(m_id);
    return s && intProp(*s, kDiagramProp) != 0 ? s : nullptr;
}

// The op text serves both as the fault's name and in the log line. Null covers a lost diagram,
// another kind and a planned fault alike, and callers turn each into kFail; a refused operation
// leaves no log line.
Shape* DiagramObject::_chart(const char* op) const {
    Shape* s = _diagram();
    if (!s || intProp(*s, kDiagramProp) != oldapi::diagramkind::kOrgChart) return nullptr;
    if (m_host->faults.shouldFail(QLatin1String(op))) return nullptr;
    m_host->log.add(QStringLiteral("chart %1 %2").arg(QLatin1String(op), s->name));
    return s;
}

// The diagram must exist, as the result of _diagram is used unchecked; both callers test it first.
// With true it counts assistants, with false the nodes that have a parent, so a chart of one root
// and two children gives 2 for false.
int DiagramObject::_countNodes(bool assistants) const {
    const Shape* d = _diagram();
    int n = 0;
    for (int id : d->children) {
        const Shape* s = m_host->model.find(id);
        if (!s) continue;
        // A node without a nodetype property counts as an ordinary node.
        if (assistants ? intProp(*s, "nodetype", oldapi::nodetype::kNode) == oldapi::nodetype::kAssistant
                       : nodeParent(m_host->model, id) != 0)
            ++n;
    }
    return n;
}

HRESULT DiagramObject::get_Type(int32_t& kind) {
    const Shape* s = _diagram();
    if (!s) return status::kFail;
    kind = intProp(*s, kDiagramProp);
    return 0;
}

HRESULT DiagramObject::Convert(int32_t kind) {
    Shape* s = _diagram();
    if (!s) return status::kFail;
    // An organisation chart stays one, and no other diagram becomes one.
    if (kind < oldapi::diagramkind::kFirstOther || kind > oldapi::diagramkind::kLastOther ||
        intProp(*s, kDiagramProp) == oldapi::diagramkind::kOrgChart)
        return status::kInvalidArg;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    if (m_host->faults.shouldFail(QStringLiteral("Convert"))) return status::kFail;
    // Just the kind changes; the nodes, their parents and the other properties stay as they are.
    s->props.insert(QLatin1String(kDiagramProp), kind);
    m_host->log.add(QStringLiteral("diagram-type %1 %2").arg(s->name).arg(kind));
    return 0;
}

HRESULT DiagramObject::get_Reverse(int32_t& v) {
    const Shape* s = _diagram();
    if (!s) return status::kFail;
    v = intProp(*s, "reverse");
    return 0;
}

HRESULT DiagramObject::put_Reverse(int32_t v) {
    Shape* s = _diagram();
    if (!s) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    if (m_host->faults.shouldFail(QStringLiteral("put_Reverse"))) return status::kFail;
    s->props.insert(QStringLiteral("reverse"), v);
    m_host->log.add(QStringLiteral("diagram-reverse %1 %2").arg(s->name).arg(v));
    return 0;
}

HRESULT DiagramObject::get_Style(int32_t& style) {
    const Shape* s = _diagram();
    if (!s) return status::kFail;
    style = intProp(*s, "dgstyle");
    return 0;
}

HRESULT DiagramObject::put_Style(int32_t style) {
    Shape* s = _diagram();
    if (!s) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    if (m_host->faults.shouldFail(QStringLiteral("put_Style"))) return status::kFail;
    s->props.insert(QStringLiteral("dgstyle"), style);
    m_host->log.add(QStringLiteral("diagram-style %1 %2").arg(s->name).arg(style));
    return 0;
}

HRESULT DiagramObject::get_HasAssistants(int32_t& v) {
    // The chart test is written out here instead of calling _chart, so this query leaves no log
    // line and draws no fault.
    if (!_diagram() || intProp(*_diagram(), kDiagramProp) != oldapi::diagramkind::kOrgChart) return status::kFail;
    v = _countNodes(true) > 0 ? oldapi::kVuxTrue : oldapi::kVuxFalse;
    return 0;
}

HRESULT DiagramObject::get_HasConnectors(int32_t& v) {
    if (!_diagram() || intProp(*_diagram(), kDiagramProp) != oldapi::diagramkind::kOrgChart) return status::kFail;
    // A line joins every node that has a parent to it.
    v = _countNodes(false) > 0 ? oldapi::kVuxTrue : oldapi::kVuxFalse;
    return 0;
}

// A chart without assistants still succeeds, with the operation logged and nothing selected.
HRESULT DiagramObject::SelectAssistants() {
    const Shape* d = _chart("select-assistants");
    if (!d) return status::kFail;
    for (int id : d->children) {
        const Shape* s = m_host->model.find(id);
        if (s && intProp(*s, "nodetype", oldapi::nodetype::kNode) == oldapi::nodetype::kAssistant)
            m_host->shapeRef(id)->Select(oldapi::kVuxFalse);
    }
    return 0;
}

HRESULT DiagramObject::SelectLines() { return _chart("select-lines") ? 0 : status::kFail; }

HRESULT DiagramObject::SelectWholeChart() {
    // Called for its checks and log line; the selection itself works on the diagram's own shape by
    // id, and its result is passed on.
    if (!_chart("select-whole")) return status::kFail;
    return m_host->shapeRef(m_id)->Select(oldapi::kVuxTrue);
}

HRESULT DiagramObject::Reset() { return _chart("reset") ? 0 : status::kFail; }

// Like SelectLines and Reset, this succeeds once _chart has accepted and logged the operation; the
// model is not touched.
HRESULT DiagramObject::RunChartAction() { return _chart("action") ? 0 : status::kFail; }

}  // namespace hostsim
