// The host's geometry free functions and the stand-in's shape geometry.
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "../src/host/creation_types.h"
#include "../src/host/layer_units.h"
#include "../src/host/visual.h"
#include "runtime.h"
#include "shape.h"
#include "shape_geometry.h"

namespace hostsim {

QTransform shapeToLayer(const Shape& s) {
    const QPointF c = s.frame.center();
    // Unturned and unmirrored: the steps below give exactly the identity.
    if (s.rot == 0.0 && !s.flipH && !s.flipV && std::isfinite(c.x()) && std::isfinite(c.y())) return QTransform();
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(s.rot);
    t.scale(s.flipH ? -1 : 1, s.flipV ? -1 : 1);
    t.translate(-c.x(), -c.y());
    return t;
}

namespace {

// QRectF::normalized, inline: the hit test runs it for every shape on the page.
inline QRectF normalizedFrame(const QRectF& r) {
    double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return QRectF(x, y, w, h);
}

}  // namespace

QVector<QPointF> vertexPoints(const Shape& s) {
    QVector<QPointF> out;
    const QVector<Vertex>& v = s.vertices;
    if (v.isEmpty()) return out;
    // The vertices' bounds are stretched onto the frame, which a resize may have changed.
    double left = v[0].pt.x(), top = v[0].pt.y(), right = left, bottom = top;
    for (const Vertex& x : v) {
        left = std::min(left, x.pt.x());
        top = std::min(top, x.pt.y());
        right = std::max(right, x.pt.x());
        bottom = std::max(bottom, x.pt.y());
    }
    const QRectF f = s.frame;
    // Vertex data the point editor wrote lie in the box it gave, from (0, 0);
    // their controls may lie outside it.
    const QVariant box = s.props.value(QStringLiteral("vertexbox"));
    if (box.isValid()) {
        const QSizeF size = box.toSizeF();
        left = top = 0;
        right = size.width();
        bottom = size.height();
    }
    const double sx = right > left ? f.width() / (right - left) : 1.0;
    const double sy = bottom > top ? f.height() / (bottom - top) : 1.0;
    out.reserve(v.size());
    for (const Vertex& x : v) out.append(QPointF(f.left() + (x.pt.x() - left) * sx, f.top() + (x.pt.y() - top) * sy));
    return out;
}

QPainterPath vertexPath(const Shape& s) {
    QPainterPath path;
    const QVector<Vertex>& v = s.vertices;
    const QVector<QPointF> at = vertexPoints(s);
    for (int i = 0; i < v.size(); ++i) {
        if (v[i].code == 0)
            path.moveTo(at[i]);
        else if (v[i].code == 3 && i + 2 < v.size())
            path.cubicTo(at[i], at[i + 1], at[i + 2]), i += 2;
        else
            path.lineTo(at[i]);
    }
    return path;
}

bool shapeContains(const Shape& s, QPointF p) {
    const QRectF f = normalizedFrame(s.frame);
    if (s.rot != 0.0) {
        const QPointF c = f.center();
        // Nothing beyond the circle through the corners is inside; the margin
        // leaves the points on the edges to the exact test below.
        const double dx = p.x() - c.x(), dy = p.y() - c.y();
        const double r2 = (f.width() * f.width() + f.height() * f.height()) / 4.0;
        if (dx * dx + dy * dy > r2 * (1.0 + 1e-9) + 1.0) return false;
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(-s.rot);
        t.translate(-c.x(), -c.y());
        p = t.map(p);
    }
    // Edges count, so a line's flat frame is hit on the line.
    return p.x() >= f.left() && p.x() <= f.right() && p.y() >= f.top() && p.y() <= f.bottom();
}

QVector<QPointF> shapeHandlePoints(const Shape& s, double unitsPerPixel) {
    const QRectF f = s.frame;
    const QPointF c = f.center();
    return {f.topLeft(),     QPointF(c.x(), f.top()),    f.topRight(),    QPointF(f.right(), c.y()),
            f.bottomRight(), QPointF(c.x(), f.bottom()), f.bottomLeft(), QPointF(f.left(), c.y()),
            QPointF(c.x(), f.top() - kRotateHandlePx * unitsPerPixel)};
}

}  // namespace hostsim

namespace drawing {

void adjustResizeHandle(int ring[8], bool flipH, bool flipV) {
    // Ring positions swapped by a mirror: left/right for a horizontal flip,
    // top/bottom for a vertical one.
    struct Swap { int a, b; };
    static constexpr Swap kHorizontal[] = {{0, 2}, {7, 3}, {6, 4}};
    static constexpr Swap kVertical[] = {{0, 6}, {1, 5}, {2, 4}};
    if (flipH)
        for (const Swap& sw : kHorizontal) std::swap(ring[sw.a], ring[sw.b]);
    if (flipV)
        for (const Swap& sw : kVertical) std::swap(ring[sw.a], ring[sw.b]);
}

bool dgXor(bool a, bool b) { return a != b; }

// Each of x, y, width and height rounded; beyond the int range they saturate
// (a NaN is 0) instead of overflowing, and so does the far edge they give.
QRect QRectF2Rect(const QRectF& r) {
    const auto round = [](double v) {
        if (std::isnan(v)) return 0;
        const double f = std::floor(v + 0.5);
        if (f >= double(INT_MAX)) return INT_MAX;
        if (f <= double(INT_MIN)) return INT_MIN;
        return int(f);
    };
    const auto edge = [](int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
    const int x = round(r.x()), y = round(r.y());
    return QRect(QPoint(x, y), QPoint(edge(int64_t(x) + round(r.width()) - 1), edge(int64_t(y) + round(r.height()) - 1)));
}

double dpiScaled(double v) { return v * hostsim::Runtime::instance().logicalDpi / 96.0; }

}  // namespace drawing

drawing::AbstractShape* getCoreShape(IUnknown* shape) {
    if (!shape) return nullptr;
    IVuxShapeEx* ex = nullptr;
    if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, reinterpret_cast<void**>(&ex))) || !ex) return nullptr;
    IVuxDrawingObject* obj = nullptr;
    const HRESULT hr = ex->QueryInterface(iids::IVuxDrawingObject, reinterpret_cast<void**>(&obj));
    ex->Release();
    if (FAILED(hr) || !obj) return nullptr;
    drawing::AbstractShape* core = obj->getAbstractShape();
    obj->Release();
    return core;
}
