// Deleting diagram nodes so that a neighbour stays selected, for the diagram
// commands and the selection handler's Delete key.
#include "frame/library_services.h"
#include "host/diagram.h"
#include "host/shape.h"

namespace {

// A null node or a refused query both give null, so callers test only the result.
zv_comptr<oldapi::IVuxDiagramNodeEx> nodeExOf(oldapi::_VuxDiagramNode* node) {
    zv_comptr<oldapi::IVuxDiagramNodeEx> ex;
    if (node) node->QueryInterface(iids::IVuxDiagramNodeEx, ex.putVoid());
    return ex;
}

zv_comptr<oldapi::VuxShape> shapeOfNode(oldapi::_VuxDiagramNode* node) {
    zv_comptr<oldapi::VuxShape> shape;
    if (node) node->get_Shape(shape.put());
    return shape;
}

// The next sibling, else the previous one, else the parent; null for none.
HRESULT neighbourOf(oldapi::_VuxDiagramNode* node, oldapi::IVuxDiagramNodeEx* ex,
                    zv_comptr<oldapi::_VuxDiagramNode>& out) {
    // A fallback is tried only when the step before succeeded without finding a node; a failed
    // call ends the search. With siblings A, B and C, deleting B picks C, deleting C picks B, and
    // an only child gives way to its parent.
    HRESULT hr = node->get_NextSibling(out.put());
    if (SUCCEEDED(hr) && !out) hr = node->get_PrevSibling(out.put());
    if (SUCCEEDED(hr) && !out) hr = ex->get_Parent(out.put());
    return hr;
}

}  // namespace

// Picks the shape to select before deleting, since the choice is found through the node's own
// links. The early returns happen while the diagram is still untouched and leave changed at 0.
HRESULT deleteDiagramNodeAndSelectNeighbour(oldapi::VuxShape* shape, int32_t* changed) {
    if (changed) *changed = 0;
    if (!shape) return status::kInvalidArg;
    zv_comptr<oldapi::_VuxDiagramNode> node;
    HRESULT hr = shape->get_DiagramNode(node.put());
    if (FAILED(hr)) return hr;
    zv_comptr<oldapi::IVuxDiagramNodeEx> ex = nodeExOf(node.get());
    if (!node || !ex) return status::kNoInterface;

    zv_comptr<oldapi::_VuxDiagramNode> neighbour;
    hr = neighbourOf(node.get(), ex.get(), neighbour);
    if (FAILED(hr)) return hr;
    zv_comptr<oldapi::VuxShape> chosen;
    if (neighbour) {
        int32_t type = 0;
        hr = ex->get_NodeType(type);
        if (FAILED(hr)) return hr;
        if (type == oldapi::nodetype::kAssistant) {
            // An assistant's place goes to the node its neighbour works for.
            zv_comptr<oldapi::_VuxDiagramNode> related;
            // Without a related node the neighbour itself is chosen.
            if (auto nex = nodeExOf(neighbour.get())) nex->get_RelatedNode(related.put());
            chosen = shapeOfNode(related ? related.get() : neighbour.get());
        } else if (type == oldapi::nodetype::kNode) {
            chosen = shapeOfNode(neighbour.get());
        } else {
            // A node of another type that has a neighbour is refused.
            return status::kFail;
        }
    } else {
        // With no sibling and no parent left, the selection moves to the group that holds the
        // shape.
        shape->get_ParentGroup(chosen.put());
    }
    // Nothing goes that would leave nothing to select.
    if (!chosen) return status::kFail;

    hr = node->Delete();
    if (FAILED(hr)) return hr;
    hr = chosen->Select(oldapi::kVuxTrue);
    // Set even when the selection fails: the node is gone by then, and hr alone reports the failed
    // Select.
    if (changed) *changed = 1;
    return hr;
}

// Only an item that cannot be fetched stops the loop; a node that refuses deletion is passed over,
// and the result is still success.
HRESULT deleteDiagramNodesInRange(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count)) || count < 1) return status::kFail;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        const HRESULT hr = range->Item(i, shape.put());
        if (FAILED(hr)) return hr;
        deleteDiagramNodeAndSelectNeighbour(shape.get(), nullptr);
    }
    return status::S_OK_;
}
