// Where on an edited path a point lies, without a walk over the whole path:
// the boxes of the path's vertices and segments, in path order, grouped in a
// tree of runs. It is built for one model and kept while that model stays as
// it was, so a hover over a long freeform tests only the few vertices and
// segments near the pointer. Its answers are those of a walk from the path's
// start: the first vertex whose square holds the point, the first segment
// whose outline holds it.
#pragma once
#include <QPointF>
#include <QVector>
#include <cstdint>
#include <vector>

#include "create/path_model.h"

class PathHitIndex {
public:
    // The index answers for model from now on: kept when model holds what it
    // was built from (model then shares the index's copy again), else built
    // afresh.
    void follow(PathModel& model);

    // Of the model followed last: the first vertex (kind not control, in
    // index order) whose square of side side, centred on it, holds local; -1
    // when none does.
    int vertexAt(const QPointF& local, double side) const;
    // Of the model followed last: the end index of the first segment, walking from the start, whose
    // outline of width width holds local; -1 when none does. A segment is a
    // line where its end's code says so or fewer than three points follow its
    // start, else the cubic through the next three points.
    int segmentAt(const QPointF& local, double width) const;

    // The vertices (points that are no control points) of the model followed last.
    int vertexCount() const { return m_vertexCount; }

    // How many times the index was built (for the tests of its keeping).
    int builds() const { return m_builds; }

private:
    struct Box {
        double x0 = 1, y0 = 1, x1 = 0, y1 = 0;  // empty while x0 > x1
        void add(const QPointF& p);
        void add(const Box& b);
        bool reaches(const QPointF& p, double r) const {
            return x0 <= x1 && p.x() >= x0 - r && p.x() <= x1 + r && p.y() >= y0 - r && p.y() <= y1 + r;
        }
    };
    struct Segment {
        int32_t start;  // the point it starts at
        int32_t end;    // its end index; a cubic's controls lie between
    };
    // Boxes of runs of items: level 0 one box per run of kRun items, each
    // level above one box per two of the level below, the last level one box.
    struct Tree {
        std::vector<std::vector<Box>> levels;
        void build(const std::vector<Box>& items);
        // The first item, in order, whose box reaches p within r and that hit takes; -1 none.
        template <class Hit>
        int first(const std::vector<Box>& items, const QPointF& p, double r, const Hit& hit) const;
        template <class Hit>
        int _first(const std::vector<Box>& items, size_t level, size_t node, const QPointF& p, double r,
                   const Hit& hit) const;
    };
    static constexpr size_t kRun = 8;

    bool _holds(const PathModel& model) const;
    void _build(const PathModel& model);

    // What the index was built from, shared with the model while it stays so.
    QVector<QPoint> m_points;
    QVector<uint8_t> m_codes, m_kinds;
    bool m_built = false;
    int m_builds = 0;
    int m_vertexCount = 0;
    std::vector<Box> m_vertexBoxes;  // one per point; a control point's is empty
    std::vector<Segment> m_segments;
    std::vector<Box> m_segmentBoxes;  // one per segment: the box of its points
    Tree m_vertexTree, m_segmentTree;
};
