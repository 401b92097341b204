// The move record of one shape while a tool moves shapes by an offset: the
// rubber record that draws the shape moved, and the move itself.
#pragma once
#include <cstdint>

#include "host/com.h"
#include "host/events.h"
#include "host/fwd.h"
#include "host/rubber_record.h"

class ShapeMoveTool {
public:
    // Holds the shape; offsetX/Y: its position relative to the press point,
    // layer units. The visual is the shape's in the control's view context.
    ShapeMoveTool(bool moves, oldapi::VuxShape* shape, drawing::ShapeTreeControl* shapeTreeControl, int offsetX,
                  int offsetY);
    ShapeMoveTool(const ShapeMoveTool&) = delete;
    ShapeMoveTool& operator=(const ShapeMoveTool&) = delete;
    virtual ~ShapeMoveTool();

    // The record for the shape moved by (dx, dy) layer units; valid until the
    // next call on this object.
    virtual const VuxRubberStruct* rubberFor(int dx, int dy, VUX_ShiftState shift);
    // Moves the shape by (dx, dy) in the workspace and records the move for
    // the incremental backup. A failing host call's status; 0x80004005
    // without a workspace or a visual.
    virtual HRESULT apply(IZOpWorkSpace* workspace, int dx, int dy, VUX_ShiftState shift);

    bool moves() const { return m_moves; }
    void setMoves(bool on) { m_moves = on; }
    bool redrawAll() const { return m_redrawAll; }
    void setRedrawAll(bool on) { m_redrawAll = on; }
    oldapi::VuxShape* shape() const { return m_shape; }
    int offsetX() const { return m_offsetX; }
    int offsetY() const { return m_offsetY; }
    // Null when the shape has none in the control's context.
    drawing::ShapeVisual* visual() const { return m_visual; }
    const VuxRubberStruct& rubber() const { return m_rubber; }
    drawing::ShapeTreeControl* shapeTreeControl() const { return m_shapeTreeControl; }

protected:
    // The document whose recorder takes the move's records; null without one.
    IZDocument* _document() const;

    uint8_t m_moves;
    uint8_t m_redrawAll = 0;
    oldapi::VuxShape* m_shape;  // referenced
    int32_t m_offsetX;
    int32_t m_offsetY;
    drawing::ShapeVisual* m_visual;
    VuxRubberStruct m_rubber;
    drawing::ShapeTreeControl* m_shapeTreeControl;  // not referenced
};
