#include "tools/resize_geometry.h"

#include <cstdlib>

#include "host/layer_units.h"

namespace resizegeom {

Sides resizedSides(const QSize& base, const QPoint& way, int hs, int vs, bool centre, bool keep, bool table) {
    const float f = centre ? 0.5f : 1.0f;
    Sides s;
    s.dx = way.x();
    s.dy = way.y();
    s.width = base.width();
    s.height = base.height();
    // Sizes stay in the layer's range, however far the handle went.
    if (hs) {
        s.width = layerunit::clamp(double(float(base.width()) * f + float(s.dx * hs)));
        if (table && s.width < 0) s.width = 0;
        if (centre) s.width = layerunit::clamp(int64_t(s.width) * 2);
        s.width = std::abs(s.width);
        s.flipH = -f * float(base.width()) > float(s.dx * hs);
    }
    if (vs) {
        s.height = layerunit::clamp(double(float(base.height()) * f + float(s.dy * vs)));
        if (table && s.height < 0) s.height = 0;
        if (centre) s.height = layerunit::clamp(int64_t(s.height) * 2);
        s.height = std::abs(s.height);
        s.flipV = -f * float(base.height()) > float(s.dy * vs);
    }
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
