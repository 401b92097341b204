/*
 * Creates shape records with their property bags, writes to the bags, and tears record trees down
 * without recursing through the levels.
 */
#include "dg_shape_node.h"

#include <new>

#include "shape_property_definitions.h"

DgShapeNode::~DgShapeNode() {
    if (properties) properties->Release();
    std::vector<DgShapeNode*> pending;
    pending.swap(children);
    while (!pending.empty()) {
        DgShapeNode* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->children.begin(), node->children.end());
        // Emptied before the delete, so the node's own destructor finds no children; they are
        // already in pending and would otherwise be deleted twice.
        node->children.clear();
        delete node;
    }
}

HRESULT DgShapeNode::setProperty(uint32_t id, int64_t value) {
    vux::ZPropertyBag::detach(properties);
    return vux::ZPropertyBag::setValue(properties, id, value);
}

DgShapeNode* createShapeNode() {
    DgShapeNode* node = new (std::nothrow) DgShapeNode;
    if (!node) return nullptr;
    try {
        // A failed result and a bad_alloc both end at the delete below.
        if (createPropertyBag(shapePropertyDefinitions(), &node->properties) == status::S_OK_) return node;
    } catch (const std::bad_alloc&) {
    }
    delete node;
    return nullptr;
}
