// What a resource library drives to turn a parsed drawing into shape
// records: it builds the top group's shapes under a root record and hands
// over copies of the picture-store entries.
#pragma once
#include <cstdint>
#include <vector>

#include "host/status.h"

#include "blip_entry.h"
#include "bstore_parse_ex.h"
#include "dg_shape_node.h"
#include "drawing_container_parse_ex.h"
#include "shape_ex.h"
#include "shape_rect.h"

class ZDgIOSourceImplEx {
public:
    // Keys of the values the builder writes into a record's bag.
    static constexpr uint32_t kHiddenKey = 0xE0000003;
    static constexpr uint32_t kConnectorStyleKey = 0xE0000004;
    static constexpr uint32_t kLockAspectKey = 0xE000000D;
    static constexpr uint32_t kButtonKey = 0xE0000107;

    ZDgIOSourceImplEx() = default;
    virtual ~ZDgIOSourceImplEx();
    ZDgIOSourceImplEx(const ZDgIOSourceImplEx&) = delete;
    ZDgIOSourceImplEx& operator=(const ZDgIOSourceImplEx&) = delete;

    // Appends to out a copy of every entry of the store (the name copied,
    // the picture's stream shared): 0, or S_FALSE without a store. The
    // caller owns the copies.
    virtual HRESULT LoadBlips(const ZBStoreParseEx* store, std::vector<BlipEntry*>* out);
    // Builds the shape, with everything below it, as a new child of parent:
    // 0, or E_INVALIDARG without a shape or parent.
    virtual HRESULT LoadShape(ZShapeEx* shape, DgShapeNode* parent);
    // Holds the drawing and builds its top group's children (not the group's
    // own shape) under root: 0 (root untouched without a group), or
    // E_INVALIDARG without a drawing or root.
    virtual HRESULT LoadDrawing(ZDrawingContainerParseEx* drawing, DgShapeNode* root);

    // Whether the shape built last was taken for a picture.
    bool isPicture() const { return m_isPicture; }

private:
    HRESULT _buildTopLevelShape(ZShapeParseEx* shape, DgShapeNode* parent);
    void _buildGroup(ZShapeParseEx* group, ShapeRect rect, DgShapeNode* record);
    void _applyTransform(ZShapeParseEx* shape, const ShapeRect& rect, bool isGroup, DgShapeNode* record);
    void _buildShape(ZShapeParseEx* shape, const ShapeRect& rect, DgShapeNode* record);

    ZDrawingContainerParseEx* m_drawing = nullptr;
    bool m_isPicture = false;
};
