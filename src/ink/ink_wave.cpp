/*
 * Turns a straight drag into a zigzag: it samples points along the line, then pushes the first two
 * of each group of three off it along a perpendicular vector, changing sides after each group.
 */
#include "ink/ink_wave.h"

#include <cmath>

namespace drawing {
namespace ink {

QVector<QPointF> buildInkWave(const QPoint& a, const QPoint& b, double amplitude, double step) {
    const QPointF d = QPointF(b - a);
    const double length = std::hypot(d.x(), d.y());
    if (length == 0.0 || step <= 0.0) return {};
    const int n = int(length / step);
    // Rounds up to whole groups of three: length 170 with step 40 gives n = 4 and count = 6, so
    // the samples run on to 240.
    const int count = n == 0 ? 3 : (n % 3 == 0 ? n : n + 3 - n % 3);
    QVector<QPointF> samples;
    samples.reserve(count + 1);
    for (int i = 0; i <= count; ++i) {
        // i x step / length first: its product with d lands on whole steps
        // (6 x 40 / 170 x 170 is 240, where 6 x (40 / 170) x 170 falls short).
        const double t = i * step / length;
        samples.append(QPointF(std::trunc(a.x() + t * d.x()), std::trunc(a.y() + t * d.y())));
    }
    const double c = std::cos(M_PI / 2), s = std::sin(M_PI / 2);
    // r is b turned a quarter circle about a, so u is perpendicular to the line. Only its
    // direction matters, as the loop scales its length to the lift.
    const QPointF r(std::trunc(a.x() + c * d.x() - s * d.y()), std::trunc(a.y() + s * d.x() + c * d.y()));
    const QPointF u = r - QPointF(a);

    QVector<QPointF> out;
    out.reserve(samples.size());
    out.append(samples[0]);
    double lift = amplitude;
    for (int k = 1; k + 2 <= count; k += 3) {
        for (int j = k; j < k + 2; ++j) {
            const QPointF& sample = samples[j];
            QPointF pt = sample + u;
            if (pt != sample) {
                const QPointF off = pt - sample;
                const double scale = lift / std::hypot(off.x(), off.y());
                pt = QPointF(std::trunc(sample.x() + off.x() * scale), std::trunc(sample.y() + off.y() * scale));
            }
            out.append(pt);
        }
        out.append(samples[k + 2]);
        lift = -lift;
    }
    return out;
}

}  // namespace ink
}  // namespace drawing
