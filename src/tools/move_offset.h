// The move tools' offset arithmetic, free of any host: how the guides', the
// grid's and the smart guides' corrections are weighed on one axis, how a
// moved bound is kept inside the grid area, how Shift binds a drag to one
// axis, and where the pointer may go so that dragged nodes stay inside their
// diagram.
#pragma once
#include <QPoint>
#include <QRect>
#include <cstdint>

namespace moveoffset {

// What may snap one axis of a move. A correction is what the snapper would
// add to the offset; 0 means it has nothing to say.
struct AxisSnaps {
    int guide = 0;             // the guide lines' correction
    int grid = 0;              // the grid's correction
    bool gridApplies = false;  // the grid snapped this axis, or snapping to it is on
    int smart = 0;             // the smart guides' correction
    bool smartSnapped = false; // a smart guide found this axis
};

struct AxisChoice {
    int offset = 0;      // the snapped offset, within the layer's offset range
    bool smart = false;  // the smart guides' correction was taken (their lines are shown)
};

// The guides' correction stands unless the grid's is nearer (or the guides
// had none); then the smart guides' when nearer still, or when nothing else
// corrected the axis.
AxisChoice snapAxis(int offset, const AxisSnaps& snaps);

// The offset that moves bounds by (dx, dy) and keeps the moved rectangle
// inside area (an empty area keeps nothing in).
QPoint keptInArea(const QRect& bounds, int dx, int dy, const QRect& area);

// The axis a drag keeps when the pointer went as far along one as the other.
enum class Tie : uint8_t { Horizontal, Vertical };
// pt bound to the axis along which it went further from press: its other
// coordinate becomes the press's.
QPoint axisLocked(const QPoint& press, const QPoint& pt, Tie tie);

// The pointer positions (edges included) for which nodes, moved by the
// pointer's way from press, stay inside area; within the layer's range.
QRect pointerLimit(const QPoint& press, const QRect& nodes, const QRect& area);
// pt kept inside limit: each coordinate at least its left (top) and at most
// left + width (top + height).
QPoint clampedInto(const QRect& limit, const QPoint& pt);

}  // namespace moveoffset
