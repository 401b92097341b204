#include "tools/resize_geometry.h"

#include <cstdlib>

#include "host/layer_units.h"

namespace resizegeom {

namespace {

// One axis: the side after its moving edge went the way (sign: which edge), and whether it crossed over.
int movedSide(int base, int way, int sign, bool centre, bool table, bool* flipped) {
    const float f = centre ? 0.5f : 1.0f;
    int side = layerunit::clamp(double(float(base) * f + float(way * sign)));
    if (table && side < 0) side = 0;
    if (centre) side = layerunit::clamp(int64_t(side) * 2);
    *flipped = -f * float(base) > float(way * sign);
    return std::abs(side);
}

}  // namespace

Sides resizedSides(const QSize& base, const QPoint& way, int hs, int vs, bool centre, bool keep, bool table) {
    Sides s;
    s.dx = way.x();
    s.dy = way.y();
    // Sizes stay in the layer's range, however far the handle went.
    s.width = hs ? movedSide(base.width(), s.dx, hs, centre, table, &s.flipH) : base.width();
    s.height = vs ? movedSide(base.height(), s.dy, vs, centre, table, &s.flipV) : base.height();
    // The smaller side grows; keeping proportions never shrinks the frame.
    if (keep && hs && vs) {
        const float ratio = float(base.height()) / float(base.width());
        const int h2 = layerunit::round(double(float(s.width) * ratio));
        if (h2 > s.height) {
            s.dy = layerunit::clampOffset(s.dy + int64_t(h2 - s.height) * vs * (s.flipV ? -1 : 1));
            s.height = h2;
        } else if (h2 < s.height) {
            const int w2 = layerunit::clamp(double(float(s.height) / ratio));
            s.dx = layerunit::clampOffset(s.dx + int64_t(w2 - s.width) * hs * (s.flipH ? -1 : 1));
            s.width = w2;
        }
    }
    return s;
}

}  // namespace resizegeom
