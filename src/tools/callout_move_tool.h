// The move record of a callout: the callout computes its moved geometry from
// its last point placed at the offset.
#pragma once
#include <QPoint>

#include "tools/shape_move_tool.h"

struct IVuxCalloutFormat;

class CalloutMoveTool final : public ShapeMoveTool {
public:
    // Callouts of more points than this move as ordinary shapes.
    static constexpr uint32_t kMaxCalloutPoints = 4;

    CalloutMoveTool(bool moves, oldapi::VuxShape* shape, drawing::ShapeTreeControl* shapeTreeControl, int offsetX,
                    int offsetY);
    ~CalloutMoveTool() override;

    // The callout's own geometry unless Ctrl (shift bit 0x4) is held, the
    // shape has no callout format or too many points: then as a shape.
    const VuxRubberStruct* rubberFor(int dx, int dy, VUX_ShiftState shift) override;
    // On the callout path nothing is recorded for the incremental backup.
    HRESULT apply(IZOpWorkSpace* workspace, int dx, int dy, VUX_ShiftState shift) override;

    // Referenced; null when the shape has none.
    IVuxCalloutFormat* callout() const { return m_callout; }
    // The callout's last point in layer units ((0, 0) when it could not be read).
    QPoint pointer() const { return m_pointer; }
    uint32_t pointerIndex() const { return m_pointerIndex; }

private:
    bool _usesCallout(VUX_ShiftState shift) const;

    IVuxCalloutFormat* m_callout = nullptr;
    QPoint m_pointer;
    uint32_t m_pointerIndex = 0;
};
