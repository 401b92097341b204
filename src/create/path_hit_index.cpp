#include "create/path_hit_index.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A reach that is not a number or endless tests every item, as a walk would.
double finiteOrEndless(double r) { return std::isfinite(r) ? r : std::numeric_limits<double>::infinity(); }

template <class T>
bool sameContents(const QVector<T>& a, const QVector<T>& b) {
    return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.constData(), b.constData(), sizeof(T) * size_t(a.size())) == 0);
}

// From p to the nearest point of the line from a to b, squared.
double squaredDistanceToLine(const QPointF& p, const QPoint& a, const QPoint& b) {
    const double ax = a.x(), ay = a.y(), dx = double(b.x()) - ax, dy = double(b.y()) - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x() - ax) * dx + (p.y() - ay) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = p.x() - (ax + t * dx), ey = p.y() - (ay + t * dy);
    return ex * ex + ey * ey;
}

}  // namespace

void PathHitIndex::Box::add(const QPointF& p) {
    if (x0 > x1) {
        x0 = x1 = p.x();
        y0 = y1 = p.y();
        return;
    }
    x0 = std::min(x0, p.x());
    x1 = std::max(x1, p.x());
    y0 = std::min(y0, p.y());
    y1 = std::max(y1, p.y());
}

void PathHitIndex::Box::add(const Box& b) {
    if (b.x0 > b.x1) return;
    add(QPointF(b.x0, b.y0));
    add(QPointF(b.x1, b.y1));
}

void PathHitIndex::Tree::build(const std::vector<Box>& items) {
    levels.clear();
    if (items.empty()) return;
    std::vector<Box> level((items.size() + kRun - 1) / kRun);
    for (size_t i = 0; i < items.size(); ++i) level[i / kRun].add(items[i]);
    levels.push_back(std::move(level));
    while (levels.back().size() > 1) {
        const std::vector<Box>& below = levels.back();
        std::vector<Box> above((below.size() + 1) / 2);
        for (size_t i = 0; i < below.size(); ++i) above[i / 2].add(below[i]);
        levels.push_back(std::move(above));
    }
}

template <class Hit>
int PathHitIndex::Tree::first(const std::vector<Box>& items, const QPointF& p, double r, const Hit& hit) const {
    if (levels.empty()) return -1;
    return _first(items, levels.size() - 1, 0, p, r, hit);
}

template <class Hit>
int PathHitIndex::Tree::_first(const std::vector<Box>& items, size_t level, size_t node, const QPointF& p, double r,
                               const Hit& hit) const {
    if (!levels[level][node].reaches(p, r)) return -1;
    if (level == 0) {
        const size_t end = std::min(items.size(), (node + 1) * kRun);
        for (size_t i = node * kRun; i < end; ++i)
            if (items[i].reaches(p, r) && hit(int(i))) return int(i);
        return -1;
    }
    // The run nearer the path's start first, so the first hit is the walk's.
    for (size_t child = 2 * node; child < std::min(2 * node + 2, levels[level - 1].size()); ++child) {
        const int found = _first(items, level - 1, child, p, r, hit);
        if (found >= 0) return found;
    }
    return -1;
}

bool PathHitIndex::_holds(const PathModel& model) const {
    return model.points.constData() == m_points.constData() && model.codes.constData() == m_codes.constData() &&
           model.kinds.constData() == m_kinds.constData() && model.points.size() == m_points.size() &&
           model.codes.size() == m_codes.size() && model.kinds.size() == m_kinds.size();
}

void PathHitIndex::follow(PathModel& model) {
    // While the model shares the index's copies, any change to it has made a copy of its own.
    if (m_built && _holds(model)) return;
    if (m_built && sameContents(model.points, m_points) && sameContents(model.codes, m_codes) &&
        sameContents(model.kinds, m_kinds)) {
        model.points = m_points;
        model.codes = m_codes;
        model.kinds = m_kinds;
        return;
    }
    _build(model);
    model.points = m_points;
    model.codes = m_codes;
    model.kinds = m_kinds;
}

void PathHitIndex::_build(const PathModel& model) {
    m_points = model.points;
    m_codes = model.codes;
    m_kinds = model.kinds;
    m_built = true;
    ++m_builds;
    const int n = m_points.size();
    // A model whose vectors disagree in length has no vertices or segments to hit.
    const bool whole = m_codes.size() == n && m_kinds.size() == n;
    m_vertexBoxes.assign(whole ? size_t(n) : 0, Box());
    m_vertexCount = 0;
    for (int i = 0; whole && i < n; ++i) {
        if (m_kinds[i] == PathModel::kKindControl) continue;
        m_vertexBoxes[size_t(i)].add(QPointF(m_points[i]));
        ++m_vertexCount;
    }
    m_segments.clear();
    m_segmentBoxes.clear();
    m_segments.reserve(size_t(n));
    m_segmentBoxes.reserve(size_t(n));
    for (int s = 1; whole && s < n;) {
        Box box;
        box.add(QPointF(m_points[s - 1]));
        int e = s;
        if ((m_codes[s] & 7) == PathModel::kCodeLine || s + 2 >= n) {
            box.add(QPointF(m_points[s]));
        } else {
            for (int k = s; k <= s + 2; ++k) box.add(QPointF(m_points[k]));
            e = s + 2;
        }
        m_segments.push_back({s - 1, e});
        m_segmentBoxes.push_back(box);
        s = e + 1;
    }
    m_vertexTree.build(m_vertexBoxes);
    m_segmentTree.build(m_segmentBoxes);
}

int PathHitIndex::vertexAt(const QPointF& local, double side) const {
    // Beyond half the square's side (and a unit for rounding) no square reaches.
    const double r = finiteOrEndless(std::abs(side) / 2 + 1);
    return m_vertexTree.first(m_vertexBoxes, local, r, [&](int i) {
        const QPointF c(m_points[i]);
        return QRectF(c.x() - side / 2, c.y() - side / 2, side, side).contains(local);
    });
}

int PathHitIndex::segmentAt(const QPointF& local, double width) const {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    // An outline lies within its points' box grown by its square caps' reach
    // (half the width along the line and half across: √2 · width / 2 from
    // its ends); the stroker draws a width of 1 for none. Both with room for
    // rounding.
    const double drawn = std::max(std::abs(width), 1.0);
    const double r = finiteOrEndless(2 * drawn + 1), lineReach = finiteOrEndless(0.7072 * drawn + 1);
    const int found = m_segmentTree.first(m_segmentBoxes, local, r, [&](int k) {
        const Segment& seg = m_segments[size_t(k)];
        const bool line = seg.end == seg.start + 1;
        // A line's outline lies within that reach of the line itself.
        if (line && squaredDistanceToLine(local, m_points[seg.start], m_points[seg.end]) > lineReach * lineReach)
            return false;
        QPainterPath path(m_points[seg.start]);
        if (line)
            path.lineTo(m_points[seg.end]);
        else
            path.cubicTo(m_points[seg.start + 1], m_points[seg.start + 2], m_points[seg.end]);
        return stroker.createStroke(path).contains(local);
    });
    return found < 0 ? -1 : m_segments[size_t(found)].end;
}
