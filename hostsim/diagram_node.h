#pragma once
#include <QVector>

#include "../src/host/diagram.h"
#include "../src/host/shape.h"

namespace hostsim {

class Host;
struct Model;
struct Shape;

// The diagram's tree in the model: a diagram is a group shape with a non-zero
// `diagram` property (its kind); its children are its nodes, and a node's
// `dgparent` property names its parent node by id (none for a root).
// Siblings keep the order of the diagram's children.
bool isDiagramShape(const Shape* s);  // a group shape that is a diagram
int diagramOf(const Model& model, int id);  // the diagram holding node id; 0 for none
int nodeParent(const Model& model, int id);  // 0 for a root or no node
QVector<int> nodeChildren(const Model& model, int diagram, int parent);
// Makes the top-level shapes nodes (two or more) a diagram of kind, grouped
// into g; parents[i] is the id of node i's parent (0: a root) and must come
// before it. Null, and nothing changed, when the shapes cannot be grouped or
// a parent is not an earlier node.
Shape* makeDiagram(Model& model, const QVector<int>& nodes, const QVector<int>& parents, int kind, Shape g);

// A node as the object model hands it out: both its interfaces on one object.
class DiagramNode final : public oldapi::_VuxDiagramNode, public oldapi::IVuxDiagramNodeEx {
public:
    DiagramNode(Host* host, int shapeId) : m_host(host), m_id(shapeId) {}
    DiagramNode(const DiagramNode&) = delete;
    DiagramNode& operator=(const DiagramNode&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    HRESULT get_Shape(oldapi::VuxShape** out) override;
    HRESULT get_NextSibling(oldapi::_VuxDiagramNode** out) override;
    HRESULT get_PrevSibling(oldapi::_VuxDiagramNode** out) override;
    HRESULT MoveTo(oldapi::_VuxDiagramNode* target) override;
    HRESULT Delete() override;

    HRESULT get_Parent(oldapi::_VuxDiagramNode** out) override;
    HRESULT get_FirstChild(oldapi::_VuxDiagramNode** out) override;
    HRESULT get_RelatedNode(oldapi::_VuxDiagramNode** out) override;
    HRESULT get_NodeType(int32_t& type) override;
    HRESULT get_NodeKind(int32_t& kind) override;
    HRESULT get_NodeState(int32_t& state) override;
    HRESULT EnableTextHint(int32_t on) override;
    // The tree edits of the diagram commands (diagram_node.cpp, last block).
    HRESULT get_Children(oldapi::_VuxDiagramNodes** out) override;
    HRESULT AddNode(int32_t pos, int32_t type, oldapi::_VuxDiagramNode** out) override;
    HRESULT MoveNode(oldapi::_VuxDiagramNode* target, int32_t pos) override;
    HRESULT get_Layout(int32_t& layout) override;
    HRESULT put_Layout(int32_t layout) override;
    HRESULT get_IsRoot(int32_t& v) override;
    HRESULT get_ActionFlag(int32_t& v) override;

    int shapeId() const { return m_id; }

private:
    ~DiagramNode() = default;
    // The shape while it is still a node; null otherwise.
    const Shape* _node() const;
    int _sibling(int step) const;
    // Out the node of shape id (0: none, status 1).
    HRESULT _handOut(int id, oldapi::_VuxDiagramNode** out) const;

    Host* m_host;
    int m_id;
    int32_t m_ref = 1;
};

}  // namespace hostsim
