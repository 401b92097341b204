// The shape record built from a shape's parse, which resource libraries
// hand to the host: type, flags, rectangles, rotation, text and a property
// bag over the shape-property definitions. A record owns its children.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "host/property_bag.h"

#include "shape_rect.h"

struct DgShapeNode {
    static constexpr uint32_t kGroupType = 203;

    DgShapeNode() = default;
    // Deletes the children without a call per level.
    ~DgShapeNode();
    DgShapeNode(const DgShapeNode&) = delete;
    DgShapeNode& operator=(const DgShapeNode&) = delete;

    // Writes one property of the record's bag, making the bag its own first:
    // ZPropertyBag::setValue's result.
    HRESULT setProperty(uint32_t id, int64_t value);

    uint32_t type = 0;
    uint32_t shapeFlags = 0;
    vux::ZPropertyBag* properties = nullptr;
    uint32_t rotation = 0;  // 16.16 fixed-point degrees, as stored
    std::vector<DgShapeNode*> children;
    ShapeRect anchor;       // when the flags do not carry fChild
    ShapeRect groupRect;    // a group's children's coordinate space
    ShapeRect childAnchor;  // when the flags carry fChild
    uint16_t blipIndex = 0;
    uint8_t hasText = 0;
    QString text;
    uint32_t fontSize = 0;
};

// A new, empty record with a new bag over the shape-property definitions;
// null when the memory cannot be had.
DgShapeNode* createShapeNode();
