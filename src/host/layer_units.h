// Layer units as the host keeps them: whole units within +-kMax, so that a
// frame inside the range keeps its right and bottom edges within 32 bits and
// the distance of two points within it fits an int. Whatever arrives (pointer
// positions, scaled sizes, offsets) is computed wider and brought into the
// range before it is used or written back.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace layerunit {

constexpr int32_t kMax = 0x3FFFFFFF;
// The farthest one point of the range lies from another.
constexpr int32_t kMaxOffset = 2 * kMax;

constexpr int32_t clamp(int64_t v) { return v < -kMax ? -kMax : v > kMax ? kMax : int32_t(v); }
constexpr int32_t clampOffset(int64_t v) {
    return v < -kMaxOffset ? -kMaxOffset : v > kMaxOffset ? kMaxOffset : int32_t(v);
}

// An offset truncated toward zero; NaN counts as 0.
inline int32_t clampOffset(double v) {
    if (std::isnan(v)) return 0;
    if (v <= -double(kMaxOffset)) return -kMaxOffset;
    if (v >= double(kMaxOffset)) return kMaxOffset;
    return int32_t(v);
}

// Truncated toward zero, as a cast would; NaN counts as 0.
inline int32_t clamp(double v) {
    if (std::isnan(v)) return 0;
    if (v <= -double(kMax)) return -kMax;
    if (v >= double(kMax)) return kMax;
    return int32_t(v);
}

// Rounded to the nearest unit, as QPointF::toPoint would.
inline int32_t round(double v) { return std::isnan(v) ? 0 : clamp(std::floor(v + 0.5)); }

inline QPoint clamp(const QPoint& p) { return QPoint(clamp(int64_t(p.x())), clamp(int64_t(p.y()))); }
inline QPoint clampPoint(int64_t x, int64_t y) { return QPoint(clamp(x), clamp(y)); }
inline QPoint round(const QPointF& p) { return QPoint(round(p.x()), round(p.y())); }

// A rectangle from a wide corner and size, each in the range: its right and
// bottom edges then fit 32 bits.
inline QRect rect(int64_t x, int64_t y, int64_t w, int64_t h) { return QRect(clamp(x), clamp(y), clamp(w), clamp(h)); }

// An event's point, brought into the range where it arrives.
inline void clampInPlace(int& x, int& y) {
    x = clamp(int64_t(x));
    y = clamp(int64_t(y));
}

// The rectangle with its edges brought into the range.
inline QRect clamp(const QRect& r) {
    return QRect(QPoint(clamp(int64_t(r.left())), clamp(int64_t(r.top()))),
                 QPoint(clamp(int64_t(r.right())), clamp(int64_t(r.bottom()))));
}
// Moved by an offset, its edges kept in the range.
inline QRect translated(const QRect& r, int64_t dx, int64_t dy) {
    return QRect(QPoint(clamp(r.left() + dx), clamp(r.top() + dy)), QPoint(clamp(r.right() + dx), clamp(r.bottom() + dy)));
}
// Rounded to whole units as QRectF::toRect's host form rounds each of x, y,
// width and height, within the range.
inline QRect rect(const QRectF& r) {
    auto wide = [](double v) { return std::isnan(v) ? int64_t(0) : int64_t(std::floor(std::clamp(v, -4.0 * kMax, 4.0 * kMax) + 0.5)); };
    return rect(wide(r.x()), wide(r.y()), wide(r.width()), wide(r.height()));
}

inline bool contains(double v) { return v >= -double(kMax) && v <= double(kMax); }
inline bool contains(const QPointF& p) { return contains(p.x()) && contains(p.y()); }

}  // namespace layerunit
