// The index of an edited path's vertices and segments answers as the walk
// from the path's start does (the first vertex whose square, the first
// segment whose outline holds the point), on paths of lines and cubics, open
// and closed, at the sizes a zoom gives; and it is built again exactly when
// the path changed.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRectF>
#include <limits>
#include <random>

#include "create/path_hit_index.h"

namespace {

// The walks the index stands in for.
int walkVertex(const PathModel& m, const QPointF& local, double side) {
    for (int i = 0; i < m.size(); ++i) {
        if (m.kinds[i] == PathModel::kKindControl) continue;
        const QPointF c(m.points[i]);
        if (QRectF(c.x() - side / 2, c.y() - side / 2, side, side).contains(local)) return i;
    }
    return -1;
}

int walkSegment(const PathModel& m, const QPointF& local, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    const int n = m.size();
    for (int s = 1; s < n;) {
        QPainterPath path(m.points[s - 1]);
        int e = s;
        if ((m.codes[s] & 7) == PathModel::kCodeLine || s + 2 >= n) {
            path.lineTo(m.points[s]);
        } else {
            path.cubicTo(m.points[s], m.points[s + 1], m.points[s + 2]);
            e = s + 2;
        }
        if (stroker.createStroke(path).contains(local)) return e;
        s = e + 1;
    }
    return -1;
}

// Random paths in a small area, so that squares and outlines overlap and the
// first in the walk decides; codes and kinds in any mix (a cubic code where
// too few points follow is a line), closed about one time in four.
PathModel randomPath(std::mt19937& rng) {
    std::uniform_int_distribution<int> count(1, 40), coord(-400, 400), code(0, 3), kind(0, 4);
    PathModel m;
    const int n = count(rng);
    static const uint8_t kCodes[] = {PathModel::kCodeStart, PathModel::kCodeLine, PathModel::kCodeCubic,
                                     PathModel::kCodeCubic};
    for (int i = 0; i < n; ++i) m.insertPoint(i, QPoint(coord(rng), coord(rng)), i ? kCodes[code(rng)] : 0, uint8_t(kind(rng)));
    if (n >= 3 && code(rng) == 0) {
        m.points.last() = m.points.first();
        m.codes.last() = uint8_t(m.codes.last() | PathModel::kCodeClose);
    }
    return m;
}

TEST(PathHitIndex, AnswersAsTheWalkFromThePathsStart) {
    std::mt19937 rng(20261227);
    std::uniform_int_distribution<int> coord(-450, 450), jitter(-30, 30);
    std::uniform_real_distribution<double> along(0, 1);
    // Squares and outlines as zooms give them: none, thin, the usual, wide.
    const double kSides[] = {0, 0.5, 9, 135, 700};
    const double kWidths[] = {0, 0.5, 3, 45, 300};
    int vertexHits = 0, segmentHits = 0;
    for (int round = 0; round < 100; ++round) {
        PathModel m = randomPath(rng);
        PathHitIndex index;
        index.follow(m);
        for (int q = 0; q < 40; ++q) {
            QPointF p(coord(rng), coord(rng));
            // Half of the points near the path: by a point or along a segment.
            if (q % 2 && m.size() > 1) {
                const int i = int(along(rng) * (m.size() - 1));
                const QPointF a(m.points[i]), b(m.points[i + 1]);
                p = a + (b - a) * along(rng) + QPointF(jitter(rng), jitter(rng));
            }
            for (double side : kSides) {
                const int expected = walkVertex(m, p, side);
                vertexHits += expected >= 0;
                ASSERT_EQ(expected, index.vertexAt(p, side)) << "round " << round << " side " << side;
            }
            for (double width : kWidths) {
                const int expected = walkSegment(m, p, width);
                segmentHits += expected >= 0;
                ASSERT_EQ(expected, index.segmentAt(p, width)) << "round " << round << " width " << width;
            }
        }
    }
    // The cases are not all misses.
    EXPECT_GT(vertexHits, 1000);
    EXPECT_GT(segmentHits, 1000);
}

TEST(PathHitIndex, ASquareOfNoFiniteSizeIsTestedAtEveryVertexAsTheWalkTestsIt) {
    PathModel m;
    m.insertPoint(0, QPoint(0, 0), PathModel::kCodeStart, PathModel::kKindControl);
    m.insertPoint(1, QPoint(5000, 5000), PathModel::kCodeLine, PathModel::kKindCorner);
    PathHitIndex index;
    index.follow(m);
    for (double side : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        const QPointF far(-90000, 70000);
        EXPECT_EQ(walkVertex(m, far, side), index.vertexAt(far, side)) << side;
    }
}

TEST(PathHitIndex, IsBuiltAgainOnlyWhenThePathChanged) {
    PathModel m;
    for (int i = 0; i < 20; ++i) m.insertPoint(i, QPoint(100 * i, (i % 2) * 100), i ? PathModel::kCodeLine : 0, 1);
    PathHitIndex index;
    index.follow(m);
    index.follow(m);
    EXPECT_EQ(1, index.builds());
    EXPECT_EQ(20, index.vertexCount());

    // Read again as it was (a paint reads the model into its own copy): kept, and shared again.
    m.points.detach();
    m.points[3] = QPoint(300, 100);
    index.follow(m);
    EXPECT_EQ(1, index.builds());
    EXPECT_EQ(3, index.vertexAt(QPointF(300, 100), 9));

    // A vertex moved: the index follows it.
    m.points[3] = QPoint(5000, 5000);
    index.follow(m);
    EXPECT_EQ(2, index.builds());
    EXPECT_EQ(-1, index.vertexAt(QPointF(300, 100), 9));
    EXPECT_EQ(3, index.vertexAt(QPointF(5000, 5000), 9));

    // A kind changed (the vertex became a control point) and a code (a line became a cubic's control).
    m.kinds[3] = PathModel::kKindControl;
    index.follow(m);
    EXPECT_EQ(-1, index.vertexAt(QPointF(5000, 5000), 9));
    EXPECT_EQ(19, index.vertexCount());
    const QPointF onLine(150, 50);  // on the line from point 1 to point 2
    ASSERT_EQ(2, index.segmentAt(onLine, 3));
    m.codes[2] = PathModel::kCodeCubic;
    index.follow(m);
    EXPECT_EQ(4, index.builds());
    ASSERT_NE(2, walkSegment(m, onLine, 3));
    EXPECT_EQ(walkSegment(m, onLine, 3), index.segmentAt(onLine, 3));

    // A point removed.
    m.removeRange(10, 20);
    index.follow(m);
    EXPECT_EQ(-1, index.vertexAt(QPointF(1500, 100), 9));
}

}  // namespace
