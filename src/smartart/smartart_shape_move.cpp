#include "smartart/smartart_shape_move.h"

#include <cmath>

#include "host/shape.h"
#include "smartart/smart_art_node_helpers.h"

namespace drawing::smartart {

namespace {

constexpr double kEpsilon = 1e-12;
constexpr double kFactorUnit = 100000.0;

bool fuzzyIsNull(double v) { return std::fabs(v) <= kEpsilon; }

void storeFactor(PropertySet* props, NodeCust which, double factor) {
    if (fuzzyIsNull(factor))
        props->resetCust(which);
    else
        props->setCust(which, int64_t(std::floor(factor * kFactorUnit)));
}

}  // namespace

bool ZSmartartShapeMove::canMove(oldapi::VuxShape* shape) {
    return shape && nodeTakesManualEdit(getNodePresNode(shape), ZShapeMove::canMove(shape));
}

void splitNodeOffset(double d, double a, double b, double& f, double& g) {
    const double ad = std::fabs(d);
    const double sign = d < 0 ? -1.0 : 1.0;
    const double t = ad / (a + b);
    const double n = std::floor(t);
    const double g1 = (ad - n * a) / b;
    if (g1 >= n && g1 - n <= 1) {
        f = sign * n;
        g = sign * g1;
        return;
    }
    const double m = std::ceil(t);
    const double f1 = (ad - m * b) / a;
    if (m >= f1 && m - f1 <= 1) {
        f = sign * f1;
        g = sign * m;
    }
}

void applyNodeMove(ZSmartartShapeMove*, oldapi::VuxShape* shape, const QRectF& rect, int dx, int dy) {
    Node* node = getNodePresNode(shape);
    if (!node) return;
    const double w = node->normalWidth(), h = node->normalHeight();
    Node* nx = node->getNeigbor(0);
    Node* ny = node->getNeigbor(1);
    PropertySet* props = getNodePropertySet(shape);
    if (!nx || !ny || !props || fuzzyIsNull(w) || fuzzyIsNull(h) || fuzzyIsNull(nx->normalWidth()) ||
        fuzzyIsNull(ny->normalHeight()))
        return;
    double ox = node->normalOffsetX(), oy = node->normalOffsetY();
    // The layout places a node inside its parents' anchors; the root's is the graphic's own.
    int depth = 0;
    for (Node* up = node->getParent(); up && up->getParent() && depth < kMaxNodeDepth; up = up->getParent(), ++depth) {
        double ax = 0, ay = 0;
        if (up->normalAnchorOffset(&ax, &ay)) {
            ox += ax;
            oy += ay;
        }
    }
    const QRectF r = swapRectForNodeAngle(shape, rect);
    const double ddx = r.x() + dx - ox, ddy = r.y() + dy - oy;
    double fx = 0, gx = 0, fy = 0, gy = 0;
    if (!fuzzyIsNull(ddx)) splitNodeOffset(ddx, w, nx->normalWidth(), fx, gx);
    if (!fuzzyIsNull(ddy)) splitNodeOffset(ddy, h, ny->normalHeight(), fy, gy);
    storeFactor(props, NodeCust::LinFactX, fx);
    storeFactor(props, NodeCust::LinFactNeighborX, gx);
    storeFactor(props, NodeCust::LinFactY, fy);
    storeFactor(props, NodeCust::LinFactNeighborY, gy);
}

}  // namespace drawing::smartart
