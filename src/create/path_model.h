// The path point editing works on: points in the shape's own coordinates,
// one path code and one vertex kind per point. A cubic segment is its two
// control points (kind kKindControl) and its end; a closed path repeats its
// first point at its end, whose code carries the close bit. No host here:
// the filter reads the model from the shape and writes it back.
#pragma once
#include <QPainterPath>
#include <QPoint>
#include <QVector>
#include <cstdint>

struct PathModel {
    // Path codes (low three bits, and the close bit) and vertex kinds.
    static constexpr uint8_t kCodeStart = 0, kCodeLine = 1, kCodeCubic = 3, kCodeClose = 0x80;
    static constexpr uint8_t kKindControl = 0, kKindCorner = 1, kKindAuto = 2, kKindStraight = 3, kKindSmooth = 4;

    QVector<QPoint> points;
    QVector<uint8_t> codes;
    QVector<uint8_t> kinds;

    int size() const { return points.size(); }
    bool validIndex(int i) const { return i >= 0 && i < points.size(); }
    static bool isClosedPath(const QVector<QPoint>& points);
    bool isClosed() const { return isClosedPath(points); }
    // The next vertex after point i (past a closed path's end, from its
    // start); size() when none.
    int nextVertex(int i) const;
    // The vertex before point i (before a closed path's start, from its end); -1 when none.
    int prevVertex(int i) const;
    // How many vertices come before point i.
    int vertexOrdinal(int i) const;
    // The points that are no control points.
    int vertexCount() const;
    // The control handle on side 1 (near the start) or 2 of the segment
    // ending at e: a cubic's control point, a line's third. usedIndex: the
    // segment's end actually used (a closed path's first vertex is its last).
    bool controlHandlePos(int e, int side, QPoint* handle, int* usedIndex) const;
    // The segment ending at point end; empty when there is none.
    QPainterPath segmentPath(int end) const;
    // The last 1 point of the path, or the last 3 when its last segment is cubic.
    int trailingCount() const;

    // Points from..to (exclusive), kept within the path.
    void removeRange(int from, int to);
    void insertPoint(int at, const QPoint& pt, uint8_t code, uint8_t kind);

    // A vertex of kind at p on the segment ending at point i: a line is cut
    // in two lines; a cubic in two cubics whose controls follow the
    // neighbouring vertices. False (nothing changed) for a cubic without its
    // controls before it.
    bool insertVertex(int i, const QPoint& p, uint8_t kind);
    // Vertex v goes with the segment that leads to it (the one it starts, for
    // the first); a closed path's start and end go together and the path
    // closes on its next vertex. False when nothing would remain of the path.
    bool deleteVertex(int v);
    // Cutting a closed path's segment ending at point e opens the path there.
    enum class Cut : uint8_t {
        InPlace,  // the first or last segment: this path is opened
        Rotated,  // an inner one: rotated holds the open path from e round to the vertex before it
        Failed,
    };
    Cut deleteSegment(int e, PathModel* rotated);
};
