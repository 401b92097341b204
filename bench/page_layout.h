// The page the interaction benchmarks lay out: N rectangles (a quarter of
// them ellipses), 300-1500 x 300-1200 layer units, at places drawn from a
// fixed seed, on a page that grows with N so that every shape keeps the same
// room on average (N = 100 fills the default view's page).
#pragma once
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <random>

#include "hostsim/hostsim.h"

namespace benchpage {

constexpr uint32_t kLayoutSeed = 20240611u;
constexpr uint32_t kPointerSeed = 977u;
constexpr double kBaseWidth = 15000.0, kBaseHeight = 12000.0;
constexpr int kBaseCount = 100;

// A value in [lo, hi) from the generator's raw output, so that the layout does
// not depend on a library's distribution classes.
inline double uniform(std::mt19937& rng, double lo, double hi) {
    return lo + (hi - lo) * (double(rng()) / 4294967296.0);
}

// The page for N shapes.
inline QRectF pageFor(int count) {
    const double scale = std::max(1.0, std::sqrt(double(count) / kBaseCount));
    return QRectF(0, 0, kBaseWidth * scale, kBaseHeight * scale);
}

// Sets the host's page, workspace and grid area for N shapes and adds them;
// no shape starts nearer than `margin` to the page's top-left corner.
inline QRectF fill(hostsim::Host& host, int count, double margin = 0.0) {
    const QRectF page = pageFor(count);
    host.pageRect = host.workspaceRect = host.gridAreaRect = page;
    std::mt19937 rng(kLayoutSeed);
    for (int i = 0; i < count; ++i) {
        hostsim::Shape s;
        s.type = (rng() % 4 == 0) ? hostsim::shapetype::kEllipse : hostsim::shapetype::kRect;
        const double w = uniform(rng, 300, 1500), h = uniform(rng, 300, 1200);
        const double x = uniform(rng, page.left() + margin, page.right() - w);
        const double y = uniform(rng, page.top() + margin, page.bottom() - h);
        s.frame = QRectF(std::round(x), std::round(y), std::round(w), std::round(h));
        host.model.add(s);
    }
    return page;
}

// The stand-in's logs only grow: emptied outside the timing.
inline void flushLogs(hostsim::Host& host) {
    host.log.clear();
    host.view.invalidated.clear();
    host.layer.frameAdjustRequests.clear();
}

}  // namespace benchpage
