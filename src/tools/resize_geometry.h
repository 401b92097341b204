// The resize tool's side arithmetic, free of any host: the sides and flips a
// frame takes when its handle moves, centred or from the opposite edge,
// with or without its proportions kept.
#pragma once
#include <QPoint>
#include <QSize>

namespace resizegeom {

struct Sides {
    int width = 0;
    int height = 0;
    // The handle's way on each axis, lengthened where keeping the proportions grew the other side.
    int dx = 0;
    int dy = 0;
    bool flipH = false;  // the handle went past the opposite edge (or the centre)
    bool flipV = false;
};

// base: the frame's size (neither side 0); way: the handle's way in the
// frame's own axes; hs, vs: +1 where the handle moves the right or bottom
// edge, -1 the left or top one, 0 where it leaves that axis. centre: both
// edges move, each by the way. keep: a corner handle keeps the proportions,
// the smaller side growing. table: a side never goes below 0 (no flip).
// Every side stays within the layer range.
Sides resizedSides(const QSize& base, const QPoint& way, int hs, int vs, bool centre, bool keep, bool table);

}  // namespace resizegeom
