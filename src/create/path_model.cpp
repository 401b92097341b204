/*
 * Walks and edits a path kept as three parallel lists, where one index means the same point in
 * points, codes and kinds. The walking methods find vertices by skipping control points, and the
 * edits use them to find neighbours. Edits change the lists' length through removeRange and
 * insertPoint, which keep them in step but shift the points behind. So values needed later are
 * read by their old index first, and the start code and close bit are mended where an end changed.
 */
#include "create/path_model.h"

#include <QPointF>
#include <algorithm>

#include "host/layer_units.h"

namespace {

int toUnit(double v) { return layerunit::contains(v) ? qRound(v) : layerunit::round(v); }
QPoint toUnits(const QPointF& p) { return QPoint(toUnit(p.x()), toUnit(p.y())); }

}  // namespace

// Goes by position alone and does not look at the close bit. Two points at one place are too few
// to count as closed.
bool PathModel::isClosedPath(const QVector<QPoint>& points) { return points.size() >= 3 && points.first() == points.last(); }

int PathModel::nextVertex(int i) const {
    const int n = kinds.size();
    int start = i + 1;
    // A closed path's last point is point 0 again, so the search goes on from 1: in a square of
    // points 0 to 4, the vertex after 4 is 1.
    if (isClosed() && i == n - 1) start = 1;
    for (int j = start; j >= 0 && j < n; ++j)
        if (kinds[j] != kKindControl) return j;
    return n;
}

int PathModel::prevVertex(int i) const {
    const int n = kinds.size();
    int start = i - 1;
    if (isClosed() && i == 0) start = n - 2;
    for (int j = std::min(start, n - 1); j >= 0; --j)
        if (kinds[j] != kKindControl) return j;
    return -1;
}

// For a control point this gives the ordinal of the vertex before it.
int PathModel::vertexOrdinal(int i) const {
    int count = 0;
    for (int j = 0; j <= i && j < kinds.size(); ++j)
        if (kinds[j] != kKindControl) ++count;
    return count - 1;
}

int PathModel::vertexCount() const {
    int count = 0;
    for (uint8_t kind : kinds)
        if (kind != kKindControl) ++count;
    return count;
}

bool PathModel::controlHandlePos(int e, int side, QPoint* handle, int* usedIndex) const {
    const int n = points.size();
    if (isClosed() && e == 0) e = n - 1;
    // Written before the range check, so it is set even when the answer is false.
    if (usedIndex) *usedIndex = e;
    if (e < 0 || e >= n) return false;
    switch (codes[e] & 7) {
    case kCodeLine: {
        if (e < 1) return false;
        const QPoint start = points[e - 1], end = points[e];
        // Each product rounded by itself.
        const double near = side == 1 ? 0.33333333 : 0.66666667, far = side == 1 ? 0.66666667 : 0.33333333;
        // With start x 1 and end x 2, side 1 gives qRound(0.67) + qRound(0.67) = 2, where rounding
        // the sum 1.33 would give 1.
        if (handle)
            *handle = QPoint(qRound(near * end.x()) + qRound(far * start.x()),
                             qRound(near * end.y()) + qRound(far * start.y()));
        return true;
    }
    case kCodeCubic: {
        const int at = side == 1 ? e - 2 : e - 1;
        if (at < 0) return false;
        if (handle) *handle = points[at];
        return true;
    }
    default:
        return false;
    }
}

QPainterPath PathModel::segmentPath(int end) const {
    QPainterPath path;
    if (end < 1 || end >= points.size()) return path;
    if ((codes[end] & 7) == kCodeLine) {
        path.moveTo(points[end - 1]);
        path.lineTo(points[end]);
    } else if (end > 2) {
        path.moveTo(points[end - 3]);
        path.cubicTo(points[end - 2], points[end - 1], points[end]);
    }
    return path;
}

int PathModel::trailingCount() const {
    const int n = points.size();
    return (n >= 2 && kinds[n - 2] != kKindControl) ? 1 : 3;
}

void PathModel::removeRange(int from, int to) {
    from = std::max(0, from);
    to = std::min(int(points.size()), to);
    if (from >= to) return;
    points.remove(from, to - from);
    codes.remove(from, to - from);
    kinds.remove(from, to - from);
}

void PathModel::insertPoint(int at, const QPoint& pt, uint8_t code, uint8_t kind) {
    points.insert(at, pt);
    codes.insert(at, code);
    kinds.insert(at, kind);
}

