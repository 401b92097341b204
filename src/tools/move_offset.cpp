#include "tools/move_offset.h"

#include <cstdlib>

#include "frame/snap_tool.h"
#include "host/layer_units.h"

namespace moveoffset {

AxisChoice snapAxis(int offset, const AxisSnaps& snaps) {
    int candidate = snaps.guide;
    if (snaps.gridApplies && (std::abs(snaps.grid) < std::abs(candidate) || candidate == 0)) candidate = snaps.grid;
    AxisChoice choice;
    if ((snaps.smartSnapped && std::abs(snaps.smart) < std::abs(candidate)) || candidate == 0) {
        candidate = snaps.smart;
        choice.smart = true;
    }
    choice.offset = layerunit::clampOffset(int64_t(offset) + candidate);
    return choice;
}

QPoint keptInArea(const QRect& bounds, int dx, int dy, const QRect& area) {
    QRect moved = layerunit::translated(bounds, dx, dy);
    ZSnapTool::KeepInArea(moved, area);
    return QPoint(moved.left() - bounds.left(), moved.top() - bounds.top());
}

}  // namespace moveoffset
