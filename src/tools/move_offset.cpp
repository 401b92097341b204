/*
 * Computes snapped, bounded and axis-locked offsets for moves from plain values, with no state
 * between calls; sums are made in 64 bits and brought into the layer's range at the end.
 */
#include "tools/move_offset.h"

#include <algorithm>
#include <cstdlib>

#include "frame/snap_tool.h"
#include "host/layer_units.h"

namespace moveoffset {

// With offset 100, guide 8, an applying grid -3 and smart 5, the grid replaces the guide, smart is
// not nearer, and the result is 97. Equal distances keep the earlier candidate.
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

QPoint axisLocked(const QPoint& press, const QPoint& pt, Tie tie) {
    const int64_t across = std::llabs(int64_t(pt.x()) - press.x()), down = std::llabs(int64_t(pt.y()) - press.y());
    const bool horizontal = tie == Tie::Horizontal ? across >= down : across > down;
    return horizontal ? QPoint(pt.x(), press.y()) : QPoint(press.x(), pt.y());
}

// Press x 150, nodes from 100 to 180 and an area from 0 to 500 give left 50 and width 420: at 470
// the nodes have moved by 320 and end at 500.
QRect pointerLimit(const QPoint& press, const QRect& nodes, const QRect& area) {
    const int64_t left = int64_t(press.x()) + area.left() - nodes.left();
    const int64_t top = int64_t(press.y()) + area.top() - nodes.top();
    const int64_t width =
        int64_t(press.x()) + (int64_t(area.left()) + area.width()) - (int64_t(nodes.left()) + nodes.width()) - left;
    const int64_t height =
        int64_t(press.y()) + (int64_t(area.top()) + area.height()) - (int64_t(nodes.top()) + nodes.height()) - top;
    return layerunit::rect(left, top, width, height);
}

QPoint clampedInto(const QRect& limit, const QPoint& pt) {
    // Uses left + width because QRect::right() is one less and would stop at 469 in place of 470.
    const auto within = [](int64_t v, int64_t low, int64_t span) { return std::min(std::max(v, low), low + span); };
    return layerunit::clampPoint(within(pt.x(), limit.left(), limit.width()), within(pt.y(), limit.top(), limit.height()));
}

}  // namespace moveoffset