bool PathModel::insertVertex(int i, const QPoint& p, uint8_t kind) {
    if (!validIndex(i)) return false;
    const int n = points.size();
    switch (codes[i] & 7) {
    case kCodeStart:
        // No segment ends at the start, so the new point goes in front and the old start becomes a
        // line's end.
        codes[i] = kCodeLine;
        insertPoint(i, p, kCodeStart, kind);
        return true;
    case kCodeLine:
        insertPoint(i, p, kCodeLine, kind);
        return true;
    default: {
        if (i < 3) return false;
        const QPointF a0 = points[i - 3], a1 = points[i], pf = p;
        const int prev = prevVertex(i - 3), next = nextVertex(i);
        const QPointF before = prev >= 0 ? QPointF(points[prev]) : a0;
        const QPointF after = next != n ? QPointF(points[next]) : a1;
        // Each control lies off its vertex by a sixth of the vector between that vertex's two
        // neighbours, which keeps the curve smooth through p. With a0 (0,0), a1 (60,0), p (30,30)
        // and no vertex beyond them, the old controls become (5,5) and (55,5), and a and b are
        // (20,30) and (40,30).
        points[i - 2] = toUnits(a0 + (pf - before) / 6);
        points[i - 1] = toUnits(a1 - (after - pf) / 6);
        const QPointF d = (a1 - a0) / 6;
        const QPoint a = toUnits(pf - d), b = toUnits(pf + d);
        // Inserted back to front at one index, so the order becomes a, p, b between the two old
        // controls.
        insertPoint(i - 1, b, kCodeCubic, kKindControl);
        insertPoint(i - 1, p, kCodeCubic, kind);
        insertPoint(i - 1, a, kCodeCubic, kKindControl);
        return true;
    }
    }
}

bool PathModel::deleteVertex(int v) {
    if (!validIndex(v)) return false;
    const int n = points.size();
    if (isClosed() && (v == 0 || v == n - 1)) {
        // Read before the removals shift them. When both segments at the joint are cubic, these
        // are their controls away from it, and they shape the new closing cubic.
        const QPoint c1 = points[2], c2 = points[n - 3];
        const bool bothCurves = kinds[1] == kKindControl && kinds[n - 2] == kKindControl;
        const int trailing = trailingCount();
        removeRange(points.size() - trailing, points.size());
        removeRange(0, kinds[1] != kKindControl ? 1 : 3);
        if (points.isEmpty()) return false;
        if (bothCurves) {
            insertPoint(points.size(), c2, kCodeCubic, kKindControl);
            insertPoint(points.size(), c1, kCodeCubic, kKindControl);
            insertPoint(points.size(), points[0], kCodeCubic, kinds[0]);
        } else {
            // Square A B C D A without A is B C D; B is added again to close it, and its code
            // becomes 0x81 below.
            insertPoint(points.size(), points[0], kCodeLine, kKindCorner);
        }
        codes.last() = uint8_t(codes.last() | kCodeClose);
    } else if (v == 0) {
        if (n < 2) return false;
        removeRange(0, kinds[1] != kKindControl ? 1 : 3);
    } else if (v == n - 1) {
        removeRange(n - trailingCount(), n);
    } else {
        const bool inCubic = kinds[v - 1] == kKindControl, outCubic = v + 1 < n && kinds[v + 1] == kKindControl;
        if (inCubic && outCubic) {
            // The first control of the segment in and the second of the segment out stay, and form
            // one cubic between the neighbours.
            removeRange(v - 1, v + 2);
        } else if (inCubic) {
            removeRange(v - 2, v + 1);
        } else if (!outCubic) {
            removeRange(v, v + 1);
        } else {
            if (v + 3 >= n) return false;
            // The line into v now ends at v + 3, so that end takes v's low bits but keeps its
            // close bit: 0x83 becomes 0x81. This must come before the removal shifts the index.
            codes[v + 3] = uint8_t((codes[v + 3] & 0xF0) | (codes[v] & 7));
            removeRange(v, v + 3);
        }
    }
    if (codes.isEmpty()) return false;
    codes[0] = kCodeStart;
    return true;
}

PathModel::Cut PathModel::deleteSegment(int e, PathModel* rotated) {
    const int n = points.size();
    if (!validIndex(e) || n < 2) return Cut::Failed;
    if (e == nextVertex(0)) {
        removeRange(0, kinds[1] != kKindControl ? 1 : 3);
        if (points.isEmpty()) return Cut::Failed;
        codes[0] = kCodeStart;
        codes.last() = uint8_t(codes.last() & 7);
        kinds[0] = kKindCorner;
        return Cut::InPlace;
    }
    if (e == n - 1) {
        removeRange(n - trailingCount(), n);
        if (points.isEmpty()) return Cut::Failed;
        codes.last() = uint8_t(codes.last() & 7);
        kinds.last() = kKindCorner;
        return Cut::InPlace;
    }
    const int s = prevVertex(e);
    if (s < 0 || !rotated) return Cut::Failed;
    PathModel out;
    // Point 0 is left out below because the closing point repeats it: square A B C D A cut at e =
    // 2 gives C D A B. The close bit is dropped, as that point now lies inside the path.
    for (int i = e; i < n; ++i) out.insertPoint(out.size(), points[i], i == n - 1 ? uint8_t(codes[i] & 7) : codes[i], kinds[i]);
    for (int i = 1; i <= s; ++i) out.insertPoint(out.size(), points[i], codes[i], kinds[i]);
    out.codes[0] = kCodeStart;
    out.kinds[0] = kKindCorner;
    *rotated = out;
    return Cut::Rotated;
}
