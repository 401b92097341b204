// The tool that drags SmartArt nodes by their bodies. A node is not moved
// as a free shape: its offset from its layout place is stored in its
// property set, in multiples of its own and its neighbour's size, and the
// graphic is laid out again.
#pragma once
#include <QRectF>

#include "host/export_macro.h"
#include "host/smartart_layers.h"
#include "tools/shape_move.h"

namespace drawing::smartart {

class ZSmartartShapeMove : public ZShapeMove {
public:
    ZSmartartShapeMove() = default;
    ~ZSmartartShapeMove() override = default;

    // The press on a node: the node selected (the press point told to the
    // graphic) and the drag prepared on the node layer's workspace.
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    QRect CalcShapesBound(const std::vector<ShapeMoveTool*>& records) override;
    HRESULT PrepareStartDrag(int x, int y) override;
    // The drop stores every movable node's offset in one "Move Object" step,
    // which stands once a node passed the filter, changed or not.
    GestureDrop ApplyMove(bool copy) override;
    HRESULT DrawRubberShape(zpt::PainterExt* painter, IZOpWorkSpace* workspace, int dx, int dy,
                            VUX_ShiftState ss) override;
    HRESULT OnNotifyMouseEnter() override;
    // Nodes never leave the view: the drag stays and the band goes.
    HRESULT OnNotifyMouseLeave() override;
    // A node laid out by an algorithm of type 1 stays where the layout puts it.
    bool canMove(oldapi::VuxShape* shape) override;

    // The node's snapping rectangle, taken at the press.
    QRect snapRect() const { return hitSnapRect; }
    // The union of the dragged nodes' layer rectangles, taken at the drag's start.
    QRect boundsRect() const { return movingSnapRect; }
    // The dragged nodes that may move.
    int movingRecordCount() const;

private:
    SmartArtShapeTreeControl* _nodeLayer();
};

// The drag's offset snapped as the nodes lie on the host page (every
// rectangle mapped by the graphic's host transform): to the guide lines
// (one node dragged, Alt up; helperResult gets their answer), to the grid,
// and to the smart guides (Shift up), whose lines the painter shows when
// they were taken. The correction is added in place.
DGUIL_EXPORT void adjustNodeMoveOffset(ZSmartartShapeMove* tool, int& dx, int& dy, int* helperResult,
                                       zpt::PainterExt* painter);

// Stores the offset of a node whose frame is rect moved by (dx, dy) from its
// layout place; a node without a property set, neighbours or size is left.
DGUIL_EXPORT void applyNodeMove(ZSmartartShapeMove* tool, oldapi::VuxShape* shape, const QRectF& rect, int dx, int dy);
// d as f·a + g·b with f and g within 1 of each other; f and g are left as
// they are when no such pair is found.
DGUIL_EXPORT void splitNodeOffset(double d, double a, double b, double& f, double& g);

}  // namespace drawing::smartart
